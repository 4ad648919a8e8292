#pragma once

class Session;
struct CellPiece;

// A piece pasted into a map of another tileset pair keeps its block numbers;
// where a number names a block of a tileset the two pairs do not share, the
// cell may show something else than where it was copied.
namespace PieceTilesets {
// Whether the piece's pair is the open map's (a piece without a known pair
// counts as the same: there is nothing to compare it with).
bool SamePair(Session& session, const CellPiece& piece);
// The cells of the piece whose block looks different with the open map's
// pair than with the piece's own pair (read from this ROM by its numbers).
// A block that cannot be drawn with one of the pairs counts as different.
int DifferingCells(Session& session, const CellPiece& piece);
} // namespace PieceTilesets
