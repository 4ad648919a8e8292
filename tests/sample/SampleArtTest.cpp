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

// What the named blocks do in the game: the art and the block numbers the
// maps use must stay in step, and tops meant to hide the player are drawn
// over people (layer type 0) while the ground is not (1).
TEST(SampleArt, NamedBlocksBehaveAsTheirNamesSay) {
    struct Case {
        ArtSet Set;
        int Block;
        int Behaviour;
        int Layer;
    };
    const Case cases[] = {
        {ArtSet::General, GeneralBlock::Grass, 0x00, 1},
        {ArtSet::General, GeneralBlock::TallGrass, 0x02, 1},
        {ArtSet::General, GeneralBlock::Water, 0x10, 1},
        {ArtSet::General, GeneralBlock::ShoreE, 0x10, 1},
        {ArtSet::General, GeneralBlock::Tree, 0x00, 0},
        {ArtSet::General, GeneralBlock::Ledge, 0x3B, 1},
        {ArtSet::General, GeneralBlock::PondBlend, 0x00, 1},     // one corner of water: still the bank
        {ArtSet::General, GeneralBlock::PondBlend + 8, 0x10, 1}, // three corners: water
        {ArtSet::General, GeneralBlock::TallGrassBlend + 9, 0x02, 1},
        {ArtSet::General, GeneralBlock::BigTreeTop, 0x00, 0},
        {ArtSet::General, GeneralBlock::BigTreeFoot + 1, 0x00, 0},
        {ArtSet::General, GeneralBlock::LampTop + 2, 0x00, 0},
        {ArtSet::General, GeneralBlock::LampFoot, 0x00, 1},
        {ArtSet::General, GeneralBlock::PineTop, 0x00, 0},
        {ArtSet::General, GeneralBlock::LedgeEast, 0x38, 1},
        {ArtSet::General, GeneralBlock::LedgeWest, 0x39, 1},
        {ArtSet::General, GeneralBlock::BridgeAcross, 0x71, 1},
        {ArtSet::General, GeneralBlock::Puddle, 0x16, 1},
        {ArtSet::Town, TownBlock::WallDoor, 0x69, 1},
        {ArtSet::Town, TownBlock::BlueHouse + 7, 0x69, 1}, // the blue house's door
        {ArtSet::Town, TownBlock::GreenHouse, 0x00, 0},    // a roof
        {ArtSet::Town, TownBlock::CaveMouth, 0x60, 1},
        {ArtSet::Cave, CaveBlock::Ladder, 0x61, 1},
        {ArtSet::Cave, CaveBlock::Floor, 0x08, 1},
        {ArtSet::Building, BuildingBlock::DoorMat, 0x65, 1},
        {ArtSet::Interior, InteriorBlock::ShelfTop, 0xE1, 1},
        {ArtSet::Interior, InteriorBlock::Television, 0x86, 1},
        {ArtSet::Interior, InteriorBlock::Count / 2 + InteriorBlock::Computer, 0x83, 1}, // in the other wood
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(static_cast<int>(c.Set)) + ", block " + std::to_string(c.Block));
        const TilesetArt& art = SampleTileset(GameFamily::E, c.Set);
        ASSERT_LT(static_cast<size_t>(c.Block), art.Attributes.size());
        const uint32_t attribute = art.Attributes[static_cast<size_t>(c.Block)];
        EXPECT_EQ(attribute & 0xFF, static_cast<uint32_t>(c.Behaviour));
        EXPECT_EQ(attribute >> 12, static_cast<uint32_t>(c.Layer));
    }
    // FRLG keeps wild encounters and surfing in fields of their own.
    const TilesetArt& frlg = SampleTileset(GameFamily::FRLG, ArtSet::General);
    EXPECT_EQ(frlg.Attributes[GeneralBlock::TallGrassBlend + 9], 0x02u | 1u << 9 | 1u << 24 | 1u << 29);
    EXPECT_EQ(frlg.Attributes[GeneralBlock::PondBlend + 8], 0x10u | 2u << 9 | 2u << 24 | 1u << 29);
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
