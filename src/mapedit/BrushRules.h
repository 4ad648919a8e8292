#pragma once

#include <QPoint>
#include <QRect>

class Session;
struct MapEditState;

// The rectangle rules of the brush. While a rectangle is dragged out its
// width and height count from the start cell to the current cell plus one,
// so they are 0 or negative when the mouse went left of or above the start.
namespace BrushRules {
// Size of one direction as the rectangle spans it: s when s > 0, else 2 - s.
constexpr int Spanned(int size) {
    return size > 0 ? size : 2 - size;
}
// The cells the rectangle spans, whichever way the mouse moved.
QRect SpannedCells(QPoint start, int width, int height);
// The brush holds at most 500 cells: a rectangle spanning more keeps its
// width (at most 500) and its height is cut to 500 div that width.
void Limit(int& width, int& height);
// What mouse up does: the start moves to the top-left corner and the sizes
// become positive.
void Normalise(QPoint& start, int& width, int& height);

// A rectangle starts at cell (1 x 1).
void Begin(MapEditState& edit, QPoint cell, bool fromPalette);
// The mouse is over cell: the size follows it and the 500-cell limit holds.
void DragTo(MapEditState& edit, QPoint cell);
// Normalises the rectangle and copies blocks and permissions of the map
// cells it covers into the brush, row by row.
void TakeFromMap(Session& session);
// Normalises the rectangle; brush cell (i, j) gets the palette's block at
// (start column + j, start row + i) with permission 0x0C. Cells past the
// last block hold no block.
void TakeFromPalette(Session& session);
} // namespace BrushRules
