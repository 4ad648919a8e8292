// Speed goals of the map list and the map load: the list of an image with
// 600 maps built in under 20 ms, one map opened (header, footer, cells) in
// under 1 ms.

#include "SixHundredMaps.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"

#include <benchmark/benchmark.h>

namespace {
using namespace SixHundredMaps;

// The whole list in each of the five orders, with the counters measured.
void BuildMapList(benchmark::State& state) {
    BenchSession b;
    Session& s = *b.S;
    s.Profile.WriteSetting("MapListSortierung", int(state.range(0)));
    for (auto _ : state) {
        MapListBuilder::BuildMapList(s);
        benchmark::DoNotOptimize(s.MapList.NodeCount());
    }
    if (s.BankCount != Banks || s.MapCount[Banks - 1] != MapsPerBank)
        state.SkipWithError("the list does not hold the 600 maps");
    state.counters["nodes"] = s.MapList.NodeCount();
    s.Profile.DeleteSetting("MapListSortierung");
}
BENCHMARK(BuildMapList)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Opening one map after the other by its reference: the save prompt, the
// list node, header, footer, border and cells.
void OpenMap(benchmark::State& state) {
    BenchSession b;
    Session& s = *b.S;
    MapListBuilder::BuildMapList(s);
    int next = 0;
    for (auto _ : state) {
        const int bank = (next / MapsPerBank) % Banks;
        const int map = next % MapsPerBank;
        Maps::MapOeffnen(s, QString::number(bank) + "." + QString::number(map), true);
        benchmark::DoNotOptimize(s.LoadedMap.CellBlocks.data());
        ++next;
    }
    if (!s.LoadedMap.CellsRead)
        state.SkipWithError("the maps do not open");
}
BENCHMARK(OpenMap)->Unit(benchmark::kMicrosecond);
} // namespace
