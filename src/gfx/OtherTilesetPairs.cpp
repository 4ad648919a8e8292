#include "gfx/OtherTilesetPairs.h"

#include "app/Session.h"
#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapTables.h"

#include <algorithm>

namespace {
using MapTables::InFile;
constexpr int Cell = 16;
} // namespace

TilesetPair* OtherTilesetPairs::Get(RomOffset primary, RomOffset secondary) {
    TilesetPair& own = S.Gfx.Tilesets;
    if (primary == own.PrimaryHeaderOffset && secondary == own.SecondaryHeaderOffset)
        return &own;
    std::unique_ptr<TilesetPair>& pair = Loaded[{primary, secondary}];
    if (!pair && !Failed.count({primary, secondary})) {
        pair = Load(primary, secondary);
        if (!pair)
            Failed.insert({primary, secondary});
    }
    return pair.get();
}

const QImage* OtherTilesetPairs::Block(TilesetPair& pair, int block) {
    if (block < 0 || block >= TilesetPair::MaxBlocks)
        return nullptr;
    if (&pair == &S.Gfx.Tilesets)
        return pair.HasImage(block) ? &pair.BlockImage(block) : nullptr;
    QImage& image = pair.ComposedPictures[size_t(block)];
    if (!image.isNull())
        return &image;
    const RomOffset record = pair.BlockRecordOffset(block);
    if (!InFile(S.Rom, record, ::Block::Size))
        return nullptr;
    const QByteArray bytes = MapTables::QuietRead(S.Rom, record, ::Block::Size);
    PictureOps::EnsureSize(image, Cell, Cell);
    ComposeBlock(pair, TilesetHeight(),
                 ::Block::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData())), image);
    return &image;
}

int OtherTilesetPairs::TilesetHeight() const {
    return std::clamp(S.Tables.TilesetHeight, 0, 64);
}

bool OtherTilesetPairs::Readable(const TilesetHeader& h) const {
    return InFile(S.Rom, h.TilesPointer, 32) && InFile(S.Rom, h.PalettesPointer, 32) &&
           InFile(S.Rom, h.BlocksPointer, ::Block::Size);
}

std::unique_ptr<TilesetPair> OtherTilesetPairs::Load(RomOffset primary, RomOffset secondary) {
    TRom& rom = S.Rom;
    if (!InFile(rom, primary, TilesetHeader::Size) || !InFile(rom, secondary, TilesetHeader::Size))
        return nullptr;
    auto pair = std::make_unique<TilesetPair>();
    pair->ResetForRom(TilesetHeight());
    pair->PrimaryHeader = TilesetHeader::Read(rom, primary);
    pair->SecondaryHeader = TilesetHeader::Read(rom, secondary);
    if (!Readable(pair->PrimaryHeader) || !Readable(pair->SecondaryHeader))
        return nullptr;
    const int lastPrimary = LastPrimaryPalette(rom.Family);
    pair->MapPalette.ReadFromRom(rom, pair->PrimaryHeader.PalettesPointer, 0, lastPrimary);
    pair->MapPalette.ReadFromRom(rom, pair->SecondaryHeader.PalettesPointer, lastPrimary + 1, 15);
    ReadTiles(S, pair->PrimaryHeader, pair->PrimaryGfx);
    ReadTiles(S, pair->SecondaryHeader, pair->SecondaryGfx);
    pair->Teil1Bloecke =
        std::clamp(S.Profile.ReadProfileInt("Teil1Bloecke", ProfileSectionKind::Version, 512), 0,
                   TilesetPair::MaxBlocks);
    pair->PrimaryBlocks = pair->PrimaryHeader.BlocksPointer;
    pair->SecondaryBlocks = pair->SecondaryHeader.BlocksPointer;
    pair->PrimaryHeaderOffset = primary;
    pair->SecondaryHeaderOffset = secondary;
    return pair;
}
