/*
 * Turns a tileset's number into its header's offset and back.
 */
#include "maps/TilesetNumbers.h"

namespace TilesetNumbers {

RomOffset OffsetOf(RomOffset tilesetTable, GameFamily family, int number) {
    RomOffset offset = tilesetTable + HeaderSize * number;
    if (family == GameFamily::E && number > 57)
        offset += 8;
    return offset;
}

int NumberOf(RomOffset tilesetTable, RomOffset offset) {
    if (tilesetTable == 0 || offset < tilesetTable)
        return -1;
    // Emerald's number 58 lies at 58 * 24 + 8 = 1400; 1400 / 24 still gives 58.
    return (offset - tilesetTable) / HeaderSize;
}

} // namespace TilesetNumbers
