// The pages other than the map page are built when first entered: that
// first entry must feel instant. Each iteration opens a fresh main window
// on the largest map size of the games (not timed) and times entering the
// page, its first paint included: the first entry, which builds the page,
// and (later:1) an entry after the page was built, which draws the same.

#include "app/TolbrekMainForm.h"
#include "app/Session.h"
#include "maps/MapOpening.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/RomBuilder.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
BuiltRom LargestMap() {
    RomBuilder b(GameFamily::E);
    b.SetTitle("TOLBREK BENC").ClearBanks();
    b.AddBank();
    MapPlan plan;
    plan.Width = 86;
    plan.Height = 85;
    for (int i = 0; i < 12; ++i)
        plan.People.push_back({.X = 3 * i, .Y = 5 * i, .Picture = i % 6, .Text = "x"});
    plan.Warps.push_back({.X = 1, .Y = 1});
    plan.Signposts.push_back({.X = 2, .Y = 2, .Text = "x"});
    b.AddMap(0, plan);
    return b.Build();
}

void BM_FirstEntryOfPage(benchmark::State& state) {
    const int page = int(state.range(0));
    const bool later = state.range(1) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath("largest.gba");
    LargestMap().WriteFile(path);
    StderrMessages msg;
    CancellingPrompts ask;
    for (auto _ : state) {
        state.PauseTiming();
        Session s(QStringLiteral(TOLBREK_BINARY_DIR) + "/", msg, ask);
        auto window = std::make_unique<TTolbrekMainForm>(s);
        window->resize(1280, 800);
        window->show();
        s.Rom.FileName = path;
        s.Rom.Open();
        window->Load1Click(true);
        Maps::MapOeffnen(s, "0.0", true, window.get());
        QApplication::processEvents();
        if (s.CurrentMapRef != "0.0") {
            state.SkipWithError("the bench map does not open");
            return;
        }
        if (later) {
            window->Pages()->setCurrentIndex(page);
            window->Pages()->setCurrentIndex(TTolbrekMainForm::PageMap);
            QApplication::processEvents();
        }
        state.ResumeTiming();
        window->Pages()->setCurrentIndex(page);
        QApplication::processEvents();
        state.PauseTiming();
        if (window->Pages()->currentIndex() != page) {
            state.SkipWithError("the page was not entered");
            return;
        }
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstEntryOfPage)
    ->ArgNames({"page", "later"})
    ->ArgsProduct({{TTolbrekMainForm::PageGehDaten, TTolbrekMainForm::PageEvents,
                    TTolbrekMainForm::PageWildePokemon, TTolbrekMainForm::PageHeader},
                   {0, 1}})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
} // namespace
