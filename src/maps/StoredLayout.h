#pragma once

#include "rom/RomTypes.h"

#include <cstdint>
#include <vector>

class Session;

// What a map's layout holds in the ROM, read without opening the map: for
// the tools that look at many maps at once (the neighbours drawn around the
// open map, the block search). Reads are quiet: a map whose layout cannot be
// read is simply not found.
struct StoredLayout {
    RomOffset Header = 0;
    RomOffset Footer = 0;
    int Width = 0;
    int Height = 0;
    RomOffset Cells = 0;
    // The tileset headers the layout points to.
    RomOffset Primary = 0;
    RomOffset Secondary = 0;

    int CellCount() const { return Width * Height; }

    // The layout of map bank.map of the measured tables; false when the map
    // has no header, its footer is not valid or its cells run past the file.
    static bool Read(Session& session, int bank, int map, StoredLayout& layout);
    // The layout a header points to (its map's bank and number aside).
    static bool ReadAt(Session& session, RomOffset header, StoredLayout& layout);
    // The layout's cells, row by row.
    std::vector<uint16_t> ReadCells(Session& session) const;
};
