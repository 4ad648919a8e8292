#include "mapedit/MapEditFixture.h"

#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapEdits.h"
#include "mapedit/UsualPermissions.h"
#include "maps/MapListBuilder.h"
#include "maps/MapsFixture.h"

namespace {

using MapCell::Pack;
using Rows = std::vector<std::vector<int>>;

// Map 0.0 is painted on. Block 5 lies on 0.1 five times with permission 1
// and on 0.0 twice with 0; block 0x201 of secondary 1 three times with 4 and
// once with 0, and ten times with 0 on 0.2, whose secondary is another one.
// Block 7 lies nowhere.
class UsualPermissionsTest : public MapEditTest {
protected:
    void SetUp() override {
        RomBuilder b = BanksOf(GameFamily::E, {3});
        MapPlan& open = b.Map(0, 0);
        open.Width = 4;
        open.Height = 2;
        open.Cells = {Pack(5, 0),    Pack(5, 0),    Pack(0x201, 0), Pack(7, 0x0D),
                      Pack(1, 0x0D), Pack(1, 0x0D), Pack(1, 0x0D),  Pack(1, 0x0D)};
        MapPlan& other = b.Map(0, 1);
        other.Width = 8;
        other.Height = 1;
        other.Cells = {Pack(5, 1), Pack(5, 1),     Pack(5, 1),     Pack(5, 1),
                       Pack(5, 1), Pack(0x201, 4), Pack(0x201, 4), Pack(0x201, 4)};
        MapPlan& indoor = b.Map(0, 2);
        indoor.Width = 10;
        indoor.Height = 1;
        indoor.PrimaryTileset = RomBuilder::BuildingTileset(GameFamily::E);
        indoor.SecondaryTileset = indoor.PrimaryTileset + 1;
        indoor.Cells.assign(10, Pack(0x201, 0));
        Built = b.Build();
        ASSERT_TRUE(F.LoadRom(Built)) << F.Msg.Texts().join(" | ").toStdString();
        // As the ROM load does, with the setting off: nothing is counted.
        MapListBuilder::BuildMapList(S());
        S().CurrentMapRef = "0.0";
        Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
        ASSERT_EQ(Map().MapWidth, 4);
    }
    void PaintWith(bool on) { S().Profile.WriteSetting("BewegungsdatenMitmalen", on); }
};

TEST_F(UsualPermissionsTest, EachBlockOfEachTilesetGetsItsMostFrequentPermission) {
    UsualPermissions::Count(S());
    EXPECT_EQ(UsualPermissions::Of(S(), 5), 1);
    EXPECT_EQ(UsualPermissions::Of(S(), 0x201), 4); // 0.2's secondary counts apart
    EXPECT_EQ(UsualPermissions::Of(S(), 7), 0x0D);  // only 0.0 has it
    EXPECT_EQ(UsualPermissions::Of(S(), 9), -1);
    // A list built with the setting on counts; once per ROM.
    S().UsualPermissions = UsualPermissionTable{};
    PaintWith(true);
    MapListBuilder::BuildMapList(S());
    ASSERT_TRUE(S().UsualPermissions.Counted);
    S().UsualPermissions.Permission.clear();
    MapListBuilder::BuildMapList(S());
    EXPECT_TRUE(S().UsualPermissions.Permission.empty());
}

TEST_F(UsualPermissionsTest, PaintingPaintsTheUsualPermissionOnlyWhenSwitchedOn) {
    S().Gfx.Selection.SelectedBlock = 5;
    // Off: painting stays as it was, the permission is the cell's own.
    EXPECT_FALSE(UsualPermissions::Enabled(S()));
    MapEdits::SetCellBlock(S(), 0, 1, 5);
    EXPECT_EQ(PermissionAt(0, 1), 0x0D);
    EXPECT_FALSE(S().UsualPermissions.Counted);

    PaintWith(true);
    MapEdits::SetCellBlock(S(), 1, 1, 5);
    EXPECT_EQ(PermissionAt(1, 1), 1);
    EXPECT_TRUE(S().UsualPermissions.Counted);
    // A block no map uses keeps the cell's permission.
    MapEdits::SetCellBlock(S(), 2, 1, 9);
    EXPECT_EQ(PermissionAt(2, 1), 0x0D);
    // Painting the block a cell has already mends its permission.
    MapEdits::SetCellBlock(S(), 0, 0, 5);
    EXPECT_EQ(PermissionAt(0, 0), 1);
    // Fills and replacements of blocks too.
    MapEdits::ReplaceCells(S(), CellLayer::Blocks, 2, 0, 5);
    EXPECT_EQ(BlockAt(2, 0), 5);
    EXPECT_EQ(PermissionAt(2, 0), 1);
    // Undone, the permissions come back with the blocks.
    S().History.Stack().undo();
    EXPECT_EQ(BlockAt(2, 0), 0x201);
    EXPECT_EQ(PermissionAt(2, 0), 0);
}

TEST_F(UsualPermissionsTest, APaletteRectanglePaintsUsualPermissionsAMapRectangleItsOwn) {
    using namespace MapCanvasInput;
    const int perRow = 8;
    S().Profile.WriteSetting("BlockPaletteBreite", perRow);
    // Blocks 5, 6 and 7 from the palette, stamped on row 1.
    const QPoint five(5 * 16 + 2, 2);
    PaletteMouseDown(S(), five, Qt::RightButton, Qt::ControlModifier);
    PaletteMouseMove(S(), five + QPoint(32, 0));
    PaletteMouseUp(S());
    ASSERT_TRUE(S().Gfx.Selection.BrushActive);
    MapMouseDown(S(), {2, 18}, Qt::LeftButton, {});
    MapMouseUp(S());
    EXPECT_EQ(Permissions()[1], (std::vector<int>{0x0C, 0x0C, 0x0C, 0x0D}));

    PaintWith(true);
    MapMouseDown(S(), {2, 18}, Qt::LeftButton, {});
    MapMouseUp(S());
    EXPECT_EQ(Blocks()[1], (std::vector<int>{5, 6, 7, 1}));
    // 5 as 0.1 has it; 6 lies nowhere: the cell keeps 0x0C; 7 as on 0.0.
    EXPECT_EQ(Permissions()[1], (std::vector<int>{1, 0x0C, 0x0D, 0x0D}));

    // A rectangle taken from the map stamps the permissions it copied.
    MapMouseDown(S(), {2, 2}, Qt::RightButton, Qt::ControlModifier);
    MapMouseMove(S(), {18, 2});
    MapMouseUp(S());
    MapMouseDown(S(), {34, 18}, Qt::LeftButton, {});
    MapMouseUp(S());
    EXPECT_EQ(Permissions()[1], (std::vector<int>{1, 0x0C, 0, 0}));
}

} // namespace
