#include "sample/SampleArt.h"
#include "sample/RomBuilder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

// The generated tilesets must work as a pair in the editor and in the game:
// every tile entry names a tile the pair has, the tiles fit their share of
// the tile area, and no palette repeats its see-through colour 0 (the upper
// layer of a block hides every pixel of that colour, whatever its number).

namespace {

struct Set {
    ArtSet Art;
    ArtSet Primary; // the tileset the set is paired with
    int BlockCount; // -1: all the blocks of a primary
};

const Set Sets[] = {
    {ArtSet::General, ArtSet::General, -1},
    {ArtSet::Town, ArtSet::General, TownBlock::Count},
    {ArtSet::Cave, ArtSet::General, CaveBlock::Count},
    {ArtSet::Building, ArtSet::Building, -1},
    {ArtSet::Interior, ArtSet::Building, InteriorBlock::Count},
};

TEST(SampleArt, TileEntriesNameTilesOfThePairAndPalettesKeepColourZeroApart) {
    for (const GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG})
        for (const Set& set : Sets) {
            SCOPED_TRACE(std::to_string(static_cast<int>(family)) + "/" +
                         std::to_string(static_cast<int>(set.Art)));
            const TilesetArt& art = SampleTileset(family, set.Art);
            const TilesetArt& primary = SampleTileset(family, set.Primary);
            const bool secondary = set.Art != set.Primary;
            const int firstOwn = secondary ? RomBuilder::PrimaryTiles(family) : 0;
            const int own = static_cast<int>(art.Tiles.size() / 32);
            const int shareOfArea =
                secondary ? 1024 - RomBuilder::PrimaryTiles(family) : RomBuilder::PrimaryTiles(family);
            EXPECT_EQ(art.Tiles.size() % 32, 0);
            EXPECT_LE(own, shareOfArea);
            ASSERT_EQ(static_cast<int>(art.Blocks.size()),
                      set.BlockCount < 0 ? RomBuilder::PrimaryBlocks(family) : set.BlockCount);
            ASSERT_EQ(art.Attributes.size(), art.Blocks.size());

            const int split =
                family == GameFamily::FRLG ? 7 : 6; // palettes of the primary, then the secondary's
            for (const auto& block : art.Blocks)
                for (int e = 0; e < 8; ++e) {
                    const uint16_t entry = block[static_cast<size_t>(e)];
                    const int tile = entry & 0x3FF, palette = entry >> 12;
                    const bool inPrimary = tile < static_cast<int>(primary.Tiles.size() / 32);
                    const bool inOwn = tile >= firstOwn && tile < firstOwn + own;
                    ASSERT_TRUE(inOwn || (secondary && inPrimary)) << "tile " << tile;
                    if (!secondary) {
                        EXPECT_LT(palette, split);
                    }
                    if (e < 4)
                        continue;
                    // Upper layer: no drawn pixel may have the colour that stands for see-through.
                    const TilesetArt& owner = palette < split ? primary : art;
                    const QByteArray bytes =
                        inOwn ? art.Tiles.mid((tile - firstOwn) * 32, 32) : primary.Tiles.mid(tile * 32, 32);
                    const uint16_t clear = owner.Palettes[static_cast<size_t>(palette * 16)];
                    for (int i = 0; i < 64; ++i) {
                        const int b = static_cast<unsigned char>(bytes[i / 2]);
                        const int number = (i & 1) ? b >> 4 : b & 0x0F;
                        if (number != 0) {
                            ASSERT_NE(owner.Palettes[static_cast<size_t>(palette * 16 + number)], clear)
                                << "palette " << palette << " colour " << number;
                        }
                    }
                }
        }
}

TEST(SampleArt, PeopleAreSixteenByThirtyTwoWithAClearBackground) {
    const std::vector<SpriteArt>& people = SamplePeople();
    ASSERT_GE(people.size(), 4u);
    for (const SpriteArt& person : people) {
        ASSERT_EQ(person.Tiles.size(), 2 * 4 * 32);
        // The top-left corner is background (colour 0), and something is drawn.
        EXPECT_EQ(person.Tiles[0] & 0x0F, 0);
        EXPECT_NE(person.Tiles.count('\0'), person.Tiles.size());
        std::set<uint16_t> colors(person.Palette.begin() + 1, person.Palette.end());
        EXPECT_EQ(colors.count(person.Palette[0]), 0u);
    }
}

} // namespace
