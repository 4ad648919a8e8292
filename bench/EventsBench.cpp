#include "OpenedRom.h"
#include "events/EventCanvas.h"

#include <benchmark/benchmark.h>

namespace {
// A 40 x 30 Emerald map with 60 people (every sprite read from the file and
// decoded on each drawing) and 40 other events, open as the events page has it.
BuiltRom BusyImage() {
    RomBuilder b(GameFamily::E);
    MapPlan& plan = b.Map(0, 0);
    plan.Width = 40;
    plan.Height = 30;
    plan.Cells.clear();
    plan.People.clear();
    plan.Warps.clear();
    plan.ScriptTriggers.clear();
    plan.Signposts.clear();
    for (int i = 0; i < 60; ++i)
        plan.People.push_back({.X = 1 + i % 20 * 2, .Y = 2 + i / 20 * 4, .Picture = i % 6, .Text = "x"});
    for (int i = 0; i < 14; ++i)
        plan.Warps.push_back({.X = 1 + i * 2, .Y = 20});
    for (int i = 0; i < 13; ++i)
        plan.ScriptTriggers.push_back({.X = 2 + i * 2, .Y = 22, .Text = "x"});
    for (int i = 0; i < 13; ++i)
        plan.Signposts.push_back({.X = 3 + i * 2, .Y = 24, .Text = "x"});
    return b.Build();
}

// The whole event picture as every change redraws it, sprites and marks
// (goal: under 5 ms).
void BM_DrawEventCanvas(benchmark::State& state) {
    OpenedRom busy(BusyImage());
    const EventCanvas::View view{true, false, true};
    for (auto _ : state) {
        EventCanvas::DrawEventCanvas(busy.S, view);
        benchmark::DoNotOptimize(busy.S.Gfx.Pictures.EventPicture.constBits());
    }
}
BENCHMARK(BM_DrawEventCanvas)->Unit(benchmark::kMillisecond);
} // namespace
