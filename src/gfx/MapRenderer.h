#pragma once

#include "gfx/MapGrid.h"

#include <QImage>

class Session;
struct TilesetPair;

// The pictures of the open map, 16 x 16 pixels per cell, built from the
// block pictures of the loaded pair.

// The drawing itself, for any grid (the editor's session functions below and
// the command-line tool use these).
namespace MapRender {
// Sizes picture to the map and draws every cell; a cell whose block has no
// picture stays black. A map of width + height <= 2 (the stand-in when no
// valid map is loaded) shows block 0 alone, without grid.
void RenderMap(QImage& picture, const MapGrid& grid, const TilesetPair& pair, bool gridLines);
// Border cell (j, i) at (16 j, 16 i): the picture of its value when that is
// at most 1024, else of block 0.
void RenderBorder(QImage& picture, const MapGrid& grid, const TilesetPair& pair);
// One byte of the overlay: trunc(swatch * (1 - weight) + map * weight).
inline int Blend(int swatch, int map, double weight) {
    return static_cast<int>(swatch * (1.0 - weight) + map * weight);
}
// The overlay of every cell whose permission is below 64, over the map
// picture (the picture is sized like the map picture).
void RenderPermissions(QImage& picture, const QImage& mapPicture, const MapGrid& grid, const QImage& palette,
                       double weight);
void BlendPermissionCell(QImage& picture, const QImage& mapPicture, const QImage& palette, double weight,
                         int x, int y, int permission);
} // namespace MapRender

// Builds the map picture unless MapPictureValid is set, then sets it.
void DrawMap(Session& session);
// Clears MapPictureValid, so that the next DrawMap builds the picture anew.
void InvalidateMapPicture(Session& session);
// Draws cell (x, y) of the open map into the map picture in place, with the
// grid along its top and left edges when the grid is on.
void PaintMapCell(Session& session, int x, int y);
void DrawBorder(Session& session);
// Builds the whole permission overlay when the "Geh Daten" page is shown or
// force is set.
void DrawPermissions(Session& session, bool force);
// Redoes the overlay of one cell when the "Geh Daten" page is shown.
void DrawPermissionCell(Session& session, int x, int y);

// Only one picture derived from the map exists at a time: the map and the
// overlay drop the event picture, the event canvas drops the overlay.
void ReleaseEventPicture(Session& session);
void ReleasePermissionPicture(Session& session);
// The permission palette picture, built the first time it is needed.
const QImage& PermissionPalette(Session& session);
