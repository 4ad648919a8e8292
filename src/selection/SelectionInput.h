#pragma once

#include <QPoint>
#include <Qt>

class Session;

// The mouse of the selection tool on the map pictures (map page, movement
// page) and on the border view. Each handler says whether it took the event;
// an event it leaves goes on to the painting of the page.
//
// While a piece is being placed it follows the mouse, a left click puts it
// down and a right click gives it up. With the tool on, the left button drags
// out a selection, or, pressed inside the selection, moves its cells (with
// Ctrl: copies them). Shift and the left button on the border view select
// border cells.
namespace SelectionInput {
bool MapMouseDown(Session& session, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
bool MapMouseMove(Session& session, QPoint pixel);
bool MapMouseUp(Session& session);

bool BorderMouseDown(Session& session, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
bool BorderMouseMove(Session& session, QPoint pixel);
bool BorderMouseUp(Session& session);
} // namespace SelectionInput
