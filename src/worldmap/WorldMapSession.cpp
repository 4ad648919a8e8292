/*
 * Connects a session's save and free-space hooks to the world map code; the stored lambdas refer
 * to the session, so it must outlive them.
 */
#include "worldmap/WorldMapSession.h"

#include "app/Session.h"
#include "worldmap/FlyRoutines.h"

namespace WorldMapSession {

void Install(Session& s) {
    s.Writers.WorldMap = [&s] { WorldMap::SaveLayers(s); };
    s.OwnedSpace.push_back([&s](std::vector<OwnedRange>& ranges) { FlyRoutines::AddOwnedRanges(s, ranges); });
}

} // namespace WorldMapSession
