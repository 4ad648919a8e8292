// Speed goal of the map exchange: a 64 x 64 map with 40 events exported to
// its two files and inserted into a reserved entry in under 20 ms.

#include "OpenedRom.h"
#include "exchange/MapFileNames.h"
#include "exchange/MapFiles.h"
#include "exchange/MapInsertion.h"
#include "maps/MapListBuilder.h"
#include "repoint/AutomaticOffsetChooser.h"

#include <benchmark/benchmark.h>

namespace {
// Each iteration uses up one reserved entry, so this count sets both the iterations and the two
// reserves, which hold 100 + 10 = 110 slots.
constexpr int Inserts = 100;

BuiltRom ExchangeImage() {
    RomBuilder b(GameFamily::E);
    b.SetImageSize(16 << 20).SetReservedFooterSlots(Inserts + 10);
    b.SetReservedMapSlots(1, Inserts + 10);
    MapPlan& plan = b.Map(0, 0);
    plan.Width = plan.Height = 64;
    plan.Cells.clear();
    // The plan's own events go first, so that the loops below give the full count: 16 + 8 + 8 + 8
    // = 40.
    plan.People.clear();
    plan.Warps.clear();
    plan.ScriptTriggers.clear();
    plan.Signposts.clear();
    for (int i = 0; i < 16; ++i)
        plan.People.push_back({.X = 2 + i * 3, .Y = 4, .Picture = i % 6, .Text = "x"});
    for (int i = 0; i < 8; ++i)
        plan.Warps.push_back({.X = 2 + i * 3, .Y = 10});
    for (int i = 0; i < 8; ++i)
        plan.ScriptTriggers.push_back({.X = 2 + i * 3, .Y = 20, .Text = "x"});
    for (int i = 0; i < 8; ++i)
        plan.Signposts.push_back({.X = 2 + i * 3, .Y = 30, .Text = "x"});
    return b.Build();
}

// Nobody reads the boxes of a benchmark.
class SilentMessages : public Messages {
public:
    void ShowInfo(const QString&, QObject*) override {}
    // Kept for the failure text of the benchmark, since no box shows them.
    void ShowError(const QString& text, QObject*) override { Errors << text; }
    bool AskYesNo(const QString&, QObject*) override { return false; }
    Answer AskYesNoCancel(const QString&, QObject*) override { return Answer::No; }
    QStringList Errors;
};

void BM_ExportAndInsertMap(benchmark::State& state) {
    const BuiltRom image = ExchangeImage();
    QTemporaryDir dir;
    const QString rom = dir.filePath("bench.gba");
    image.WriteFile(rom);
    SilentMessages msg;
    CancellingPrompts ask;
    Session s(QStringLiteral(TOLBREK_BINARY_DIR) + "/", msg, ask);
    s.Rom.FileName = rom;
    s.Rom.Open();
    RomLoader::FindTables(s);
    RomLoader::LoadRomData(s);
    MapListBuilder::BuildMapList(s);
    AutomaticOffsetChooser automatic(s);
    s.Chooser = &automatic;
    // OpenMap1Click is given no map, so the reference has to be set in the session before the
    // call.
    s.CurrentMapRef = "0.0";
    Maps::OpenMap1Click(s, Maps::OpenSender::MainWindow);
    const QString file = dir.filePath("map.map");
    for (auto _ : state) {
        // Every pass overwrites the same pair of files, reads them back and inserts the result
        // into bank 1, the bank whose map slots ExchangeImage reserved.
        MapFiles::SaveMapFiles(s, file, nullptr, MapFiles::Registering::Quiet);
        MapFiles::OpenMapFiles(s, file, MapFileNames::EventFileOf(file));
        if (!MapInsertion::InsertIntoReserve(s, 1)) {
            state.SkipWithError(msg.Errors.join(' ').toStdString().c_str());
            // Leaving by break rather than return still reaches the reset of the chooser below.
            break;
        }
    }
    // The chooser is a local declared after s and so destroyed before it; without the reset the
    // session would end its life holding a dangling pointer.
    s.Chooser = nullptr;
}
BENCHMARK(BM_ExportAndInsertMap)->Unit(benchmark::kMillisecond)->Iterations(Inserts);
} // namespace
