#include "maps/MapResave.h"

#include "app/PendingWrites.h"
#include "app/Session.h"
#include "maps/MapOpening.h"
#include "rom/RomTransaction.h"

namespace MapResave {

bool ResaveMap(Session& s, int bank, int map) {
    RomTransaction action(s.Rom);
    if (!Maps::MapExists(s, bank, map))
        return false;
    const QString ref = QString::number(bank) + "." + QString::number(map);
    Maps::OpenMap(s, ref);
    const LoadedMap& m = s.LoadedMap;
    if (s.CurrentMapRef != ref || m.HeaderOffset == 0)
        return false;
    // Exactly what was loaded goes back; the rest of the program adds its
    // own parts when it is loaded here too.
    s.HeaderChanged = true;
    s.FooterChanged = m.FooterValid;
    s.MapChanged = m.CellsRead;
    s.EventsChanged = true;
    s.MapScriptsChanged = !m.MapScripts.Damaged;
    s.ConnectionsChanged = !s.Connections.Damaged;
    s.WildPokemonChanged = s.Wild.Index >= 0;
    PendingWrites::WriteAll(s);
    // A writer may refuse a part (a footer whose size the editor does not
    // write, say) and leave its flag set. Nothing was edited, so nothing is
    // pending: the next map must open without asking to save this one.
    s.HeaderChanged = s.FooterChanged = s.MapChanged = s.EventsChanged = s.MapScriptsChanged =
        s.ConnectionsChanged = s.WildPokemonChanged = false;
    return true;
}

bool OpenedWhole(const Session& s) {
    const LoadedMap& m = s.LoadedMap;
    return m.HeaderOffset != 0 && m.FooterValid && m.CellsRead;
}

ResaveResult ResaveAllMaps(Session& s) {
    RomTransaction action(s.Rom);
    ResaveResult result;
    for (int b = 0; b < s.BankCount; ++b)
        for (int m = 0; m < s.MapCount[size_t(b)]; ++m) {
            const bool saved = ResaveMap(s, b, m);
            ++result.Total;
            result.Saved += saved;
            result.Unreadable += !saved || !OpenedWhole(s);
        }
    return result;
}

} // namespace MapResave
