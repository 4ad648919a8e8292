/*
 * Answers for one tileset of the loaded pair by choosing between the primary and secondary fields
 * of the session's TilesetPair. An object holds only the session reference and the side, so each
 * call reads the present state. HeaderCopy and Gfx hand out references into the pair: writing
 * through them changes the session although the methods are const.
 */
#include "tiles/TilesetSide.h"

#include "app/Session.h"

#include <algorithm>

TilesetSide::TilesetSide(Session& session, bool primary) : S(session), Primary(primary) {}

int TilesetSide::Number() const {
    const TilesetPair& t = S.Gfx.Tilesets;
    return Primary ? t.PrimaryNumber : t.SecondaryNumber;
}

RomOffset TilesetSide::HeaderOffset() const {
    const TilesetPair& t = S.Gfx.Tilesets;
    return Primary ? t.PrimaryHeaderOffset : t.SecondaryHeaderOffset;
}

TilesetHeader& TilesetSide::HeaderCopy() const {
    TilesetPair& t = S.Gfx.Tilesets;
    return Primary ? t.PrimaryHeaderCopy : t.SecondaryHeaderCopy;
}

TGFX& TilesetSide::Gfx() const {
    TilesetPair& t = S.Gfx.Tilesets;
    return Primary ? t.PrimaryGfx : t.SecondaryGfx;
}

RomOffset TilesetSide::Blocks() const {
    const TilesetPair& t = S.Gfx.Tilesets;
    return Primary ? t.PrimaryBlocks : t.SecondaryBlocks;
}

RomOffset TilesetSide::Behaviours() const {
    const TilesetPair& t = S.Gfx.Tilesets;
    return Primary ? t.PrimaryBehaviours : t.SecondaryBehaviours;
}

int TilesetSide::BlockCount() const {
    return std::max(S.Gfx.Tilesets.OwnBlockCount(Primary), 0);
}

int TilesetSide::FirstBlock() const {
    return Primary ? 0 : S.Gfx.Tilesets.Teil1Bloecke;
}

// The two shares always add up to 64: a TilesetHeight of 40 gives the primary 40 rows and the
// secondary 24. The clamp keeps both from going negative.
int TilesetSide::ShareRows() const {
    const int height = std::clamp(S.Tables.TilesetHeight, 0, 64);
    return Primary ? height : 64 - height;
}

int TilesetSide::FirstPalette() const {
    return Primary ? 0 : LastPrimaryPalette(S.Rom.Family) + 1;
}

int TilesetSide::LastPalette() const {
    return Primary ? LastPrimaryPalette(S.Rom.Family) : 15;
}

int TilesetSide::LastLoadedPalette(GameFamily family) {
    return family == GameFamily::RS ? 11 : 12;
}

int TilesetSide::StartPalette(Session& s) {
    const int start = s.Gfx.Tilesets.StartPal;
    return start >= 0 && start <= LastLoadedPalette(s.Rom.Family) ? start : 0;
}

// The pair holds each place twice, in the header copy and in its own offsets. Both must change
// together, because Blocks() and Behaviours() read the offsets, not the header copy.
void TilesetSide::SetBlockPlaces(RomOffset blocks, RomOffset behaviours) const {
    TilesetPair& t = S.Gfx.Tilesets;
    TilesetHeader& h = HeaderCopy();
    h.BlocksPointer = blocks;
    // The behaviours pointer sits in a different header field in FRLG than in the other families.
    if (S.Rom.Family == GameFamily::FRLG)
        h.Field20 = behaviours;
    else
        h.Field16 = behaviours;
    (Primary ? t.PrimaryBlocks : t.SecondaryBlocks) = blocks;
    (Primary ? t.PrimaryBehaviours : t.SecondaryBehaviours) = behaviours;
}
