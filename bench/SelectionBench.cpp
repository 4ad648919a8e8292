#include "OpenedRom.h"
#include "SixHundredMaps.h"
#include "maps/MapListBuilder.h"
#include "selection/BlockUsage.h"
#include "selection/PieceEdits.h"

#include <benchmark/benchmark.h>

namespace {
using SixHundredMaps::BenchSession;

// "Verwendung suchen" and find-block: block 1 (grass, in every map) of
// primary 0 over 600 maps (goal: at most 50 ms).
void BM_FindBlockInSixHundredMaps(benchmark::State& state) {
    BenchSession b;
    Session& s = *b.S;
    MapListBuilder::BuildMapList(s);
    size_t found = 0;
    for (auto _ : state)
        found = BlockUsage::Find(s, 0, 1).size();
    state.counters["maps"] = double(found);
}
BENCHMARK(BM_FindBlockInSixHundredMaps)->Unit(benchmark::kMillisecond);

// "Block ersetzen…" in all maps: finding, then writing the cells of every
// map (goal: at most 200 ms). Each round turns the block back.
void BM_ReplaceBlockInSixHundredMaps(benchmark::State& state) {
    BenchSession b;
    Session& s = *b.S;
    MapListBuilder::BuildMapList(s);
    int from = 1;
    int to = 3;
    size_t maps = 0;
    for (auto _ : state) {
        const BlockUsage::Replacement r =
            BlockUsage::Plan(s, 0, from, to, std::nullopt, BlockUsage::Scope::AllMaps);
        BlockUsage::Apply(s, r);
        maps = r.Maps.size();
        std::swap(from, to);
    }
    state.counters["maps"] = double(maps);
}
BENCHMARK(BM_ReplaceBlockInSixHundredMaps)->Unit(benchmark::kMillisecond);

// A 64 x 64 piece pasted into an 80 x 80 map, drawn into the map picture
// and recorded for undo (goal: at most 5 ms).
void BM_PasteSixtyFourSquare(benchmark::State& state) {
    RomBuilder builder(GameFamily::E);
    MapPlan& plan = builder.Map(0, 0);
    plan.Width = 80;
    plan.Height = 80;
    plan.Cells.clear();
    OpenedRom opened(builder.Build());
    Session& s = opened.S;
    CellPiece piece;
    piece.Width = 64;
    piece.Height = 64;
    for (int i = 0; i < 64 * 64; ++i)
        piece.Cells.push_back(uint16_t(2 + i % 7));
    int x = 0;
    for (auto _ : state) {
        // Another place each round, so that every cell really changes.
        benchmark::DoNotOptimize(PieceEdits::Paste(s, piece, x, 8, PieceEdits::PasteLayers::Both));
        x = (x + 1) % 16;
    }
    state.counters["steps"] = double(s.History.Stack().count());
}
BENCHMARK(BM_PasteSixtyFourSquare)->Unit(benchmark::kMillisecond);
} // namespace
