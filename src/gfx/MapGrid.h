#pragma once

#include "rom/RomTypes.h"

#include <cstdint>
#include <span>

struct LoadedMap;

// What the renderer needs of a map: its size, one block number and one
// movement permission per cell (row by row), and the border blocks.
struct MapGrid {
    int Width = 0;
    int Height = 0;
    std::span<const uint16_t> Blocks;
    std::span<const uint8_t> Permissions;
    int BorderWidth = 0;
    int BorderHeight = 0;
    std::span<const uint16_t> Border; // the border cells' 16-bit values

    int Block(int x, int y) const {
        const size_t i = size_t(y) * size_t(Width) + size_t(x);
        return i < Blocks.size() ? Blocks[i] : -1;
    }
    int Permission(int x, int y) const {
        const size_t i = size_t(y) * size_t(Width) + size_t(x);
        return i < Permissions.size() ? Permissions[i] : 255;
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

// The open map as the renderer sees it.
MapGrid GridOf(const LoadedMap& map, GameFamily family);
