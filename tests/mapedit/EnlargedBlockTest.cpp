/*
 * Checks the two pictures of the enlarged view: the area under a rectangle still being dragged,
 * cut out of the map or palette picture, and the finished brush, drawn cell by cell from the edit
 * state. The brush picture also depends on the grid setting and on whether the permission page
 * asks for it.
 */
#include "mapedit/MapEditFixture.h"

#include "gfx/PermissionColors.h"
#include "mapedit/BrushRules.h"
#include "mapedit/EnlargedBlock.h"

namespace {

class EnlargedBlockTest : public MapEditTest {};

TEST_F(EnlargedBlockTest, ADraggedRectangleShowsTheAreaItCovers) {
    OpenMap({{1, 2, 3}, {4, 5, 6}});
    MapEditState& e = S().MapEdit;
    // From (2, 1) back to (1, 0).
    BrushRules::Begin(e, {2, 1}, false);
    BrushRules::DragTo(e, {1, 0});
    const QImage shown = EnlargedBlock::DraggedPicture(S());
    // The drag covers columns 1 to 2 and rows 0 to 1, so the cut starts at pixel (16, 0) and is 32
    // x 32, although the mouse went up and left.
    EXPECT_EQ(shown, S().Gfx.Pictures.MapPicture.copy(16, 0, 32, 32));

    // From the palette: its picture is the source.
    BrushRules::Begin(e, {0, 0}, true);
    // The true given to Begin marks the palette as the source. Columns 0 to 2 of one row make 48 x
    // 16 pixels.
    BrushRules::DragTo(e, {2, 0});
    EXPECT_EQ(EnlargedBlock::DraggedPicture(S()), S().Gfx.Pictures.BlockPalette.copy(0, 0, 48, 16));
}

TEST_F(EnlargedBlockTest, TheBrushPictureIsDrawnFromItsCells) {
    OpenMap({{1}});
    MapEditState& e = S().MapEdit;
    e.BrushWidth = 2;
    e.BrushHeight = 1;
    e.Brush[0] = {3, 0x01};
    // 0x0407 has bit 10 set above the block number's ten bits, so it must be drawn as block 7.
    e.Brush[1] = {0x0400 | 7, 0x0C}; // the high bits do not count
    QImage shown = EnlargedBlock::BrushPicture(S(), false);
    ASSERT_EQ(shown.size(), QSize(32, 16));
    EXPECT_EQ(CellOf(shown, 0, 0), BlockImage(3));
    EXPECT_EQ(CellOf(shown, 1, 0), BlockImage(7));

    S().Profile.WriteSetting("Gitter", true);
    shown = EnlargedBlock::BrushPicture(S(), false);
    EXPECT_EQ(CellOf(shown, 1, 0), WithGridEdges(BlockImage(7)));

    // On the permission page each cell is blended, two parts swatch to one part picture.
    S().Profile.WriteSetting("Gitter", false);
    shown = EnlargedBlock::BrushPicture(S(), true);
    const QImage& palette = PermissionPalette(S());
    for (const QPoint p : {QPoint(9, 9), QPoint(14, 2)}) {
        const QColor picture = BlockImage(3).pixelColor(p);
        // The swatch of value 1 is the second 16-pixel row of the palette picture.
        const QColor swatch = palette.pixelColor(p.x(), 16 * 0x01 + p.y());
        const QColor blended = shown.pixelColor(p);
        // The division drops the remainder: swatch 200 over picture 100 gives 500 / 3 = 166.
        EXPECT_EQ(blended.red(), (2 * swatch.red() + picture.red()) / 3);
        EXPECT_EQ(blended.green(), (2 * swatch.green() + picture.green()) / 3);
        EXPECT_EQ(blended.blue(), (2 * swatch.blue() + picture.blue()) / 3);
    }
}

} // namespace
