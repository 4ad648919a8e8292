#include "app/RomLoader.h"
#include "app/Session.h"
#include "rom/Messages.h"
#include "sample/RomBuilder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The loading work of opening a ROM: every profile lookup (pattern searches
// over the image), the names, the ini files of the ROM.
void BM_LoadSampleRom(benchmark::State& state) {
    QTemporaryDir dir;
    const QString rom = dir.filePath("demo.gba");
    RomBuilder::SampleRom().Build().WriteFile(rom);
    StderrMessages messages;
    CancellingPrompts prompts;
    Session session(QStringLiteral(TOLBREK_BINARY_DIR) + "/", messages, prompts);
    session.Rom.FileName = rom;
    session.Rom.Open();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RomLoader::FindTables(session));
        RomLoader::LoadRomData(session);
    }
}
BENCHMARK(BM_LoadSampleRom)->Unit(benchmark::kMillisecond);
} // namespace
