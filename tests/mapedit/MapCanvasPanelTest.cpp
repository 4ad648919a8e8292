#include "mapedit/MapCanvasPanel.h"
#include "app/TolbrekMainForm.h"
#include "gfx/MapRenderer.h"
#include "gfx/PictureView.h"
#include "gfx/ViewSettings.h"
#include "mapedit/GrosserBlockForm.h"
#include "mapedit/MapComboView.h"
#include "mapedit/PermissionPanel.h"
#include "maps/MapOpening.h"
#include "support/QtPrinters.h"
#include "support/SampleWindowTest.h"

#include <QAction>
#include <QComboBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<int>>;

// The map page of the sample ROM's map 0.0; the views are driven with
// mouse events, as a user would.
class MapCanvasPanelTest : public SampleWindowTest {
protected:
    template <class W> W* Find(const char* name) const {
        W* w = Window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    PictureView* View(const char* name) const { return Find<PictureView>(name); }
    const QImage& BlockImage(int block) { return S().Gfx.Tilesets.BlockImage(block); }
    static QImage CellOf(const QImage& picture, int x, int y) { return picture.copy(x * 16, y * 16, 16, 16); }
    // The middle of a cell in view coordinates (the view may be doubled).
    static QPoint At(PictureView* view, int column, int row) {
        const int cell = 16 * view->ShownScale();
        return {column * cell + cell / 2, row * cell + cell / 2};
    }
    void ShowPage(int page) {
        Window->Pages()->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    // A block with a picture that differs from notThis.
    int OtherBlock(int notThis) { return notThis == 2 ? 3 : 2; }
};

TEST_F(MapCanvasPanelTest, TheOpenMapShowsItsRealPictures) {
    PictureView* map = View("MapBox");
    EXPECT_TRUE(map->isVisible());
    // Compares addresses: the view shows the session's own picture, not a copy, so later reads
    // through map->Picture() see each edit.
    EXPECT_EQ(map->Picture(), &S().Gfx.Pictures.MapPicture);
    EXPECT_EQ(map->size(), QSize(Map().MapWidth * 16, Map().MapHeight * 16));
    for (const QPoint cell : {QPoint(0, 0), QPoint(5, 9), QPoint(Map().MapWidth - 1, Map().MapHeight - 1)})
        EXPECT_EQ(CellOf(*map->Picture(), cell.x(), cell.y()), BlockImage(BlockAt(cell.x(), cell.y())));

    PictureView* border = View("RandBox2");
    EXPECT_TRUE(border->isVisible());
    EXPECT_EQ(border->size(), QSize(32, 32));
    // A plain block number shows its block; a value above 1024 (block 14
    // with permission bits 1) shows block 0.
    ASSERT_NE(BlockImage(14), BlockImage(0));
    // Index 2 is the border cell (0, 1) and index 3 is (1, 1). Writing the array does not touch
    // the picture, hence the DrawBorder call.
    Map().BorderCells[2] = 7;
    Map().BorderCells[3] = 0x040E;
    DrawBorder(S());
    EXPECT_EQ(CellOf(*border->Picture(), 0, 1), BlockImage(7));
    EXPECT_EQ(CellOf(*border->Picture(), 1, 1), BlockImage(0));

    PictureView* palette = View("BlockPalette");
    EXPECT_TRUE(palette->isVisible());
    const int perRow = ViewSettings::BlocksPerRow(S());
    EXPECT_EQ(palette->width(), perRow * 16);
    // Palette cells count up row by row: with 8 blocks per row, column 3 of row 2 is block 2 * 8 +
    // 3 = 19.
    EXPECT_EQ(CellOf(*palette->Picture(), 3, 2), BlockImage(2 * perRow + 3));
    EXPECT_EQ(Find<QScrollArea>("BlockPaletteScroll")->width(), perRow * 16 + 21);

    ShowPage(TTolbrekMainForm::PageGehDaten);
    PictureView* overlay = View("GehBox");
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_EQ(overlay->size(), map->size());
    // A cell of the overlay is the blend of the map with its permission's swatch.
    const QImage& swatches = *View("GehPalette")->Picture();
    // The weight is the map's share of the blend. With 0.25, a map red of 200 and a swatch red of
    // 100 give int(75 + 50) = 125; int() cuts the fraction off.
    const double weight = ViewSettings::PermissionWeight(S());
    const QColor m = map->Picture()->pixelColor(5 * 16 + 7, 9 * 16 + 12);
    // Swatches are stacked one per 16 pixels, so the permission selects the row. The offset (7,
    // 12) inside the cell is the same in all three pictures, which makes the pixels comparable.
    const QColor w = swatches.pixelColor(7, PermissionAt(5, 9) * 16 + 12);
    const QColor o = overlay->Picture()->pixelColor(5 * 16 + 7, 9 * 16 + 12);
    EXPECT_EQ(o.red(), int(w.red() * (1 - weight) + m.red() * weight));
    EXPECT_EQ(o.green(), int(w.green() * (1 - weight) + m.green() * weight));
}

TEST_F(MapCanvasPanelTest, DraggingPaintsSavingWritesAndReopeningShowsIt) {
    PictureView* map = View("MapBox");
    PictureView* palette = View("BlockPalette");
    const int block = OtherBlock(BlockAt(1, 1));
    const int perRow = ViewSettings::BlocksPerRow(S());
    // Turns the block number into its palette cell: with 8 per row, block 3 is column 3, row 0.
    QTest::mouseClick(palette, Qt::LeftButton, {}, At(palette, block % perRow, block / perRow));
    ASSERT_EQ(S().Gfx.Selection.SelectedBlock, block);
    const int keptPermission = PermissionAt(2, 1);

    QTest::mousePress(map, Qt::LeftButton, {}, At(map, 1, 1));
    QTest::mouseMove(map, At(map, 2, 1));
    QTest::mouseRelease(map, Qt::LeftButton, {}, At(map, 2, 1));
    // This move comes after the release, so it may update the status text but must not paint (3,
    // 1).
    QTest::mouseMove(map, At(map, 3, 1));
    EXPECT_EQ(BlockAt(1, 1), block);
    EXPECT_EQ(BlockAt(2, 1), block);
    EXPECT_NE(BlockAt(3, 1), block);
    EXPECT_EQ(PermissionAt(2, 1), keptPermission);
    EXPECT_EQ(CellOf(*map->Picture(), 2, 1), BlockImage(block));
    EXPECT_TRUE(S().MapChanged);
    // The block number is shown as four upper-case hex digits: block 31 reads "001F".
    EXPECT_EQ(Window->StatusText(0),
              "X: 03 Y: 01        Block: " + QString("%1").arg(BlockAt(3, 1), 4, 16, QChar('0')).toUpper());

    Window->Action("Save1")->trigger();
    EXPECT_FALSE(S().MapChanged);
    const RomOffset cells = Map().StoredFooter.MapData;
    // A stored cell is a 16-bit word, low byte first. With a map width of 20, cell (2, 1) starts 2
    // * (20 + 2) = 44 bytes into the data. The mask 0x3FF keeps the block and drops the permission
    // in the upper six bits.
    const QByteArray stored = S().Rom.ReadBytes(cells + 2 * (1 * Map().MapWidth + 2), 2);
    EXPECT_EQ((uint8_t(stored[0]) | (uint8_t(stored[1]) << 8)) & 0x3FF, block);

    // Opening another map in between makes sure that the values checked below come from reopening
    // 0.0 and are not just left in memory.
    OpenMap("0.1");
    OpenMap("0.0");
    EXPECT_EQ(BlockAt(2, 1), block);
    EXPECT_EQ(CellOf(*View("MapBox")->Picture(), 2, 1), BlockImage(block));
}

TEST_F(MapCanvasPanelTest, DoubledViewsPaintTheCellUnderTheMouseWithItsGrid) {
    Window->Action("Gitter1")->trigger();
    ASSERT_TRUE(Window->IsChecked("Gitter1"));
    Window->Action("MapDoppelt1")->trigger();
    PictureView* map = View("MapBox");
    ASSERT_EQ(map->size(), QSize(Map().MapWidth * 32, Map().MapHeight * 32));
    const int block = OtherBlock(BlockAt(2, 3));
    S().Gfx.Selection.SelectedBlock = block;

    // The point is (65, 126), close to the cell's left and bottom edges. Divided by 32 it is cell
    // (2, 3); a view that forgot the doubling would divide by 16 and paint (4, 7).
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(2 * 32 + 1, 3 * 32 + 30));
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(2 * 32 + 1, 3 * 32 + 30));
    EXPECT_EQ(BlockAt(2, 3), block);
    // The grid is part of the 16-pixel picture: a black top row and left column over the block's
    // image.
    QImage expected = BlockImage(block);
    for (int i = 0; i < 16; ++i) {
        expected.setPixelColor(i, 0, Qt::black);
        expected.setPixelColor(0, i, Qt::black);
    }
    EXPECT_EQ(CellOf(*map->Picture(), 2, 3), expected);

    Window->Action("MapDoppelt1")->trigger();
    EXPECT_EQ(map->size(), QSize(Map().MapWidth * 16, Map().MapHeight * 16));
    Window->Action("PaletteDoppelt1")->trigger();
    PictureView* palette = View("BlockPalette");
    EXPECT_EQ(palette->width(), ViewSettings::BlocksPerRow(S()) * 32);
    EXPECT_EQ(Find<QScrollArea>("BlockPaletteScroll")->width(), palette->width() + 21);
    // A doubled palette: the click at (40, 8) is cell (1, 0).
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(40, 8));
    EXPECT_EQ(S().Gfx.Selection.SelectedBlock, 1);
}

TEST_F(MapCanvasPanelTest, ARectangleIsShownEnlargedStampedAndGivenUp) {
    PictureView* map = View("MapBox");
    // Indexed as source[row][column], and read before the stamp changes the map.
    const Rows source = {{BlockAt(4, 5), BlockAt(5, 5), BlockAt(6, 5)},
                         {BlockAt(4, 6), BlockAt(5, 6), BlockAt(6, 6)}};
    // The drag runs from the bottom right corner up to the top left one, so the rectangle's origin
    // must come from the smaller coordinates: (4, 5), 3 cells wide and 2 high.
    QTest::mousePress(map, Qt::RightButton, Qt::ControlModifier, At(map, 6, 6));
    QTest::mouseMove(map, At(map, 4, 5));
    // The enlarged view is checked while the button is still down, because it has to follow the
    // drag; the brush is checked after the release.
    auto* enlarged = Find<TGrosserBlockFrom>("TGrosserBlockFrom");
    EXPECT_TRUE(enlarged->isVisible());
    EXPECT_EQ(enlarged->Shown(), map->Picture()->copy(4 * 16, 5 * 16, 48, 32));
    QTest::mouseRelease(map, Qt::RightButton, Qt::ControlModifier, At(map, 4, 5));
    ASSERT_TRUE(S().Gfx.Selection.BrushActive);

    QTest::mouseClick(map, Qt::LeftButton, {}, At(map, 0, 0));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(BlockAt(j, i), source[size_t(i)][size_t(j)]) << j << "," << i;

    // Changing pages rebuilds the view from the brush.
    ShowPage(TTolbrekMainForm::PageGehDaten);
    EXPECT_TRUE(enlarged->isVisible());
    EXPECT_EQ(enlarged->Shown().size(), QSize(48, 32));
    ShowPage(TTolbrekMainForm::PageMap);
    EXPECT_EQ(CellOf(enlarged->Shown(), 2, 1), BlockImage(source[1][2]));

    // Closing the view gives the brush up: painting uses the selected block again.
    const int block = OtherBlock(BlockAt(8, 8));
    S().Gfx.Selection.SelectedBlock = block;
    // The brush is 3 cells wide and would cover (9, 8) as well, so this cell keeping its value
    // shows that a single block was painted.
    const int right = BlockAt(9, 8);
    enlarged->close();
    EXPECT_FALSE(S().Gfx.Selection.BrushActive);
    QTest::mouseClick(map, Qt::LeftButton, {}, At(map, 8, 8));
    EXPECT_EQ(BlockAt(8, 8), block);
    EXPECT_EQ(BlockAt(9, 8), right);
}

TEST_F(MapCanvasPanelTest, APaletteRectangleWithTheMouseStampsPermission0C) {
    PictureView* palette = View("BlockPalette");
    PictureView* map = View("MapBox");
    const int perRow = ViewSettings::BlocksPerRow(S());
    // The rectangle covers columns 1 to 2 and rows 0 to 1 of the palette: blocks 1, 2, 9 and 10 at
    // 8 per row. A palette has no permissions to copy, so each stamped cell is expected to get
    // 0x0C.
    QTest::mousePress(palette, Qt::RightButton, Qt::ControlModifier, At(palette, 1, 0));
    QTest::mouseMove(palette, At(palette, 2, 1));
    QTest::mouseRelease(palette, Qt::RightButton, Qt::ControlModifier, At(palette, 2, 1));
    QTest::mouseClick(map, Qt::LeftButton, {}, At(map, 3, 4));
    EXPECT_EQ(BlockAt(3, 4), 1);
    EXPECT_EQ(BlockAt(4, 4), 2);
    EXPECT_EQ(BlockAt(3, 5), perRow + 1);
    EXPECT_EQ(BlockAt(4, 5), perRow + 2);
    for (const QPoint cell : {QPoint(3, 4), QPoint(4, 4), QPoint(3, 5), QPoint(4, 5)})
        EXPECT_EQ(PermissionAt(cell.x(), cell.y()), 0x0C);
}

TEST_F(MapCanvasPanelTest, TheMiddleButtonFillsAndCtrlReplacesEverywhere) {
    PictureView* map = View("MapBox");
    const int old = BlockAt(0, 0);
    // The positions are collected before the click, since afterwards the old block is gone from
    // the map. The list holds at least (0, 0), so same.back() is valid.
    std::vector<QPoint> same;
    for (int y = 0; y < Map().MapHeight; ++y)
        for (int x = 0; x < Map().MapWidth; ++x)
            if (BlockAt(x, y) == old)
                same.push_back({x, y});
    const int block = OtherBlock(old);
    S().Gfx.Selection.SelectedBlock = block;
    QTest::mouseClick(map, Qt::MiddleButton, Qt::ControlModifier, At(map, 0, 0));
    for (const QPoint cell : same)
        EXPECT_EQ(BlockAt(cell.x(), cell.y()), block);
    EXPECT_EQ(CellOf(*map->Picture(), same.back().x(), same.back().y()), BlockImage(block));
    EXPECT_TRUE(S().MapChanged);
}

TEST_F(MapCanvasPanelTest, TheBorderViewTakesTheSelectedBlock) {
    PictureView* border = View("RandBox2");
    S().Gfx.Selection.SelectedBlock = 7;
    // With 16-pixel cells, (20, 4) is column 1, row 0, which is index 1; (3, 20) below is column
    // 0, row 1, which is index 2.
    QTest::mouseClick(border, Qt::LeftButton, {}, QPoint(20, 4));
    EXPECT_EQ(Map().BorderCells[1], 7);
    EXPECT_EQ(CellOf(*border->Picture(), 1, 0), BlockImage(7));
    QTest::mouseClick(border, Qt::RightButton, {}, QPoint(3, 20));
    // A border cell holds a whole 16-bit word, but only its lower 10 bits are a block that can be
    // selected.
    EXPECT_EQ(S().Gfx.Selection.SelectedBlock, Map().BorderCells[2] & 0x3FF);
    EXPECT_EQ(Window->StatusText(0),
              "Block: " + QString("%1").arg(Map().BorderCells[2] & 0x3FF, 4, 16, QChar('0')).toUpper());
}

TEST_F(MapCanvasPanelTest, ThePermissionPagePaintsAndPicksWithTheMouse) {
    ShowPage(TTolbrekMainForm::PageGehDaten);
    Window->Action("GehPaletteDoppelt1")->trigger();
    PictureView* swatches = View("GehPalette");
    // Doubled swatches are 32 pixels high, so 2048 pixels hold the 64 permissions 0 to 63. The
    // click at y = 70 hits 70 / 32 = 2.
    ASSERT_EQ(swatches->size(), QSize(32, 2048));
    QTest::mouseClick(swatches, Qt::LeftButton, {}, QPoint(10, 70));
    EXPECT_EQ(S().MapEdit.SelectedPermission, 2);
    QTest::mouseMove(swatches, QPoint(10, 70));
    EXPECT_EQ(Window->StatusText(0), "GehBlock: 02 02=fest keine Durchlassigkeit");

    PictureView* overlay = View("GehBox");
    // Painting permissions must leave the block in the same cell as it was.
    const int block = BlockAt(1, 2);
    QTest::mousePress(overlay, Qt::LeftButton, {}, At(overlay, 1, 2));
    QTest::mouseMove(overlay, At(overlay, 2, 2));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, At(overlay, 2, 2));
    // The status is set before the cell is painted: the next move shows the new value.
    QTest::mouseMove(overlay, At(overlay, 2, 2) + QPoint(1, 0));
    EXPECT_EQ(PermissionAt(1, 2), 2);
    EXPECT_EQ(PermissionAt(2, 2), 2);
    EXPECT_EQ(BlockAt(1, 2), block);
    EXPECT_TRUE(S().MapChanged);
    EXPECT_EQ(Window->StatusText(0), "X: 02 Y: 02        Block: 02=fest keine Durchlassigkeit");

    // Right click picks and scrolls the doubled palette to the value.
    Map().CellPermissions[size_t(4 * Map().MapWidth + 4)] = 0x10;
    QTest::mouseClick(overlay, Qt::RightButton, {}, At(overlay, 4, 4));
    EXPECT_EQ(S().MapEdit.SelectedPermission, 0x10);
    // Swatch 0x10 starts at 16 * 32 = 512 pixels. A scroll bar cannot go past its maximum, so the
    // smaller of the two is expected.
    EXPECT_EQ(Find<QScrollArea>("GehPaletteScroll")->verticalScrollBar()->value(),
              std::min(0x10 * 32, Find<QScrollArea>("GehPaletteScroll")->verticalScrollBar()->maximum()));
}

TEST_F(MapCanvasPanelTest, TheSettingsItemsAskAndRefuse) {
    // Answers are queued before the action that asks. A width of 0 must be refused with an error
    // and leave the width at 8.
    F.Ask.Inputs.push_back("0");
    Window->Action("BlockPaletteBreite1")->trigger();
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Ungültige Eingabe"});
    EXPECT_EQ(ViewSettings::BlocksPerRow(S()), 8);
    F.Ask.Inputs.push_back("4");
    Window->Action("BlockPaletteBreite1")->trigger();
    EXPECT_EQ(View("BlockPalette")->width(), 64);
    EXPECT_EQ(Find<QScrollArea>("BlockPaletteScroll")->width(), 64 + 21);

    ShowPage(TTolbrekMainForm::PageGehDaten);
    F.Msg.Clear();
    F.Ask.Inputs.push_back("1");
    Window->Action("GehDatenTransparenz1")->trigger();
    EXPECT_TRUE(F.Msg.Errors().isEmpty());
    // At a map weight of 1 the blend gives the swatch a share of 0, so the overlay must equal the
    // bare map picture.
    EXPECT_EQ(*View("GehBox")->Picture(), S().Gfx.Pictures.MapPicture);
}

TEST_F(MapCanvasPanelTest, TheMapBoxesAndTheToolbarShowTheirChrome) {
    for (const char* name : {"Cbo_Main", "Cbo_Map"}) {
        auto* box = Find<QComboBox>(name);
        EXPECT_NE(qobject_cast<MapComboItemDelegate*>(box->itemDelegate()), nullptr) << name;
    }
    QImage item(40, 20, QImage::Format_RGB888);
    item.fill(Qt::white);
    QPainter painter(&item);
    // The empty text keeps letters off the pixels that are read below.
    MapComboItemDelegate::PaintItem(&painter, item.rect(), QString(), QFont());
    painter.end();
    EXPECT_EQ(item.pixelColor(30, 0), QColor(113, 255, 113));
    // The bottom line is at the dark end of the gradient.
    const QColor bottom = item.pixelColor(30, 19);
    EXPECT_LT(bottom.red(), 10);
    EXPECT_GE(bottom.green(), 142);
    EXPECT_LT(bottom.green(), 150);

    auto* frame = Find<QFrame>("Img_Auswahl");
    QToolBar* bar = Window->ToolBar();
    // The previous-map picture: clicking it only opens map 0.0 again.
    QWidget* open = bar->widgetForAction(Window->Action("Img_PrevMap"));
    ASSERT_NE(open, nullptr);
    QTest::mouseMove(open, QPoint(10, 10));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->x(), open->x() - 2);
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
    QTest::mousePress(open, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
    QTest::mouseRelease(open, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
    // Near the button's corner the frame is hidden although the mouse is still over the button;
    // (29, 3) is back inside the area that shows it.
    QTest::mouseMove(open, QPoint(1, 1));
    EXPECT_FALSE(frame->isVisible());
    QTest::mouseMove(open, QPoint(29, 3));
    EXPECT_TRUE(frame->isVisible());
    // The bare toolbar, right of the last picture.
    QWidget* last = bar->widgetForAction(bar->actions().last());
    // geometry() is relative to the parent, so the point is already in the toolbar's own
    // coordinates.
    QTest::mouseMove(bar, QPoint(last->geometry().right() + 20, 5));
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
