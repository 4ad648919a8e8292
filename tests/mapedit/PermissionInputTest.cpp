#include "mapedit/MapEditFixture.h"

#include "mapedit/PermissionInput.h"

namespace {

using Rows = std::vector<std::vector<int>>;
using namespace PermissionInput;

// The point lies off the cell's corner, so the handlers must divide by 16: column 1, row 0 gives
// (19, 12).
QPoint Pixel(int column, int row) {
    return {column * 16 + 3, row * 16 + 12};
}

class PermissionInputTest : public MapEditTest {
protected:
    // The map takes its size from perms, which needs at least one row, and has block 1 everywhere.
    void OpenWithOverlay(const Rows& perms) {
        OpenMap(Rows(perms.size(), std::vector<int>(perms.front().size(), 1)), perms);
        S().Gfx.Pictures.PermissionPageShown = true;
        DrawPermissions(S(), false);
        S().MapEdit.Ui.ScrollPermissionPalette = [this](int value) { Scrolled.push_back(value); };
    }
    QImage OverlayCell(int x, int y) { return CellOf(S().Gfx.Pictures.PermissionPicture, x, y); }
    int& Selected() { return S().MapEdit.SelectedPermission; }
    std::vector<int> Scrolled;
};

TEST_F(PermissionInputTest, PaintingPermissionsKeepsTheBlocksAndBlendsTheCell) {
    OpenWithOverlay({{0, 0, 0}, {0, 0, 0}});
    PaletteMouseDown(S(), {5, 16 * 0x0C + 15});
    ASSERT_EQ(Selected(), 0x0C);
    const QImage untouched = OverlayCell(2, 0);

    PictureMouseDown(S(), Pixel(0, 0), Qt::LeftButton, {});
    PictureMouseMove(S(), Pixel(1, 0));
    PictureMouseMove(S(), Pixel(1, 1));
    PictureMouseMove(S(), Pixel(5, 1)); // beyond the right edge: the cells up to it were passed
    PictureMouseUp(S());
    PictureMouseMove(S(), Pixel(2, 1));

    EXPECT_EQ(Permissions(), (Rows{{0x0C, 0x0C, 0}, {0, 0x0C, 0x0C}}));
    EXPECT_EQ(Blocks(), (Rows{{1, 1, 1}, {1, 1, 1}}));
    EXPECT_TRUE(S().MapChanged);
    EXPECT_NE(OverlayCell(1, 1), untouched);
    EXPECT_EQ(OverlayCell(1, 1), OverlayCell(0, 0));
    EXPECT_EQ(OverlayCell(2, 0), untouched);
}

TEST_F(PermissionInputTest, RightClickPicksAndScrollsThePalette) {
    OpenWithOverlay({{0, 0x2B}});
    PictureMouseDown(S(), Pixel(1, 0), Qt::RightButton, {});
    EXPECT_EQ(Selected(), 0x2B);
    EXPECT_EQ(Scrolled, std::vector<int>{0x2B});
    EXPECT_FALSE(S().MapChanged);
}

TEST_F(PermissionInputTest, TheMiddleButtonFillsAndWithCtrlReplaces) {
    OpenWithOverlay({{4, 4, 1, 4}, {1, 1, 1, 4}});
    // Filling 4 with 4 changes no cell and must not mark the map as changed.
    Selected() = 4;
    PictureMouseDown(S(), Pixel(0, 0), Qt::MiddleButton, {});
    EXPECT_FALSE(S().MapChanged);

    Selected() = 8;
    PictureMouseDown(S(), Pixel(0, 0), Qt::MiddleButton, {});
    // The fill stops at the 1 in column 2, so the 4s in the last column stay.
    EXPECT_EQ(Permissions(), (Rows{{8, 8, 1, 4}, {1, 1, 1, 4}}));
    const QImage filled = OverlayCell(1, 0);

    Selected() = 2;
    PictureMouseDown(S(), Pixel(0, 1), Qt::MiddleButton, Qt::ControlModifier);
    EXPECT_EQ(Permissions(), (Rows{{8, 8, 2, 4}, {2, 2, 2, 4}}));
    // The whole overlay was redone: both filled cells show their new swatch.
    EXPECT_EQ(OverlayCell(0, 0), filled);
    EXPECT_EQ(OverlayCell(2, 0), OverlayCell(0, 1));
    EXPECT_NE(OverlayCell(2, 0), filled);
}

TEST_F(PermissionInputTest, ThePaletteRowSelectsTheValue) {
    OpenWithOverlay({{0}});
    for (const auto& [y, value] :
         std::vector<std::pair<int, int>>{{0, 0}, {15, 0}, {16, 1}, {35, 2}, {1023, 63}}) {
        PaletteMouseDown(S(), {0, y});
        EXPECT_EQ(Selected(), value) << y;
    }
    // Outside the 64 swatches nothing changes.
    PaletteMouseDown(S(), {0, 1024});
    // In C++ -3 / 16 is 0, so without a range check this press would select value 0.
    PaletteMouseDown(S(), {0, -3});
    EXPECT_EQ(Selected(), 63);
}

} // namespace
