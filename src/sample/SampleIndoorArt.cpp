#include "sample/TilesetArtKit.h"

// The indoor art: floors, walls and door mats of the building primary, the
// furniture of its secondary.
namespace ArtKit {
namespace {
// ---- building (palettes 0 and 1 of the primary) ----------------------------
// 0: 0 darkness, 1-3 floor dark to light, 4-7 wall light to dark, 8-9 mat,
//    10 outline, 11-13 window.
ArtCanvas Planks() {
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
    ArtCanvas c(16, 16, 4);
    for (int x = 1; x < 16; x += 4)
        c.Rect(x, 0, 1, 16, 5);
    for (int y = 2; y < 16; y += 8)
        for (int x = 3; x < 16; x += 8)
            c.Set(x, y, 6);
    c.Rect(0, 0, 16, 1, 6);
    return c;
}

} // namespace

TilesetArt MakeBuilding(GameFamily f) {
    TilesetAssembler a(f, 0, nullptr);
    a.AddBlank();
    a.Add(Planks(), 0, Attribute(f, Normal, LayerCovered));
    a.Add(Wallpaper(), 0, Attribute(f, Normal, LayerCovered));
    ArtCanvas lower = Wallpaper();
    lower.Rect(0, 10, 16, 3, 6);
    lower.Rect(0, 10, 16, 1, 5);
    lower.Rect(0, 13, 16, 3, 7);
    a.Add(lower, 0, Attribute(f, Normal, LayerCovered));
    ArtCanvas mat = Planks();
    mat.Rect(2, 4, 12, 10, 9);
    mat.Rect(3, 5, 10, 8, 8);
    for (int x = 4; x < 12; x += 2)
        mat.Set(x, 9, 9);
    a.Add(mat, 0, Attribute(f, SouthArrowWarp, LayerCovered));
    a.Add(ArtCanvas(16, 16, 0), 0, Attribute(f, Normal, LayerCovered));
    ArtCanvas window = Wallpaper();
    window.Rect(3, 2, 10, 9, 10);
    window.Rect(4, 3, 8, 7, 11);
    for (int i = 0; i < 4; ++i)
        window.Set(5 + i, 7 - i, 12);
    window.Set(10, 4, 13);
    window.Rect(2, 11, 12, 1, 6);
    a.Add(window, 0, Attribute(f, Normal, LayerCovered));
    ArtCanvas shadow = Planks();
    shadow.Rect(0, 0, 16, 2, 1);
    a.Add(shadow, 0, Attribute(f, Normal, LayerCovered));

    TilesetArt& art = a.Result();
    SetPalette(art.Palettes, 0,
               {{0, 0, 0},
                {136, 96, 56},
                {184, 136, 80},
                {216, 176, 112},
                {232, 224, 192},
                {208, 192, 160},
                {160, 136, 104},
                {104, 80, 64},
                {184, 64, 56},
                {232, 200, 120},
                {64, 48, 40},
                {96, 144, 208},
                {168, 208, 240},
                {248, 248, 248}});
    return art;
}

namespace {

// ---- furniture (palette 7 of the secondary) ---------------------------------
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
            const int h =
                4 + static_cast<int>(ArtCanvas::Noise(x, shelf + 9, static_cast<uint32_t>(seed)) % 3);
            c.Rect(x, y + 6 - h, 2, h, color);
        }
        c.Rect(0, y + 6, 16, 1, 3);
    }
    return c;
}

} // namespace

TilesetArt MakeInterior(GameFamily f, const TilesetArt& building, int firstTile) {
    TilesetAssembler a(f, firstTile, &building);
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
    plant.Disc(8.0, 6.0, 5.0,
               [&](int x, int y, double dx, double dy, double) { plant.Set(x, y, dx + dy < 0 ? 12 : 13); });
    plant.Disc(5.0, 8.0, 2.5, 12);
    plant.Disc(11.0, 8.0, 2.5, 13);
    plant.Rect(5, 10, 6, 5, 14);
    plant.Rect(4, 10, 8, 1, 14);
    plant.Outline(1);
    a.Add(Planks(), 0, plant, 7, solid);

    ArtCanvas bedTop(16, 16, 0);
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

    TilesetArt& art = a.Result();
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
    return art;
}

} // namespace ArtKit
