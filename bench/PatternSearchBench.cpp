#include "rom/IniFile.h"
#include "rom/Messages.h"
#include "rom/PatternSearch.h"
#include "rom/TRom.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {
// A full-size image: free space (0xFF) with a code-like stretch of mixed
// bytes and pointers, as a profile lookup sees a real ROM.
QByteArray CodeLikeImage() {
    const int size = 16 * 1024 * 1024;
    QByteArray image(size, '\xFF');
    QByteArray header = QByteArray("POKEMON FIREBPRD");
    image.replace(0xA0, header.size(), header);
    std::mt19937 random(42);
    for (int i = 0x200; i < 6 * 1024 * 1024; i += 4) {
        const uint32_t word = random();
        // Every fourth word a pointer into the image, the rest mixed code.
        const uint32_t value = (i % 16 == 0) ? (0x08000000u | (word & 0xFFFFFFu)) : word;
        for (int k = 0; k < 4; ++k)
            image[i + k] = static_cast<char>(value >> (8 * k));
    }
    return image;
}

// A lookup that finds nothing scans the whole image: the worst case of a
// profile entry by pattern.
void FindAbsent(benchmark::State& state, const QString& pattern) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.gba");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CodeLikeImage()) < 0) {
        state.SkipWithError("cannot write the image");
        return;
    }
    file.close();
    IniFile profile(dir.filePath("Tolbrek.ini"));
    profile.WriteString("Allgemein", "BekannteRomTypen", "BPR");
    StderrMessages messages;
    TRom rom(messages, profile);
    rom.FileName = path;
    rom.Open();
    if (!rom.IsOpen) {
        state.SkipWithError("the image did not open");
        return;
    }
    PatternSearch search(rom);
    for (auto _ : state) {
        const RomOffset found = search.FindPattern(pattern);
        if (found != -1)
            state.SkipWithError("the pattern should be absent");
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(rom.FileSize));
}
void BM_FindPatternAbsent16MiB(benchmark::State& state) {
    FindAbsent(state, "0102030405060708");
}
BENCHMARK(BM_FindPatternAbsent16MiB)->Unit(benchmark::kMillisecond);

// A pattern that starts with a wildcard cannot skip ahead to its first byte.
void BM_FindWildcardPatternAbsent16MiB(benchmark::State& state) {
    FindAbsent(state, "XX02030405060708");
}
BENCHMARK(BM_FindWildcardPatternAbsent16MiB)->Unit(benchmark::kMillisecond);
} // namespace
