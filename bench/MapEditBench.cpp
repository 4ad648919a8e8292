#include "OpenedRom.h"
#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapEdits.h"

#include <benchmark/benchmark.h>

namespace {
// The sample ROM with its map 0.0 open, as the map page has it.
struct OpenSample : OpenedRom {
    OpenSample() : OpenedRom(RomBuilder::SampleRom().Build()) {}
};

// Painting one cell: the cell store, the change flag and the 16 x 16 area of
// the map picture, nothing more (goal: under 0.1 ms).
void BM_PaintOneCell(benchmark::State& state) {
    OpenSample sample;
    Session& s = sample.S;
    int block = 1;
    for (auto _ : state) {
        MapEdits::SetCellBlock(s, 5, 6, block);
        block = block == 1 ? 2 : 1;
        benchmark::DoNotOptimize(s.Gfx.Pictures.MapPicture.constBits());
    }
}
BENCHMARK(BM_PaintOneCell)->Unit(benchmark::kMicrosecond);

// The same through the mouse handler, with the status text of every move.
void BM_PaintWhileDragging(benchmark::State& state) {
    OpenSample sample;
    Session& s = sample.S;
    s.MapUi.SetStatus = [](int, const QString& text) { benchmark::DoNotOptimize(text.size()); };
    MapCanvasInput::MapMouseDown(s, {8, 8}, Qt::LeftButton, {});
    int column = 0;
    for (auto _ : state) {
        s.Gfx.Selection.SelectedBlock = 1 + column % 2;
        MapCanvasInput::MapMouseMove(s, {16 * column + 8, 16 * 3 + 8});
        column = (column + 1) % s.LoadedMap.MapWidth;
    }
    MapCanvasInput::MapMouseUp(s);
}
BENCHMARK(BM_PaintWhileDragging)->Unit(benchmark::kMicrosecond);
} // namespace
