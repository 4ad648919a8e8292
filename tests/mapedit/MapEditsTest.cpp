/*
 * Calls the map editing functions directly, with no window or mouse, on small maps written out as
 * rows of numbers. After an edit the tests compare the block and permission layers, the returned
 * count, the MapChanged flag, the redrawn picture and the signals sent. Opening a map resets
 * MapChanged, so loops over cases open a new one each time and no case sees the edits of another.
 * Spies are attached after opening, which keeps the signals of loading out of their counts.
 */
#include "mapedit/MapEditFixture.h"

#include "mapedit/MapEdits.h"

namespace {

using Rows = std::vector<std::vector<int>>;

class MapEditsTest : public MapEditTest {};

TEST_F(MapEditsTest, PaintingABlockKeepsThePermissionAndRedrawsOnlyThatCell) {
    // Each cell has a different permission, so one that was lost or moved to a neighbour would
    // show.
    OpenMap({{1, 1, 1}, {1, 1, 1}}, {{5, 6, 7}, {8, 9, 10}});
    QSignalSpy changed(&S().Gfx.Signals, &GfxSignals::MapPictureChanged);
    QSignalSpy edits(&S().MapEdit.Signals, &MapEditSignals::CellsChanged);
    const QImage before = S().Gfx.Pictures.MapPicture.copy();

    MapEdits::SetCellBlock(S(), 1, 1, 3);

    EXPECT_EQ(Blocks(), (Rows{{1, 1, 1}, {1, 3, 1}}));
    EXPECT_EQ(Permissions(), (Rows{{5, 6, 7}, {8, 9, 10}}));
    EXPECT_TRUE(S().MapChanged);
    EXPECT_EQ(MapCellPicture(1, 1), BlockImage(3));
    // Everything else of the picture is as it was, and only the cell was announced.
    QImage rest = S().Gfx.Pictures.MapPicture.copy();
    // Puts the old pixels back into the painted cell, x and y from 16 to 31. If the whole picture
    // then equals the earlier one, nothing outside the cell was drawn.
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            rest.setPixel(x, y, before.pixel(x, y));
    EXPECT_EQ(rest, before);
    ASSERT_EQ(changed.count(), 1);
    // The picture signal carries pixels and the edit signal carries cells: cell (1, 1) is the
    // pixel rectangle (16, 16, 16, 16).
    EXPECT_EQ(changed[0][0].toRect(), QRect(16, 16, 16, 16));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits[0][0].toRect(), QRect(1, 1, 1, 1));
}

TEST_F(MapEditsTest, WithTheGridAPaintedCellGetsItsTopAndLeftEdges) {
    OpenPlainMap(3, 3);
    // Switched on after the map was opened, so the edges must come from painting the cell.
    S().Profile.WriteSetting("Gitter", true);
    MapEdits::SetCellBlock(S(), 2, 1, 4);
    EXPECT_EQ(MapCellPicture(2, 1), WithGridEdges(BlockImage(4)));
}

// A cell holds a block of 10 bits and a permission of 6 (they share the
// cell's 16-bit word): values above are cut to their own bits, never into
// the other field.
TEST_F(MapEditsTest, ValuesAboveTheirFieldAreCutToIt) {
    // Layer and Value go into the edit; Stored is what must remain. Permissions keep 6 bits, so
    // 0xC5 & 0x3F = 0x05, and blocks keep 10, so 0xC05 & 0x3FF = 0x005.
    struct Case {
        CellLayer Layer;
        int Value;
        int Stored;
    };
    const Case cases[] = {
        {CellLayer::Permissions, 0x3F, 0x3F}, {CellLayer::Permissions, 0x40, 0x00},
        {CellLayer::Permissions, 0x7F, 0x3F}, {CellLayer::Permissions, 0xC5, 0x05},
        {CellLayer::Blocks, 0x3FF, 0x3FF},    {CellLayer::Blocks, 0x400, 0x000},
        {CellLayer::Blocks, 0xC05, 0x005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        OpenMap({{1, 1}, {1, 1}}, {{1, 1}, {1, 1}});
        const bool blocks = c.Layer == CellLayer::Blocks;
        if (blocks)
            MapEdits::SetCellBlock(S(), 0, 0, c.Value);
        else
            MapEdits::SetCellPermission(S(), 0, 0, c.Value);
        // The fill starts on a cell that still holds 1, so the cut is checked both for painting
        // and for filling on the same map.
        MapEdits::FillCells(S(), c.Layer, 1, 1, c.Value);
        const Rows values = blocks ? Blocks() : Permissions();
        EXPECT_EQ(values[0][0], c.Stored) << "painted";
        EXPECT_EQ(values[1][1], c.Stored) << "filled";
        EXPECT_EQ(blocks ? Permissions() : Blocks(), (Rows{{1, 1}, {1, 1}}))
            << "the other field is untouched";
    }
}

TEST_F(MapEditsTest, PaintingOutsideTheMapChangesNothing) {
    OpenPlainMap(3, 2);
    // One point past each edge. Column and row need their own checks: with 3 cells per row, (3, 0)
    // would be index 3, which is the valid cell (0, 1), and (-1, 0) would fall before the array.
    for (const QPoint cell : {QPoint(3, 0), QPoint(0, 2), QPoint(-1, 0), QPoint(0, -1)}) {
        MapEdits::SetCellBlock(S(), cell.x(), cell.y(), 2);
        MapEdits::SetCellPermission(S(), cell.x(), cell.y(), 2);
    }
    EXPECT_EQ(Blocks(), (Rows{{1, 1, 1}, {1, 1, 1}}));
    EXPECT_EQ(Permissions(), (Rows{{0, 0, 0}, {0, 0, 0}}));
    EXPECT_FALSE(S().MapChanged);
}

TEST_F(MapEditsTest, AStampNearTheRightEdgeWritesOnlyWhatFits) {
    OpenPlainMap(6, 4);
    MapEditState& e = S().MapEdit;
    // The brush is 3 x 2 and the stamp starts at (4, 3) on a 6 x 4 map. Columns 4 and 5 fit and
    // column 6 does not; row 3 fits and row 4 does not. That leaves two cells, which get blocks 2
    // and 3.
    e.BrushWidth = 3;
    e.BrushHeight = 2;
    for (int i = 0; i < 6; ++i)
        e.Brush[size_t(i)] = {uint16_t(2 + i), uint8_t(10 + i)};

    EXPECT_EQ(MapEdits::StampBrush(S(), 4, 3), 2);

    EXPECT_EQ(Blocks(),
              (Rows{{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 2, 3}}));
    // A stamp writes the permissions of the brush too.
    EXPECT_EQ(PermissionAt(4, 3), 10);
    EXPECT_EQ(PermissionAt(5, 3), 11);
    EXPECT_EQ(MapCellPicture(5, 3), BlockImage(3));
    EXPECT_TRUE(S().MapChanged);
}

TEST_F(MapEditsTest, BrushCellsWithoutABlockLeaveTheMapAlone) {
    OpenPlainMap(3, 1);
    MapEditState& e = S().MapEdit;
    e.BrushWidth = 3;
    e.BrushHeight = 1;
    e.Brush[0] = {5, 0x0C};
    e.Brush[1] = {BrushCell::NoBlock, 0x0C};
    e.Brush[2] = {BrushCell::NoBlock, 0x0C};
    // Only the first brush cell counts. The others carry permission 0x0C, but without a block that
    // is not written either.
    EXPECT_EQ(MapEdits::StampBrush(S(), 0, 0), 1);
    EXPECT_EQ(Blocks(), (Rows{{5, 1, 1}}));
    EXPECT_EQ(Permissions(), (Rows{{0x0C, 0, 0}}));
}

// Expected describes the edited layer alone, and Changed is the count that the edit must return.
struct FillCase {
    const char* Name;
    CellLayer Layer;
    bool ReplaceAll;
    QPoint Click;
    int Value;
    Rows Expected;
    int Changed;
};

// The map: two separate areas of value 1, joined only diagonally to the
// single 1 at the bottom right; the same values in both layers.
const Rows FillMap = {{1, 1, 2, 1}, {1, 2, 2, 1}, {2, 2, 1, 2}};

TEST_F(MapEditsTest, FillReachesTheConnectedRegionAndCtrlReplacesEverywhere) {
    // From (0, 0) a fill reaches (1, 0) and (0, 1), 3 cells in all; replacing also takes (3, 0),
    // (3, 1) and (2, 2), which makes 6. Of the six 2s a fill from (2, 0) reaches five, because (3,
    // 2) touches the others only diagonally.
    const FillCase cases[] = {
        {"fill blocks", CellLayer::Blocks, false, {0, 0}, 7, {{7, 7, 2, 1}, {7, 2, 2, 1}, {2, 2, 1, 2}}, 3},
        {"replace blocks", CellLayer::Blocks, true, {0, 0}, 7, {{7, 7, 2, 7}, {7, 2, 2, 7}, {2, 2, 7, 2}}, 6},
        {"fill 2s around a corner",
         CellLayer::Blocks,
         false,
         {2, 0},
         5,
         {{1, 1, 5, 1}, {1, 5, 5, 1}, {5, 5, 1, 2}},
         5},
        {"fill permissions",
         CellLayer::Permissions,
         false,
         {3, 1},
         9,
         {{1, 1, 2, 9}, {1, 2, 2, 9}, {2, 2, 1, 2}},
         2},
        {"replace permissions",
         CellLayer::Permissions,
         true,
         {3, 2},
         0,
         {{1, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 0}},
         6},
    };
    for (const FillCase& c : cases) {
        OpenMap(FillMap, FillMap);
        const int changed = c.ReplaceAll
                                ? MapEdits::ReplaceCells(S(), c.Layer, c.Click.x(), c.Click.y(), c.Value)
                                : MapEdits::FillCells(S(), c.Layer, c.Click.x(), c.Click.y(), c.Value);
        EXPECT_EQ(changed, c.Changed) << c.Name;
        EXPECT_EQ(c.Layer == CellLayer::Blocks ? Blocks() : Permissions(), c.Expected) << c.Name;
        // The other layer is untouched.
        EXPECT_EQ(c.Layer == CellLayer::Blocks ? Permissions() : Blocks(), FillMap) << c.Name;
        EXPECT_TRUE(S().MapChanged) << c.Name;
    }
}

TEST_F(MapEditsTest, AFillWithTheValueAlreadyThereIsNoChange) {
    for (const CellLayer layer : {CellLayer::Blocks, CellLayer::Permissions})
        for (const bool replaceAll : {false, true}) {
            OpenMap(FillMap, FillMap);
            // Listeners must not be told of an edit that leaves the map as it is. This is also the
            // input on which a fill that knows visited cells by their new value would never
            // finish.
            QSignalSpy edits(&S().MapEdit.Signals, &MapEditSignals::CellsChanging);
            const int changed = replaceAll ? MapEdits::ReplaceCells(S(), layer, 2, 0, 2)
                                           : MapEdits::FillCells(S(), layer, 2, 0, 2);
            EXPECT_EQ(changed, 0);
            EXPECT_FALSE(S().MapChanged);
            EXPECT_EQ(edits.count(), 0);
            EXPECT_EQ(Blocks(), FillMap);
            EXPECT_EQ(Permissions(), FillMap);
        }
}

TEST_F(MapEditsTest, ABlockFillRedrawsTheMapPicture) {
    OpenMap(FillMap);
    MapEdits::FillCells(S(), CellLayer::Blocks, 0, 0, 4);
    EXPECT_TRUE(S().Gfx.Pictures.MapPictureValid);
    for (const QPoint cell : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
        EXPECT_EQ(MapCellPicture(cell.x(), cell.y()), BlockImage(4));
    // This cell also held 1 but is not connected to (0, 0), so it must keep its picture.
    EXPECT_EQ(MapCellPicture(3, 0), BlockImage(1));
}

TEST_F(MapEditsTest, AFillOverALargeMapDoesNotRecurse) {
    // 95 x 79 is the largest map the size rule allows: one region of it all.
    OpenPlainMap(95, 79);
    // All 7505 cells form one region, so a fill that called itself for each neighbour could nest
    // thousands of calls deep.
    EXPECT_EQ(MapEdits::FillCells(S(), CellLayer::Blocks, 50, 40, 2), 95 * 79);
}

TEST_F(MapEditsTest, TheBorderTakesAValueAndItsTextFollows) {
    OpenPlainMap(2, 2);
    Map().BorderCells[0] = 0x0001;
    Map().BorderCells[1] = 0x0002;
    Map().BorderCells[2] = 0x0003;
    Map().BorderCells[3] = 0x0004;
    // The values were written straight into the array, so the picture has to be drawn once before
    // the edit is tested.
    DrawBorder(S());
    QSignalSpy border(&S().MapEdit.Signals, &MapEditSignals::BorderChanged);

    EXPECT_TRUE(MapEdits::SetBorderCell(S(), 1, 1, 0x0123));
    EXPECT_EQ(Map().BorderCells[3], 0x0123);
    EXPECT_EQ(MapEdits::BorderValue(S(), 1, 1), 0x0123);
    // The text lists the four words in hex with the low byte first: 0x0001 becomes "0100" and
    // 0x0123 becomes "2301".
    EXPECT_EQ(MapEdits::BorderText(Map()), "0100020003002301");
    EXPECT_EQ(CellOf(S().Gfx.Pictures.BorderPicture, 1, 1), BlockImage(0x123));
    EXPECT_TRUE(S().MapChanged);
    EXPECT_EQ(border.count(), 1);

    // The 2 x 2 border of Emerald has no third column.
    EXPECT_FALSE(MapEdits::SetBorderCell(S(), 2, 0, 5));
    EXPECT_EQ(MapEdits::BorderValue(S(), 2, 0), -1);
    EXPECT_EQ(border.count(), 1);
}

} // namespace
