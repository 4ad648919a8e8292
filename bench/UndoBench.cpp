// The edit history: undoing and redoing a flood fill of a large map, and
// what a long history of single-cell steps costs in memory.

#include "app/RomLoader.h"
#include "app/Session.h"
#include "mapedit/MapEdits.h"
#include "maps/MapOpening.h"
#include "rom/Messages.h"
#include "sample/RomBuilder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {
// A 200 x 200 map of one block, open as the map page has it.
struct OpenLargeMap {
    OpenLargeMap() : S(QStringLiteral(TOLBREK_BINARY_DIR) + "/", Msg, Ask) {
        RomBuilder b(GameFamily::E);
        MapPlan& plan = b.Map(0, 0);
        plan.Width = 200;
        plan.Height = 200;
        plan.Cells.assign(200 * 200, 1);
        const QString rom = Dir.filePath("large.gba");
        b.Build().WriteFile(rom);
        S.Rom.FileName = rom;
        S.Rom.Open();
        RomLoader::FindTables(S);
        RomLoader::LoadRomData(S);
        S.CurrentMapRef = "0.0";
        Maps::OpenMap1Click(S, Maps::OpenSender::MainWindow);
        if (S.LoadedMap.CellCount() != 200 * 200)
            throw std::runtime_error("the large map does not open");
    }
    QTemporaryDir Dir;
    StderrMessages Msg;
    CancellingPrompts Ask;
    Session S;
};

// Goal: under 5 ms each for undo and redo of a fill of all 40,000 cells.
void BM_UndoFloodFill(benchmark::State& state) {
    OpenLargeMap map;
    MapEdits::FillCells(map.S, CellLayer::Blocks, 0, 0, 2);
    QUndoStack& steps = map.S.History.Stack();
    for (auto _ : state) {
        steps.undo();
        benchmark::DoNotOptimize(map.S.Gfx.Pictures.MapPicture.constBits());
        state.PauseTiming();
        steps.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFloodFill)->Unit(benchmark::kMillisecond);

void BM_RedoFloodFill(benchmark::State& state) {
    OpenLargeMap map;
    MapEdits::FillCells(map.S, CellLayer::Blocks, 0, 0, 2);
    QUndoStack& steps = map.S.History.Stack();
    for (auto _ : state) {
        state.PauseTiming();
        steps.undo();
        state.ResumeTiming();
        steps.redo();
        benchmark::DoNotOptimize(map.S.Gfx.Pictures.MapPicture.constBits());
    }
}
BENCHMARK(BM_RedoFloodFill)->Unit(benchmark::kMillisecond);

// Goal: 1,000 single-cell steps in under 1 MB; the counter "historyBytes"
// is the heap the history took for them.
void BM_ThousandSingleCellSteps(benchmark::State& state) {
    OpenLargeMap map;
    size_t bytes = 0;
    for (auto _ : state) {
        map.S.History.Clear();
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 1000; ++i)
            MapEdits::SetCellBlock(map.S, i % 200, i / 200, 3 + i % 2);
        bytes = mallinfo2().uordblks - before;
        state.PauseTiming();
        while (map.S.History.Stack().canUndo())
            map.S.History.Stack().undo();
        state.ResumeTiming();
    }
    state.counters["historyBytes"] = double(bytes);
}
BENCHMARK(BM_ThousandSingleCellSteps)->Unit(benchmark::kMillisecond);
} // namespace
