// Speed goals of testing in the game: the game runs headless at least 20
// times its own speed (59.7 frames a second), and from the command to the
// map on screen takes at most a second.

#include "app/Session.h"
#include "app/TolbrekMainForm.h"
#include "play/GameScreenView.h"
#include "play/GameWindow.h"
#include "play/PlaySetup.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/PlayTestProgram.h"
#include "sample/RomBuilder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Frames the real games need from power-on to the map (measured: at most
// 462 to the overworld, about 35 to load the map).
constexpr int RealGameFramesToMap = 462 + 35;

PlayAddresses SampleAddresses() {
    const PlayTestLayout l = PlayTestProgram::StandardLayout();
    PlayAddresses a;
    a.MainState = l.MainState;
    a.SaveBlock1Pointer = l.SaveBlock1Pointer;
    a.WarpDestination = l.WarpDestination;
    a.LastUsedWarp = l.LastUsedWarp;
    a.CurrentMapHeader = l.CurrentMapHeader;
    a.LoadMapCallback = l.LoadMapCallback;
    a.OverworldCallback = l.OverworldCallback;
    return a;
}

void BM_PlayHeadlessFrames(benchmark::State& state) {
    const BuiltRom rom = RomBuilder::SampleRom().Build();
    GameEngine engine;
    PlayProcedure play(engine);
    play.Start(rom.Image, PlayTestProgram::Save(0, 0, 4, 4), SampleAddresses(), {0, 0, 6, 6});
    if (play.RunUntilEntered() != PlayPhase::Running) {
        state.SkipWithError("the test game did not enter the map");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // Walking keeps the game drawing, not just waiting.
        play.SetPlayerKeys(frame++ % 16 < 2 ? KeyBit(GameKey::Right) : 0);
        play.Step();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_game_speed"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / GameEngine::FramesPerSecond, benchmark::Counter::kIsRate);
    // Seconds the real games' way to the map takes at this speed.
    state.counters["real_game_to_map_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / RealGameFramesToMap,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayHeadlessFrames)->Unit(benchmark::kMicrosecond);

// From the menu command (save prompt, files, power on, title screen, map
// load) to the game window showing the map, in the real main window.
void BM_PlayCommandToMapOnScreen(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/demo.gba";
    RomBuilder::SampleRom().Build().WriteFile(path);
    QFile save(DefaultSavePath(path));
    save.open(QIODevice::WriteOnly);
    save.write(PlayTestProgram::Save(0, 1, 2, 2));
    save.close();

    StderrMessages messages;
    CancellingPrompts prompts;
    Session s(QStringLiteral(TOLBREK_BINARY_DIR) + "/", messages, prompts);
    TTolbrekMainForm window(s);
    s.Rom.FileName = path;
    s.Rom.Open();
    window.Load1Click(true);
    emit window.OpenMapRequested("0.0");
    QApplication::processEvents();
    auto* game = window.findChild<GameWindow*>("GameWindow");
    auto* screen = game ? game->findChild<GameScreenView*>("GameScreen") : nullptr;
    if (!screen || !window.Action("ImSpielTesten1")->isEnabled()) {
        state.SkipWithError("the sample cannot be tested in the game");
        return;
    }
    for (auto _ : state) {
        screen->SetPicture({});
        window.Action("ImSpielTesten1")->trigger();
        QElapsedTimer limit;
        limit.start();
        while ((game->Procedure().Phase() != PlayPhase::Running || screen->Picture().isNull()) &&
               limit.elapsed() < 5000)
            QApplication::processEvents();
        if (game->Procedure().Phase() != PlayPhase::Running) {
            state.SkipWithError("the map did not come on screen");
            return;
        }
        state.PauseTiming();
        game->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayCommandToMapOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
