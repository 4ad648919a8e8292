// Speed goals of the graphics: compressing a tileset, composing the block
// pictures of a pair, drawing a large map, painting one cell in place,
// rendering every map of the sample ROM, and rendering and encoding every map
// of a 500-map image in under a second.

#include "BenchSession.h"
#include "RenderAllImage.h"
#include "app/RomLoader.h"
#include "app/Session.h"
#include "gfx/MapPictureFiles.h"
#include "gfx/MapRenderer.h"
#include "gfx/TCompDaten.h"
#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapListBuilder.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/RomBuilder.h"
#include "sample/SampleArt.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {
// 64 KiB of tiles as tilesets are drawn: the sample art's tiles, blank
// tiles, and repeated and slightly changed copies of them.
QByteArray TilesetBytes() {
    const QByteArray art = SampleTileset(GameFamily::E, ArtSet::General).Tiles +
                           SampleTileset(GameFamily::E, ArtSet::Town).Tiles +
                           SampleTileset(GameFamily::E, ArtSet::Cave).Tiles;
    std::mt19937 rng(42);
    const int artTiles = art.size() / 32;
    QByteArray out;
    while (out.size() < 65536) {
        const int kind = int(rng() % 5);
        if (kind == 0) {
            out.append(QByteArray(32, '\0'));
        } else {
            QByteArray tile = art.mid(int(rng() % artTiles) * 32, 32);
            if (kind == 1)
                tile[int(rng() % 32)] = char(rng());
            out.append(tile);
        }
    }
    return out.left(65536);
}

// arg: the bytes compressed, from the front of the 64 KiB (4 KiB: a small
// tileset, and the longest input of the LZ77 fuzz target).
void CompressTileset(benchmark::State& state) {
    const QByteArray tiles = TilesetBytes().left(state.range(0));
    TCompDaten codec;
    std::copy(tiles.begin(), tiles.end(), codec.Plain.begin());
    for (auto _ : state) {
        codec.PlainSize = tiles.size();
        codec.Lz77Compress();
        benchmark::DoNotOptimize(codec.CompressedSize);
    }
    state.counters["stream"] = codec.CompressedSize;
}
BENCHMARK(CompressTileset)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

void CompressRandom64K(benchmark::State& state) {
    std::mt19937 rng(7);
    TCompDaten codec;
    for (int i = 0; i < 65536; ++i)
        codec.Plain[size_t(i)] = uint8_t(rng());
    for (auto _ : state) {
        codec.PlainSize = 65536;
        codec.Lz77Compress();
        benchmark::DoNotOptimize(codec.CompressedSize);
    }
}
BENCHMARK(CompressRandom64K)->Unit(benchmark::kMillisecond);

// All 1024 block records of a pair, read from the ROM in chunks, and their
// pictures composed: what a tileset load and the block palette's drawing do.
void ComposeBlockImages(benchmark::State& state) {
    BenchSession b(RomBuilder(GameFamily::E).Build().Image);
    Session& s = *b.S;
    LoadTilesets(s, 0, 1);
    const TilesetPair& t = s.Gfx.Tilesets;
    QImage picture = PictureOps::NewPicture(16, 16);
    for (auto _ : state) {
        ReadBlockRecords(s, 0, 512, t.PrimaryBlocks);
        ReadBlockRecords(s, 512, 1024, t.PrimaryBlocks); // the primary's data stands in for 512 more
        for (const Block& record : t.BlockRecords)
            ComposeBlockAt(t, t.ComposeColors, t.ComposeTilesetHeight, record, picture, 0, 0);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(ComposeBlockImages)->Unit(benchmark::kMillisecond);

// A 95 x 79 map of the loaded pair's blocks in the open map.
void FillLargeMap(Session& s) {
    LoadedMap& m = s.LoadedMap;
    m.MapWidth = 95;
    m.MapHeight = 79;
    m.EnsureCellRoom(95 * 79);
    std::mt19937 rng(3);
    for (int i = 0; i < 95 * 79; ++i) {
        m.CellBlocks[size_t(i)] = uint16_t(rng() % uint32_t(s.Gfx.Tilesets.BlockCount));
        m.CellPermissions[size_t(i)] = uint8_t(rng() % 64);
    }
}

void DrawLargeMap(benchmark::State& state) {
    BenchSession b(RomBuilder(GameFamily::E).Build().Image);
    Session& s = *b.S;
    LoadTilesets(s, 0, 1);
    FillLargeMap(s);
    const MapGrid grid = GridOf(s.LoadedMap, s.Rom.Family);
    QImage picture;
    for (auto _ : state) {
        MapRender::RenderMap(picture, grid, s.Gfx.Tilesets, true);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(DrawLargeMap)->Unit(benchmark::kMillisecond);

void DrawLargePermissions(benchmark::State& state) {
    BenchSession b(RomBuilder(GameFamily::E).Build().Image);
    Session& s = *b.S;
    LoadTilesets(s, 0, 1);
    FillLargeMap(s);
    InvalidateMapPicture(s);
    DrawMap(s);
    for (auto _ : state)
        DrawPermissions(s, true);
}
BENCHMARK(DrawLargePermissions)->Unit(benchmark::kMillisecond);

// Painting: one block drawn into the picture in place, and one permission
// cell blended again.
void PaintOneCell(benchmark::State& state) {
    BenchSession b(RomBuilder(GameFamily::E).Build().Image);
    Session& s = *b.S;
    LoadTilesets(s, 0, 1);
    FillLargeMap(s);
    InvalidateMapPicture(s);
    DrawMap(s);
    int i = 0;
    for (auto _ : state) {
        const int x = i % 95, y = (i / 95) % 79;
        s.LoadedMap.CellBlocks[size_t(y * 95 + x)] = uint16_t(i % 512);
        PaintMapCell(s, x, y);
        ++i;
    }
}
BENCHMARK(PaintOneCell)->Unit(benchmark::kMicrosecond);

void PaintOnePermissionCell(benchmark::State& state) {
    BenchSession b(RomBuilder(GameFamily::E).Build().Image);
    Session& s = *b.S;
    LoadTilesets(s, 0, 1);
    FillLargeMap(s);
    s.Gfx.Pictures.PermissionPageShown = true;
    DrawPermissions(s, true);
    int i = 0;
    for (auto _ : state) {
        const int x = i % 95, y = (i / 95) % 79;
        s.LoadedMap.CellPermissions[size_t(y * 95 + x)] = uint8_t(i % 64);
        DrawPermissionCell(s, x, y);
        ++i;
    }
}
BENCHMARK(PaintOnePermissionCell)->Unit(benchmark::kMicrosecond);

// What "tolbrek-cli render-all" does with the sample ROM the build makes.
void RenderAllSampleMaps(benchmark::State& state) {
    QFile sample(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba");
    if (!sample.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the sample ROM has not been built");
        return;
    }
    BenchSession b(sample.readAll());
    Session& s = *b.S;
    MapListBuilder::BuildMapList(s);
    QTemporaryDir out;
    int rendered = 0;
    for (auto _ : state)
        rendered = MapPictureFiles::RenderAllMaps(s, out.path()).Rendered;
    state.counters["maps"] = rendered;
}
BENCHMARK(RenderAllSampleMaps)->Unit(benchmark::kMillisecond);

} // namespace

// As many maps as Emerald has (518), in banks of 100, sized like the real
// games' maps (small rooms to long routes), with cells of varied blocks so
// that the pictures compress like real ones rather than like a plain field.
QByteArray RenderAllImage() {
    constexpr int count = 518;
    RomBuilder b(GameFamily::E);
    b.SetTitle("TOLBREK BENC").SetImageSize(16 * 1024 * 1024).ClearBanks();
    const QSize sizes[] = {{10, 9}, {15, 12}, {20, 20}, {30, 25}, {40, 40}, {24, 80}, {50, 30}, {12, 10}};
    std::mt19937 rng(7);
    for (int bank = 0; bank * 100 < count; ++bank) {
        b.AddBank();
        for (int m = 0; m < 100 && bank * 100 + m < count; ++m) {
            MapPlan plan;
            const QSize size = sizes[(bank * 100 + m) % std::size(sizes)];
            plan.Width = size.width();
            plan.Height = size.height();
            plan.SecondaryTileset = 1 + m % 10;
            plan.Cells.resize(size_t(plan.Width * plan.Height));
            // Patches of one block, as grass, water and paths lie on a map.
            uint16_t block = 1;
            for (uint16_t& cell : plan.Cells) {
                if (rng() % 6 == 0)
                    block = uint16_t(rng() % 700);
                cell = block;
            }
            b.AddMap(bank, plan);
        }
    }
    return b.Build().Image;
}

namespace {
// What "tolbrek-cli render-all" does with an image of 518 maps
// (bench/render-all.sh times the command itself).
void RenderAll518Maps(benchmark::State& state) {
    BenchSession b(RenderAllImage());
    Session& s = *b.S;
    s.Gfx.DrawsBlockPalette = false; // as in the command-line tool
    MapListBuilder::BuildMapList(s);
    QTemporaryDir out;
    MapPictureFiles::RenderAllResult r;
    for (auto _ : state)
        r = MapPictureFiles::RenderAllMaps(s, out.path());
    if (r.Rendered != 518 || r.Failed != 0)
        state.SkipWithError("not every map was rendered");
    state.counters["maps"] = r.Rendered;
}
BENCHMARK(RenderAll518Maps)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
