#pragma once

#include "sample/RomBuilder.h"

#include <cstdint>
#include <vector>

// Movement permissions the sample maps use (cell bits 10-15).
namespace Permission {
constexpr int Any = 0x00; // level change: doors, warps, ladders
constexpr int Wall = 0x01;
constexpr int Water = 0x04;  // surface, level 1
constexpr int Ground = 0x0C; // level 3
} // namespace Permission

// Lays out the cells of one map: block numbers with their permissions.
class MapCanvas {
public:
    MapCanvas(int width, int height, int block, int permission)
        : Width(width), Height(height), Cells(static_cast<size_t>(width * height), Cell(block, permission)) {}

    int Width;
    int Height;
    std::vector<uint16_t> Cells;

    static uint16_t Cell(int block, int permission) {
        return static_cast<uint16_t>((block & 0x3FF) | (permission << 10));
    }

    void Set(int x, int y, int block, int permission) {
        if (x >= 0 && y >= 0 && x < Width && y < Height)
            Cells[static_cast<size_t>(y * Width + x)] = Cell(block, permission);
    }
    void Rect(int x, int y, int w, int h, int block, int permission) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Set(i, j, block, permission);
    }
    // A ring of the given thickness along the map's edge.
    void Edge(int thickness, int block, int permission) {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (x < thickness || y < thickness || x >= Width - thickness || y >= Height - thickness)
                    Set(x, y, block, permission);
    }
    void Into(MapPlan& plan) const {
        plan.Width = Width;
        plan.Height = Height;
        plan.Cells = Cells;
    }
};
