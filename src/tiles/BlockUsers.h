#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <vector>

class QObject;
class Session;
class TilesetSide;

// Which maps use which blocks, asked before a write takes blocks away from a
// tileset (a smaller count, a block file with fewer blocks): a map that
// still uses them shows whatever lies behind the new end, in the game too.
namespace BlockUsers {

struct MapUse {
    int Bank = 0;
    int Map = 0;
    QString Name;  // the map's name, as the map list shows it
    int Cells = 0; // its map and border cells that use one of the blocks
};

// Every map of every bank whose layout names the tileset whose header lies
// at tilesetHeader as its primary (primary true) or secondary tileset, with
// the number of its map and border cells whose block lies in [first, end)
// (global block numbers). The open map, and the maps sharing its layout,
// count with the cells and tilesets as edited, since those are what a save
// writes.
std::vector<MapUse> MapsUsing(Session& session, RomOffset tilesetHeader, bool primary, int first, int end);

// One line per map: "1.42 NAME: 14".
QString Describe(const std::vector<MapUse>& uses);

enum class WhenInUse {
    Ask,    // the editor: Ja goes on, Nein writes nothing
    Refuse, // the command line, where nobody can answer: nothing is written
};

// Before the tileset's own block count goes from oldCount down to newCount:
// when maps still use the blocks that go, names them and asks whether to go
// on, or says that nothing is written. True when the write may go on.
bool MayDropBlocks(Session& session, const TilesetSide& side, int oldCount, int newCount, WhenInUse when,
                   QObject* owner = nullptr);

} // namespace BlockUsers
