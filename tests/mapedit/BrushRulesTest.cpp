#include "mapedit/BrushRules.h"
#include "mapedit/MapEditState.h"

#include <gtest/gtest.h>

namespace {

struct DragCase {
    const char* Name;
    QPoint Start;
    QPoint Current;
    QRect Brush; // after mouse up: start cell and size
};

// Dragging from start to current and letting go gives the brush's corner
// and size, whichever way the mouse went; the 500-cell cut applies while
// dragging.
TEST(BrushRulesTest, DraggedRectanglesNormaliseAndKeepTo500Cells) {
    const DragCase cases[] = {
        {"one cell", {4, 4}, {4, 4}, {4, 4, 1, 1}},
        {"right and down", {2, 3}, {5, 4}, {2, 3, 4, 2}},
        {"column 10 to 3", {10, 0}, {3, 0}, {3, 0, 8, 1}},
        {"one left and one up", {5, 5}, {4, 4}, {4, 4, 2, 2}},
        {"up and left far: the cut keeps the start row", {20, 30}, {2, 1}, {2, 5, 19, 26}},
        {"30 x 30 is cut to 30 x 16", {0, 0}, {29, 29}, {0, 0, 30, 16}},
        {"30 x 30 upwards keeps its bottom row", {0, 40}, {29, 11}, {0, 25, 30, 16}},
        {"500 x 1 fits", {0, 0}, {499, 0}, {0, 0, 500, 1}},
        {"a 600-cell row keeps one row", {0, 0}, {599, 0}, {0, 0, 500, 1}},
        {"600 wide and 3 high", {0, 0}, {599, 2}, {0, 0, 500, 1}},
    };
    for (const DragCase& c : cases) {
        MapEditState e;
        BrushRules::Begin(e, c.Start, false);
        BrushRules::DragTo(e, c.Current);
        EXPECT_LE(BrushRules::Spanned(e.BrushWidth) * BrushRules::Spanned(e.BrushHeight),
                  MapEditState::MaxBrushCells)
            << c.Name;
        const QRect spanned = BrushRules::SpannedCells(e.BrushStart, e.BrushWidth, e.BrushHeight);
        BrushRules::Normalise(e.BrushStart, e.BrushWidth, e.BrushHeight);
        EXPECT_EQ(QRect(e.BrushStart, QSize(e.BrushWidth, e.BrushHeight)), c.Brush) << c.Name;
        // The enlarged view shows exactly what the brush will hold.
        EXPECT_EQ(spanned, c.Brush) << c.Name;
    }
}

TEST(BrushRulesTest, NormalisingFollowsTheSizeFormula) {
    // Width 0 means one cell left of the start: two cells from there.
    QPoint start(7, 7);
    int width = 0;
    int height = -2;
    BrushRules::Normalise(start, width, height);
    EXPECT_EQ(start, QPoint(6, 4));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 4);
}

} // namespace
