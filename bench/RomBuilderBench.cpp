#include "sample/RomBuilder.h"

#include <benchmark/benchmark.h>

namespace {
// Tests build many images: a default image should take well under 10 ms.
void BM_BuildDefaultImage(benchmark::State& state) {
    const GameFamily family = static_cast<GameFamily>(state.range(0));
    RomBuilder(family).Build(); // the generated art is made once per family
    for (auto _ : state)
        benchmark::DoNotOptimize(RomBuilder(family).Build().Image.size());
}
BENCHMARK(BM_BuildDefaultImage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BuildSampleRom(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(RomBuilder::SampleRom().Build().Image.size());
}
BENCHMARK(BM_BuildSampleRom)->Unit(benchmark::kMillisecond);
} // namespace
