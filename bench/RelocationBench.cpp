// Speed goal of the table moves: all four master tables of an image with 600
// maps moved to free space (each place found by the free-space search) and
// the image loaded again with its map list, in under 50 ms.

#include "SixHundredMaps.h"
#include "maps/MapListBuilder.h"
#include "repoint/FreeSpace.h"
#include "repoint/TableRelocation.h"

#include <benchmark/benchmark.h>

namespace {
using namespace SixHundredMaps;
using TableRelocation::Table;

bool MoveToFreeSpace(Session& s, Table table, int bank, int reserve, int64_t size) {
    const RomOffset place =
        FindFreeSpace(s.Rom, SearchStart(s), s.Rom.FileSize, int32_t(size), SearchFreeByte(s));
    return place >= 0 && TableRelocation::MoveTable(s, table, bank, place, reserve);
}

void RelocateAllTablesAndReload(benchmark::State& state) {
    // A cartridge's size, so that the free space lies where Emerald's does.
    const QByteArray image = Image(16 * 1024 * 1024);
    BenchSession b(image);
    bool moved = true;
    for (auto _ : state) {
        state.PauseTiming();
        b.Write(image);
        b.Open();
        MapListBuilder::BuildMapList(*b.S);
        state.ResumeTiming();
        Session& s = *b.S;
        moved = moved && MoveToFreeSpace(s, Table::Banks, 0, 10, TableRelocation::BankTableSize(s, 10)) &&
                MoveToFreeSpace(s, Table::MapList, 3, 20, TableRelocation::MapListSize(s, 3, 20)) &&
                MoveToFreeSpace(s, Table::Footers, 0, 50, TableRelocation::FooterTableSize(s, 50)) &&
                MoveToFreeSpace(s, Table::Wild, 0, 30, TableRelocation::WildTableSize(s, 30));
        b.Open();
        MapListBuilder::BuildMapList(*b.S);
        benchmark::DoNotOptimize(b.S->MapList.NodeCount());
    }
    const Session& s = *b.S;
    if (!moved || s.BankCount != Banks || s.ReservedBankSlots != 10 || s.ReservedMapSlots[3] != 20 ||
        s.ReservedFooterSlots != 50 || s.ReservedWildSlots != 30 || s.MapCount[Banks - 1] != MapsPerBank)
        state.SkipWithError("the moved tables are not found again");
}
BENCHMARK(RelocateAllTablesAndReload)->Unit(benchmark::kMillisecond);
} // namespace
