#pragma once

class Session;

// The header and the map-script list of the open map as the edit history
// keeps them: the header as the pages edit it, the list with where each
// entry's record came from.
namespace HeaderUndo {
void Install(Session& session);
// Merge keys: typing into one pointer field, the raw bytes or one entry's
// fields in a row is one step.
int PointerKey(int kind);
inline constexpr int BytesKey = 0x30000010;
int MapScriptKey(int entry);
} // namespace HeaderUndo
