#pragma once

#include "selection/CellPiece.h"

#include <QImage>
#include <QString>
#include <optional>

// The system clipboard holding a piece: as its JSON under CellPiece::MimeType
// and as text (so another running editor, on another ROM too, and scripts
// can take it), and as a picture for paint programs.
namespace PieceClipboard {
void Put(const CellPiece& piece, const QImage& picture);
// The piece on the clipboard: the cells type first, else text that holds a
// piece's JSON. Nothing (and why, in error; empty when the clipboard holds
// no text at all) otherwise.
std::optional<CellPiece> Take(QString& error);
} // namespace PieceClipboard
