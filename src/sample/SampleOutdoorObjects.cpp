/*
 * Draws trees, street furniture, fences and bridge pieces as palette indices and returns each as a
 * canvas of its own. Drawings are built from back to front, later shapes covering earlier ones,
 * and where there is an outline it comes last, so that it follows the finished shape. Leaves is
 * the shared brush for rounded foliage.
 */
#include "sample/GroundArt.h"

#include <utility>

// Things that stand on the outdoor ground, in palette 2 of the primary:
// 1 outline of leaves, 2-5 leaves dark to light, 6-7 bark, 8-11 stone light,
// dark, lightest, darkest, 12 red, 13 white, 14 blue, 15 yellow. Colour 0 is
// left where the ground shows through.
namespace ArtKit {
namespace {
// Leaves lit from the top left.
void Leaves(ArtCanvas& c, double cx, double cy, double r) {
    c.Disc(cx, cy, r, [&](int x, int y, double dx, double dy, double) {
        // Dividing by r shades a bush and a tree crown alike, so r must not be 0. With r = 13,
        // offsets of -4 and -3 give 7 / 13 * 5 = 2.7 and the brightest green 5; the centre gives 0
        // and colour 3; offsets of 3 and 3 give -2.3 and the dark 2.
        const double light = -(dx + dy) / r * 5.0;
        c.Set(x, y, light > 2.6 ? 5 : light > 0.8 ? 4 : light > -2.2 ? 3 : 2);
    });
}
} // namespace

ArtCanvas Canopy() {
    ArtCanvas c(16, 16, 3);
    c.Speckle(181, 2, 220);
    const double clusters[5][2] = {{3.5, 3.5}, {11.5, 2.5}, {7.5, 8.5}, {2.5, 12.5}, {12.5, 12.0}};
    // The clusters all stay inside the block (2.5 - 2.2 is still above 0), so none is cut off
    // where two canopies meet.
    for (const auto& k : clusters)
        c.Disc(k[0], k[1], 2.2, [&](int x, int y, double dx, double dy, double) {
            c.Set(x, y, dx + dy < -1.2 ? 5 : dx + dy < 0.8 ? 4 : 2);
        });
    return c;
}

ArtCanvas BigTree() {
    ArtCanvas c(32, 32, 0);
    Leaves(c, 16.0, 13.0, 13.0);
    const double clusters[6][2] = {{9.0, 8.0},   {17.0, 5.5},  {23.5, 10.0},
                                   {11.0, 16.5}, {20.5, 18.0}, {15.5, 11.5}};
    for (const auto& k : clusters)
        c.Disc(k[0], k[1], 3.0, [&](int x, int y, double dx, double dy, double) {
            // Paints only where there are leaves already, so a cluster moved near the rim cannot
            // bulge out of the crown.
            if (c.Get(x, y) != 0)
                c.Set(x, y, dx + dy < -1.0 ? 5 : dx + dy < 1.5 ? 4 : 3);
        });
    c.Rect(13, 25, 6, 6, 7);
    c.Rect(13, 25, 2, 6, 6);
    c.Rect(17, 27, 1, 4, 6);
    c.Rect(11, 30, 10, 1, 6); // roots
    c.Outline(1);
    return c;
}

ArtCanvas Pine() {
    ArtCanvas c(16, 32, 0);
    for (int tier = 0; tier < 4; ++tier) {
        const int top = 2 + tier * 6, height = 9;
        for (int y = 0; y < height; ++y) {
            // Integer division widens the tier in steps: the lowest one grows from 1 to 1 + 48 / 9
            // = 6, which is columns 2 to 13. Tiers are 9 rows high but 6 apart, so each covers
            // three rows of the one above.
            const int half = 1 + (y * (3 + tier)) / height;
            for (int x = 8 - half; x < 8 + half; ++x)
                c.Set(x, top + y, x < 8 - half / 2 ? 4 : x < 8 + half / 3 ? 3 : 2);
        }
        // Matches the tier's last row exactly, columns 5 to 10 for tier 0. The next tier is still
        // narrow at that height and leaves both ends of the shadow in view.
        c.Rect(8 - (4 + tier) + 1, top + height - 1, 2 * (4 + tier) - 2, 1, 2); // the tier's shadow
    }
    c.Set(7, 1, 5);
    c.Rect(7, 27, 2, 4, 7);
    c.Set(8, 28, 6);
    c.Outline(1);
    return c;
}

ArtCanvas Bush() {
    ArtCanvas c(16, 16, 0);
    Leaves(c, 8.0, 9.5, 5.8);
    c.Disc(5.5, 8.0, 1.5, 5);
    c.Disc(10.5, 11.0, 1.3, 2);
    c.Outline(1);
    return c;
}

ArtCanvas Stump() {
    ArtCanvas c(16, 16, 0);
    c.Rect(3, 8, 10, 6, 6);
    c.Rect(4, 8, 3, 6, 7);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Adding 0.5 measures from the middle of the pixel; the radii 5.0 and 2.8 flatten the
            // circle into a cut seen at a slant.
            const double dx = (x + 0.5 - 8.0) / 5.0, dy = (y + 0.5 - 8.0) / 2.8;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Inside the rim, d = 0.4 gives 2, which is even, and the light 15; d = 0.6 gives 3
            // and the darker 7.
            if (d <= 1.0)
                c.Set(x, y, d > 0.8 ? 6 : (static_cast<int>(d * 6) % 2 ? 7 : 15)); // the rings of the cut
        }
    c.Outline(1);
    return c;
}

ArtCanvas Sapling() {
    ArtCanvas c(16, 16, 0);
    c.Rect(7, 9, 2, 6, 7);
    c.Set(7, 14, 6);
    Leaves(c, 8.0, 6.5, 4.6);
    c.Outline(1);
    return c;
}

ArtCanvas Mailbox() {
    ArtCanvas c(16, 16, 0);
    c.Rect(7, 9, 2, 6, 7);
    c.Rect(8, 9, 1, 6, 6);
    c.Rect(3, 3, 10, 6, 14);
    c.Rect(3, 3, 10, 1, 13);
    c.Rect(5, 5, 5, 1, 11);  // the slot
    c.Rect(12, 1, 1, 4, 12); // the flag
    c.Rect(13, 1, 2, 2, 12);
    c.Outline(11);
    return c;
}

ArtCanvas Barrel() {
    ArtCanvas c(16, 16, 0);
    c.Rect(4, 3, 8, 12, 7);
    // Wider but shorter than the rectangle before it, which makes the sides bulge.
    c.Rect(3, 5, 10, 8, 7);
    c.Rect(4, 3, 8, 1, 13);
    c.Rect(3, 6, 10, 1, 9);
    c.Rect(3, 11, 10, 1, 9);
    c.Rect(10, 4, 2, 10, 6);
    c.Outline(11);
    return c;
}

ArtCanvas Crate() {
    ArtCanvas c(16, 16, 0);
    c.Rect(2, 3, 12, 11, 7);
    c.Frame(2, 3, 12, 11, 6);
    // Nine rows have to span ten columns, so the brace skips column 8: (7, 8) is followed by (9,
    // 7), and it still ends in the corner at (12, 4).
    for (int i = 0; i < 9; ++i)
        c.Set(3 + i + (i > 4 ? 1 : 0), 12 - i, 6);
    c.Rect(2, 3, 12, 1, 15);
    c.Outline(11);
    return c;
}

ArtCanvas FlowerPot() {
    ArtCanvas c(16, 16, 0);
    c.Rect(4, 9, 8, 6, 12);
    c.Rect(3, 9, 10, 2, 12);
    c.Rect(3, 9, 10, 1, 13);
    c.Rect(9, 11, 2, 4, 6);
    Leaves(c, 8.0, 5.5, 4.0);
    for (const auto& [x, y] : {std::pair{6, 4}, std::pair{10, 5}, std::pair{8, 7}}) {
        c.Set(x, y, 15);
        c.Set(x + 1, y, 13);
    }
    c.Outline(11);
    return c;
}

ArtCanvas Signpost() {
    ArtCanvas c(16, 16, 0);
    c.Rect(7, 9, 2, 6, 6);
    c.Rect(1, 2, 14, 8, 7);
    c.Frame(1, 2, 14, 8, 6);
    c.Rect(3, 4, 6, 1, 6);
    c.Rect(3, 6, 9, 1, 6);
    c.Rect(12, 4, 1, 1, 12); // an arrow pointing on
    c.Outline(11);
    return c;
}

ArtCanvas Lamp() {
    ArtCanvas c(16, 32, 0);
    c.Rect(7, 14, 2, 17, 9);
    c.Rect(7, 14, 1, 17, 8);
    c.Rect(5, 29, 6, 2, 11);
    c.Rect(4, 5, 8, 8, 11);
    c.Rect(5, 6, 6, 6, 15);
    c.Rect(6, 7, 2, 3, 13);
    c.Rect(3, 3, 10, 2, 9);
    c.Rect(6, 1, 4, 2, 9);
    c.Outline(11);
    return c;
}

ArtCanvas FenceRail() {
    ArtCanvas c(16, 16, 0);
    // The rails run from edge to edge to meet those of the next fence block.
    c.Rect(0, 6, 16, 2, 7);
    c.Rect(0, 8, 16, 1, 6);
    c.Rect(0, 11, 16, 2, 7);
    c.Rect(0, 13, 16, 1, 6);
    c.Rect(6, 3, 3, 12, 7);
    c.Rect(8, 3, 1, 12, 6);
    c.Rect(6, 3, 3, 1, 13);
    c.Outline(1);
    return c;
}

ArtCanvas FencePost() {
    ArtCanvas c(16, 16, 0);
    c.Rect(6, 3, 4, 12, 7);
    c.Rect(9, 3, 1, 12, 6);
    c.Rect(6, 3, 4, 1, 13);
    c.Outline(1);
    return c;
}

ArtCanvas BridgePlanks() {
    ArtCanvas c(16, 16, 0);
    c.Rect(0, 2, 16, 12, 7);
    // Seams 4 columns apart carry on evenly from block to block. Rows 0, 1 and 15 keep colour 0
    // for the water.
    for (int x = 3; x < 16; x += 4)
        c.Rect(x, 3, 1, 10, 6);
    c.Rect(0, 2, 16, 1, 13);
    c.Rect(0, 13, 16, 1, 6);
    c.Rect(0, 14, 16, 1, 11); // its shadow on the water
    return c;
}

ArtCanvas BridgeEnd() {
    ArtCanvas c = BridgePlanks();
    c.Rect(0, 1, 3, 15, 9);
    c.Rect(0, 1, 3, 1, 10);
    c.Rect(2, 1, 1, 15, 11);
    return c;
}

} // namespace ArtKit
