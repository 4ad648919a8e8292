#pragma once

#include "sample/ArtCanvas.h"

#include <array>
#include <vector>

// Blocks where one ground meets another, chosen by which of the block's four
// corners lie in the front ground. Neighbouring blocks that agree on their
// shared corners join without a seam, so fourteen blocks per pair of grounds
// draw any outline of a patch: a pond in the grass, a path, a rug on a floor.
namespace ArtKit {

// Corner bits of a blend block.
constexpr int CornerTL = 1;
constexpr int CornerTR = 2;
constexpr int CornerBL = 4;
constexpr int CornerBR = 8;

// The fourteen mixed corner sets in the order they are laid out: the four
// single corners, the four straight edges, the four inner corners, the two
// diagonals.
constexpr std::array<int, 14> BlendOrder = {CornerTL,
                                            CornerTR,
                                            CornerBL,
                                            CornerBR,
                                            CornerTL | CornerTR,
                                            CornerBL | CornerBR,
                                            CornerTL | CornerBL,
                                            CornerTR | CornerBR,
                                            CornerTL | CornerTR | CornerBL,
                                            CornerTL | CornerTR | CornerBR,
                                            CornerTL | CornerBL | CornerBR,
                                            CornerTR | CornerBL | CornerBR,
                                            CornerTL | CornerBR,
                                            CornerTR | CornerBL};

inline int CornerCount(int corners) {
    return ((corners & CornerTL) ? 1 : 0) + ((corners & CornerTR) ? 1 : 0) + ((corners & CornerBL) ? 1 : 0) +
           ((corners & CornerBR) ? 1 : 0);
}

struct GroundPair {
    ArtCanvas Front; // the ground whose corners are set
    ArtCanvas Back;
    // Colours along the border: FrontRim[0] on the front pixels next to the
    // back ground, FrontRim[1] one further in, and so on; BackRim likewise.
    std::vector<int> FrontRim;
    std::vector<int> BackRim;
    uint32_t Seed = 1; // how the border wanders
};

// The bottom layer of the blend block for a corner set.
inline ArtCanvas BlendBlock(const GroundPair& pair, int corners) {
    // The front ground reaches 6 pixels from its corners; the border wanders
    // by a pixel either way in the middle of an edge but meets the block's
    // sides at the same place, so blocks fit together.
    constexpr int reach = 6;
    const auto wobble = [&](int along) {
        return along >= 2 ? static_cast<int>(ArtCanvas::Noise(along, 0, pair.Seed) % 3) - 1 : 0;
    };
    const auto isFront = [&](int x, int y) {
        // Beyond the block the neighbour mirrors this block near the shared side.
        x = x < 0 ? -1 - x : x > 15 ? 31 - x : x;
        y = y < 0 ? -1 - y : y > 15 ? 31 - y : y;
        const bool right = x >= 8, bottom = y >= 8;
        const auto corner = [&](bool r, bool b) {
            return (corners & (b ? (r ? CornerBR : CornerBL) : (r ? CornerTR : CornerTL))) != 0;
        };
        if (!corner(right, bottom))
            return false;
        const bool across = corner(!right, bottom), down = corner(right, !bottom),
                   diagonal = corner(!right, !bottom);
        const int u = right ? 15 - x : x, v = bottom ? 15 - y : y; // distance from the block's corner
        bool inside = true;
        if (!across)
            inside = inside && u < reach + wobble(v);
        if (!down)
            inside = inside && v < reach + wobble(u);
        if (!across && !down && (u - 1) * (u - 1) + (v - 1) * (v - 1) > 20)
            inside = false; // round the outer corner
        if (across && down && !diagonal)
            inside = !(u >= reach && v >= reach) || u + v < 2 * reach + 2; // and the inner one
        return inside;
    };
    // Distance (in the 8 surrounding pixels) to the other ground, up to 4.
    const auto distance = [&](int x, int y) {
        const bool front = isFront(x, y);
        for (int d = 1; d <= 4; ++d)
            for (int j = -d; j <= d; ++j)
                for (int i = -d; i <= d; ++i)
                    if ((i == -d || i == d || j == -d || j == d) && isFront(x + i, y + j) != front)
                        return d;
        return 5;
    };
    ArtCanvas c(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool front = isFront(x, y);
            const std::vector<int>& rim = front ? pair.FrontRim : pair.BackRim;
            const int d = distance(x, y);
            if (d <= static_cast<int>(rim.size()))
                c.Set(x, y, rim[static_cast<size_t>(d - 1)]);
            else
                c.Set(x, y, front ? pair.Front.Get(x, y) : pair.Back.Get(x, y));
        }
    return c;
}

} // namespace ArtKit
