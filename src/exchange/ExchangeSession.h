#pragma once

class Session;

// Where map files meet the rest of the program: the save of the
// pending-changes prompt in map-file mode and opening a map file of the map
// list.
namespace ExchangeSession {
void InstallHooks(Session& session);
}
