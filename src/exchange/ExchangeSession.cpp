/*
 * Fills two callbacks of the session with map file saving and opening; both capture it by
 * reference, so it must stay in place.
 */
#include "exchange/ExchangeSession.h"

#include "app/Session.h"
#include "exchange/MapFileNames.h"
#include "exchange/MapFiles.h"

namespace ExchangeSession {

void InstallHooks(Session& s) {
    s.Writers.MapFile = [&s] { MapFiles::SaveInMapFileMode(s); };
    s.MapUi.LoadMapFile = [&s](const QString& mapPath, const QString& eventPath) {
        MapFiles::OpenMapFiles(s, mapPath, MapFileNames::ExistingEventFile(mapPath, eventPath));
    };
}

} // namespace ExchangeSession
