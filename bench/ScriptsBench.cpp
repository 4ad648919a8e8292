// Speed goal of the script viewer: every script the events and map scripts
// of a 600-map image reference, with every script their branches reach,
// decoded in under 200 ms; and the time to write that listing out.

#include "SixHundredMaps.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapListBuilder.h"
#include "scripts/RomScripts.h"
#include "scripts/ScriptListingText.h"

#include <benchmark/benchmark.h>

namespace {
using namespace SixHundredMaps;

// The script pointers of every map's people, triggers, signs and map
// scripts (each record of a table entry), read from the image.
std::vector<uint32_t> EventScripts(Session& s, const ScriptImage& image) {
    std::vector<uint32_t> pointers;
    const auto offset = [&image](int64_t at) {
        return image.Contains(at, 4) ? image.OffsetOf(image.Word(at)) : std::nullopt;
    };
    for (const MapHeaderScan::Place& place : MapHeaderScan::AllMapHeaders(s)) {
        if (const std::optional<RomOffset> events = offset(place.Header + 4)) {
            const int64_t e = *events;
            const int counts[] = {image.At(e), image.At(e + 2), image.At(e + 3)};
            const int sizes[] = {24, 16, 12};
            const int scriptAt[] = {16, 12, 8};
            const int64_t tables[] = {e + 4, e + 12, e + 16};
            for (int k = 0; k < 3; ++k)
                if (const std::optional<RomOffset> table = offset(tables[k]))
                    for (int i = 0; i < counts[k]; ++i)
                        pointers.push_back(image.Word(*table + int64_t(i) * sizes[k] + scriptAt[k]));
        }
        if (const std::optional<RomOffset> list = offset(place.Header + 8))
            for (int64_t at = *list; image.Contains(at, 5) && image.At(at) != 0; at += 5) {
                const uint32_t target = image.Word(at + 1);
                if (image.At(at) != 2 && image.At(at) != 4) {
                    pointers.push_back(target);
                    continue;
                }
                const std::optional<RomOffset> records = image.OffsetOf(target);
                for (int64_t r = records.value_or(-1); r >= 0 && image.Contains(r, 8) && image.Half(r) != 0;
                     r += 8)
                    pointers.push_back(image.Word(r + 4));
            }
    }
    return pointers;
}

void DecodeEventScripts(benchmark::State& state) {
    BenchSession b(Image(8 * 1024 * 1024, true));
    Session& s = *b.S;
    MapListBuilder::BuildMapList(s);
    const RomScripts scripts(s);
    const std::vector<uint32_t> pointers = EventScripts(s, scripts.Image());
    size_t decoded = 0;
    size_t lines = 0;
    for (auto _ : state) {
        const ScriptListing listing = scripts.Decode(pointers, true);
        decoded = listing.Scripts.size();
        lines = 0;
        for (const DecodedScript& script : listing.Scripts)
            lines += script.Lines.size();
        benchmark::DoNotOptimize(listing.Scripts.data());
    }
    if (pointers.size() < 600 * 7 || decoded < 600 * 4)
        state.SkipWithError("the image does not hold the events' scripts");
    state.counters["pointers"] = double(pointers.size());
    state.counters["scripts"] = double(decoded);
    state.counters["lines"] = double(lines);
}
BENCHMARK(DecodeEventScripts)->Unit(benchmark::kMillisecond);

// The same listing written out: as HTML for the viewer (arg 1) and as
// plain text for the command line (arg 0).
void FormatEventScripts(benchmark::State& state) {
    BenchSession b(Image(8 * 1024 * 1024, true));
    Session& s = *b.S;
    MapListBuilder::BuildMapList(s);
    const RomScripts scripts(s);
    const ScriptListing listing = scripts.Decode(EventScripts(s, scripts.Image()), true);
    const bool html = state.range(0) != 0;
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = ScriptListingText::Format(listing, s.Texts, html);
        size = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    if (listing.Scripts.size() < 600 * 4)
        state.SkipWithError("the image does not hold the events' scripts");
    state.counters["characters"] = double(size);
}
BENCHMARK(FormatEventScripts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

namespace {
// What the viewer does before each listing: the image read, the family's
// tables loaded, the std scripts looked up.
void ReadScriptImage(benchmark::State& state) {
    BenchSession b(Image(8 * 1024 * 1024, true));
    Session& s = *b.S;
    for (auto _ : state) {
        const RomScripts scripts(s);
        benchmark::DoNotOptimize(scripts.Image().ByteCount());
        if (!scripts.HasTables())
            state.SkipWithError("no script tables");
    }
}
BENCHMARK(ReadScriptImage)->Unit(benchmark::kMillisecond);
} // namespace
