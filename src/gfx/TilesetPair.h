#pragma once

#include "gfx/TGFX.h"
#include "gfx/TPalette.h"
#include "gfx/TilesetRecords.h"

#include <QImage>
#include <array>

// How many blocks a tileset pair has and where: the primary's from 0, the
// secondary's from Teil1Bloecke up to BlockCount.
struct PairBlockCounts {
    int Teil1Bloecke = 512;
    int PrimaryBlockCount = 512;
    int BlockCount = 0;
    // Whether a global block number is one of the pair's real blocks.
    bool IsRealBlock(int block) const {
        return block >= 0 && block < BlockCount && (block < PrimaryBlockCount || block >= Teil1Bloecke);
    }
};

// The two tilesets of the open map: their headers, tiles, the 16 palettes
// they supply together and one 16x16 picture per block.
//
// Global block numbers: 0 .. Teil1Bloecke - 1 are the primary tileset's
// blocks, the rest the secondary's from its block 0. Global tile numbers:
// tile t is column t % 16 of row t / 16; rows below the profile's
// TilesetHeight are primary tile rows, higher rows are secondary rows
// counted from TilesetHeight.
struct TilesetPair {
    static constexpr int NoTileset = 100; // "nothing loaded": the next map loads both
    static constexpr int MaxBlocks = 1024;
    static constexpr int SlotCount = MaxBlocks + 1;

    int PrimaryNumber = NoTileset;
    int SecondaryNumber = NoTileset;
    RomOffset PrimaryHeaderOffset = 0;
    RomOffset SecondaryHeaderOffset = 0;
    // As read from the ROM.
    TilesetHeader PrimaryHeader;
    TilesetHeader SecondaryHeader;
    // Edits that must reach the ROM go here; WriteTilesetHeaders writes these.
    TilesetHeader PrimaryHeaderCopy;
    TilesetHeader SecondaryHeaderCopy;
    RomOffset PrimaryBlocks = 0;
    RomOffset SecondaryBlocks = 0;
    RomOffset PrimaryBehaviours = 0;
    RomOffset SecondaryBehaviours = 0;
    int Teil1Bloecke = 512;
    // The primary's own blocks: Teil1Bloecke, or fewer where its behaviours
    // follow its blocks sooner (the indoor and secret base primaries of RS
    // and E hold 8 and 2, with the next tileset's data right behind them).
    // Global blocks from here to Teil1Bloecke are absent: no picture, never
    // written.
    int PrimaryBlockCount = 512;
    int BlockCount = 0;
    int StartPal = 0; // the palette the block editor selects first

    TGFX PrimaryGfx;
    TGFX SecondaryGfx;
    TPalette MapPalette;
    // What the block pictures are composed from, as they stood when the pair
    // was last composed: the records of its real blocks (zero elsewhere), the
    // colours and the tile rows of the primary. A colour changed afterwards
    // shows once the blocks are composed again, as with pictures made at once.
    std::array<Block, SlotCount> BlockRecords{};
    TPalette ComposeColors;
    int ComposeTilesetHeight = 0;
    // Whether the pictures come from BlockRecords (the open map's pair);
    // the pairs of neighbouring maps fill ComposedPictures themselves.
    bool ComposesFromRecords = false;
    // Slot = global block number; a picture is composed the first time it is
    // asked for. Slots from BlockCount on hold no picture.
    mutable std::array<QImage, SlotCount> ComposedPictures;

    // Blocks the primary (true) or the secondary tileset really has.
    int OwnBlockCount(bool primary) const { return primary ? PrimaryBlockCount : BlockCount - Teil1Bloecke; }
    // Whether a global block number is one of the pair's real blocks.
    bool IsRealBlock(int block) const {
        return PairBlockCounts{Teil1Bloecke, PrimaryBlockCount, BlockCount}.IsRealBlock(block);
    }

    bool HasImage(int block) const {
        return block >= 0 && block < SlotCount &&
               (!ComposedPictures[block].isNull() || (ComposesFromRecords && IsRealBlock(block)));
    }
    // The 16 x 16 picture of a block, composed on first use; a null picture
    // for a block without one.
    const QImage& BlockImage(int block) const;
    // Forgets the composed pictures, keeping what they are composed from.
    void DropBlockImages();
    // Where the 16-byte record of a global block lies in the ROM.
    RomOffset BlockRecordOffset(int block) const;
    // Where the behaviour record of a global block lies in the ROM.
    RomOffset BehaviourRecordOffset(int block, GameFamily family) const;

    // What opening a ROM does: nothing counts as loaded, and the tile rows
    // of both tilesets follow the profile's TilesetHeight.
    void ResetForRom(int tilesetHeight);
};

// The palettes each tileset supplies: the primary 0 .. LastPrimaryPalette,
// the secondary the rest, each read at its own slot's place.
inline int LastPrimaryPalette(GameFamily family) {
    return family == GameFamily::FRLG ? 6 : 5;
}
