// Speed goals of the map list and the map load: the list of an image with
// 600 maps built in under 20 ms, one map opened (header, footer, cells) in
// under 1 ms.

#include "app/RomLoader.h"
#include "app/Session.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/RomBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {
constexpr int Banks = 6;
constexpr int MapsPerBank = 100;

// 600 maps in six banks, each bank with a few reserved entries behind its
// list, names spread over the name table and tilesets over the first ten.
QByteArray SixHundredMaps() {
    RomBuilder b(GameFamily::E);
    b.SetTitle("TOLBREK BENC").ClearBanks().SetReservedBankSlots(4).SetReservedFooterSlots(10);
    for (int bank = 0; bank < Banks; ++bank) {
        b.AddBank(5);
        for (int m = 0; m < MapsPerBank; ++m) {
            MapPlan plan;
            plan.Width = 20 + m % 12;
            plan.Height = 16 + m % 9;
            plan.NameNumber = (bank * MapsPerBank + m) % 200;
            plan.SecondaryTileset = 1 + m % 10;
            b.AddMap(bank, plan);
        }
    }
    return b.Build().Image;
}

struct BenchSession {
    QTemporaryDir Temp;
    StderrMessages Msg;
    CancellingPrompts Ask;
    std::unique_ptr<Session> S;

    BenchSession() {
        S = std::make_unique<Session>(QStringLiteral(TOLBREK_BINARY_DIR) + "/", Msg, Ask);
        const QString path = Temp.path() + "/maps.gba";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(SixHundredMaps());
        f.close();
        S->Rom.FileName = path;
        S->Rom.Open();
        if (!S->Rom.IsOpen || !RomLoader::FindTables(*S))
            throw std::runtime_error("the bench ROM does not open");
        RomLoader::LoadRomData(*S);
    }
};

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
