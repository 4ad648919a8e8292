// Scripted edits: a changed cell and a moved person applied to every map of
// a 500-map image (goal: under 1 s).

#include "app/RomLoader.h"
#include "app/Session.h"
#include "exchange/MapApply.h"
#include "maps/MapJson.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "rom/Messages.h"
#include "sample/RomBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Each iteration rewrites the ROM file and prepares the 500 edits with the timer paused, so the
// measured time covers the ApplyMap calls and not the export that feeds them.
void BM_ApplyToFiveHundredMaps(benchmark::State& state) {
    RomBuilder b(GameFamily::E);
    b.ClearBanks();
    for (int bank = 0; bank < 5; ++bank) {
        const int n = b.AddBank();
        for (int m = 0; m < 100; ++m) {
            MapPlan plan;
            plan.People = {{.X = 1, .Y = 1, .Picture = 1}};
            b.AddMap(n, plan);
        }
    }
    const BuiltRom built = b.Build();
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.gba");
    StderrMessages msg;
    CancellingPrompts ask;
    for (auto _ : state) {
        state.PauseTiming();
        built.WriteFile(path);
        Session s(QStringLiteral(TOLBREK_BINARY_DIR) + "/", msg, ask);
        s.Rom.FileName = path;
        s.Rom.Open();
        RomLoader::FindTables(s);
        RomLoader::LoadRomData(s);
        MapListBuilder::BuildMapList(s);
        std::vector<QJsonObject> edits;
        for (int bank = 0; bank < s.BankCount; ++bank)
            for (int m = 0; m < s.MapCount[size_t(bank)]; ++m) {
                // The map must be open first, because OpenMapJson takes no reference and exports
                // the map the session has open.
                Maps::MapOeffnen(s, QString::number(bank) + "." + QString::number(m), true);
                QJsonObject map = QJsonDocument::fromJson(MapJson::OpenMapJson(s).toUtf8()).object();
                QJsonArray cells = map["cells"].toArray();
                // Flipping the lowest bit always gives a different value, 6 to 7 or 7 to 6, so the
                // cell really changes.
                cells[0] = cells[0].toInt() ^ 1;
                map["cells"] = cells;
                QJsonObject events = map["events"].toObject();
                QJsonArray people = events["objects"].toArray();
                QJsonObject person = people[0].toObject();
                person["x"] = person["x"].toInt() + 1;
                // Qt's JSON getters return copies, so the changed person is stored back level by
                // level, into people, events and map; otherwise the edit would be lost.
                people[0] = person;
                events["objects"] = people;
                map["events"] = events;
                edits.push_back(map);
            }
        state.ResumeTiming();
        for (const QJsonObject& map : edits) {
            const MapApply::Outcome out = MapApply::ApplyMap(s, map, false);
            // Exactly two changes are expected, the cell and the person moved from x 1 to 2;
            // another count ends the run as failed.
            if (!out.Errors.isEmpty() || out.Changes.size() != 2) {
                state.SkipWithError("an edit was not applied");
                return;
            }
        }
    }
}
// One iteration covers all 500 maps, so the 1 s goal means 2 ms a map.
BENCHMARK(BM_ApplyToFiveHundredMaps)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
