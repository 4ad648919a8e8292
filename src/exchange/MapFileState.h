#pragma once

#include <QString>

// What the editor knows about the map file of the open map while it is in
// map-file mode (Session::MapFileMode).
struct MapFileState {
    QString CurrentPath; // empty: the first save asks for a name
    QString MapName;     // the section of Ini/MapDateien.ini it is registered under
    // The map of the ROM ("bank.map") a new map took its header values and
    // border from; empty for a map read from a file.
    QString HeaderSource;
    // The border size the map file announced (0 x 0: not read from a file):
    // a size this game's maps never have tells of another game.
    int FileBorderWidth = 0;
    int FileBorderHeight = 0;
};
