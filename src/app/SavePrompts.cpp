#include "app/SavePrompts.h"

#include "app/Session.h"
#include "rom/RomTransaction.h"

namespace SavePrompts {
namespace {
void Run(const std::function<void()>& handler) {
    if (handler)
        handler();
}

// The change flags and saved marks a prompt changes as it writes, taken
// before it: when its writes do not reach the file, every edit stays marked
// as it was, to be saved again.
class PendingState {
public:
    explicit PendingState(Session& s)
        : S(s), Flags{s.MapChanged,        s.FooterChanged,      s.HeaderChanged,
                      s.EventsChanged,     s.MapScriptsChanged,  s.ConnectionsChanged,
                      s.WildPokemonChanged, s.WorldMapChanged},
          Marks(s.History.Marks()) {}
    void Restore() const {
        S.MapChanged = Flags[0];
        S.FooterChanged = Flags[1];
        S.HeaderChanged = Flags[2];
        S.EventsChanged = Flags[3];
        S.MapScriptsChanged = Flags[4];
        S.ConnectionsChanged = Flags[5];
        S.WildPokemonChanged = Flags[6];
        S.WorldMapChanged = Flags[7];
        S.History.RestoreMarks(Marks);
    }

private:
    Session& S;
    std::array<bool, 8> Flags;
    EditHistory::SavedMarks Marks;
};

// Runs one prompt as one action on the ROM: what it writes reaches the file
// together; when it cannot, the edits stay pending and the caller stops.
bool AsOneWrite(Session& s, const std::function<bool()>& prompt) {
    const PendingState before(s);
    RomTransaction save(s.Rom);
    const bool goOn = prompt();
    if (!save.Commit()) {
        before.Restore();
        return false;
    }
    return goOn;
}

// "Nein" drops a part's edits: the part is read back from the ROM, so that
// no later save writes what the user refused.
void ReadBack(const std::function<void()>& reload) { MapHooks::Call(reload); }

// The shared shape of the three single-flag prompts.
bool AskSaveFlag(Session& s, QObject* owner, bool force, bool& flag, const QString& question,
                 const std::function<void()>& save, const std::function<void()>& reload) {
    if (!flag)
        return true;
    const Messages::Answer answer = force ? Messages::Answer::Yes : s.Msg.AskYesNoCancel(question, owner);
    switch (answer) {
    case Messages::Answer::Yes:
        return AsOneWrite(s, [&] {
            // The writer clears the flag when it has written.
            Run(save);
            s.History.NoteSaved();
            return true;
        });
    case Messages::Answer::No:
        flag = false;
        ReadBack(reload);
        return true;
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}

bool WriteMapParts(Session& s) {
    if (s.MapFileMode) {
        // The files hold cells and events alike: edited events alone
        // must reach them too.
        if (s.MapChanged || s.FooterChanged || s.EventsChanged)
            Run(s.Writers.MapFile);
        // Files that were not written (the name dialog cancelled, a
        // write refused) keep the map open rather than losing it.
        return !(s.MapChanged || s.EventsChanged);
    }
    const SaveHandlers& w = s.Writers;
    if (s.HeaderChanged)
        Run(w.Header);
    if (s.FooterChanged)
        Run(w.Footer);
    if (s.MapChanged)
        Run(w.Cells);
    if (s.EventsChanged)
        Run(w.Events);
    // Each writer clears its own flag once it has written; a refused
    // write, or an area without a writer yet, stays pending rather
    // than being reported as saved.
    const bool scriptsWritten = !s.MapScriptsChanged || !w.MapScripts || w.MapScripts();
    s.History.NoteSaved();
    return scriptsWritten;
}
} // namespace

bool AskSaveMap(Session& s, QObject* owner, bool force) {
    if (s.MapChanged || s.FooterChanged || s.HeaderChanged || s.EventsChanged || s.MapScriptsChanged) {
        const Messages::Answer answer =
            force ? Messages::Answer::Yes
                  : s.Msg.AskYesNoCancel(s.Texts("Allgemein", "70", "Änderungen speichern?"), owner);
        if (answer == Messages::Answer::Cancel)
            return false;
        if (answer == Messages::Answer::No) {
            s.MapChanged = s.FooterChanged = s.HeaderChanged = s.EventsChanged = s.MapScriptsChanged = false;
            if (!s.MapFileMode)
                ReadBack(s.MapUi.ReloadOpenMap);
        } else {
            // The map's parts, its connections and its wild Pokémon: one
            // "Speichern" is one write of the file.
            return AsOneWrite(s, [&] {
                return WriteMapParts(s) && AskSaveConnections(s, owner, force) &&
                       AskSaveWildPokemon(s, owner, force);
            });
        }
    }
    return AskSaveConnections(s, owner, force) && AskSaveWildPokemon(s, owner, force);
}

bool AskSaveConnections(Session& s, QObject* owner, bool force) {
    // A save whose move the user cancelled keeps the edits: whoever asked
    // (opening another map, say) must not go on and drop them.
    bool saved = true;
    const bool goOn = AskSaveFlag(
        s, owner, force, s.ConnectionsChanged, s.Texts("AnbindungsForm", "13690", "Anbindungen Speichern?"),
        [&s, &saved] { saved = !s.Writers.Connections || s.Writers.Connections(); }, s.MapUi.ReloadConnections);
    return goOn && saved;
}

bool AskSaveWildPokemon(Session& s, QObject* owner, bool force) {
    return AskSaveFlag(s, owner, force, s.WildPokemonChanged,
                       s.Texts("WildePokemon", "30", "WildePokemon Speichern?"), s.Writers.WildPokemon,
                       s.MapUi.LoadWildPokemon);
}

bool AskSaveWorldMap(Session& s, QObject* owner, bool force) {
    return AskSaveFlag(s, owner, force, s.WorldMapChanged,
                       s.Texts("WorldMapEditor", "61", "Weltkarte Speichern?"), s.Writers.WorldMap, nullptr);
}

} // namespace SavePrompts
