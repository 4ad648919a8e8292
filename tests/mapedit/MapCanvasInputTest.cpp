#include "mapedit/MapEditFixture.h"

#include "gfx/ViewSettings.h"
#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapEdits.h"
#include "mapedit/PermissionInput.h"

#include <QUndoStack>

namespace {

using Rows = std::vector<std::vector<int>>;
using namespace MapCanvasInput;

// A point inside the cell and off its corner, so the handlers have to round down: cell (2, 1)
// gives (37, 25).
QPoint Pixel(int column, int row) {
    return {column * 16 + 5, row * 16 + 9};
}

// The mouse handlers of the map page without any window: the hooks record
// what the windows would be asked to do.
class MapCanvasInputTest : public MapEditTest {
protected:
    // The hooks are set after the map is open, so Calls holds what the handlers ask for and not
    // what opening might cause.
    void OpenWithHooks(const Rows& blocks, const Rows& perms = {}) {
        OpenMap(blocks, perms);
        MapCanvasHooks& ui = S().MapEdit.Ui;
        ui.ShowEnlargedView = [this] { Calls << "show"; };
        ui.RefreshEnlargedView = [this] { Calls << "refresh"; };
        ui.HideEnlargedView = [this] { Calls << "hide"; };
        ui.ScrollBlockPalette = [this](int row) { Calls << "scroll " + QString::number(row); };
    }
    // A single move leads straight to the end point, so a rectangle has to follow from its two
    // corners and not from the cells in between.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
        MapMouseDown(S(), from, button, modifiers);
        MapMouseMove(S(), to);
        MapMouseUp(S());
    }
    void PaletteDrag(QPoint from, QPoint to) {
        PaletteMouseDown(S(), from, Qt::RightButton, Qt::ControlModifier);
        PaletteMouseMove(S(), to);
        PaletteMouseUp(S());
    }
    BlockSelection& Selection() { return S().Gfx.Selection; }
    MapEditState& Edit() { return S().MapEdit; }
    QStringList Calls;
};

TEST_F(MapCanvasInputTest, DraggingWithTheLeftButtonPaintsEveryCellPassed) {
    OpenWithHooks(Rows(3, std::vector<int>(4, 1)), Rows(3, std::vector<int>(4, 3)));
    Selection().SelectedBlock = 6;
    MapMouseDown(S(), Pixel(0, 0), Qt::LeftButton, {});
    MapMouseMove(S(), Pixel(1, 0));
    MapMouseMove(S(), Pixel(1, 1));
    MapMouseMove(S(), Pixel(9, 1)); // past the right edge: the cells up to it were passed
    MapMouseMove(S(), Pixel(9, 2)); // outside all the way: nothing
    MapMouseUp(S());
    MapMouseMove(S(), Pixel(2, 2)); // after the release nothing is painted
    EXPECT_EQ(Blocks(), (Rows{{6, 6, 1, 1}, {1, 6, 6, 6}, {1, 1, 1, 1}}));
    EXPECT_EQ(Permissions(), Rows(3, std::vector<int>(4, 3)));
    EXPECT_TRUE(S().MapChanged);
    EXPECT_FALSE(Edit().PaintDragging);
}

// A mouse faster than a cell per event still paints every cell it passed:
// the line between two positions, on the map, the permissions and the
// border; each stroke is one step named by what it did and how many cells.
TEST_F(MapCanvasInputTest, AFastStrokePaintsTheWholeLineAsOneNamedStep) {
    OpenWithHooks(Rows(4, std::vector<int>(6, 1)), Rows(4, std::vector<int>(6, 3)));
    Selection().SelectedBlock = 6;
    MapMouseDown(S(), Pixel(0, 0), Qt::LeftButton, {});
    MapMouseMove(S(), Pixel(5, 0));
    MapMouseMove(S(), Pixel(2, 3));
    MapMouseUp(S());
    EXPECT_EQ(Blocks(),
              (Rows{{6, 6, 6, 6, 6, 6}, {1, 1, 1, 1, 6, 1}, {1, 1, 1, 6, 1, 1}, {1, 1, 6, 1, 1, 1}}));
    QUndoStack& steps = S().History.Stack();
    ASSERT_EQ(steps.count(), 1);
    EXPECT_EQ(steps.text(0), "Malen (9 Felder)");

    Edit().SelectedPermission = 0x0C;
    PermissionInput::PictureMouseDown(S(), Pixel(0, 3), Qt::LeftButton, {});
    PermissionInput::PictureMouseMove(S(), Pixel(3, 0));
    PermissionInput::PictureMouseUp(S());
    EXPECT_EQ(Permissions(),
              (Rows{{3, 3, 3, 12, 3, 3}, {3, 3, 12, 3, 3, 3}, {3, 12, 3, 3, 3, 3}, {12, 3, 3, 3, 3, 3}}));
    ASSERT_EQ(steps.count(), 2);
    EXPECT_EQ(steps.text(1), "Bewegungsdaten malen (4 Felder)");

    // The 2 x 2 border, from its top-left cell across to the bottom-right one.
    Selection().SelectedBlock = 0x2A;
    BorderMouseDown(S(), {1, 1}, Qt::LeftButton);
    BorderMouseMove(S(), {31, 31});
    BorderMouseUp(S());
    BorderMouseMove(S(), {1, 20}); // after the release nothing is painted
    EXPECT_EQ(MapEdits::BorderValue(S(), 0, 0), 0x2A);
    EXPECT_EQ(MapEdits::BorderValue(S(), 1, 1), 0x2A);
    EXPECT_NE(MapEdits::BorderValue(S(), 0, 1), 0x2A);
    ASSERT_EQ(steps.count(), 3);
    EXPECT_EQ(steps.text(2), "Rand ändern (2 Felder)");
    steps.undo();
    EXPECT_NE(MapEdits::BorderValue(S(), 0, 0), 0x2A);
    EXPECT_NE(MapEdits::BorderValue(S(), 1, 1), 0x2A);
}

TEST_F(MapCanvasInputTest, ARectangleFromTheMapCopiesBlocksAndPermissions) {
    OpenWithHooks({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}},
                  {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}});
    // From column 3 back to column 1, rows 1 to 2.
    Drag(Pixel(3, 1), Pixel(1, 2), Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(Selection().BrushActive);
    EXPECT_FALSE(Selection().BrushDragging);
    // The drag started at column 3, but after the release the start is the top-left cell and both
    // sizes are positive: columns 1 to 3, rows 1 to 2.
    EXPECT_EQ(Edit().BrushStart, QPoint(1, 1));
    EXPECT_EQ(Edit().BrushWidth, 3);
    EXPECT_EQ(Edit().BrushHeight, 2);
    EXPECT_EQ(Calls, (QStringList{"show", "refresh"}));

    // Stamped at the top-left corner: blocks and permissions as copied.
    MapMouseDown(S(), Pixel(0, 0), Qt::LeftButton, {});
    MapMouseUp(S());
    // The copied cells are 6, 7, 8 and 10, 11, 12. The stamp also overwrites row 1, part of its
    // own source, so the brush has to hold values and not refer back to the map.
    EXPECT_EQ(Blocks(), (Rows{{6, 7, 8, 4}, {10, 11, 12, 8}, {9, 10, 11, 12}}));
    EXPECT_EQ(Permissions(), (Rows{{5, 6, 7, 3}, {9, 10, 11, 7}, {8, 9, 10, 11}}));
    EXPECT_TRUE(S().MapChanged);
}

TEST_F(MapCanvasInputTest, AMapRectangleDraggedPastTheEdgeKeepsToTheMap) {
    OpenWithHooks(Rows(3, std::vector<int>(3, 2)));
    MapMouseDown(S(), Pixel(1, 1), Qt::RightButton, Qt::ControlModifier);
    // Cell (7, 9) lies outside the 3 x 3 map, so the rectangle is cut at cell (2, 2) and comes out
    // as 2 x 2.
    MapMouseMove(S(), Pixel(7, 9));
    MapMouseUp(S());
    EXPECT_EQ(QRect(Edit().BrushStart, QSize(Edit().BrushWidth, Edit().BrushHeight)), QRect(1, 1, 2, 2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Edit().Brush[size_t(i)].Block, 2);
}

TEST_F(MapCanvasInputTest, APaletteRectangleStampsPermission0C) {
    OpenWithHooks(Rows(2, std::vector<int>(3, 1)), Rows(2, std::vector<int>(3, 1)));
    const int perRow = ViewSettings::BlocksPerRow(S());
    // Palette cells (2, 1) to (3, 2): blocks perRow + 2, perRow + 3, 2 perRow + 2, 2 perRow + 3.
    PaletteDrag(Pixel(3, 2), Pixel(2, 1));
    EXPECT_TRUE(Selection().BrushActive);
    MapMouseDown(S(), Pixel(1, 0), Qt::LeftButton, {});
    MapMouseUp(S());
    EXPECT_EQ(Blocks(), (Rows{{1, perRow + 2, perRow + 3}, {1, 2 * perRow + 2, 2 * perRow + 3}}));
    // Palette blocks bring no permission of their own, so each stamped cell gets 0x0C, while
    // column 0 outside the stamp keeps 1.
    EXPECT_EQ(Permissions(), (Rows{{1, 0x0C, 0x0C}, {1, 0x0C, 0x0C}}));
}

TEST_F(MapCanvasInputTest, APaletteRectanglePastTheLastBlockPaintsNoBlockWithoutPicture) {
    OpenWithHooks(Rows(2, std::vector<int>(8, 1)));
    const int count = S().Gfx.Tilesets.BlockCount;
    // A width that leaves the last row of the palette part empty.
    S().Profile.WriteSetting("BlockPaletteBreite", 7);
    const int perRow = 7;
    // With a remainder of 0 the last row would be full and the test would have no empty cells to
    // check.
    ASSERT_NE(count % perRow, 0);
    // With 1000 blocks, for example, the last row would be 999 / 7 = 142, with 1000 % 7 = 6 filled
    // cells.
    const int lastRow = (count - 1) / perRow;
    const int filled = count % perRow;
    // The drag starts one row above the last and ends three rows below it, so only two of its rows
    // exist.
    PaletteDrag(Pixel(0, lastRow - 1), Pixel(perRow - 1, lastRow + 3));
    // The rectangle keeps to the palette's rows.
    EXPECT_EQ(Edit().BrushHeight, 2);
    MapMouseDown(S(), Pixel(0, 0), Qt::LeftButton, {});
    for (int x = 0; x < perRow; ++x) {
        EXPECT_EQ(BlockAt(x, 0), (lastRow - 1) * perRow + x);
        // Brush cells past the last block leave the map as it was, here 1, since a number from
        // BlockCount on has no picture to draw.
        EXPECT_EQ(BlockAt(x, 1), x < filled ? lastRow * perRow + x : 1) << x;
        EXPECT_LT(BlockAt(x, 1), count);
    }
}

TEST_F(MapCanvasInputTest, PickingABlockGivesUpTheBrushAndScrollsThePalette) {
    OpenWithHooks({{1, 0x51}, {3, 4}});
    S().Profile.WriteSetting("BlockPaletteBreite", 8);
    // A finished brush is set up first, so that the pick has something to give up.
    Drag(Pixel(0, 0), Pixel(1, 1), Qt::RightButton, Qt::ControlModifier);
    ASSERT_TRUE(Selection().BrushActive);
    Calls.clear();

    MapMouseDown(S(), Pixel(1, 0), Qt::RightButton, {});
    EXPECT_EQ(Selection().SelectedBlock, 0x51);
    EXPECT_FALSE(Selection().BrushActive);
    EXPECT_FALSE(Edit().BrushFromPalette);
    // 0x51 is 81, and at 8 blocks per row it stands in row 81 / 8 = 10, column 1. The enlarged
    // view is hidden because the brush is gone.
    EXPECT_EQ(Calls, (QStringList{"scroll 10", "hide"}));
    EXPECT_EQ(Status.last(), "Block: 0051");
    // The palette marks the block again: a red frame at its cell.
    const QImage& palette = S().Gfx.Pictures.BlockPalette;
    EXPECT_EQ(palette.pixelColor(16 * 1, 16 * 10), QColor(Qt::red));

    // Painting now uses the block, not the brush.
    MapMouseDown(S(), Pixel(0, 1), Qt::LeftButton, {});
    MapMouseUp(S());
    // Only the clicked cell changes; the 2 x 2 brush would have reached the cell beside it too.
    EXPECT_EQ(Blocks(), (Rows{{1, 0x51}, {0x51, 4}}));
}

TEST_F(MapCanvasInputTest, PaletteClicksSelectOnlyCellsThatHoldABlock) {
    OpenWithHooks({{1}});
    const int count = S().Gfx.Tilesets.BlockCount;
    const int perRow = ViewSettings::BlocksPerRow(S());
    PaletteMouseDown(S(), Pixel(3, 2), Qt::LeftButton, {});
    // The block number is counted row by row, so cell (3, 2) is two full rows plus 3.
    EXPECT_EQ(Selection().SelectedBlock, 2 * perRow + 3);
    EXPECT_EQ(Calls, QStringList{"hide"});
    // A cell at BlockCount or beyond selects nothing.
    PaletteMouseDown(S(), Pixel(count % perRow, count / perRow), Qt::LeftButton, {});
    PaletteMouseDown(S(), Pixel(0, count / perRow + 1), Qt::LeftButton, {});
    // The first click was on number BlockCount itself, the second in the row below; both leave the
    // earlier selection in place.
    EXPECT_EQ(Selection().SelectedBlock, 2 * perRow + 3);
}

TEST_F(MapCanvasInputTest, TheBorderViewsPaintAndPick) {
    OpenWithHooks({{1, 2}});
    Selection().SelectedBlock = 0x2A;
    BorderMouseDown(S(), {20, 3}, Qt::LeftButton);
    // Pixel (20, 3) is column 1, row 0 of the border.
    EXPECT_EQ(MapEdits::BorderValue(S(), 1, 0), 0x2A);
    EXPECT_TRUE(S().MapChanged);

    // A border cell with permission bits picks only its block.
    Map().BorderCells[2] = MapCell::Pack(0x33, 1);
    // Border cell 2 is the first of the second row, as the border is two cells wide, so pixel (2,
    // 18) hits it.
    BorderMouseDown(S(), {2, 18}, Qt::RightButton);
    EXPECT_EQ(Selection().SelectedBlock, 0x33);
    EXPECT_EQ(Status.last(), "Block: 0033");
    // The left click asked for nothing. Picking 0x33, which is 51, scrolls to row 51 / 8 = 6 and
    // hides the enlarged view.
    EXPECT_EQ(Calls, (QStringList{"scroll 6", "hide"}));
}

TEST_F(MapCanvasInputTest, TheMiddleButtonFillsAndWithCtrlReplaces) {
    const Rows map = {{1, 1, 2, 1}, {2, 2, 2, 1}};
    OpenWithHooks(map);
    Selection().SelectedBlock = 9;
    MapMouseDown(S(), Pixel(0, 0), Qt::MiddleButton, {});
    // The fill spreads from cell to cell over equal blocks. The 1s in column 3 are cut off by the
    // 2s and stay.
    EXPECT_EQ(Blocks(), (Rows{{9, 9, 2, 1}, {2, 2, 2, 1}}));
    // Here the area already holds the selected block. The fill must still come to an end and
    // change nothing.
    MapMouseDown(S(), Pixel(0, 0), Qt::MiddleButton, {});
    EXPECT_EQ(Blocks(), (Rows{{9, 9, 2, 1}, {2, 2, 2, 1}}));
    Selection().SelectedBlock = 4;
    MapMouseDown(S(), Pixel(0, 1), Qt::MiddleButton, Qt::ControlModifier);
    // The clicked cell holds 2, so the 2s of both rows become 4, while the 9s and 1s are left
    // alone.
    EXPECT_EQ(Blocks(), (Rows{{9, 9, 4, 1}, {4, 4, 4, 1}}));
}

} // namespace
