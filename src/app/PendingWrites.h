#pragma once

#include <functional>

class Session;

// Writing what is pending of the open map, asking nothing: the plain steps
// that the save prompts wrap and that the command line calls directly. Each
// writer clears its part's flag once it has written; a part it refused stays
// pending.
namespace PendingWrites {
// The map's own parts: header, layout and border, cells, events and map
// scripts (the files of a map-file map). False when a part was not written.
bool WriteMapParts(Session& session);
// The map's parts, its connections and its wild Pokémon, as one action on
// the ROM. False when something was not written; then every edit stays
// marked as it was, to be saved again.
bool WriteAll(Session& session);
// Runs write (a prompt, or one of the steps above) as one action on the
// ROM: what it writes reaches the file together; when it cannot, every edit
// stays marked as it was before and false is given. Otherwise what write gave.
bool AsOneAction(Session& session, const std::function<bool()>& write);
} // namespace PendingWrites
