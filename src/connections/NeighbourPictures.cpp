#include "connections/NeighbourPictures.h"

#include "app/Session.h"
#include "gfx/OtherTilesetPairs.h"
#include "maps/MapCell.h"
#include "maps/MapTables.h"
#include "maps/StoredLayout.h"

#include <algorithm>
#include <cstring>

namespace NeighbourPictures {

namespace {
constexpr int Cell = 16;

// Darker, so that the open map stands out from what lies around it.
void Dim(QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        uint8_t* row = picture.scanLine(y);
        // Counts colour bytes, three per pixel, and so leaves the padding at the end of a row
        // alone. White goes from 255 to 255 * 9 / 16 = 143.
        for (int i = 0; i < picture.width() * 3; ++i)
            row[i] = uint8_t(row[i] * 9 / 16);
    }
}

// Copies whole rows of 48 bytes, so both images must have three bytes per pixel. A null block is
// painted black, since a new QImage holds undefined pixels.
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
    OtherTilesetPairs pairs(s);
    for (int i = 0; i < list.Count(); ++i) {
        const Connection& c = list.Records[size_t(i)];
        const int d = int(c.Direction);
        StoredLayout n;
        if (d < 1 || d > 4 || !StoredLayout::Read(s, c.Bank, c.Map, n))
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
