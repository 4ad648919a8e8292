#include "app/PendingWrites.h"

#include "app/Session.h"
#include "rom/RomTransaction.h"

namespace PendingWrites {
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
        : S(s), Flags{s.MapChanged,        s.FooterChanged,      s.HeaderChanged,      s.EventsChanged,
                      s.MapScriptsChanged, s.ConnectionsChanged, s.WildPokemonChanged, s.WorldMapChanged},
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

} // namespace

bool AsOneAction(Session& s, const std::function<bool()>& write) {
    const PendingState before(s);
    RomTransaction save(s.Rom);
    const bool goOn = write();
    if (!save.Commit()) {
        before.Restore();
        return false;
    }
    return goOn;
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

bool WriteAll(Session& s) {
    return AsOneAction(s, [&s] {
        const bool mapPending =
            s.MapChanged || s.FooterChanged || s.HeaderChanged || s.EventsChanged || s.MapScriptsChanged;
        bool written = !mapPending || WriteMapParts(s);
        if (written && s.ConnectionsChanged && s.Writers.Connections)
            written = s.Writers.Connections();
        if (written && s.WildPokemonChanged && s.Writers.WildPokemon)
            s.Writers.WildPokemon();
        s.History.NoteSaved();
        return written;
    });
}

} // namespace PendingWrites
