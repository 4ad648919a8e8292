#include "gfx/TilesetLoader.h"

#include "app/Session.h"
#include "gfx/BlockPalette.h"
#include "gfx/PictureOps.h"
#include "gfx/TilePixels.h"
#include "maps/MapOpening.h"
#include "maps/TilesetNumbers.h"

#include <algorithm>

// A compressed stream is read as far as the buffer (and the file) allows,
// since a stream of hardly compressible tiles is longer than the tiles
// themselves.
void ReadTiles(Session& s, const TilesetHeader& header, TGFX& gfx) {
    TRom& rom = s.Rom;
    gfx.TileData.fill(0);
    const int area = gfx.TileArea();
    int count = area;
    if (header.IsCompressed()) {
        const int64_t left = int64_t(rom.FileSize) - header.TilesPointer;
        if (left > 0)
            count = static_cast<int>(std::min<int64_t>(left, TGFX::TileBufferSize));
    }
    rom.ReadBlock(header.TilesPointer, gfx.TileData.data(), count);
    gfx.DataSize = count;
    gfx.IsCompressed = header.IsCompressed();
    gfx.Decompress(s.Msg, s.Texts);
}

namespace {
constexpr int BlocksPerChunk = 320; // block data is read 5120 bytes at a time

int TilesetHeightOf(const Session& s) {
    return std::clamp(s.Tables.TilesetHeight, 0, 64);
}

// The bytes of a global tile, or null where the tileset has none.
const uint8_t* TileOf(const TilesetPair& pair, int tilesetHeight, int tile, int& bitsPerPixel) {
    const int row = tile / 16;
    const int column = tile % 16;
    const bool primary = row < tilesetHeight;
    const TGFX& gfx = primary ? pair.PrimaryGfx : pair.SecondaryGfx;
    const int localRow = primary ? row : row - tilesetHeight;
    bitsPerPixel = gfx.BitsPerPixel;
    const auto bytes = gfx.TileBytes(localRow * gfx.TilesPerRow + column);
    return bytes.empty() ? nullptr : bytes.data();
}

void ReadPrimary(Session& s, int number) {
    TilesetPair& t = s.Gfx.Tilesets;
    const GameFamily family = s.Rom.Family;
    t.PrimaryNumber = number;
    t.PrimaryHeaderOffset = TilesetNumbers::OffsetOf(s.Tables.TilesetTable, family, number);
    t.PrimaryHeader = t.PrimaryHeaderCopy = TilesetHeader::Read(s.Rom, t.PrimaryHeaderOffset);
    t.PrimaryBlocks = t.PrimaryHeader.BlocksPointer;
    t.PrimaryBehaviours = t.PrimaryHeader.BehavioursPointer(family);
    t.MapPalette.ReadFromRom(s.Rom, t.PrimaryHeader.PalettesPointer, 0, LastPrimaryPalette(family));
    ReadTiles(s, t.PrimaryHeader, t.PrimaryGfx);
}

void ReadSecondary(Session& s, int number) {
    TilesetPair& t = s.Gfx.Tilesets;
    const GameFamily family = s.Rom.Family;
    t.SecondaryNumber = number;
    t.SecondaryHeaderOffset = TilesetNumbers::OffsetOf(s.Tables.TilesetTable, family, number);
    t.SecondaryHeader = t.SecondaryHeaderCopy = TilesetHeader::Read(s.Rom, t.SecondaryHeaderOffset);
    t.SecondaryBlocks = t.SecondaryHeader.BlocksPointer;
    t.SecondaryBehaviours = t.SecondaryHeader.BehavioursPointer(family);
    t.MapPalette.ReadFromRom(s.Rom, t.SecondaryHeader.PalettesPointer, LastPrimaryPalette(family) + 1, 15);
    ReadTiles(s, t.SecondaryHeader, t.SecondaryGfx);
}

// Steps 5-8 of loading: how many blocks the pair has.
void CountBlocks(Session& s, int secondary) {
    TilesetPair& t = s.Gfx.Tilesets;
    const PairBlockCounts c = CountPairBlocks(s, t.PrimaryBlocks, t.PrimaryBehaviours, t.SecondaryBlocks,
                                              t.SecondaryBehaviours, secondary);
    t.Teil1Bloecke = c.Teil1Bloecke;
    t.BlockCount = c.BlockCount;
    t.PrimaryBlockCount = c.PrimaryBlockCount;
}
// Keeps what the pictures of the pair's blocks are composed from, and
// forgets the pictures: each is composed when first drawn.
void ComposePairImages(Session& s) {
    TilesetPair& t = s.Gfx.Tilesets;
    t.DropBlockImages();
    t.BlockRecords.fill(Block{});
    t.ComposeColors = t.MapPalette;
    t.ComposeTilesetHeight = TilesetHeightOf(s);
    t.ComposesFromRecords = true;
    ReadBlockRecords(s, 0, std::min(t.PrimaryBlockCount, t.BlockCount), t.PrimaryBlocks);
    ReadBlockRecords(s, t.Teil1Bloecke, t.BlockCount, t.SecondaryBlocks);
}
} // namespace

PairBlockCounts CountPairBlocks(Session& s, RomOffset primaryBlocks, RomOffset primaryBehaviours,
                                RomOffset secondaryBlocks, RomOffset secondaryBehaviours, int secondary) {
    PairBlockCounts counts;
    // A profile value outside the 1024 slots would put the secondary's
    // blocks outside them too.
    counts.Teil1Bloecke =
        std::clamp(s.Profile.ReadProfileInt("Teil1Bloecke", ProfileSectionKind::Version, 512), 0,
                   TilesetPair::MaxBlocks);
    const QString key = QString::number(secondary);
    int c = s.RomIniFile.ReadInteger("AnzBlöcke", key, -1);
    if (c == -1)
        c = (secondaryBehaviours - secondaryBlocks) / 16; // truncating, as a signed div
    if (c + counts.Teil1Bloecke > TilesetPair::MaxBlocks)
        c = s.TilesetIniFile.ReadInteger(key, "Blocks", TilesetPair::MaxBlocks - counts.Teil1Bloecke);
    // Behaviours stored before the blocks (or a negative count from an ini
    // file) give no secondary blocks at all, never slots below the primary's.
    counts.BlockCount = std::clamp(c + counts.Teil1Bloecke, counts.Teil1Bloecke, TilesetPair::MaxBlocks);
    counts.PrimaryBlockCount = PrimaryBlockCountOf(primaryBlocks, primaryBehaviours, counts.Teil1Bloecke);
    return counts;
}

int PrimaryBlockCountOf(RomOffset blocks, RomOffset behaviours, int teil1Bloecke) {
    if (behaviours > blocks)
        return std::clamp((behaviours - blocks) / Block::Size, 0, teil1Bloecke);
    return teil1Bloecke;
}

void ComposeBlockAt(const TilesetPair& pair, const TPalette& colours, int tilesetHeight, const Block& block,
                    QImage& picture, int x, int y) {
    for (int i = 0; i < 8; ++i) {
        const TileEntry e = block.Entries[i];
        int bitsPerPixel = 4;
        const uint8_t* tile = TileOf(pair, tilesetHeight, e.TileNumber(), bitsPerPixel);
        const int palette = e.PaletteNumber();
        const RgbColor* colors = bitsPerPixel == 8 ? colours.Colors.data() : colours.Colors.data() + palette * 16;
        const int quarter = i & 3;
        const bool top = i >= 4;
        TilePixels::Draw(picture, x + (quarter & 1) * 8, y + (quarter >> 1) * 8, tile, bitsPerPixel, colors,
                         e.HFlip(), e.VFlip(), top);
    }
}

void ComposeBlock(const TilesetPair& pair, int tilesetHeight, const Block& block, QImage& picture) {
    ComposeBlockAt(pair, pair.MapPalette, tilesetHeight, block, picture, 0, 0);
}

RomOffset ReadBlockRecords(Session& s, int first, int end, RomOffset offset) {
    TilesetPair& t = s.Gfx.Tilesets;
    first = std::max(first, 0);
    end = std::min(end, TilesetPair::MaxBlocks);
    uint8_t chunk[BlocksPerChunk * Block::Size];
    for (int start = first; start < end; start += BlocksPerChunk) {
        const int n = std::min(BlocksPerChunk, end - start);
        std::fill(std::begin(chunk), std::end(chunk), uint8_t(0));
        s.Rom.ReadBlock(offset, chunk, n * Block::Size);
        offset += n * Block::Size;
        for (int i = 0; i < n; ++i) {
            t.BlockRecords[size_t(start + i)] = Block::FromBytes(chunk + i * Block::Size);
            t.ComposedPictures[size_t(start + i)] = QImage();
        }
    }
    return offset;
}

void LoadTilesets(Session& s, int primary, int secondary) {
    TilesetPair& t = s.Gfx.Tilesets;
    const GameFamily family = s.Rom.Family;
    const bool secondaryDiffers = secondary != t.SecondaryNumber;
    // These primaries are the indoor ones; their blocks are reloaded with
    // every secondary change as well.
    const bool indoorPrimary =
        (family == GameFamily::FRLG && primary == 12) || (family == GameFamily::E && primary == 16);
    const bool loadPrimary = primary != t.PrimaryNumber || (secondaryDiffers && indoorPrimary);
    const bool loadSecondary = secondaryDiffers;
    if (!loadPrimary && !loadSecondary)
        return;

    if (loadPrimary)
        ReadPrimary(s, primary);
    if (loadSecondary)
        ReadSecondary(s, secondary);
    t.StartPal = s.TilesetIniFile.ReadInteger(QString::number(primary), "Start Pal", 0);
    CountBlocks(s, secondary);

    // Blocks of either tileset draw tiles and palettes of the other one, so
    // both halves are composed again whichever was reloaded: keeping the old
    // pictures of the other half would show the tiles of the tileset that was
    // loaded before, and a map would look different depending on what was
    // opened first.
    ComposePairImages(s);
    emit s.Gfx.Signals.MapCanvasEnabled();
    DrawBlockPalette(s);
}

void RebuildAllBlockImages(Session& s) {
    TilesetPair& t = s.Gfx.Tilesets;
    if (t.PrimaryHeaderOffset == 0 || t.SecondaryHeaderOffset == 0)
        return;
    CountBlocks(s, t.SecondaryNumber);
    ComposePairImages(s);
    DrawBlockPalette(s);
}

void ComposeBlockPicture(Session& s, const Block& record, QImage& picture) {
    PictureOps::EnsureSize(picture, 16, 16);
    ComposeBlock(s.Gfx.Tilesets, TilesetHeightOf(s), record, picture);
}

void ComposeBlockImage(Session& s, int block, const Block& record) {
    TilesetPair& t = s.Gfx.Tilesets;
    if (!t.IsRealBlock(block))
        return;
    // Composed at once in the colours as they are now, as the editor shows
    // the block it has just written.
    t.BlockRecords[size_t(block)] = record;
    ComposeBlockPicture(s, record, t.ComposedPictures[size_t(block)]);
}

void LoadMapTilesets(Session& s, RomOffset primaryHeader, RomOffset secondaryHeader) {
    TilesetPair& t = s.Gfx.Tilesets;
    const GameFamily family = s.Rom.Family;
    t.PrimaryHeaderOffset = primaryHeader;
    t.SecondaryHeaderOffset = secondaryHeader;
    t.PrimaryHeader = t.PrimaryHeaderCopy = TilesetHeader::Read(s.Rom, primaryHeader);
    t.SecondaryHeader = t.SecondaryHeaderCopy = TilesetHeader::Read(s.Rom, secondaryHeader);
    t.PrimaryBlocks = t.PrimaryHeader.BlocksPointer;
    t.PrimaryBehaviours = t.PrimaryHeader.BehavioursPointer(family);
    t.SecondaryBlocks = t.SecondaryHeader.BlocksPointer;
    t.SecondaryBehaviours = t.SecondaryHeader.BehavioursPointer(family);
    LoadTilesets(s, TilesetNumbers::NumberOf(s.Tables.TilesetTable, primaryHeader),
                 TilesetNumbers::NumberOf(s.Tables.TilesetTable, secondaryHeader));
}

const QImage& DrawTileByNumber(Session& s, int tile, int palette) {
    TilesetPair& t = s.Gfx.Tilesets;
    const int tilesetHeight = TilesetHeightOf(s);
    const int row = tile / 16;
    TGFX& gfx = row < tilesetHeight ? t.PrimaryGfx : t.SecondaryGfx;
    gfx.DrawTile(tile % 16, row < tilesetHeight ? row : row - tilesetHeight, t.MapPalette, palette);
    return gfx.TileBitmap;
}

void WriteTilesetHeaders(Session& s) {
    TilesetPair& t = s.Gfx.Tilesets;
    // Without a loaded pair there are no headers to write back.
    if (t.PrimaryHeaderOffset == 0 || t.SecondaryHeaderOffset == 0)
        return;
    t.PrimaryHeaderCopy.Write(s.Rom, t.PrimaryHeaderOffset);
    t.SecondaryHeaderCopy.Write(s.Rom, t.SecondaryHeaderOffset);
    // Reopening reads the headers again, so every view works from what is
    // now in the ROM.
    Maps::OpenMap1Click(s, Maps::OpenSender::MapList);
}
