#pragma once

class Session;

// Opens every map through the editor's own load path and writes it back
// through its own save path: for an unedited ROM nothing may change.
namespace MapResave {
struct ResaveResult {
    int Total = 0;      // maps in the tables
    int Saved = 0;      // maps opened and written back
    int Unreadable = 0; // maps that could not be opened, or whose layout or cells could not be read
};
// Opens and saves every map of the open ROM.
ResaveResult ResaveAllMaps(Session& session);
// Opens one map and writes back the parts that were loaded (header, footer
// and border, cells, events, map scripts, connections); false when the map
// could not be opened.
bool ResaveMap(Session& session, int bank, int map);
// The map just opened has everything a map is made of: its header, a valid
// layout and its cells.
bool OpenedWhole(const Session& session);
} // namespace MapResave
