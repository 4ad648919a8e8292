#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// Which cells of a width x height grid (row by row) a fill reaches.
namespace CellRegion {
// The 4-connected region of cells holding the value of (x, y), (x, y)
// included; empty when (x, y) lies outside the grid. Iterative, so a large
// map cannot exhaust the stack.
template <class T> std::vector<int> Connected(std::span<const T> cells, int width, int height, int x, int y) {
    std::vector<int> region;
    if (x < 0 || y < 0 || x >= width || y >= height || size_t(width) * size_t(height) > cells.size())
        return region;
    const T old = cells[size_t(y * width + x)];
    std::vector<uint8_t> seen(size_t(width) * size_t(height), 0);
    std::vector<int> pending{y * width + x};
    seen[size_t(y * width + x)] = 1;
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        region.push_back(i);
        const int cx = i % width;
        const int cy = i / width;
        const int next[4][2] = {{cx, cy - 1}, {cx, cy + 1}, {cx - 1, cy}, {cx + 1, cy}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                continue;
            const int j = n[1] * width + n[0];
            if (seen[size_t(j)] || cells[size_t(j)] != old)
                continue;
            seen[size_t(j)] = 1;
            pending.push_back(j);
        }
    }
    return region;
}

// Every cell of the grid holding value.
template <class T> std::vector<int> Equal(std::span<const T> cells, int width, int height, T value) {
    std::vector<int> found;
    const size_t count = std::min(cells.size(), size_t(width) * size_t(height));
    for (size_t i = 0; i < count; ++i)
        if (cells[i] == value)
            found.push_back(int(i));
    return found;
}
} // namespace CellRegion
