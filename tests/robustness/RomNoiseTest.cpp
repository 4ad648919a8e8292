#include "robustness/DamagedRomSupport.h"

#include <random>

// Random damage with fixed seeds: each iteration writes a few wrong bytes,
// words or runs into the places the editor reads (the master tables, map
// headers, footers, borders and cells, the tileset headers, streams,
// blocks and palettes, and the table area as a whole), then runs the
// editor's paths over the image. A failure names its seed and iteration, so
// it can be run again alone.
namespace {

// Writes one random piece of damage into one of the regions.
void Damage(QByteArray& image, const std::vector<ImageRegion>& regions, std::mt19937& engine) {
    auto random = [&engine] { return uint32_t(engine()); };
    const ImageRegion& region = regions[random() % regions.size()];
    if (region.Size <= 0)
        return;
    const RomOffset at = region.Start + RomOffset(random() % uint32_t(region.Size));
    const RomOffset size = RomOffset(image.size());
    auto putWord = [&](RomOffset where, uint32_t value) {
        where &= ~3;
        for (int i = 0; i < 4 && where + i < size; ++i)
            image[where + i] = char(value >> (8 * i));
    };
    switch (random() % 5) {
    case 0: // one byte
        image[at] = char(random());
        break;
    case 1: { // a pointer to somewhere: anywhere, near the end, into the header, past the end
        const uint32_t targets[] = {uint32_t(random()) % uint32_t(size), uint32_t(size) - 1 - random() % 64,
                                    random() % 0x100, 0xFFFF00u + random() % 0x100};
        putWord(at, 0x08000000u | (targets[random() % 4] & 0xFFFFFFu));
        break;
    }
    case 2: { // a number a careless tool writes
        const uint32_t values[] = {0, 1, 0xFFFF, 0x8000, 0xFFFFFFFFu, 0x80000000u, 0x77777777u};
        putWord(at, values[random() % 7]);
        break;
    }
    case 3: // a run of garbage
        for (int i = 0, n = 8 + int(random() % 56); i < n && at + i < size; ++i)
            image[at + i] = char(random());
        break;
    default: // a run of one fill byte
        for (int i = 0, n = 4 + int(random() % 60), v = int(random() % 2 ? 0xFF : 0); i < n && at + i < size;
             ++i)
            image[at + i] = char(v);
        break;
    }
}

struct NoiseRun {
    GameFamily Family;
    uint32_t Seed;
    int Iterations;
};

void PrintTo(const NoiseRun& run, std::ostream* os) {
    *os << FamilyName(run.Family) << " seed " << run.Seed;
}

class RomNoise : public ::testing::TestWithParam<NoiseRun> {};

TEST_P(RomNoise, NoDamageCrashesTheEditorOrChangesTheFile) {
    const NoiseRun& p = GetParam();
    const BuiltRom base = DefaultImage(p.Family);
    const std::vector<ImageRegion> regions = base.ReadRegions();
    std::mt19937 engine(p.Seed);
    SessionFixture fixture;
    EditorRun run(fixture);
    int loaded = 0;
    for (int i = 0; i < p.Iterations; ++i) {
        SCOPED_TRACE("iteration " + std::to_string(i));
        QByteArray image = base.Image;
        const int pieces = 1 + int(engine() % 6);
        for (int k = 0; k < pieces; ++k)
            Damage(image, regions, engine);
        const EditorRun::Result r = run.Run(image);
        ExpectSurvived(run, r, image);
        loaded += r.TablesFound ? 1 : 0;
        if (HasFailure())
            break; // one damaged image is enough to look at
    }
    // The damage is meant to reach the map paths, not to stop every load.
    EXPECT_GT(loaded, p.Iterations / 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RomNoise,
                         ::testing::Values(NoiseRun{GameFamily::RS, 1, 50}, NoiseRun{GameFamily::RS, 2, 50},
                                           NoiseRun{GameFamily::E, 3, 50}, NoiseRun{GameFamily::E, 4, 50},
                                           NoiseRun{GameFamily::FRLG, 5, 50},
                                           NoiseRun{GameFamily::FRLG, 6, 50}),
                         [](const auto& info) {
                             return std::string(FamilyName(info.param.Family)) + "_" +
                                    std::to_string(info.param.Seed);
                         });

} // namespace
