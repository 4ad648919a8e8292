/*
 * Draws the outdoor pictures as 16 x 16 canvases of colour numbers, which mean something only with
 * the palette the caller stores beside them. Each function starts from a filled or finished canvas
 * and paints over it, so later strokes win and their order matters. Grass, Sand, Water and Soil
 * are also bases for other pictures, and a change to one shows in all that build on it.
 * MakeGeneral turns the results into blocks, flips and transposes some for other directions, and
 * gets the seasons by swapping palettes, so greens must stay on the numbers whose colours change.
 */
#include "sample/GroundArt.h"

// The outdoor pictures that the primary and the town's secondary share.
namespace ArtKit {

// ---- outdoor ground (palette 0 of the primary) ----------------------------
// 1-4 greens dark to light, 5-7 sand light to dark, 8-10 flower red, yellow,
// white, 11 shadow green, 12-13 ledge browns, 14-15 stone.
ArtCanvas Grass(uint32_t seed) {
    ArtCanvas c(16, 16, 2);
    // The seed moves only the speckles; the blades below stand in the same places for every seed,
    // so grasses of different seeds still match.
    c.Speckle(seed, 3, 110);
    c.Speckle(seed + 7, 1, 60);
    c.Speckle(seed + 13, 4, 25);
    // A few blades: a light tip over a dark root.
    for (int y = 1; y < 16; y += 5)
        for (int x = (y * 3) % 5; x < 16; x += 6) {
            c.Set(x, y, 4);
            c.Set(x, y + 1, 3);
            c.Set(x + 1, y + 2, 1);
        }
    return c;
}

ArtCanvas PlainGrass() {
    ArtCanvas c(16, 16, 2);
    c.Speckle(41, 3, 60);
    c.Speckle(43, 1, 25);
    return c;
}

ArtCanvas Flowers() {
    ArtCanvas c = Grass(5);
    const int spots[3][3] = {{4, 4, 8}, {11, 7, 9}, {5, 12, 10}};
    for (const auto& s : spots) {
        const int x = s[0], y = s[1], petal = s[2];
        c.Set(x - 1, y, petal);
        c.Set(x + 1, y, petal);
        c.Set(x, y - 1, petal);
        c.Set(x, y + 1, petal);
        // Yellow petals (9) get a red centre, since a yellow one would vanish; red and white
        // petals get a yellow one.
        c.Set(x, y, petal == 9 ? 8 : 9);
        c.Set(x, y + 2, 1);
    }
    return c;
}

ArtCanvas TallGrass() {
    ArtCanvas c(16, 16, 1);
    c.Speckle(17, 11, 150);
    // Tufts of three blades on a staggered grid; wrapping keeps the block seamless.
    const auto put = [&](int x, int y, int color) { c.Set(x & 15, y & 15, color); };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by 2, so their last tuft starts at x = 14 and its third blade, at 16,
            // wraps to column 0.
            const int x = col * 4 + (row % 2) * 2, y = row * 4;
            put(x, y + 1, 4);
            put(x, y + 2, 3);
            put(x + 1, y, 4);
            put(x + 1, y + 1, 3);
            put(x + 1, y + 2, 3);
            put(x + 2, y + 1, 4);
            put(x + 2, y + 2, 3);
            put(x, y + 3, 2);
            put(x + 1, y + 3, 11);
            put(x + 2, y + 3, 2);
        }
    return c;
}

ArtCanvas Sand() {
    ArtCanvas c(16, 16, 6);
    c.Speckle(23, 5, 140);
    c.Speckle(29, 7, 70);
    return c;
}

// Sand with grass running along its top edge.
ArtCanvas SandEdge() {
    ArtCanvas c = Sand();
    const ArtCanvas g = Grass(9);
    for (int x = 0; x < 16; ++x) {
        // Two neighbouring columns share one depth of 3 or 4 rows. At depth 3, grass fills rows
        // 0-2, row 3 is shadow and row 4 dark sand.
        const int edge = 3 + static_cast<int>(ArtCanvas::Noise(x / 2, 0, 31) % 2);
        for (int y = 0; y < edge; ++y)
            c.Set(x, y, g.Get(x, y));
        c.Set(x, edge, 11);
        c.Set(x, edge + 1, 7);
    }
    return c;
}

// ---- water (palette 1 of the primary) -------------------------------------
// The greens and sands of palette 0 under the same numbers (1-7, 11), so
// that shores can show both; 8-10 blues deep to light, 12 foam, 13 deep
// water, 14 lily pad, 15 blossom.
ArtCanvas Water() {
    ArtCanvas c(16, 16, 9);
    c.Speckle(37, 8, 80);
    for (int y = 2; y < 16; y += 4) {
        const int x0 = ((y / 4) % 2) * 8 + 1;
        // Crests start at columns 1 and 9 and are four pixels wide, so they end at 4 and 12 and
        // never cross the block's side.
        for (int x : {x0, (x0 + 8) % 16}) {
            c.Set(x, y, 10);
            c.Set(x + 1, y - 1, 10);
            c.Set(x + 2, y - 1, 12);
            c.Set(x + 3, y, 10);
            c.Set(x + 1, y + 1, 8);
            c.Set(x + 2, y + 1, 8);
        }
    }
    return c;
}

ArtCanvas Shore() {
    ArtCanvas c = Water();
    for (int x = 0; x < 16; ++x) {
        // Steps of three columns move the waterline by 0 or 1. With 0, sand takes rows 2-3, foam
        // row 4 and light blue row 5; with 1, sand gains a row and the other two move down.
        const int wobble = static_cast<int>(ArtCanvas::Noise(x / 3, 1, 53) % 2);
        c.Set(x, 0, 2);
        c.Set(x, 1, (x % 5 == 0) ? 1 : 2);
        c.Rect(x, 2, 1, 2 + wobble, 5);
        c.Set(x, 4 + wobble, 12);
        c.Set(x, 5 + wobble, 10);
    }
    return c;
}

// ---- trees and rocks (palette 2 of the primary, upper layer) --------------
// 1 outline, 2-5 leaves dark to light, 6-7 bark, 8-11 stone.
ArtCanvas TreeTop() {
    ArtCanvas c(16, 16, 0);
    c.Disc(8.0, 7.0, 7.2, [&](int x, int y, double dx, double dy, double) {
        // Light falls from the upper left: dx = dy = -3 gives 4.2 and the lightest leaf, the
        // centre gives 0 and colour 3, dx = dy = 3 gives -4.2 and the darkest.
        const double light = -(dx + dy) * 0.7;
        c.Set(x, y, light > 3.6 ? 5 : light > 1.2 ? 4 : light > -2.5 ? 3 : 2);
    });
    // Leaf clusters break up the round shape.
    const double clusters[4][2] = {{4.5, 5.0}, {10.5, 4.0}, {7.5, 9.5}, {11.5, 9.0}};
    for (const auto& k : clusters)
        c.Disc(k[0], k[1], 1.6, [&](int x, int y, double dx, double dy, double) {
            // Only pixels already painted change, so a cluster can't widen the crown.
            if (c.Get(x, y) != 0)
                c.Set(x, y, dx + dy < 0 ? 5 : 3);
        });
    c.Rect(6, 13, 4, 3, 7);
    c.Rect(6, 13, 1, 3, 6);
    c.Rect(9, 14, 1, 2, 6);
    // Comes last, once crown and trunk are both there to be outlined.
    c.Outline(1);
    return c;
}

ArtCanvas GrassWithShadow() {
    ArtCanvas c = Grass(3);
    for (int x = 3; x < 13; ++x)
        c.Set(x, 15, 1);
    for (int x = 5; x < 11; ++x)
        c.Set(x, 14, 11);
    return c;
}

ArtCanvas RockTop() {
    ArtCanvas c(16, 16, 0);
    c.Disc(8.0, 9.0, 6.3, [&](int x, int y, double dx, double dy, double) {
        const double light = -(dx + dy * 1.2);
        // The stone numbers don't run by brightness: 10 is lightest, then 8, 9 and the outline's
        // 11.
        c.Set(x, y, light > 4.0 ? 10 : light > -3.0 ? 8 : 9);
    });
    c.Set(6, 7, 10);
    c.Set(10, 11, 9);
    c.Set(11, 10, 9);
    c.Outline(11);
    return c;
}

ArtCanvas LedgeGround() {
    // MakeGeneral draws Grass(11) again to cut the ledge's ends away, so a new seed here must be
    // changed there too or the ends won't match.
    ArtCanvas c = Grass(11);
    c.Rect(0, 10, 16, 1, 4);
    c.Rect(0, 11, 16, 2, 12);
    c.Rect(0, 13, 16, 1, 13);
    for (int x = 1; x < 16; x += 4)
        c.Set(x, 12, 13);
    c.Rect(0, 14, 16, 2, 1);
    return c;
}

ArtCanvas Soil() {
    ArtCanvas c(16, 16, 12);
    c.Speckle(151, 13, 160);
    c.Speckle(157, 7, 40);
    for (int y = 3; y < 16; y += 4)
        for (int x = 0; x < 16; ++x)
            if (ArtCanvas::Noise(x, y, 163) % 5 != 0)
                c.Set(x, y, 13); // furrows
    return c;
}

ArtCanvas Meadow() {
    ArtCanvas c = Grass(21);
    for (int i = 0; i < 7; ++i) {
        // Centres stay within 1-14, which keeps the petals and the stem one pixel away inside the
        // block.
        const int x = 1 + static_cast<int>(ArtCanvas::Noise(i, 1, 167) % 14);
        const int y = 1 + static_cast<int>(ArtCanvas::Noise(i, 2, 167) % 14);
        const int petal = 8 + i % 3;
        c.Set(x, y - 1, petal);
        c.Set(x - 1, y, petal);
        c.Set(x + 1, y, petal);
        c.Set(x, y, petal == 9 ? 10 : 9);
        c.Set(x, y + 1, 1);
    }
    return c;
}

ArtCanvas Paving() {
    ArtCanvas c(16, 16, 14);
    for (int row = 0; row < 4; ++row) {
        const int y = row * 4;
        c.Rect(0, y + 3, 16, 1, 15);
        // Joints stand at x = 0 and 8 in even rows, 4 and 12 in odd ones. The slab begun at 13
        // runs on to column 3 of the next block.
        for (int x = (row % 2) * 4; x < 16; x += 8)
            c.Rect(x, y, 1, 3, 15);
        for (int x = (row % 2) * 4 + 1; x < 16; x += 8)
            c.Set(x, y, 10); // the lit edge of each slab
    }
    return c;
}

ArtCanvas FlowerBed(int petal) {
    ArtCanvas c = Soil();
    for (int y = 2; y < 16; y += 5)
        for (int x = 2 + (y / 5) % 2 * 2; x < 16; x += 5) {
            c.Set(x, y + 1, 1);
            c.Set(x - 1, y + 1, 3);
            c.Set(x + 1, y + 1, 3);
            c.Set(x, y - 1, petal);
            c.Set(x - 1, y, petal);
            c.Set(x + 1, y, petal);
            c.Set(x, y, petal == 9 ? 8 : 9);
        }
    return c;
}

ArtCanvas StoneSteps() {
    ArtCanvas c(16, 16, 14);
    for (int y = 0; y < 16; y += 4) {
        c.Rect(0, y, 16, 1, 10);
        c.Rect(0, y + 3, 16, 1, 15);
    }
    // The side walls go over the ends of the steps, so they must follow the loop.
    c.Rect(0, 0, 1, 16, 15);
    c.Rect(15, 0, 1, 16, 15);
    return c;
}

ArtCanvas DeepWater() {
    ArtCanvas c(16, 16, 13);
    c.Speckle(171, 8, 120);
    for (int y = 3; y < 16; y += 6) {
        const int x0 = ((y / 6) % 2) * 7 + 2;
        c.Rect(x0, y, 3, 1, 8);
        c.Set(x0 + 1, y - 1, 9);
    }
    return c;
}

ArtCanvas LilyPads(uint32_t seed) {
    ArtCanvas c = Water();
    // The seed shifts the first pad sideways and the second down: seed 1 gives x1 = 5 and y2 = 11,
    // seed 2 gives 6 and 10. The pictures repeat after six seeds.
    const int x1 = 4 + static_cast<int>(seed % 3), y1 = 5, x2 = 11, y2 = 10 + static_cast<int>(seed % 2);
    const auto pad = [&](double cx, double cy, double r) {
        c.Disc(cx, cy, r, [&](int x, int y, double dx, double dy, double) {
            if (!(dx > 0.0 && std::abs(dy) < 0.9)) // the notch of the leaf
                c.Set(x, y, dx + dy < -1.0 ? 2 : 14);
        });
    };
    pad(x1, y1, 3.2);
    pad(x2, y2, 2.6);
    c.Set(x1 - 1, y1 - 1, 15);
    c.Set(x1, y1 - 1, 15);
    c.Set(x1 - 1, y1, 15);
    c.Set(x1, y1, 10);
    return c;
}

ArtCanvas Puddle() {
    // MakeGeneral paints this with the water palette; the sand still looks right because 5-7 are
    // the same colours there.
    ArtCanvas c = Sand();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Scaled pixel centres make d reach 1 on the rim of an ellipse 12 wide and 8 high.
            // Pixel (4, 6) has d of about 0.59 and dx + dy of about -1.08, so it is light blue;
            // beyond 0.7 comes the deep rim.
            const double dx = (x + 0.5 - 8.0) / 6.0, dy = (y + 0.5 - 8.5) / 4.0;
            const double d = dx * dx + dy * dy;
            if (d <= 1.0)
                c.Set(x, y, d > 0.7 ? 8 : (dx + dy < -0.6 ? 10 : 9));
        }
    c.Set(5, 7, 12);
    c.Set(6, 7, 12);
    return c;
}

} // namespace ArtKit
