#include "exchange/MapFileFit.h"

#include "app/Session.h"
#include "gfx/MapGrid.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapCell.h"
#include "maps/TilesetNumbers.h"
#include "rom/Conversions.h"

namespace MapFileFit {

namespace {
constexpr const char* Section = "MapEinfuegenForm";

// The first cell (map, then border) whose block the pair lacks, and how many.
struct BadBlocks {
    int Count = 0;
    int Block = -1;
    QString Where;
};

// The blocks of the map's tileset pair as this ROM holds it.
PairBlockCounts PairOf(Session& s) {
    const LoadedMap& m = s.LoadedMap;
    const GameFamily family = s.Rom.Family;
    const TilesetHeader primary = TilesetHeader::Read(
        s.Rom, TilesetNumbers::OffsetOf(s.Tables.TilesetTable, family, m.PrimaryTilesetNumber));
    const TilesetHeader secondary = TilesetHeader::Read(
        s.Rom, TilesetNumbers::OffsetOf(s.Tables.TilesetTable, family, m.SecondaryTilesetNumber));
    return CountPairBlocks(s, primary.BlocksPointer, primary.BehavioursPointer(family),
                           secondary.BlocksPointer, secondary.BehavioursPointer(family),
                           m.SecondaryTilesetNumber);
}

BadBlocks FindBadBlocks(Session& s, const PairBlockCounts& pair) {
    const LoadedMap& m = s.LoadedMap;
    BadBlocks bad;
    auto note = [&](int block, const QString& where) {
        if (pair.IsRealBlock(block))
            return;
        if (bad.Count++ == 0) {
            bad.Block = block;
            bad.Where = where;
        }
    };
    for (int i = 0; i < m.CellCount(); ++i)
        note(MapCell::BlockOf(m.Cell(i)),
             "X " + QString::number(i % m.MapWidth) + ", Y " + QString::number(i / m.MapWidth));
    const MapGrid grid = GridOf(m, s.Rom.Family);
    for (int i = 0; i < grid.BorderWidth * grid.BorderHeight && i < LoadedMap::MaxBorderCells; ++i)
        note(MapCell::BlockOf(m.BorderCells[size_t(i)]), s.Texts(Section, "66", "im Rand"));
    return bad;
}
} // namespace

bool IsSecondaryTileset(Session& s, int number) {
    return s.Rom.ReadByte(TilesetNumbers::OffsetOf(s.Tables.TilesetTable, s.Rom.Family, number) + 1) != 0;
}

QStringList Problems(Session& s) {
    QStringList lines;
    const MapFileState& f = s.MapFile;
    const bool frlg = s.Rom.Family == GameFamily::FRLG;
    const int borderCells = f.FileBorderWidth * f.FileBorderHeight;
    if (borderCells > 0 &&
        (frlg ? borderCells > LoadedMap::MaxBorderCells : f.FileBorderWidth != 2 || f.FileBorderHeight != 2))
        lines << s.Texts(Section, "64", "Rand") + " " + QString::number(f.FileBorderWidth) + " x " +
                     QString::number(f.FileBorderHeight) + " (" +
                     (frlg ? s.Texts(Section, "67", "dieses Spiel: höchstens 25 Blöcke")
                           : s.Texts(Section, "68", "dieses Spiel: 2 x 2")) +
                     ")";
    const LoadedMap& m = s.LoadedMap;
    if (IsSecondaryTileset(s, m.PrimaryTilesetNumber))
        lines << s.Texts(Section, "69", "Tileset1") + " " + QString::number(m.PrimaryTilesetNumber) + " " +
                     s.Texts(Section, "70", "ist in diesem Spiel ein sekundäres Tileset");
    if (!IsSecondaryTileset(s, m.SecondaryTilesetNumber))
        lines << s.Texts(Section, "71", "Tileset2") + " " + QString::number(m.SecondaryTilesetNumber) + " " +
                     s.Texts(Section, "72", "ist in diesem Spiel ein primäres Tileset");
    const PairBlockCounts pair = PairOf(s);
    const BadBlocks bad = FindBadBlocks(s, pair);
    if (bad.Count > 0)
        lines << QString::number(bad.Count) + " " +
                     s.Texts(Section, "65",
                             "Zellen nennen Blöcke, die das Tileset-Paar nicht hat; die erste:") +
                     " " + s.Texts("Allgemein", "33", "Block:") + " " + Hex(bad.Block, 3) + " " + bad.Where +
                     " (" + QString::number(pair.BlockCount) + " " + s.Texts(Section, "73", "Blöcke") + ")";
    return lines;
}

} // namespace MapFileFit
