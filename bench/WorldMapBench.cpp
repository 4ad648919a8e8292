// Speed goal of the world map: drawing the region map with its grid and
// tint (the tiles, palettes and tile map read once, as the window keeps them).

#include "BenchSession.h"
#include "sample/RomBuilder.h"
#include "worldmap/WorldMapData.h"
#include "worldmap/WorldMapPicture.h"

#include <benchmark/benchmark.h>

namespace {
void DrawRegionMap(benchmark::State& state, GameFamily family) {
    BenchSession b(family == GameFamily::E ? RomBuilder::SampleRom().Build().Image
                                           : RomBuilder(family).Build().Image);
    Session& s = *b.S;
    WorldMap::Open(s);
    const WorldMapPicture::Art art = WorldMapPicture::ReadArt(s);
    for (auto _ : state) {
        QImage picture = WorldMapPicture::Draw(art, s.WorldMap, WorldMapPicture::Options{true, 0, true});
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_DrawRegionMapSample(benchmark::State& state) {
    DrawRegionMap(state, GameFamily::E);
}
void BM_DrawRegionMapFrlg(benchmark::State& state) {
    DrawRegionMap(state, GameFamily::FRLG);
}

// Reading the picture's data from the ROM as well, as every switch of the world map does.
void BM_ReadAndDrawRegionMap(benchmark::State& state) {
    BenchSession b(RomBuilder::SampleRom().Build().Image);
    Session& s = *b.S;
    WorldMap::Open(s);
    for (auto _ : state) {
        QImage picture = WorldMapPicture::Draw(WorldMapPicture::ReadArt(s), s.WorldMap,
                                               WorldMapPicture::Options{true, 0, true});
        benchmark::DoNotOptimize(picture.constBits());
    }
}
} // namespace

BENCHMARK(BM_DrawRegionMapSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRegionMapFrlg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDrawRegionMap)->Unit(benchmark::kMillisecond);
