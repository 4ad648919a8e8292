#include "rom/IniFile.h"
#include "rom/Messages.h"
#include "rom/TRom.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// One commit of a 16 MiB ROM with one changed byte: the whole new image
// written beside the ROM, flushed, and renamed over it.
void BM_CommitOneByteOf16MiB(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.gba");
    QByteArray image(16 * 1024 * 1024, '\xFF');
    image.replace(0xA0, 16, "POKEMON EMERBPEE");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(image);
    }
    IniFile profile(dir.filePath("Tolbrek.ini"));
    profile.WriteString("Allgemein", "BekannteRomTypen", "BPE");
    StderrMessages messages;
    TRom rom(messages, profile);
    rom.FileName = path;
    rom.Open();
    int value = 0;
    for (auto _ : state) {
        rom.WriteByte(0x800000, ++value);
        if (rom.Commit() != TRom::CommitResult::Written)
            state.SkipWithError(qPrintable(rom.CommitError));
    }
}
BENCHMARK(BM_CommitOneByteOf16MiB)->Unit(benchmark::kMillisecond);
} // namespace
