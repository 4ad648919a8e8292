#include "gfx/GfxFixture.h"

#include "gfx/BlockPalette.h"
#include "gfx/MapRenderer.h"
#include "gfx/PermissionColors.h"
#include "gfx/PictureExport.h"
#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapOpening.h"

#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <set>

namespace {
// Takes cell coordinates, not pixels: cell (3, 1) is the 16 x 16 square at (48, 16).
QImage Region(const QImage& picture, int x, int y) {
    return picture.copy(x * 16, y * 16, 16, 16);
}

// Used to recognise a cell that was left undrawn. An image without pixels also counts as black, so
// the size has to be checked elsewhere.
bool IsBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelOf(image, x, y) != 0)
                return false;
    return true;
}

// The casts to uint8_t stop a byte of 0x80 or more from being sign-extended into the upper half.
// The bytes 40 01 give 320.
uint16_t Le16(const QByteArray& b, int at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
} // namespace

class MapRenderTest : public GfxTest {
protected:
    BuiltRom Built;

    // Opens map 0.0 of an Emerald image, width x height cells.
    void OpenMap(int width = 20, int height = 15) {
        // The size is set in the builder before Build, so the map is opened from the ROM with
        // these dimensions and not resized afterwards.
        RomBuilder b(GameFamily::E);
        b.Map(0, 0).Width = width;
        b.Map(0, 0).Height = height;
        Built = b.Build();
        ASSERT_TRUE(F.LoadRom(Built)) << F.Msg.Texts().join(" | ").toStdString();
        // The opening call is given no map, so the reference has to be in the session first.
        S().CurrentMapRef = "0.0";
        Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
        ASSERT_EQ(S().LoadedMap.MapWidth, width);
        // Messages from loading are dropped, so a test that compares the error list sees its own
        // errors alone.
        F.Msg.Clear();
    }
    // Writes the setting and draws nothing; the grid shows in the next picture that is drawn.
    void SetGrid(bool on) { S().Profile.WriteSetting("Gitter", on); }
    // Both steps are needed: DrawMap returns without work while the picture is marked valid.
    void Redraw() {
        InvalidateMapPicture(S());
        DrawMap(S());
    }
    // Returned for writing, because the tests alter cells, borders and permissions without going
    // through an editing command.
    LoadedMap& Map() { return S().LoadedMap; }
    MapPictures& Pictures() { return S().Gfx.Pictures; }
    const TilesetPair& Pair() { return S().Gfx.Tilesets; }
    // Cells lie row by row, so (3, 1) on a map 20 wide is index 23. The current width is used, and
    // the coordinates must lie inside the map.
    int BlockAt(int x, int y) { return Map().CellBlocks[size_t(y * Map().MapWidth + x)]; }
};

// Without the block palette (the command-line tool's way) a map draws the
// same, and only the blocks it uses are composed.
TEST_F(MapRenderTest, WithoutTheBlockPaletteOnlyTheMapsBlocksAreComposed) {
    OpenMap();
    const QImage withPalette = Pictures().MapPicture;
    S().Gfx.DrawsBlockPalette = false;
    Pictures().BlockPalette = QImage();
    RebuildAllBlockImages(S());
    Redraw();
    EXPECT_TRUE(Pictures().BlockPalette.isNull());
    EXPECT_EQ(Pictures().MapPicture, withPalette);
    std::set<int> used;
    for (int y = 0; y < Map().MapHeight; ++y)
        for (int x = 0; x < Map().MapWidth; ++x)
            used.insert(BlockAt(x, y));
    ASSERT_GT(used.size(), 1u);
    for (int k = 0; k < TilesetPair::SlotCount; ++k)
        EXPECT_EQ(!Pair().ComposedPictures[size_t(k)].isNull(), used.count(k) == 1 && Pair().HasImage(k)) << k;
}

TEST_F(MapRenderTest, EveryCellShowsItsBlockPicture) {
    OpenMap();
    const QImage& picture = Pictures().MapPicture;
    ASSERT_EQ(picture.size(), QSize(320, 240));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    EXPECT_TRUE(Pictures().MapPictureValid);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(Region(picture, x, y), Pair().BlockImage(BlockAt(x, y))) << x << "," << y;
}

TEST_F(MapRenderTest, DrawMapDoesNothingWhileThePictureIsValid) {
    OpenMap();
    const QImage before = Pictures().MapPicture;
    Map().CellBlocks[0] = uint16_t(BlockAt(0, 0) == 1 ? 2 : 1);
    DrawMap(S());
    EXPECT_EQ(Pictures().MapPicture, before);
    Redraw();
    EXPECT_EQ(Region(Pictures().MapPicture, 0, 0), Pair().BlockImage(Map().CellBlocks[0]));
}

TEST_F(MapRenderTest, GridLinesCrossTheWholePicture) {
    OpenMap(4, 3);
    SetGrid(true);
    Redraw();
    const QImage& p = Pictures().MapPicture;
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(PixelOf(p, x, 0), 0u);
        EXPECT_EQ(PixelOf(p, x, 32), 0u);
    }
    for (int y = 0; y < 48; ++y)
        EXPECT_EQ(PixelOf(p, 48, y), 0u);
    // Inside a cell the block picture shows.
    EXPECT_EQ(PixelOf(p, 20, 20), PixelOf(Pair().BlockImage(BlockAt(1, 1)), 4, 4));
}

TEST_F(MapRenderTest, OneByOneMapShowsBlockZeroAlone) {
    OpenMap();
    SetGrid(true);
    Map().MapWidth = Map().MapHeight = 1;
    Map().CellBlocks[0] = 5;
    Redraw();
    ASSERT_EQ(Pictures().MapPicture.size(), QSize(16, 16));
    EXPECT_EQ(Pictures().MapPicture, Pair().BlockImage(0)) << "block 0, and no grid";
}

TEST_F(MapRenderTest, BlockWithoutPictureLeavesItsCellUndrawn) {
    OpenMap();
    ASSERT_LT(Pair().BlockCount, 1000);
    Map().CellBlocks[size_t(1 * 20 + 3)] = 1000;
    Redraw();
    EXPECT_TRUE(IsBlack(Region(Pictures().MapPicture, 3, 1)));
    EXPECT_EQ(Region(Pictures().MapPicture, 4, 1), Pair().BlockImage(BlockAt(4, 1)));
}

TEST_F(MapRenderTest, PaintingOneCellUpdatesThePictureInPlace) {
    OpenMap();
    SetGrid(true);
    Redraw();
    QSignalSpy changed(&S().Gfx.Signals, &GfxSignals::MapPictureChanged);
    const int block = BlockAt(2, 2) == 3 ? 4 : 3;
    Map().CellBlocks[size_t(2 * 20 + 2)] = uint16_t(block);
    PaintMapCell(S(), 2, 2);
    const QImage cell = Region(Pictures().MapPicture, 2, 2);
    EXPECT_EQ(PixelOf(cell, 5, 5), PixelOf(Pair().BlockImage(block), 5, 5));
    EXPECT_EQ(PixelOf(cell, 5, 0), 0u) << "grid along the top edge";
    EXPECT_EQ(PixelOf(cell, 0, 5), 0u) << "and the left edge";
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toRect(), QRect(32, 32, 16, 16));
    PaintMapCell(S(), 20, 0); // outside the map: nothing
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MapRenderTest, BorderValuesAboveTheSlotsDrawBlockZero) {
    OpenMap();
    Map().BorderCells[0] = 0x0401;
    Map().BorderCells[1] = 0x0400;
    Map().BorderCells[2] = 7;
    Map().BorderCells[3] = 0xFFFF;
    DrawBorder(S());
    const QImage& border = Pictures().BorderPicture;
    ASSERT_EQ(border.size(), QSize(32, 32));
    EXPECT_EQ(Region(border, 0, 0), Pair().BlockImage(0));
    EXPECT_TRUE(IsBlack(Region(border, 1, 0))) << "slot 1024 never holds a picture";
    EXPECT_EQ(Region(border, 0, 1), Pair().BlockImage(7));
    EXPECT_EQ(Region(border, 1, 1), Pair().BlockImage(0));
}

TEST(PermissionBlend, TruncatesTheWeightedSum) {
    // Weight is the share of the map: 1.0 gives the map value and 0.0 the swatch.
    struct Case {
        int Swatch, Map;
        double Weight;
        int Expected;
    };
    // Fractions are dropped, not rounded: 255 * 0.5 = 127.5 gives 127, and 255 * 0.3 = 76.5 gives
    // 76. With 10 and 250 at 0.7 the sum is 3 + 175 = 178.
    const Case cases[] = {{255, 0, 0.5, 127},   {255, 0, 0.25, 191},  {0, 255, 0.3, 76},
                          {255, 255, 0.3, 255}, {200, 100, 1.0, 100}, {200, 100, 0.0, 200},
                          {10, 250, 0.7, 178}};
    for (const Case& c : cases)
        EXPECT_EQ(MapRender::Blend(c.Swatch, c.Map, c.Weight), c.Expected)
            << c.Swatch << " " << c.Map << " " << c.Weight;
}

TEST(PermissionBlend, WholePictureAndSingleCellAgree) {
    // A 3 x 2 map of random-ish colours, every permission value in turn.
    const QImage palette = BuildPermissionPalette();
    QImage map = PictureOps::NewPicture(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48 * 3; ++x)
            map.scanLine(y)[x] = uint8_t((x * 37 + y * 11) & 0xFF);
    const std::vector<uint16_t> blocks(6, 0);
    for (double w : {0.0, 0.3, 0.5, 0.77, 1.0}) {
        // One value for each of the six cells. 0x3F is the last of the 64 swatches, and 64 is the
        // first value without one.
        const std::vector<uint8_t> perms = {0, 1, 0x0C, 0x1C, 0x3F, 64};
        MapGrid grid;
        grid.Width = 3;
        grid.Height = 2;
        grid.Blocks = blocks;
        grid.Permissions = perms;
        QImage whole;
        MapRender::RenderPermissions(whole, map, grid, palette, w);
        // Starts from an empty picture, as a cell that is not blended must look the same in both
        // ways of drawing.
        QImage cells = PictureOps::NewPicture(48, 32);
        for (int i = 0; i < 6; ++i)
            MapRender::BlendPermissionCell(cells, map, palette, w, i % 3, i / 3, perms[size_t(i)]);
        EXPECT_EQ(whole, cells) << w;
        // Index 5 is column 2, row 1, so the cell with value 64 starts at (32, 16).
        EXPECT_TRUE(IsBlack(whole.copy(32, 16, 16, 16))) << "value 64 is not blended";
    }
}

// The blend of one pixel worked out by hand: the swatch of 0x0C is
// (128, 0, 128), the map pixel (1, 38, 75); each byte is
// trunc(swatch * (1 - w) + map * w).
TEST(PermissionBlend, OnePixelByHand) {
    const QImage palette = BuildPermissionPalette();
    // Fixes the swatch colour first, so a failure further down points to the blend and not to the
    // palette. Row 3 of the swatch is the row read from the overlay as well.
    ASSERT_EQ(PixelOf(palette, 0, 0x0C * 16 + 3), MakeRgb(128, 0, 128));
    QImage map = PictureOps::NewPicture(16, 16);
    PictureOps::Fill(map, 0, 0, 16, 16, MakeRgb(1, 38, 75));
    const std::vector<uint16_t> blocks(1, 0);
    const std::vector<uint8_t> perms(1, 0x0C);
    MapGrid grid;
    grid.Width = grid.Height = 1;
    grid.Blocks = blocks;
    grid.Permissions = perms;
    struct Case {
        double Weight;
        RgbColor Expected;
    };
    // At 0.3 the sums are 89.6 + 0.3 = 89.9, 0 + 11.4 and 89.6 + 22.5 = 112.1, which truncate to
    // 89, 11 and 112.
    const Case cases[] = {{0.0, MakeRgb(128, 0, 128)},
                          {0.3, MakeRgb(89, 11, 112)},
                          {0.5, MakeRgb(64, 19, 101)},
                          {0.77, MakeRgb(30, 29, 87)},
                          {1.0, MakeRgb(1, 38, 75)}};
    for (const Case& c : cases) {
        QImage overlay;
        MapRender::RenderPermissions(overlay, map, grid, palette, c.Weight);
        EXPECT_EQ(PixelOf(overlay, 0, 3), c.Expected) << c.Weight;
    }
}

TEST_F(MapRenderTest, PermissionOverlayFollowsTheSetting) {
    OpenMap();
    for (const double w : {1.0, 0.0, 0.5}) {
        S().Profile.WriteSetting("GehDataTrasparenz", w);
        // The second argument forces the drawing, which is needed here because the permission page
        // is not marked as shown.
        DrawPermissions(S(), true);
        const QImage& overlay = Pictures().PermissionPicture;
        ASSERT_EQ(overlay.size(), Pictures().MapPicture.size());
        if (w == 1.0) {
            EXPECT_EQ(overlay, Pictures().MapPicture);
        } else if (w == 0.0) {
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 20; ++x)
                    ASSERT_EQ(Region(overlay, x, y),
                              PermissionPalette(S()).copy(0, 16 * Map().CellPermissions[size_t(y * 20 + x)],
                                                          16, 16));
        } else {
            const int v = Map().CellPermissions[0];
            const RgbColor swatch = PixelOf(PermissionPalette(S()), 15, 16 * v + 15);
            const RgbColor map = PixelOf(Pictures().MapPicture, 15, 15);
            // Halving the whole-number sum drops the same fraction as the blend at 0.5, so the two
            // agree exactly.
            EXPECT_EQ(RgbRed(PixelOf(overlay, 15, 15)), (RgbRed(swatch) + RgbRed(map)) / 2);
        }
    }
    // A value outside 0 .. 1 (typed into the ini) is held to the range.
    S().Profile.WriteSetting("GehDataTrasparenz", 7.5);
    DrawPermissions(S(), true);
    EXPECT_EQ(Pictures().PermissionPicture, Pictures().MapPicture);
}

TEST_F(MapRenderTest, PermissionPictureIsOnlyKeptWhileItsPageIsShown) {
    OpenMap();
    DrawPermissions(S(), false);
    EXPECT_TRUE(Pictures().PermissionPicture.isNull()) << "page not shown, not forced";
    // With the page marked as shown, the same unforced call now draws the picture.
    Pictures().PermissionPageShown = true;
    S().Profile.WriteSetting("GehDataTrasparenz", 0.0);
    DrawPermissions(S(), false);
    ASSERT_FALSE(Pictures().PermissionPicture.isNull());
    const QImage before = Pictures().PermissionPicture;

    // Both cells get a new value but one is repainted. The old look of the second shows that the
    // call does not refresh its neighbours.
    Map().CellPermissions[size_t(3 * 20 + 4)] = 0x3F;
    Map().CellPermissions[size_t(3 * 20 + 5)] = 0x3F;
    DrawPermissionCell(S(), 4, 3);
    const QImage& after = Pictures().PermissionPicture;
    EXPECT_EQ(Region(after, 4, 3), PermissionPalette(S()).copy(0, 16 * 0x3F, 16, 16));
    EXPECT_EQ(Region(after, 5, 3), Region(before, 5, 3)) << "only that cell";
    Pictures().PermissionPageShown = false;
    // This cell's new value is still pending, so a repaint would show. With the page hidden the
    // kept picture must not change.
    DrawPermissionCell(S(), 5, 3);
    EXPECT_EQ(Region(Pictures().PermissionPicture, 5, 3), Region(before, 5, 3));
}

TEST_F(MapRenderTest, OnlyOneDerivedPictureExists) {
    OpenMap();
    QSignalSpy eventReleased(&S().Gfx.Signals, &GfxSignals::EventPictureReleased);
    QSignalSpy permissionReleased(&S().Gfx.Signals, &GfxSignals::PermissionPictureReleased);
    // Any picture will do here: what counts is that one exists when the map is redrawn.
    Pictures().EventPicture = Pictures().MapPicture.copy();
    Redraw();
    EXPECT_TRUE(Pictures().EventPicture.isNull());
    EXPECT_EQ(eventReleased.count(), 1);

    Pictures().EventPicture = Pictures().MapPicture.copy();
    // Drawing the overlay releases the event picture too, so the count rises to 2 although the map
    // picture was still valid.
    DrawPermissions(S(), true);
    EXPECT_TRUE(Pictures().EventPicture.isNull());
    EXPECT_EQ(eventReleased.count(), 2);

    // The signal reports a real release. The second call finds no picture and must stay silent, or
    // listeners would be told twice.
    ReleasePermissionPicture(S());
    EXPECT_TRUE(Pictures().PermissionPicture.isNull());
    EXPECT_EQ(permissionReleased.count(), 1);
    ReleasePermissionPicture(S());
    EXPECT_EQ(permissionReleased.count(), 1) << "nothing left to release";
}

TEST_F(MapRenderTest, OverlayDrawsAStaleMapPictureFirst) {
    OpenMap();
    Map().CellBlocks[0] = uint16_t(BlockAt(0, 0) == 1 ? 2 : 1);
    InvalidateMapPicture(S());
    S().Profile.WriteSetting("GehDataTrasparenz", 1.0);
    DrawPermissions(S(), true);
    EXPECT_TRUE(Pictures().MapPictureValid);
    EXPECT_EQ(Region(Pictures().PermissionPicture, 0, 0), Pair().BlockImage(Map().CellBlocks[0]));
}

TEST(PermissionColorsTable, SwatchesCarryTheirColourAndNumber) {
    EXPECT_EQ(PermissionColors[0x00], MakeRgb(0, 0, 255));
    EXPECT_EQ(PermissionColors[0x0C], MakeRgb(128, 0, 128));
    EXPECT_EQ(PermissionColors[0x1C], MakeRgb(112, 53, 191));
    EXPECT_EQ(PermissionColors[0x37], MakeRgb(128, 64, 0));
    EXPECT_EQ(PermissionColors[0x3F], MakeRgb(26, 102, 90));
    const QImage palette = BuildPermissionPalette();
    // The 64 swatches stand in one column, 16 pixels each, with value v starting at y = 16 * v.
    ASSERT_EQ(palette.size(), QSize(16, 1024));
    for (int v = 0; v < 64; ++v) {
        // The bottom right corner is free of the digits, so it carries the plain colour.
        ASSERT_EQ(PixelOf(palette, 15, 16 * v + 15), PermissionColors[size_t(v)]) << v;
        // The digits are black, so at least four black pixels in a swatch are taken as a number
        // being there. Which digits they form is not tested.
        int black = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                black += PixelOf(palette, x, 16 * v + y) == 0;
        EXPECT_GT(black, 3) << "value " << v << " shows its number";
    }
}

class PictureExportTest : public MapRenderTest {};

TEST_F(PictureExportTest, MapPictureIsSavedAsA24BitBitmapOnePixelPerPixel) {
    OpenMap(20, 15);
    // This setting must not affect the file: 20 x 15 cells are still saved as 320 x 240 pixels.
    S().Profile.WriteSetting("MapDoppelt", true);
    // The queued name answers the save dialog. It has no extension, and the file is then expected
    // as town.DIB, the first type in the filter.
    F.Ask.SaveNames.push_back(F.Dir.File("town"));
    ASSERT_TRUE(SaveMapPicture(S()));
    EXPECT_EQ(F.Ask.LastFilter,
              "Device Intependent Bitmap (*.DIB)|*.DIB|Portable Network Graphics (*.png)|*.png|"
              "All files (*.*)|*.*");
    const QByteArray file = F.Dir.Read("town.DIB");
    // The two bitmap headers take 14 + 40 = 54 bytes. Width is at offset 18, height at 22 and the
    // bit depth at 28, low byte first.
    ASSERT_GT(file.size(), 54);
    EXPECT_TRUE(file.startsWith("BM"));
    EXPECT_EQ(Le16(file, 18), 320);
    EXPECT_EQ(Le16(file, 22), 240);
    EXPECT_EQ(Le16(file, 28), 24) << "bits per pixel";
    // The format is named because the extension is DIB; the reader need not work it out.
    QImageReader reader(F.Dir.File("town.DIB"), "BMP");
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB888), Pictures().MapPicture);

    F.Ask.SaveNames.push_back(F.Dir.File("town.png"));
    ASSERT_TRUE(SaveMapPicture(S()));
    EXPECT_TRUE(F.Dir.Read("town.png").startsWith("\x89PNG"));
    EXPECT_EQ(QImage(F.Dir.File("town.png")).convertToFormat(QImage::Format_RGB888), Pictures().MapPicture);

    // A folder that does not exist makes the write fail. The list then holds exactly one error, so
    // the two earlier saves reported none.
    F.Ask.SaveNames.push_back(F.Dir.File("no/such/folder/x.DIB"));
    EXPECT_FALSE(SaveMapPicture(S()));
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Fehler beim Speichern der Datei."});
    EXPECT_FALSE(SaveMapPicture(S())) << "cancelled";
}

TEST_F(PictureExportTest, BlockPaletteIsSavedWithoutTheSelectionFrame) {
    OpenMap();
    S().Profile.WriteSetting("BlockPaletteBreite", 8);
    S().Gfx.Selection.SelectedBlock = 9;
    DrawBlockPalette(S());
    const QImage& palette = Pictures().BlockPalette;
    const int x = 16 * (9 % 8), y = 16 * (9 / 8);
    ASSERT_EQ(PixelOf(palette, x, y), MakeRgb(255, 0, 0)) << "the frame is drawn";
    F.Ask.SaveNames.push_back(F.Dir.File("blocks.DIB"));
    ASSERT_TRUE(SaveBlockPalettePicture(S()));
    EXPECT_EQ(F.Ask.LastFilter,
              "Device Intependent Bitmap (*.DIB)|*.DIB|Portable Network Graphics (*.png)|*.png|"
              "Alle Dateien (*.*)|*.*");
    const QImage saved = QImage(F.Dir.File("blocks.DIB"), "BMP").convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(saved.copy(x, y, 16, 16), Pair().BlockImage(9));
    EXPECT_EQ(PixelOf(palette, x, y), MakeRgb(255, 0, 0)) << "and back afterwards";
}

class BlockPaletteTest : public MapRenderTest {};

TEST_F(BlockPaletteTest, LaysOutTheBlocksAndFillsTheLastRow) {
    OpenMap();
    S().Profile.WriteSetting("BlockPaletteBreite", 7);
    S().Gfx.Selection.BrushActive = true; // no frame
    DrawBlockPalette(S());
    const int count = Pair().BlockCount;
    const QImage& p = Pictures().BlockPalette;
    ASSERT_EQ(p.size(), QSize(7 * 16, (count + 6) / 7 * 16));
    for (int k = 0; k < count; ++k)
        ASSERT_EQ(p.copy(16 * (k % 7), 16 * (k / 7), 16, 16), Pair().BlockImage(k)) << k;
    ASSERT_NE(count % 7, 0) << "the last row must have empty cells for this test";
    EXPECT_EQ(PixelOf(p, 16 * 6 + 3, p.height() - 3), Pair().MapPalette.Colors[0]);
}

TEST_F(BlockPaletteTest, GridAndSelectionFrame) {
    OpenMap();
    SetGrid(true);
    S().Profile.WriteSetting("BlockPaletteBreite", 8);
    QSignalSpy drawn(&S().Gfx.Signals, &GfxSignals::BlockPaletteDrawn);
    S().Gfx.Selection.SelectedBlock = 10; // column 2, row 1
    DrawBlockPalette(S());
    EXPECT_EQ(drawn.count(), 1);
    const QImage& p = Pictures().BlockPalette;
    for (int x = 0; x < 128; ++x)
        ASSERT_EQ(PixelOf(p, x, 48), 0u) << "horizontal line at y = 48";
    for (int y = 0; y < p.height(); ++y)
        ASSERT_EQ(PixelOf(p, 112, y), 0u) << "vertical line at x = 112";
    const RgbColor red = MakeRgb(255, 0, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(PixelOf(p, 32 + i, 16), red);
        EXPECT_EQ(PixelOf(p, 32 + i, 31), red);
        EXPECT_EQ(PixelOf(p, 32, 16 + i), red);
        EXPECT_EQ(PixelOf(p, 47, 16 + i), red);
    }
    UnmarkSelectedBlock(S());
    EXPECT_EQ(PixelOf(p, 40, 16), 0u) << "the grid line along the top edge is back";
    EXPECT_EQ(PixelOf(p, 32, 20), 0u) << "and along the left edge";
    EXPECT_EQ(PixelOf(p, 47, 20), PixelOf(Pair().BlockImage(10), 15, 4));

    S().Gfx.Selection.BrushDragging = true;
    MarkSelectedBlock(S());
    EXPECT_NE(PixelOf(p, 47, 20), red) << "no frame while a brush is dragged";
}
