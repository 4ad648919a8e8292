#include "robustness/DamageKinds.h"
#include "robustness/DamagedRomSupport.h"

#include <tuple>

// Images of every family, damaged in each of the ways of DamageKinds, run
// through the editor's own paths: load, map list, every map opened, drawn,
// dumped and saved back unchanged.
namespace {

class DamagedRom : public ::testing::TestWithParam<std::tuple<GameFamily, Damage>> {};

TEST_P(DamagedRom, TheEditorSurvivesAndChangesNothing) {
    const auto& [family, damage] = GetParam();
    BuiltRom rom = DefaultImage(family);
    damage.Apply(rom);
    SessionFixture fixture;
    EditorRun run(fixture);
    const EditorRun::Result r = run.Run(rom.Image);
    ExpectSurvived(run, r, rom.Image);
    EXPECT_GE(r.MapsWithCells, damage.IntactMaps) << Lines(r.Messages);
    // Whatever cannot be shown is said: a listed map that opens without its
    // cells, or a ROM that does not load, leaves at least one message behind.
    // (Maps beyond a damaged end of a table are not listed at all: the end
    // rules of the tables cannot tell them from the end.)
    if (!r.TablesFound || r.MapsWithCells < r.MapsListed) {
        EXPECT_FALSE(r.Messages.isEmpty()) << r.MapsWithCells << " of " << r.MapsListed << " maps with cells";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRom,
                         ::testing::Combine(::testing::Values(GameFamily::RS, GameFamily::E,
                                                              GameFamily::FRLG),
                                            ::testing::ValuesIn(DamageKinds().begin(), DamageKinds().end())),
                         [](const auto& info) {
                             return std::string(FamilyName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).Name;
                         });

// The undamaged images are the baseline: every map opens with its cells,
// nothing is said, nothing changes.
TEST(DamagedRomBaseline, IntactImagesOpenSilently) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(FamilyName(family));
        const BuiltRom rom = DefaultImage(family);
        SessionFixture fixture;
        EditorRun run(fixture);
        const EditorRun::Result r = run.Run(rom.Image);
        ExpectSurvived(run, r, rom.Image);
        EXPECT_EQ(r.Messages, QStringList());
        EXPECT_EQ(r.MapsListed, 3);
        EXPECT_EQ(r.MapsWithCells, 3);
        EXPECT_EQ(r.MapsResaved, 3);
    }
}

} // namespace
