#pragma once

#include <QImage>

class Session;
struct CellPiece;

// How a piece looks on the open map: its blocks drawn with the open map's
// tileset pair (a piece from another pair shows the blocks it will become),
// 16 x 16 pixels per cell.
namespace PiecePicture {
// withPermissions: the overlay of the movement page over the blocks.
QImage Render(Session& session, const CellPiece& piece, bool withPermissions);
} // namespace PiecePicture
