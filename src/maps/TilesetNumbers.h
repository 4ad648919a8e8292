#pragma once

#include "rom/RomTypes.h"

// Tileset headers lie one behind the other from TilesetTable, 24 bytes each;
// Emerald has two extra words in front of number 58.
namespace TilesetNumbers {
constexpr int HeaderSize = 24;

RomOffset OffsetOf(RomOffset tilesetTable, GameFamily family, int number);
// -1 when there is no table or the offset lies before it.
int NumberOf(RomOffset tilesetTable, RomOffset offset);
} // namespace TilesetNumbers
