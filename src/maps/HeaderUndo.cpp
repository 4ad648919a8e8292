#include "maps/HeaderUndo.h"

#include "app/Session.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"

namespace HeaderUndo {

void Install(Session& s) {
    s.History.TrackPart<MapHeader>(
        EditArea::Header, [](Session& session) { return session.LoadedMap.EditedHeader; },
        [](Session& session, const MapHeader& header) {
            const bool renamed = header.NameNumber != session.LoadedMap.EditedHeader.NameNumber;
            session.LoadedMap.EditedHeader = header;
            // The list shows the map under the name its header names.
            if (renamed) {
                MapListBuilder::BuildMapList(session);
                Maps::RetitleOpenMap(session);
            }
            MapHooks::Call(session.MapUi.ShowHeaderPage);
        });
    s.History.TrackPart<std::vector<MapScriptItem>>(
        EditArea::MapScripts, [](Session& session) { return session.LoadedMap.MapScripts.Items; },
        [](Session& session, const std::vector<MapScriptItem>& items) {
            session.LoadedMap.MapScripts.Items = items;
            MapHooks::Call(session.MapUi.ShowHeaderPage);
        });
}

// Kind 2 gives 0x30000002. Kinds must stay below 0x10, where BytesKey lies.
int PointerKey(int kind) {
    return 0x30000000 + kind;
}

int MapScriptKey(int entry) {
    return 0x40000000 + entry;
}

} // namespace HeaderUndo
