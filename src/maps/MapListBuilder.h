#pragma once

#include "maps/MapListTree.h"

#include <QString>

class Session;

// Builds the session's MapList from the ROM's tables, the profile's two list
// files and MapDateien.ini; building the header part also measures the
// master tables (the session's counters).
namespace MapListBuilder {
// Settings "MapListSortierung" and "Maps" of the profile.
MapSortMode SortModeSetting(Session& session);
bool OnlyFromHeader(Session& session); // "Maps" = "NurAusHeader"
bool OnlyFromIni(Session& session);    // "Maps" = "NurAusIni"

// The two files of the ini part (profile keys "Mainfile" and "mapsfile").
QString MainFilePath(Session& session);
QString MapsFilePath(Session& session);

void BuildMapList(Session& session);
// Adds the header part under parent (-1: as a top node's children) and
// measures the counters; with parent -1 no nodes are kept (counters only).
void BuildHeaderTree(Session& session, int parent, MapSortMode mode);
void BuildIniTree(Session& session);
// "Layouts": every entry of the layout table by number (none when the
// table was not found).
void BuildLayoutsNode(Session& session);
void BuildMapFilesNode(Session& session);

// Writes NewMain.ini and NewMaps.ini (into Session::WritableDir) from the header part; false
// (after the message of key 944) when the list shows no header part.
bool NeuesIniAusHeadererstellen(Session& session);
} // namespace MapListBuilder
