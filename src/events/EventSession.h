#pragma once

class Session;

// Installs the events' own parts into a session: reading them when a map is
// opened and writing them when the save prompt says so.
namespace EventSession {
void InstallHooks(Session& session);
}
