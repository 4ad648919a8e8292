// The region map picture: tint, grid, marks and what is drawn for missing data.

#include "worldmap/WorldMapFixture.h"

#include "worldmap/WorldMapPicture.h"

namespace {

using WorldMapPicture::Art;
using WorldMapPicture::Draw;
using WorldMapPicture::Options;

TEST(WorldMapOverlay, ColoursFollowTheNameKind) {
    const WorldMapGeometry frlg = WorldMapGeometry::Frlg();
    const WorldMapGeometry ruby = WorldMapGeometry::RsE(GameFamily::RS);
    const struct {
        const WorldMapGeometry& Geometry;
        int Value;
        RgbColor Colour;
    } cases[] = {
        {frlg, 0xC5, MakeRgb(0, 0, 0)},    {frlg, 15, MakeRgb(255, 51, 51)},
        {frlg, 16, MakeRgb(51, 51, 255)},  {frlg, 49, MakeRgb(51, 51, 255)},
        {frlg, 50, MakeRgb(51, 255, 51)},  {frlg, 0x58, MakeRgb(255, 255, 0)},
        {frlg, 98, MakeRgb(255, 255, 0)},  {frlg, 0x65, MakeRgb(0, 255, 255)},
        {frlg, 125, MakeRgb(0, 255, 255)}, {frlg, 126, MakeRgb(255, 0, 255)},
        {ruby, 0x58, MakeRgb(0, 0, 0)}, // Ruby's empty value is 0x58
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldMapPicture::OverlayColor(c.Geometry, c.Value), c.Colour) << c.Value;
}

// Plain art: every tile one colour, so a tinted, gridded or marked pixel is
// easy to predict.
Art PlainArt(int bitsPerPixel, int tiles) {
    Art art;
    art.BitsPerPixel = bitsPerPixel;
    art.Tiles.assign(size_t(tiles * bitsPerPixel * 8), bitsPerPixel == 4 ? 0x11 : 0x71);
    art.PaletteRead.fill(true);
    art.Colors.Colors.fill(MakeRgb(100, 100, 100));
    return art;
}

WorldMapState StateOf(const WorldMapGeometry& g) {
    WorldMapState st;
    st.Geometry = g;
    st.Layers.assign(size_t(g.LayerSize() * g.Layers), uint8_t(g.Empty));
    return st;
}

QColor Pixel(const QImage& picture, int x, int y) {
    return picture.pixelColor(x, y);
}

TEST(WorldMapDrawing, TintAndGridSitOnTheFamilysSquares) {
    const struct {
        WorldMapGeometry Geometry;
        int Bits;
    } cases[] = {{WorldMapGeometry::Frlg(), 4}, {WorldMapGeometry::RsE(GameFamily::E), 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bits);
        WorldMapState st = StateOf(c.Geometry);
        const WorldMapGeometry& g = st.Geometry;
        st.Layers[size_t(g.Index(3, 2))] = 10; // red
        Art art = PlainArt(c.Bits, 1);
        art.TileMap.assign(c.Bits == 4 ? 1200 : 4096, 0);
        const int px = (3 + g.OffsetX) * 8, py = (2 + g.OffsetY) * 8;
        const QImage plain = Draw(art, st, Options{false, 0, false});
        EXPECT_EQ(Pixel(plain, px + 3, py + 3), QColor(100, 100, 100));
        const QImage tinted = Draw(art, st, Options{true, 0, false});
        EXPECT_EQ(Pixel(tinted, px + 3, py + 3), QColor((100 + 255) / 2, (100 + 51) / 2, (100 + 51) / 2));
        // The empty squares are darkened; outside the grid nothing changes.
        EXPECT_EQ(Pixel(tinted, px + 11, py + 3), QColor(50, 50, 50));
        EXPECT_EQ(Pixel(tinted, g.OffsetX * 8 - 1, py), QColor(100, 100, 100));
        const QImage grid = Draw(art, st, Options{false, 0, true});
        EXPECT_EQ(Pixel(grid, px, py + 3), QColor(50, 50, 50)); // the square's left edge
        EXPECT_EQ(Pixel(grid, px + 3, py + 3), QColor(100, 100, 100));
        EXPECT_EQ(Pixel(grid, px + 3, g.OffsetY * 8 - 1), QColor(100, 100, 100));
    }
}

TEST(WorldMapDrawing, FrlgUpperLayerSquaresGetAMark) {
    WorldMapState st = StateOf(WorldMapGeometry::Frlg());
    const WorldMapGeometry& g = st.Geometry;
    st.Layers[size_t(g.LayerSize() + g.Index(5, 5))] = 0x80; // upper value, lower empty (above 98)
    st.Layers[size_t(g.Index(6, 5))] = 0x60;                 // lower value 0x60 (98 or less) ...
    st.Layers[size_t(g.LayerSize() + g.Index(6, 5))] = 0x81; // ... with an upper value
    Art art = PlainArt(4, 1);
    art.TileMap.assign(1200, 0);
    const QImage picture = Draw(art, st, Options{false, 0, false});
    const int y = (5 + 4) * 8;
    // Row 0 of the first mark is "..####..", row 1 of the second ".######.".
    EXPECT_EQ(Pixel(picture, (5 + 4) * 8 + 2, y), QColor(255, 140, 40));
    EXPECT_EQ(Pixel(picture, (5 + 4) * 8, y), QColor(100, 100, 100));
    EXPECT_EQ(Pixel(picture, (6 + 4) * 8 + 1, y + 1), QColor(60, 150, 255));
    EXPECT_EQ(Pixel(picture, (6 + 4) * 8 + 1, y), QColor(100, 100, 100));
}

TEST(WorldMapDrawing, MissingTilesAreBlankAndMissingPalettesGrey) {
    WorldMapState st = StateOf(WorldMapGeometry::Frlg());
    Art art = PlainArt(4, 2);
    art.Tiles[32] = 0x12; // tile 1: its top left pixel has colour 2
    art.Colors.Colors[2] = MakeRgb(200, 0, 0);
    art.TileMap.assign(1200, 0);
    art.TileMap[2] = 5;         // column 1: tile 5, past the data
    art.TileMap[5] = 0x30;      // column 2: palette 3 ...
    art.PaletteRead[3] = false; // ... which the file did not have
    art.TileMap[6] = 0x01;      // column 3: tile 1 flipped both ways
    art.TileMap[7] = 0x0C;
    art.TileMap[8] = 0x01; // column 4: tile 1 as it is
    const QImage picture = Draw(art, st, Options{false, 0, false});
    EXPECT_EQ(Pixel(picture, 3, 3), QColor(100, 100, 100));
    EXPECT_EQ(Pixel(picture, 8 + 3, 3), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(picture, 16 + 3, 3), QColor(128, 128, 128));
    EXPECT_EQ(Pixel(picture, 24 + 7, 7), QColor(200, 0, 0));
    EXPECT_EQ(Pixel(picture, 24, 0), QColor(100, 100, 100));
    EXPECT_EQ(Pixel(picture, 32, 0), QColor(200, 0, 0));
}

TEST_F(WorldMapTest, TheSamplePictureIsDrawnFromTheRom) {
    Load(RomBuilder::SampleRom().Build());
    const Art art = WorldMapPicture::ReadArt(S());
    EXPECT_EQ(art.BitsPerPixel, 8);
    EXPECT_FALSE(art.Tiles.empty());
    EXPECT_TRUE(art.PaletteRead[7] && art.PaletteRead[8]);
    EXPECT_FALSE(art.PaletteRead[0]);
    const QImage picture = Draw(art, S().WorldMap, Options{false, 0, false});
    // The sea at the top left is the palette's blue, not grey or black.
    const QColor sea = Pixel(picture, 2, 2);
    EXPECT_GT(sea.blue(), sea.red());
    EXPECT_TRUE(F.Msg.Errors().isEmpty());
}

} // namespace
