#include "repoint/FreeSpace.h"
#include "rom/IniFile.h"
#include "rom/Messages.h"
#include "rom/TRom.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {
constexpr int ImageSize = 16 * 1024 * 1024;

// A 16 MiB image of used data; with gaps set, short runs of free bytes (all
// below the 12-byte limit) lie scattered through it, as in a game's graphics.
struct BenchImage {
    explicit BenchImage(bool gaps) : Profile(Dir.filePath("Tolbrek.ini")), Rom(Messages, Profile) {
        Profile.WriteString("Allgemein", "BekannteRomTypen", "BPE");
        QByteArray bytes(ImageSize, '\x11');
        bytes.replace(0xA0, 16, QByteArray("POKEMON EMERBPEE"));
        if (gaps) {
            std::mt19937 random(7);
            for (int pos = 0x1000; pos < ImageSize - 16;) {
                bytes.replace(pos, 11, QByteArray(11, '\xFF'));
                pos += std::uniform_int_distribution<int>(20, 200)(random);
            }
        }
        const QString path = Dir.filePath("bench.gba");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        Rom.FileName = path;
        Rom.Open();
    }
    QTemporaryDir Dir;
    StderrMessages Messages;
    IniFile Profile;
    TRom Rom;
};

// Worst case for the automatic search: nothing free from the start to the
// end of a full-size image.
void BM_FindFreeSpaceNothingFree(benchmark::State& state) {
    BenchImage image(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFreeSpace(image.Rom, 0x100, image.Rom.FileSize, 64, 0xFF));
    state.SetBytesProcessed(state.iterations() * int64_t(ImageSize));
}
BENCHMARK(BM_FindFreeSpaceNothingFree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
