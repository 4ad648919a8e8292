#pragma once

#include "gfx/TilesetPair.h"

class Session;

// One of the two tilesets of the loaded pair, with what the tileset
// operations need of it: its number, header, tiles, blocks, behaviours and
// its share of tile rows and palettes.
class TilesetSide {
public:
    TilesetSide(Session& session, bool primary);

    bool IsPrimary() const { return Primary; }
    int Number() const;
    RomOffset HeaderOffset() const;
    // The copy that WriteTilesetHeaders writes.
    TilesetHeader& HeaderCopy() const;
    TGFX& Gfx() const;
    RomOffset Blocks() const;
    RomOffset Behaviours() const;
    // The blocks it really has (the primary's real count, the secondary's
    // count from the pair).
    int BlockCount() const;
    // The first global block number of its blocks.
    int FirstBlock() const;
    // Tile rows of the pair's 64 that are its share, 16 tiles each.
    int ShareRows() const;
    // The palettes of the pair that come from it.
    int FirstPalette() const;
    int LastPalette() const;
    // The game's last palette of the pair: RS 11, E and FRLG 12.
    static int LastLoadedPalette(GameFamily family);
    // The palette the block editor shows first: the tileset ini's "Start
    // Pal", or 0 when the game does not load that palette.
    static int StartPalette(Session& session);
    // Stores new block and behaviour places in the pair and the header copy.
    void SetBlockPlaces(RomOffset blocks, RomOffset behaviours) const;

private:
    Session& S;
    bool Primary;
};
