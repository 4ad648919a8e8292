#include "connections/NeighbourPictures.h"

#include "app/Session.h"
#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapCell.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapTables.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace NeighbourPictures {

namespace {
using MapTables::InFile;
constexpr int Cell = 16;

// What the strip of a neighbour needs of its layout.
struct Layout {
    int Width = 0;
    int Height = 0;
    RomOffset Cells = 0;
    RomOffset Primary = 0;
    RomOffset Secondary = 0;
};

bool ReadLayout(Session& s, int bank, int map, Layout& out) {
    TRom& rom = s.Rom;
    const RomOffset header = MapHeaderScan::HeaderOf(s, bank, map);
    if (header == 0 || !MapTables::IsPointerAt(rom, header))
        return false;
    const RomOffset footerAt = ToRomOffset(MapTables::QuietLong(rom, header));
    const QByteArray bytes = MapTables::QuietRead(rom, footerAt, MapFooter::SizeFor(rom.Family));
    if (!InFile(rom, footerAt, bytes.size()) || !MapFooter::IsValid(bytes))
        return false;
    const MapFooter f = MapFooter::FromBytes(bytes, rom.Family);
    out = {int(f.Width), int(f.Height), f.MapData, f.PrimaryTileset, f.SecondaryTileset};
    return out.Width > 0 && out.Height > 0 && InFile(rom, out.Cells, int64_t(out.Width) * out.Height * 2);
}

// The tileset pairs the neighbours use. The open map's own pair is used as
// it is; another pair is read once per drawing, and only the blocks the
// strips show get pictures.
class Pairs {
public:
    explicit Pairs(Session& session) : S(session) {}

    // Null when the pair cannot be read.
    TilesetPair* Get(RomOffset primary, RomOffset secondary) {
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

    // The picture of a block, composed the first time it is asked for.
    const QImage* Block(TilesetPair& pair, int block) {
        if (block < 0 || block >= TilesetPair::MaxBlocks)
            return nullptr;
        QImage& image = pair.BlockImages[size_t(block)];
        if (!image.isNull() || &pair == &S.Gfx.Tilesets)
            return image.isNull() ? nullptr : &image;
        const RomOffset record = pair.BlockRecordOffset(block);
        if (!InFile(S.Rom, record, ::Block::Size))
            return nullptr;
        const QByteArray bytes = MapTables::QuietRead(S.Rom, record, ::Block::Size);
        PictureOps::EnsureSize(image, Cell, Cell);
        ComposeBlock(pair, TilesetHeight(),
                     ::Block::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData())), image);
        return &image;
    }

private:
    int TilesetHeight() const { return std::clamp(S.Tables.TilesetHeight, 0, 64); }

    bool Readable(const TilesetHeader& h) const {
        return InFile(S.Rom, h.TilesPointer, 32) && InFile(S.Rom, h.PalettesPointer, 32) &&
               InFile(S.Rom, h.BlocksPointer, ::Block::Size);
    }

    std::unique_ptr<TilesetPair> Load(RomOffset primary, RomOffset secondary) {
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
        return pair;
    }

    Session& S;
    std::map<std::pair<RomOffset, RomOffset>, std::unique_ptr<TilesetPair>> Loaded;
    std::set<std::pair<RomOffset, RomOffset>> Failed;
};

// Darker, so that the open map stands out from what lies around it.
void Dim(QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        uint8_t* row = picture.scanLine(y);
        for (int i = 0; i < picture.width() * 3; ++i)
            row[i] = uint8_t(row[i] * 9 / 16);
    }
}

void DrawBlock(QImage& picture, int x, int y, const QImage* block) {
    for (int row = 0; row < Cell; ++row) {
        uint8_t* target = picture.scanLine(y + row) + x * 3;
        if (block)
            std::memcpy(target, block->constScanLine(row), Cell * 3);
        else
            std::memset(target, 0, Cell * 3);
    }
}
} // namespace

std::vector<NeighbourPicture> Build(Session& s, bool ownTilesets) {
    std::vector<NeighbourPicture> pictures;
    const LoadedMap& m = s.LoadedMap;
    const ConnectionList& list = s.Connections;
    if (!list.InRom || m.HeaderOffset == 0 || !m.CellsRead)
        return pictures;
    const int width = m.MapWidth;
    const int height = m.MapHeight;
    Pairs pairs(s);
    for (int i = 0; i < list.Count(); ++i) {
        const Connection& c = list.Records[size_t(i)];
        const int d = int(c.Direction);
        Layout n;
        if (d < 1 || d > 4 || !ReadLayout(s, c.Bank, c.Map, n))
            continue;
        TilesetPair* pair = ownTilesets ? pairs.Get(n.Primary, n.Secondary) : &s.Gfx.Tilesets;
        if (!pair)
            continue;
        const bool vertical = d <= 2; // above or below: the strip runs along x
        const int edgeLength = vertical ? width : height;
        const int neighbourEdge = vertical ? n.Width : n.Height;
        const int depth = std::min(Depth, vertical ? n.Height : n.Width);
        // Cells of the neighbour along the edge, cut where they run far past
        // the open map's corners.
        const int first = std::max(0, -Depth - c.Offset);
        const int last = std::min(neighbourEdge, edgeLength + Depth - c.Offset);
        if (last <= first)
            continue;
        const int along = last - first;
        // The strip's first cell across the edge in the neighbour, and where it lies.
        const int acrossStart = (d == 2) ? n.Height - depth : (d == 3) ? n.Width - depth : 0;
        const int acrossAt = (d == 2 || d == 3) ? -depth : (d == 1 ? height : width);
        NeighbourPicture p;
        p.Record = i;
        p.Direction = d;
        p.Area = vertical ? QRect((c.Offset + first) * Cell, acrossAt * Cell, along * Cell, depth * Cell)
                          : QRect(acrossAt * Cell, (c.Offset + first) * Cell, depth * Cell, along * Cell);
        p.Picture = QImage(p.Area.size(), QImage::Format_RGB888);
        const int rows = vertical ? depth : along;
        const int columns = vertical ? along : depth;
        const int row0 = vertical ? acrossStart : first;
        const int column0 = vertical ? first : acrossStart;
        for (int y = 0; y < rows; ++y) {
            const QByteArray cells =
                MapTables::QuietRead(s.Rom, n.Cells + ((row0 + y) * n.Width + column0) * 2, columns * 2);
            for (int x = 0; x < columns; ++x) {
                const uint16_t cell = uint16_t(uint8_t(cells[2 * x]) | (uint8_t(cells[2 * x + 1]) << 8));
                DrawBlock(p.Picture, x * Cell, y * Cell, pairs.Block(*pair, MapCell::BlockOf(cell)));
            }
        }
        Dim(p.Picture);
        pictures.push_back(std::move(p));
    }
    return pictures;
}

bool OwnTilesetsSetting(Session& s) {
    return s.Profile.ReadProfileBool("NachbarnEigeneTilesets", ProfileSectionKind::Settings, false);
}

} // namespace NeighbourPictures
