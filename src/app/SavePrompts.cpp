#include "app/SavePrompts.h"

#include "app/Session.h"

namespace SavePrompts {
namespace {
void Run(const std::function<void()>& handler) {
    if (handler)
        handler();
}

// The shared shape of the three single-flag prompts.
bool AskSaveFlag(Session& s, QObject* owner, bool force, bool& flag, const QString& question,
                 const std::function<void()>& save) {
    if (!flag)
        return true;
    const Messages::Answer answer = force ? Messages::Answer::Yes : s.Msg.AskYesNoCancel(question, owner);
    switch (answer) {
    case Messages::Answer::Yes:
        // The writer clears the flag when it has written.
        Run(save);
        s.History.NoteSaved();
        return true;
    case Messages::Answer::No:
        flag = false;
        return true;
    case Messages::Answer::Cancel:
        break;
    }
    return false;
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
        } else if (s.MapFileMode) {
            // The files hold cells and events alike: edited events alone
            // must reach them too.
            if (s.MapChanged || s.FooterChanged || s.EventsChanged)
                Run(s.Writers.MapFile);
            // Files that were not written (the name dialog cancelled, a
            // write refused) keep the map open rather than losing it.
            if (s.MapChanged || s.EventsChanged)
                return false;
        } else {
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
            if (!scriptsWritten)
                return false;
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
        [&s, &saved] { saved = !s.Writers.Connections || s.Writers.Connections(); });
    return goOn && saved;
}

bool AskSaveWildPokemon(Session& s, QObject* owner, bool force) {
    return AskSaveFlag(s, owner, force, s.WildPokemonChanged,
                       s.Texts("WildePokemon", "30", "WildePokemon Speichern?"), s.Writers.WildPokemon);
}

bool AskSaveWorldMap(Session& s, QObject* owner, bool force) {
    return AskSaveFlag(s, owner, force, s.WorldMapChanged,
                       s.Texts("WorldMapEditor", "61", "Weltkarte Speichern?"), s.Writers.WorldMap);
}

} // namespace SavePrompts
