/*
 * Paints indoor blocks as 16x16 canvases of palette indices and collects them into two tilesets,
 * one for the building itself and one for its furniture. Small functions return finished canvases,
 * some of them starting from another one, and MakeBuilding and MakeInterior hand these to an
 * assembler with a palette number and an attribute. Block numbers follow from the order of the Add
 * calls, so a block put in the middle renumbers what comes after it. With the blocks in place,
 * both functions write their palettes into the assembler's result and return a copy of it.
 */
#include "sample/CornerBlend.h"
#include "sample/TilesetArtKit.h"

#include <tuple>

// The indoor art: floors, walls, rugs and door mats of the building primary,
// the furniture of its secondary.
namespace ArtKit {
namespace {
// ---- building (palette 0 of the primary; 1-6 the same in other colours) ---
// 0 darkness, 1-3 floor dark to light, 4-7 wall light to dark, 8-9 rug and
// mat, 10 outline, 11-13 window, 14-15 floor tiles.
ArtCanvas Planks() {
    // The board ends sit at x = 3, 10, 1 and 8: steps of 7 wrap at 16, so row 2 gives 2 * 7 + 3 =
    // 17, which becomes 1. No two boards end in line.
    ArtCanvas c(16, 16, 2);
    for (int row = 0; row < 4; ++row) {
        const int y = row * 4;
        c.Rect(0, y + 3, 16, 1, 1);
        c.Set((row * 7 + 3) % 16, y, 1);
        c.Set((row * 7 + 3) % 16, y + 1, 1);
        c.Set((row * 7 + 3) % 16, y + 2, 1);
    }
    c.Speckle(131, 3, 80);
    return c;
}

ArtCanvas Wallpaper() {
    // Stripes repeat every 4 columns and dots every 8, and both divide 16, so the pattern runs on
    // unbroken into the block beside it.
    ArtCanvas c(16, 16, 4);
    for (int x = 1; x < 16; x += 4)
        c.Rect(x, 0, 1, 16, 5);
    for (int y = 2; y < 16; y += 8)
        for (int x = 3; x < 16; x += 8)
            c.Set(x, y, 6);
    c.Rect(0, 0, 16, 1, 6);
    return c;
}

ArtCanvas Checker() {
    ArtCanvas c(16, 16, 14);
    // Pixel (5, 2) gives 1 + 0, which is odd, and turns 15; (5, 6) gives 1 + 1 and keeps the 14 of
    // the fill.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (((x / 4) + (y / 4)) % 2)
                c.Set(x, y, 15);
    return c;
}

ArtCanvas Flagstones() {
    ArtCanvas c(16, 16, 5);
    c.Speckle(241, 4, 60);
    for (int y = 0; y < 16; y += 8) {
        c.Rect(0, y + 7, 16, 1, 7);
        // The upper stones have their upright joints at x = 2 and 12, the lower ones at x = 7
        // alone, since 17 is past the edge.
        for (int x = (y / 8) * 5 + 2; x < 16; x += 10)
            c.Rect(x, y, 1, 7, 7);
    }
    // Comes after the joints, so colour 6 may break them up, while the first speckle lies beneath
    // them.
    c.Speckle(251, 6, 50);
    return c;
}

ArtCanvas Rug() {
    ArtCanvas c(16, 16, 8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 8 == 0 || (x - y + 16) % 8 == 0)
                c.Set(x, y, 9); // a diamond weave
    return c;
}

ArtCanvas Carpet() {
    ArtCanvas c(16, 16, 9);
    c.Speckle(257, 3, 90);
    c.Speckle(263, 8, 30);
    return c;
}

// Takes the floor by value, so the caller's canvas keeps its bare floor for further blocks.
ArtCanvas Mat(ArtCanvas c) {
    c.Rect(2, 4, 12, 10, 9);
    c.Rect(3, 5, 10, 8, 8);
    for (int x = 4; x < 12; x += 2)
        c.Set(x, 9, 9);
    return c;
}

// A wall with a window, a picture or a clock; the lower wall's skirting.
ArtCanvas Skirting(ArtCanvas c) {
    // Rows 10 to 15 are overwritten whatever the wall shows there. A window loses the bottom of
    // its frame in row 10 and its sill in row 11.
    c.Rect(0, 10, 16, 3, 6);
    c.Rect(0, 10, 16, 1, 5);
    c.Rect(0, 13, 16, 3, 7);
    return c;
}

ArtCanvas WallWindow() {
    ArtCanvas c = Wallpaper();
    c.Rect(3, 2, 10, 9, 10);
    c.Rect(4, 3, 8, 7, 11);
    for (int i = 0; i < 4; ++i)
        c.Set(5 + i, 7 - i, 12);
    c.Set(10, 4, 13);
    c.Rect(2, 11, 12, 1, 6);
    return c;
}

ArtCanvas WallPicture() {
    ArtCanvas c = Wallpaper();
    c.Rect(3, 3, 10, 8, 10);
    c.Rect(4, 4, 8, 3, 12);
    c.Rect(4, 7, 8, 3, 2);
    c.Disc(9.5, 6.5, 1.5, 8); // an evening sun over a field
    // Drawn after the sun, so that the horizon cuts across it.
    c.Rect(4, 7, 8, 1, 1);
    return c;
}

ArtCanvas WallClock() {
    ArtCanvas c = Wallpaper();
    c.Disc(8.0, 7.0, 5.0, 10);
    c.Disc(8.0, 7.0, 4.0, 13);
    c.Rect(8, 4, 1, 4, 10);
    c.Rect(8, 7, 3, 1, 10);
    c.Set(8, 3, 8);
    return c;
}

ArtCanvas WallNotice() {
    ArtCanvas c = Wallpaper();
    c.Rect(4, 2, 8, 10, 13);
    c.Frame(4, 2, 8, 10, 6);
    c.Rect(5, 3, 6, 2, 8);
    // y % 3 is 0, 2 and 1 for rows 6, 8 and 10, so the lines of writing are 4, 6 and 5 pixels
    // long. Six is the most that fits inside the frame, in columns 5 to 10.
    for (int y = 6; y < 11; y += 2)
        c.Rect(5, y, 4 + y % 3, 1, 7);
    c.Set(7, 1, 10); // the pin
    return c;
}

ArtCanvas StairsDown() {
    ArtCanvas c = Planks();
    c.Rect(1, 1, 14, 14, 10);
    // The treads at y = 2, 5, 8 and 11 take colours 3, 2, 1 and 0, from light floor to darkness.
    for (int step = 0; step < 4; ++step) {
        const int y = 2 + step * 3;
        c.Rect(2, y, 12, 2, 3 - step);
        c.Rect(2, y + 2, 12, 1, step < 3 ? 7 : 0);
    }
    return c;
}

ArtCanvas Void() {
    ArtCanvas c(16, 16, 0);
    for (int y = 1; y < 16; y += 4)
        for (int x = 1 + (y / 4) % 2 * 2; x < 16; x += 4)
            c.Set(x, y, 10); // faint dots, so the outside reads as nothing rather than as a missing block
    return c;
}

// One colour scheme of the indoor primary's palettes: floor, wall, rug, tiles.
struct Scheme {
    // SetScheme copies the shades by position, so they must keep the order the drawings count on:
    // floor dark to light, wall light to dark.
    Rgb Floor[3];
    Rgb Wall[4];
    Rgb Rug[2];
    Rgb Tiles[2];
};

// The place in the list is the colour number: floor 1 to 3, wall 4 to 7, rug 8 and 9, tiles 14 and
// 15. Entries 10 to 13, the outline and the window, are the same in each scheme.
void SetScheme(std::array<uint16_t, 256>& palettes, int slot, const Scheme& s) {
    SetPalette(palettes, slot,
               {{0, 0, 0},
                s.Floor[0],
                s.Floor[1],
                s.Floor[2],
                s.Wall[0],
                s.Wall[1],
                s.Wall[2],
                s.Wall[3],
                s.Rug[0],
                s.Rug[1],
                {64, 48, 40},
                {96, 144, 208},
                {168, 208, 240},
                {248, 248, 248},
                s.Tiles[0],
                s.Tiles[1]});
}

} // namespace

// Block 0-7 are the ones the sample's houses name (BuildingBlock); then the
// other floors and walls, where floors and rugs meet, and the whole set again
// in other colour schemes until every block of the primary shows something.
TilesetArt MakeBuilding(GameFamily f) {
    TilesetAssembler a(f, 0, nullptr);
    const uint32_t plain = Attribute(f, Normal, LayerCovered);
    const ArtCanvas planks = Planks(), wall = Wallpaper(), checker = Checker(), stone = Flagstones();
    a.Add(checker, 0, plain);
    a.Add(planks, 0, plain);
    a.Add(wall, 0, plain);
    a.Add(Skirting(wall), 0, plain);
    // The drawing is only a picture; the attribute makes the mat a way out, so mats on other
    // floors need it again.
    a.Add(Mat(planks), 0, Attribute(f, SouthArrowWarp, LayerCovered));
    a.Add(Void(), 0, plain);
    a.Add(WallWindow(), 0, plain);
    ArtCanvas shadow = planks;
    shadow.Rect(0, 0, 16, 2, 1);
    a.Add(shadow, 0, plain);

    a.Add(stone, 0, plain);
    a.Add(Rug(), 0, plain);
    a.Add(Carpet(), 0, plain);
    // Each picture gives two blocks in a row, the upper wall and then the same with a skirting, so
    // the lower one's number is the upper one's plus 1.
    for (const ArtCanvas& upper : {WallPicture(), WallClock(), WallNotice()}) {
        a.Add(upper, 0, plain);
        a.Add(Skirting(upper), 0, plain);
    }
    a.Add(Skirting(WallWindow()), 0, plain);
    a.Add(Mat(checker), 0, Attribute(f, SouthArrowWarp, LayerCovered));
    a.Add(Mat(stone), 0, Attribute(f, SouthArrowWarp, LayerCovered));
    // The whole block is transposed, so the boards run upright too. The mat moves from columns 2
    // to 13, rows 4 to 13, to columns 4 to 13, rows 2 to 13, nearer the right side; the flip in
    // the next line puts it in columns 2 to 11 for the west exit.
    a.Add(Mat(planks).Transposed(), 0, Attribute(f, EastArrowWarp(f), LayerCovered));
    a.Add(Mat(planks).Transposed().FlippedH(), 0, Attribute(f, WestArrowWarp, LayerCovered));
    a.Add(StairsDown(), 0, plain);
    ArtCanvas tileShadow = checker, stoneShadow = stone;
    tileShadow.Rect(0, 0, 16, 2, 7);
    stoneShadow.Rect(0, 0, 16, 2, 7);
    a.Add(tileShadow, 0, plain);
    a.Add(stoneShadow, 0, plain);

    const ArtCanvas rug = Rug(), carpet = Carpet();
    const GroundPair floors[] = {
        {rug, planks, {9, 10}, {1}, 271}, {checker, planks, {10}, {1}, 277}, {rug, checker, {9, 10}, {}, 281},
        {stone, planks, {7}, {1}, 283},   {rug, stone, {9, 10}, {7}, 293},   {carpet, planks, {3}, {1}, 307},
    };
    // Each pair takes one unbroken run of blocks in the sequence of BlendOrder. The block for a
    // set of corners is found by its position there, so the inner loop must keep that sequence.
    for (const GroundPair& pair : floors)
        for (int corners : BlendOrder)
            a.Add(BlendBlock(pair, corners), 0, plain);

    const int count = RomBuilder::PrimaryBlocks(f);
    const int schemes = f == GameFamily::FRLG ? 7 : 6; // the primary's share of the palettes
    // Starts at 1 because palette 0 is the set just drawn. p ends at 6 on FRLG and at 5 otherwise,
    // and needs a row of its own in the table below.
    for (int p = 1; p < schemes; ++p)
        a.AddRecoloured(Recolouring({{0, p}}), count);

    TilesetArt& art = a.Result();
    // The row number is the palette number; the seventh row is reached when schemes is 7.
    const Scheme all[7] = {
        {{{136, 96, 56}, {184, 136, 80}, {216, 176, 112}},
         {{232, 224, 192}, {208, 192, 160}, {160, 136, 104}, {104, 80, 64}},
         {{184, 64, 56}, {232, 200, 120}},
         {{224, 224, 216}, {176, 184, 192}}},
        {{{160, 120, 80}, {200, 160, 112}, {232, 200, 144}},
         {{208, 224, 240}, {168, 192, 224}, {112, 136, 176}, {72, 88, 128}},
         {{56, 96, 176}, {200, 216, 240}},
         {{232, 232, 240}, {120, 144, 184}}},
        {{{96, 64, 40}, {136, 96, 56}, {168, 128, 80}},
         {{216, 240, 216}, {176, 216, 176}, {120, 160, 120}, {72, 104, 72}},
         {{64, 136, 72}, {224, 216, 160}},
         {{240, 240, 224}, {136, 176, 128}}},
        {{{176, 144, 112}, {216, 184, 152}, {240, 216, 184}},
         {{248, 224, 232}, {232, 192, 208}, {184, 136, 160}, {128, 88, 112}},
         {{144, 64, 144}, {240, 200, 224}},
         {{248, 240, 240}, {208, 168, 184}}},
        {{{112, 104, 96}, {152, 144, 128}, {184, 176, 160}},
         {{216, 216, 216}, {184, 184, 184}, {136, 136, 144}, {88, 88, 96}},
         {{40, 136, 136}, {200, 232, 224}},
         {{208, 208, 208}, {104, 104, 112}}},
        {{{80, 56, 48}, {112, 80, 64}, {144, 104, 80}},
         {{136, 128, 160}, {112, 104, 136}, {80, 72, 104}, {56, 48, 72}},
         {{168, 136, 56}, {88, 64, 120}},
         {{120, 120, 136}, {72, 72, 88}}},
        {{{168, 128, 72}, {208, 168, 96}, {240, 208, 136}},
         {{248, 240, 192}, {232, 216, 152}, {192, 168, 104}, {136, 112, 64}},
         {{200, 96, 32}, {248, 224, 160}},
         {{248, 248, 232}, {216, 200, 144}}},
    };
    for (int p = 0; p < schemes; ++p)
        SetScheme(art.Palettes, p, all[p]);
    return art;
}

namespace {

// ---- furniture (palette 7 of the secondary; 8 other wood and cloth) ---------
// 1 outline, 2-4 wood dark to light, 5-8 book spines, 9 sheet, 10-11 blanket,
// 12-13 leaves, 14 pot, 15 rug.
ArtCanvas Books(int seed) {
    ArtCanvas c(16, 16, 0);
    c.Rect(0, 0, 16, 16, 2);
    c.Rect(1, 1, 14, 14, 1);
    for (int shelf = 0; shelf < 2; ++shelf) {
        const int y = 1 + shelf * 7;
        for (int x = 1; x < 15; x += 2) {
            const int color =
                5 + static_cast<int>(ArtCanvas::Noise(x, shelf, static_cast<uint32_t>(seed)) % 4);
            // Adding 9 to the shelf takes the height from another noise value than the colour, so
            // the two do not go together.
            const int h =
                4 + static_cast<int>(ArtCanvas::Noise(x, shelf + 9, static_cast<uint32_t>(seed)) % 3);
            // Books stand on the board whatever their height: on the second shelf y is 8, so a
            // height of 4 fills rows 10 to 13, above the board in row 14. A height of 6 just
            // clears the board above, in row 7.
            c.Rect(x, y + 6 - h, 2, h, color);
        }
        c.Rect(0, y + 6, 16, 1, 3);
    }
    return c;
}

} // namespace

// The Add calls must keep the order of InteriorBlock, whose names the sample's rooms use to place
// the furniture.
TilesetArt MakeInterior(GameFamily f, const TilesetArt& building, int firstTile) {
    TilesetAssembler a(f, firstTile, &building);
    // The rug below has this same attribute and is walked on. What stops the player is the
    // permission a map gives the cell, such as Wall.
    const uint32_t solid = Attribute(f, Normal, LayerCovered);
    ArtCanvas shelfTop = Books(151);
    shelfTop.Rect(0, 0, 16, 1, 4);
    a.Add(shelfTop, 7, Attribute(f, Bookshelf(f), LayerCovered));
    ArtCanvas shelfBottom = Books(157);
    shelfBottom.Rect(0, 14, 16, 2, 2);
    shelfBottom.Rect(0, 15, 16, 1, 1);
    a.Add(shelfBottom, 7, Attribute(f, Bookshelf(f), LayerCovered));

    ArtCanvas table(16, 16, 0);
    table.Rect(1, 3, 14, 8, 3);
    table.Rect(1, 3, 14, 1, 4);
    table.Rect(1, 10, 14, 1, 2);
    table.Rect(2, 11, 2, 3, 2);
    table.Rect(12, 11, 2, 3, 2);
    table.Outline(1);
    a.Add(Planks(), 0, table, 7, Attribute(f, Counter, LayerCovered));

    ArtCanvas plant(16, 16, 0);
    // The callback writes to the canvas whose Disc is running. A negative sum means the upper left
    // half: offsets of -2 and 1 give -1 and the light green 12.
    plant.Disc(8.0, 6.0, 5.0,
               [&](int x, int y, double dx, double dy, double) { plant.Set(x, y, dx + dy < 0 ? 12 : 13); });
    plant.Disc(5.0, 8.0, 2.5, 12);
    plant.Disc(11.0, 8.0, 2.5, 13);
    plant.Rect(5, 10, 6, 5, 14);
    plant.Rect(4, 10, 8, 1, 14);
    plant.Outline(1);
    a.Add(Planks(), 0, plant, 7, solid);

    ArtCanvas bedTop(16, 16, 0);
    // Frame and blanket reach row 15 here and start at row 0 in the lower half, in the same
    // columns, so the two blocks join. Change the columns in both or in neither.
    bedTop.Rect(1, 1, 14, 15, 3);
    bedTop.Rect(2, 2, 12, 5, 9);
    bedTop.Rect(2, 8, 12, 8, 10);
    bedTop.Rect(2, 8, 12, 1, 11);
    bedTop.Outline(1);
    a.Add(Planks(), 0, bedTop, 7, solid);
    ArtCanvas bedBottom(16, 16, 0);
    bedBottom.Rect(1, 0, 14, 14, 3);
    bedBottom.Rect(2, 0, 12, 12, 10);
    bedBottom.Rect(2, 5, 12, 1, 11);
    bedBottom.Rect(1, 12, 14, 2, 2);
    bedBottom.Outline(1);
    a.Add(Planks(), 0, bedBottom, 7, solid);

    ArtCanvas rug(16, 16, 15);
    rug.Frame(0, 0, 16, 16, 8);
    rug.Frame(2, 2, 12, 12, 8);
    rug.Disc(8.0, 8.0, 2.0, 8);
    a.Add(rug, 7, Attribute(f, Normal, LayerCovered));

    ArtCanvas stool(16, 16, 0);
    stool.Disc(8.0, 8.0, 4.5,
               [&](int x, int y, double dx, double dy, double) { stool.Set(x, y, dx + dy < -1.5 ? 4 : 3); });
    stool.Rect(5, 12, 2, 3, 2);
    stool.Rect(9, 12, 2, 3, 2);
    stool.Outline(1);
    a.Add(Planks(), 0, stool, 7, solid);

    ArtCanvas tv(16, 16, 0);
    tv.Rect(1, 10, 14, 5, 3);
    tv.Rect(1, 10, 14, 1, 4);
    tv.Rect(2, 2, 12, 9, 1);
    tv.Rect(3, 3, 10, 6, 11);
    tv.Rect(4, 4, 3, 1, 10);
    tv.Set(4, 5, 10);
    tv.Rect(12, 11, 1, 1, 5);
    tv.Outline(1);
    a.Add(Planks(), 0, tv, 7, Attribute(f, TelevisionBehaviour, LayerCovered));

    ArtCanvas pc(16, 16, 0);
    pc.Rect(1, 9, 14, 6, 3);
    pc.Rect(1, 9, 14, 1, 4);
    pc.Rect(3, 1, 10, 8, 9);
    pc.Rect(4, 2, 8, 5, 6);
    pc.Rect(5, 3, 3, 1, 10);
    pc.Rect(4, 10, 8, 2, 9);
    for (int x = 5; x < 11; x += 2)
        pc.Set(x, 10, 1); // keys
    pc.Outline(1);
    a.Add(Planks(), 0, pc, 7, Attribute(f, ComputerBehaviour, LayerCovered));

    ArtCanvas vase(16, 16, 0);
    vase.Disc(8.0, 10.5, 4.0, 14);
    vase.Rect(6, 5, 4, 3, 14);
    vase.Rect(5, 5, 6, 1, 4);
    vase.Disc(6.5, 10.0, 1.2, 4);
    for (const auto& [x, y, color] : {std::tuple{5, 2, 5}, std::tuple{8, 1, 8}, std::tuple{11, 3, 5}}) {
        // The height 5 - y ends each stem in row 5, level with the rim: a flower at y = 2 gets
        // rows 3 to 5. A flower must sit above row 5 to have a stem.
        vase.Rect(x, y + 1, 1, 5 - y, 13);
        vase.Set(x, y, color);
    }
    vase.Outline(1);
    a.Add(Planks(), 0, vase, 7, Attribute(f, VaseBehaviour(f), LayerCovered));

    ArtCanvas bin(16, 16, 0);
    bin.Rect(4, 4, 8, 11, 11);
    bin.Rect(4, 4, 2, 11, 10);
    for (int x = 7; x < 12; x += 2)
        bin.Rect(x, 6, 1, 8, 1);
    bin.Rect(3, 3, 10, 2, 9);
    bin.Outline(1);
    a.Add(Planks(), 0, bin, 7, Attribute(f, BinBehaviour(f), LayerCovered));

    ArtCanvas cupboard(16, 16, 0);
    cupboard.Rect(1, 1, 14, 14, 3);
    cupboard.Frame(1, 1, 14, 14, 2);
    cupboard.Rect(2, 2, 12, 1, 4);
    // The split at column 8 leaves six columns on the left and five on the right, hence door
    // panels 4 and 3 wide.
    cupboard.Rect(8, 3, 1, 11, 2);
    cupboard.Frame(3, 4, 4, 8, 2);
    cupboard.Frame(10, 4, 3, 8, 2);
    cupboard.Set(7, 8, 8);
    cupboard.Set(9, 8, 8);
    cupboard.Outline(1);
    a.Add(Planks(), 0, cupboard, 7, solid);

    ArtCanvas chair(16, 16, 0);
    chair.Rect(4, 1, 8, 6, 3);
    chair.Rect(4, 1, 8, 1, 4);
    chair.Rect(5, 3, 6, 2, 15);
    chair.Rect(3, 7, 10, 4, 4);
    chair.Rect(3, 10, 10, 1, 2);
    chair.Rect(4, 11, 2, 4, 2);
    chair.Rect(10, 11, 2, 4, 2);
    chair.Outline(1);
    a.Add(Planks(), 0, chair, 7, solid);

    a.AddRecoloured(Recolouring({{7, 8}}, {0}), InteriorBlock::Count);

    TilesetArt& art = a.Result();
    // The GBA does not draw colour 0 of a palette, which is why the boards show around a table or
    // a stool.
    SetPalette(art.Palettes, 7,
               {Key,
                {48, 32, 24},
                {112, 72, 40},
                {160, 112, 64},
                {208, 160, 104},
                {176, 56, 56},
                {56, 88, 168},
                {64, 136, 72},
                {216, 184, 72},
                {240, 240, 240},
                {120, 160, 224},
                {80, 112, 184},
                {72, 152, 64},
                {40, 104, 48},
                {176, 104, 64},
                {192, 72, 64}});
    // The pixels are shared with palette 7, so each index must keep its part, such as 2 to 4 for
    // wood from dark to light. The blanket colours 10 and 11 also paint the television's screen
    // and the bin, which turn green as well.
    SetPalette(art.Palettes, 8, // dark wood, green cloth
               {Key,
                {40, 24, 24},
                {72, 48, 40},
                {112, 72, 56},
                {152, 104, 80},
                {200, 160, 64},
                {168, 72, 72},
                {72, 112, 160},
                {232, 224, 200},
                {248, 240, 224},
                {96, 168, 112},
                {56, 120, 80},
                {120, 176, 72},
                {64, 120, 56},
                {88, 128, 176},
                {72, 136, 104}});
    return art;
}

} // namespace ArtKit
