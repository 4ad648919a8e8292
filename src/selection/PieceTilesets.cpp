#include "selection/PieceTilesets.h"

#include "app/Session.h"
#include "gfx/OtherTilesetPairs.h"
#include "maps/MapCell.h"
#include "maps/TilesetNumbers.h"
#include "selection/CellPiece.h"

#include <array>

namespace PieceTilesets {

namespace {
bool Known(int number) {
    return number >= 0;
}
} // namespace

bool SamePair(Session& s, const CellPiece& piece) {
    const LoadedMap& m = s.LoadedMap;
    const bool primary = !Known(piece.PrimaryTileset) || piece.PrimaryTileset == m.PrimaryTilesetNumber;
    const bool secondary =
        !Known(piece.SecondaryTileset) || piece.SecondaryTileset == m.SecondaryTilesetNumber;
    return primary && secondary;
}

int DifferingCells(Session& s, const CellPiece& piece) {
    if (SamePair(s, piece))
        return 0;
    const LoadedMap& m = s.LoadedMap;
    const TilesetPair& own = s.Gfx.Tilesets;
    const int firstSecondary = own.Teil1Bloecke;
    const bool primaryShared = !Known(piece.PrimaryTileset) || piece.PrimaryTileset == m.PrimaryTilesetNumber;
    const bool secondaryShared =
        !Known(piece.SecondaryTileset) || piece.SecondaryTileset == m.SecondaryTilesetNumber;
    // The piece's pair, as this ROM holds tilesets of those numbers.
    OtherTilesetPairs pairs(s);
    const GameFamily family = s.Rom.Family;
    const RomOffset table = s.Tables.TilesetTable;
    const int primary = Known(piece.PrimaryTileset) ? piece.PrimaryTileset : m.PrimaryTilesetNumber;
    const int secondary = Known(piece.SecondaryTileset) ? piece.SecondaryTileset : m.SecondaryTilesetNumber;
    TilesetPair* theirs = table == 0 || primary < 0 || secondary < 0
                              ? nullptr
                              : pairs.Get(TilesetNumbers::OffsetOf(table, family, primary),
                                          TilesetNumbers::OffsetOf(table, family, secondary));

    // 0: not compared yet, 1: the same picture, 2: a different one.
    std::array<uint8_t, TilesetPair::MaxBlocks> verdict{};
    int differing = 0;
    for (const uint16_t cell : piece.Cells) {
        const int block = MapCell::BlockOf(cell);
        const bool shared = block < firstSecondary ? primaryShared : secondaryShared;
        if (shared)
            continue;
        uint8_t& known = verdict[size_t(block)];
        if (known == 0) {
            const QImage* before = theirs ? pairs.Block(*theirs, block) : nullptr;
            const bool same = before && own.HasImage(block) && *before == own.BlockImage(block);
            known = same ? 1 : 2;
        }
        differing += known == 2 ? 1 : 0;
    }
    return differing;
}

} // namespace PieceTilesets
