#include "gfx/TilesetLoader.h"
#include "sample/RomBuilder.h"
#include "support/SessionFixture.h"

#include <QImage>
#include <gtest/gtest.h>
#include <set>
#include <string>

// The block palette is the first thing a new user sees of the demo ROM: every
// block a map of it can paint with (its primary's and its secondary's) must
// show a picture, as the editor composes it, and the maps' water must behave
// as water.

namespace {

class SampleBlocks : public testing::Test {
protected:
    void SetUp() override {
        Rom = RomBuilder::SampleRom().Build();
        ASSERT_TRUE(F.LoadRom(Rom));
    }

    // The tileset numbers a map's layout names.
    std::pair<int, int> PairOf(const BuiltMap& m) const {
        const auto number = [&](RomOffset header) {
            for (size_t n = 0; n < Rom.Tilesets.size(); ++n)
                if (Rom.Tilesets[n].Header == header)
                    return static_cast<int>(n);
            return -1;
        };
        return {number(Rom.PointerAt(m.Footer + 16)), number(Rom.PointerAt(m.Footer + 20))};
    }

    SessionFixture F;
    BuiltRom Rom;
};

TEST_F(SampleBlocks, EveryBlockTheMapsCanUseShowsAPicture) {
    std::set<std::pair<int, int>> pairs;
    for (const BuiltMap& m : Rom.Maps)
        pairs.insert(PairOf(m));
    ASSERT_EQ(pairs.size(), 3u); // town and route, cave, houses
    for (const auto& [primary, secondary] : pairs) {
        ASSERT_GE(primary, 0);
        ASSERT_GE(secondary, 0);
        LoadTilesets(*F.S, primary, secondary);
        const TilesetPair& t = F.S->Gfx.Tilesets;
        ASSERT_EQ(t.BlockCount,
                  RomBuilder::PrimaryBlocks(Rom.Family) + Rom.Tilesets[size_t(secondary)].BlockCount);
        ASSERT_GT(Rom.Tilesets[size_t(secondary)].BlockCount, 0);
        for (int block = 0; block < t.BlockCount; ++block) {
            SCOPED_TRACE("tilesets " + std::to_string(primary) + "/" + std::to_string(secondary) +
                         ", block " + std::to_string(block));
            ASSERT_TRUE(t.HasImage(block));
            const QImage image = t.BlockImage(block).convertToFormat(QImage::Format_RGB32);
            std::set<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y));
            // One colour is an empty block (all tile 0) or a flat fill; black alone is a missing one.
            ASSERT_GT(colours.size(), 1u);
            ASSERT_NE(colours, std::set<QRgb>{qRgb(0, 0, 0)});
        }
    }
}

TEST_F(SampleBlocks, WaterCellsStandOnWaterBlocksAndOnlyThere) {
    constexpr int pondWater = 0x10, waterPermission = 0x04;
    int waterCells = 0;
    for (const BuiltMap& m : Rom.Maps) {
        const auto [primary, secondary] = PairOf(m);
        const int width = int(Rom.U32(m.Footer)), height = int(Rom.U32(m.Footer + 4));
        for (int i = 0; i < width * height; ++i) {
            const int cell = Rom.U16(m.Cells + 2 * i), block = cell & 0x3FF, permission = cell >> 10;
            const bool inPrimary = block < RomBuilder::PrimaryBlocks(Rom.Family);
            const BuiltTileset& set = Rom.Tilesets[size_t(inPrimary ? primary : secondary)];
            const int local = inPrimary ? block : block - RomBuilder::PrimaryBlocks(Rom.Family);
            const int behaviour = Rom.U8(set.Behaviours + 2 * local);
            SCOPED_TRACE(std::to_string(m.Bank) + "." + std::to_string(m.Map) + " cell " + std::to_string(i));
            EXPECT_EQ(permission == waterPermission, behaviour == pondWater) << "block " << block;
            waterCells += permission == waterPermission;
        }
    }
    EXPECT_GT(waterCells, 0);
}

} // namespace
