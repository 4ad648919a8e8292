#pragma once

#include <QString>

// What the editor knows about the map file of the open map while it is in
// map-file mode (Session::MapFileMode).
struct MapFileState {
    QString CurrentPath; // empty: the first save asks for a name
    QString MapName;     // the section of Ini/MapDateien.ini it is registered under
};
