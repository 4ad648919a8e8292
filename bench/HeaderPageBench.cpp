// Speed goal of the header page and the neighbours: opening a map in the
// main window with the header page shown and the four connected maps drawn
// around it (with tilesets of their own) in under 3 ms.

#include "app/RomLoader.h"
#include "app/Session.h"
#include "app/TolbrekMainForm.h"
#include "connections/NeighbourFrameView.h"
#include "maps/MapOpening.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/RomBuilder.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Maps 0.0 and 0.1 (32 x 24, map scripts) each have a neighbour on every
// side, 0.2 .. 0.5, whose secondary tilesets differ from theirs.
BuiltRom Crossroads() {
    RomBuilder b(GameFamily::E);
    b.SetTitle("TOLBREK BENC").ClearBanks();
    b.AddBank();
    for (int centre = 0; centre < 2; ++centre) {
        MapPlan plan;
        plan.Width = 32;
        plan.Height = 24;
        plan.MapScripts = {{.Type = 1}, {.Type = 2, .Flag = 0x4050, .Value = 1}, {.Type = 3}};
        plan.Connections = {{1, 0, 0, 2}, {2, 4, 0, 3}, {3, -2, 0, 4}, {4, 1, 0, 5}};
        b.AddMap(0, plan);
    }
    for (int side = 0; side < 4; ++side) {
        MapPlan plan;
        plan.Width = 30;
        plan.Height = 30;
        plan.SecondaryTileset = 2 + side;
        b.AddMap(0, plan);
    }
    return b.Build();
}

void BM_OpenMapWithHeaderPageAndNeighbours(benchmark::State& state) {
    QTemporaryDir dir;
    StderrMessages msg;
    CancellingPrompts ask;
    Session s(QStringLiteral(TOLBREK_BINARY_DIR) + "/", msg, ask);
    TTolbrekMainForm window(s);
    window.show();
    const QString path = dir.filePath("crossroads.gba");
    Crossroads().WriteFile(path);
    s.Rom.FileName = path;
    s.Rom.Open();
    window.Load1Click(true);
    if (!s.Rom.IsOpen) {
        state.SkipWithError("the bench ROM does not open");
        return;
    }
    Maps::MapOeffnen(s, "0.0", true);
    window.Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    const auto* frame = window.findChild<NeighbourFrameView*>("NeighbourFrame");
    int next = 0;
    for (auto _ : state) {
        Maps::MapOeffnen(s, next % 2 ? "0.1" : "0.0", true);
        benchmark::DoNotOptimize(frame->Neighbours().data());
        ++next;
    }
    if (frame->Neighbours().size() != 4 || s.LoadedMap.MapScripts.Count() != 3)
        state.SkipWithError("the map does not open with its neighbours and map scripts");
}
BENCHMARK(BM_OpenMapWithHeaderPageAndNeighbours)->Unit(benchmark::kMillisecond);
} // namespace
