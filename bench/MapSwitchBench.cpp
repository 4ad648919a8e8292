// Speed goal of switching maps in the main window: from the map list's
// activation to the new map painted, at most 3 ms for maps of the real
// games' sizes (up to 86 x 85), with the map page and with the events page
// shown. The counter open_ms is the part before Qt paints.

#include "app/TolbrekMainForm.h"
#include "app/Session.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/RomBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {
// One bank of maps as large as the games' largest and as small as a house,
// each with people, warps, signposts and connections, on different
// secondary tilesets.
BuiltRom RealSizes() {
    RomBuilder b(GameFamily::E);
    b.SetTitle("TOLBREK BENC").ClearBanks();
    b.AddBank();
    const int sizes[][2] = {{86, 85}, {40, 40}, {20, 80}, {64, 44}, {12, 10}, {80, 20}};
    const int count = int(std::size(sizes));
    for (int m = 0; m < count; ++m) {
        MapPlan plan;
        plan.Width = sizes[m][0];
        plan.Height = sizes[m][1];
        plan.SecondaryTileset = 1 + m;
        for (int i = 0; i < 12; ++i)
            plan.People.push_back({.X = (3 * i) % plan.Width, .Y = (5 * i) % plan.Height, .Picture = i % 6,
                                   .Text = "x"});
        plan.Warps.push_back({.X = 1, .Y = 1});
        plan.Signposts.push_back({.X = 2, .Y = 2, .Text = "x"});
        plan.Connections = {{1, 0, 0, (m + 1) % count}, {4, 0, 0, (m + count - 1) % count}};
        b.AddMap(0, plan);
    }
    return b.Build();
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

void SwitchMaps(benchmark::State& state, int page, const char* paintedView) {
    QTemporaryDir dir;
    StderrMessages msg;
    CancellingPrompts ask;
    Session s(QStringLiteral(TOLBREK_BINARY_DIR) + "/", msg, ask);
    TTolbrekMainForm window(s);
    window.resize(1280, 800);
    window.show();
    const QString path = dir.filePath("sizes.gba");
    RealSizes().WriteFile(path);
    s.Rom.FileName = path;
    s.Rom.Open();
    window.Load1Click(true);
    auto* list = window.findChild<QTreeWidget*>("MapList");
    if (!s.Rom.IsOpen || !list) {
        state.SkipWithError("the bench ROM does not open");
        return;
    }
    // The maps of the list's header part, as the user double-clicks them.
    std::vector<QTreeWidgetItem*> maps;
    const QString headerPart = s.MapList.Node(s.MapList.HeaderTreeNode).Text;
    for (QTreeWidgetItemIterator it(list); *it; ++it)
        if (QTreeWidgetItem* bank = (*it)->parent(); bank && bank->parent() && bank->parent()->text(0) == headerPart)
            maps.push_back(*it);
    if (maps.size() < 2) {
        state.SkipWithError("the list does not show the maps");
        return;
    }
    emit list->itemDoubleClicked(maps[0], 0);
    window.Pages()->setCurrentIndex(page);
    QApplication::processEvents();
    QWidget* view = window.findChild<QWidget*>(paintedView);
    PaintCounter counter;
    view->installEventFilter(&counter);
    size_t next = 1;
    // Besides the whole switch, the part before Qt paints: opening the map
    // and drawing its pictures.
    QElapsedTimer opening;
    qint64 openingNs = 0;
    for (auto _ : state) {
        opening.start();
        emit list->itemDoubleClicked(maps[next % maps.size()], 0);
        openingNs += opening.nsecsElapsed();
        QApplication::processEvents();
        ++next;
    }
    state.counters["open_ms"] = benchmark::Counter(double(openingNs) / 1e6 / double(state.iterations()));
    view->removeEventFilter(&counter);
    if (counter.Paints < int(state.iterations()) || window.Pages()->currentIndex() != page)
        state.SkipWithError("a switch did not paint the new map on its page");
}

void BM_SwitchMapOnMapPage(benchmark::State& state) {
    SwitchMaps(state, TTolbrekMainForm::PageMap, "MapBox");
}
BENCHMARK(BM_SwitchMapOnMapPage)->Unit(benchmark::kMillisecond);

void BM_SwitchMapOnEventsPage(benchmark::State& state) {
    SwitchMaps(state, TTolbrekMainForm::PageEvents, "EventBox");
}
BENCHMARK(BM_SwitchMapOnEventsPage)->Unit(benchmark::kMillisecond);
} // namespace
