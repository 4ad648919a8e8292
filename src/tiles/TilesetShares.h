#pragma once

#include "gfx/TilesetRecords.h"

#include <QString>
#include <vector>

class Session;

// Every tileset header of the ROM, for the question a writer must ask before
// it frees or rewrites tileset data: the games share some of it between
// tilesets (the six secret base secondaries of RS and E one block and one
// behaviour array, FireRed's Silph Co. and Condominiums one tile stream and
// one palette run), and what another tileset still uses must stay.
namespace TilesetShares {

enum class Part { Tiles, Palettes, Blocks, Behaviours };

struct Entry {
    int Number = 0;
    RomOffset Offset = 0;
    TilesetHeader Header;
};

// Tilesets 0 .. the profile's "AnzTilesets" (or, without it, as long as the
// headers hold pointers). Reads are quiet.
std::vector<Entry> AllTilesetHeaders(Session& session);

// The numbers of the tilesets other than the one whose header lies at
// ownHeader whose pointer to that part lies in [start, start + length)
// (exactly at start when length is 0 or less).
std::vector<int> OthersUsing(Session& session, RomOffset ownHeader, Part part, RomOffset start, int length);

// "3, 6, 9" for a message.
QString NumberList(const std::vector<int>& numbers);

} // namespace TilesetShares
