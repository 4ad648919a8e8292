#pragma once

#include <QImage>

class Session;

// The pictures of the enlarged view ("Grosser Block"), 16 pixels per cell.
namespace EnlargedBlock {
// While a rectangle is dragged out: the part of the map picture (or of the
// block palette picture, for a palette rectangle) that it covers.
QImage DraggedPicture(Session& session);
// The brush drawn from its own cells: each cell's block picture, the grid
// when it is on, and on the "Geh Daten" page each cell blended with its
// permission's swatch as (2 x swatch + picture) div 3.
QImage BrushPicture(Session& session, bool permissionPage);
} // namespace EnlargedBlock
