#pragma once

#include <QPoint>
#include <Qt>

class Session;

// The mouse on the "Geh Daten" page: the permission picture and the
// permission palette beside it. Positions are picture pixels.
namespace PermissionInput {
// Any button picks the value of the swatch under the mouse.
void PaletteMouseDown(Session& session, QPoint pixel);
void PaletteMouseMove(Session& session, QPoint pixel);

void PictureMouseDown(Session& session, QPoint pixel, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers);
void PictureMouseMove(Session& session, QPoint pixel);
void PictureMouseUp(Session& session);
} // namespace PermissionInput
