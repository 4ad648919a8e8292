#pragma once

#include <QPoint>
#include <Qt>

class Session;

// The mouse on the "Map" page: the map picture, the block palette and the
// border views. Positions are picture pixels (the views undo the doubling);
// a cell is 16 x 16 of them.
namespace MapCanvasInput {
QPoint CellAt(QPoint pixel);

void MapMouseMove(Session& session, QPoint pixel);
void MapMouseDown(Session& session, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
void MapMouseUp(Session& session);

void PaletteMouseDown(Session& session, QPoint pixel, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers);
void PaletteMouseMove(Session& session, QPoint pixel);
void PaletteMouseUp(Session& session);

// Both border views (on the map page and on the header page) share these;
// a left-button stroke over the border is one step of the history.
void BorderMouseDown(Session& session, QPoint pixel, Qt::MouseButton button);
void BorderMouseMove(Session& session, QPoint pixel);
void BorderMouseUp(Session& session);

// The block of a palette cell, -1 when the cell holds none.
int PaletteBlockAt(Session& session, QPoint cell);
// What a right click on the map or the border does with the block it finds:
// it becomes the selected block, the palette scrolls to it, the brush is
// given up.
void PickBlock(Session& session, int block);
} // namespace MapCanvasInput
