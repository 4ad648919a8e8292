/*
 * Ties event reading, saving and undo to one session, which the lambdas hold by reference and
 * which must outlive them.
 */
#include "events/EventSession.h"

#include "app/Session.h"
#include "events/EventTables.h"
#include "events/EventUndo.h"

namespace EventSession {

void InstallHooks(Session& s) {
    s.MapUi.LoadEvents = [&s] { Events::ReadEvents(s); };
    s.Writers.Events = [&s] { Events::SaveEvents(s); };
    EventUndo::Install(s);
}

} // namespace EventSession
