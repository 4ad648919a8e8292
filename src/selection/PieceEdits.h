#pragma once

#include "selection/CellPiece.h"

#include <QPoint>
#include <QRect>

class Session;

// The edits of the selection tool on the open map's cells and on its border.
// Each is one undo step, drawn at once and announced on MapEdit.Signals as
// every edit of the cells is. Areas are in cells; whatever lies outside the
// map (or the border) is cut off.
namespace PieceEdits {
// What a paste writes of each cell.
enum class PasteLayers { Both = 0, Blocks = 1, Permissions = 2 };

// The map or border cells of area as a piece with the open map's pair.
CellPiece Take(Session& session, const QRect& area, bool border);

// The piece with its top-left corner on (x, y) (which may lie left of or
// above the map); gives the number of cells written.
int Paste(Session& session, const CellPiece& piece, int x, int y, PasteLayers layers);
int PasteIntoBorder(Session& session, const CellPiece& piece, int x, int y, PasteLayers layers);

// Every cell of area gets block; its permission stays when permission is
// negative, else becomes it. step names the undo step (cut or delete).
int Fill(Session& session, const QRect& area, bool border, int block, int permission, const QString& step);

// The cells of area move by offset (copy: they stay where they were too);
// the place they leave gets block and permission as Fill gives them.
int Move(Session& session, const QRect& area, QPoint offset, bool copy, int block, int permission);

// The order of the cells of area reversed along one axis.
int Flip(Session& session, const QRect& area, bool border, bool horizontal);

// The grid cut and delete work in: the map, or the border.
QRect Bounds(Session& session, bool border);
} // namespace PieceEdits
