#include "maps/MapHeaderScan.h"
#include "maps/MapsFixture.h"

namespace {

class MapHeaderScanTest : public MapsTest {};

// Two maps of three share one layout (as the games' Pokémon Centers do):
// the scan names the other user of it and no map for data nobody shares.
TEST_F(MapHeaderScanTest, NamesTheOtherMapsThatShareAPointer) {
    RomBuilder b = BanksOf(GameFamily::E, {2, 1});
    MapPlan shared;
    shared.FooterIndex = 1; // the layout of map 0.0
    b.Map(1, 0) = shared;
    Load(b.Build());

    const std::vector<MapHeaderScan::Place> all = MapHeaderScan::AllMapHeaders(S());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].Bank, 1);
    EXPECT_EQ(all[2].Map, 0);
    EXPECT_EQ(all[2].Header, Rom.Map(1, 0).Header);

    const RomOffset layout = Rom.Map(0, 0).Footer;
    ASSERT_EQ(Rom.Map(1, 0).Footer, layout);
    const auto others = MapHeaderScan::OtherMapsPointingTo(S(), Rom.Map(0, 0).Header, 0, layout);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].Bank, 1);
    EXPECT_EQ(others[0].Map, 0);
    EXPECT_TRUE(MapHeaderScan::SharedWithAnotherMap(S(), Rom.Map(1, 0).Header, 0, layout));
    EXPECT_FALSE(MapHeaderScan::SharedWithAnotherMap(S(), Rom.Map(0, 1).Header, 0, Rom.Map(0, 1).Footer));
    // The same offset in another field is another question.
    EXPECT_FALSE(MapHeaderScan::SharedWithAnotherMap(S(), Rom.Map(0, 0).Header, 4, layout));
    EXPECT_FALSE(MapHeaderScan::SharedWithAnotherMap(S(), Rom.Map(0, 0).Header, 4, 0));
}

} // namespace
