#include "app/SavePrompts.h"

#include "app/PendingWrites.h"
#include "app/Session.h"

namespace SavePrompts {
namespace {
void Run(const std::function<void()>& handler) {
    if (handler)
        handler();
}

// "Nein" drops a part's edits: the part is read back from the ROM, so that
// no later save writes what the user refused.
void ReadBack(const std::function<void()>& reload) {
    MapHooks::Call(reload);
}

// The shared shape of the three single-flag prompts.
bool AskSaveFlag(Session& s, QObject* owner, bool force, bool& flag, const QString& question,
                 const std::function<void()>& save, const std::function<void()>& reload) {
    if (!flag)
        return true;
    const Messages::Answer answer = force ? Messages::Answer::Yes : s.Msg.AskYesNoCancel(question, owner);
    switch (answer) {
    case Messages::Answer::Yes:
        return PendingWrites::AsOneAction(s, [&] {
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

} // namespace

bool AskSaveMap(Session& s, QObject* owner, bool force) {
    if (force)
        return PendingWrites::WriteAll(s);
    if (s.MapChanged || s.FooterChanged || s.HeaderChanged || s.EventsChanged || s.MapScriptsChanged) {
        const Messages::Answer answer =
            s.Msg.AskYesNoCancel(s.Texts("Allgemein", "70", "Änderungen speichern?"), owner);
        if (answer == Messages::Answer::Cancel)
            return false;
        if (answer == Messages::Answer::No) {
            s.MapChanged = s.FooterChanged = s.HeaderChanged = s.EventsChanged = s.MapScriptsChanged = false;
            if (!s.MapFileMode)
                ReadBack(s.MapUi.ReloadOpenMap);
        } else {
            // The map's parts, its connections and its wild Pokémon: one
            // "Speichern" is one write of the file.
            return PendingWrites::AsOneAction(s, [&] {
                return PendingWrites::WriteMapParts(s) && AskSaveConnections(s, owner, force) &&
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
        [&s, &saved] { saved = !s.Writers.Connections || s.Writers.Connections(); },
        s.MapUi.ReloadConnections);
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
