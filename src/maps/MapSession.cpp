#include "maps/MapSession.h"

#include "app/Session.h"
#include "maps/HeaderUndo.h"
#include "maps/MapLayout.h"
#include "maps/MapLoading.h"
#include "maps/MapNames.h"
#include "maps/MapOpening.h"
#include "maps/MapScripts.h"

namespace MapSession {

void InstallWriters(Session& s) {
    s.Writers.Header = [&s] { Maps::SaveHeader(s, false, false); };
    // A layout that other maps use is their layout too: once written, the
    // save says which maps changed with it (once, after the cells when
    // those follow).
    s.Writers.Footer = [&s] {
        Maps::SaveFooter(s, false, false);
        if (!s.FooterChanged && !s.MapChanged)
            Maps::TellSharedLayout(s);
    };
    s.Writers.Cells = [&s] {
        if (Maps::SaveCells(s))
            Maps::TellSharedLayout(s);
    };
    s.Writers.MapScripts = [&s] { return MapScripts::SaveMapScripts(s); };
    // The list is read with the header, for every session; the header page
    // chains its own filling behind this.
    s.MapUi.LoadMapScripts = [&s] { MapScripts::LoadMapScripts(s); };
    // A save prompt's "Nein": what the user refused is read back from the
    // ROM, so no later save can write it.
    s.MapUi.ReloadOpenMap = [&s] {
        if (s.LoadedMap.HeaderOffset != 0)
            Maps::LoadOpenMap(s);
    };
    HeaderUndo::Install(s);
}

void LoadForRom(Session& s) {
    s.LoadedMap = LoadedMap{};
    s.CurrentMapTitle.clear();
    s.MapList.Clear();
    s.BankCount = 0;
    s.MapCount.fill(0);
    s.ReservedMapSlots.fill(0);
    s.MapListOffset.fill(0);
    s.ReservedBankSlots = s.FooterCount = s.ReservedFooterSlots = s.WildCount = s.ReservedWildSlots = 0;
    s.MapTablesMeasured = false;
    s.UsualPermissions = UsualPermissionTable{};
    MapNames::LoadMapNames(s);
}

} // namespace MapSession
