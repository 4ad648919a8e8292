// The region map's grid, layers and name data per family.

#include "worldmap/WorldMapFixture.h"

#include "worldmap/WorldMapGeometry.h"

namespace {

// The expected grid of one family. Offsets and sizes count squares, and Empty is the value of a
// square without a name.
struct GridCase {
    GameFamily Family;
    int Width, Height, OffsetX, OffsetY, Empty, Layers, Maps;
};
// googletest finds this by argument lookup and uses it to print the parameter; otherwise it would
// print the struct's raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << "family " << int(c.Family);
}

class WorldMapGrid : public WorldMapTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(WorldMapGrid, ComesFromTheGameCodeOrTheFamily) {
    const GridCase c = GetParam();
    Load(c.Family);
    const WorldMapState& st = S().WorldMap;
    EXPECT_EQ(st.Geometry.Width, c.Width);
    EXPECT_EQ(st.Geometry.Height, c.Height);
    EXPECT_EQ(st.Geometry.OffsetX, c.OffsetX);
    EXPECT_EQ(st.Geometry.OffsetY, c.OffsetY);
    EXPECT_EQ(st.Geometry.Empty, c.Empty);
    EXPECT_EQ(st.Geometry.Layers, c.Layers);
    EXPECT_EQ(st.MapCount, c.Maps);
    // The session holds the layers of one world map at a time: FRLG has 22 * 15 * 2 = 660 bytes
    // here, although it has four maps.
    EXPECT_EQ(int(st.Layers.size()), c.Width * c.Height * c.Layers);
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Families, WorldMapGrid,
                         ::testing::Values(GridCase{GameFamily::RS, 28, 15, 1, 2, 0x58, 1, 1},
                                           GridCase{GameFamily::E, 28, 15, 1, 2, 0xD5, 1, 1},
                                           GridCase{GameFamily::FRLG, 22, 15, 4, 4, 0xC5, 2, 4}));

// The spot in the ROM from which the tests below count their offsets into the size code; a
// negative offset reaches code before it.
RomOffset SizeCode(const BuiltRom& rom) {
    return rom.PlantedFor("WeltkarteGroesse").Place;
}

TEST_F(WorldMapTest, AWidthMovedIntoTheCodeIsRead) {
    BuiltRom rom = RomBuilder(GameFamily::E).Build();
    // The first byte, 0x14, is the 20 expected below. It differs from the family's usual 28, so a
    // fallback to the default would be noticed.
    rom.PutBytes(SizeCode(rom) + 10, QByteArray::fromHex("142050430000")); // width 20
    Load(rom);
    EXPECT_EQ(S().WorldMap.Geometry.Width, 20);
    EXPECT_EQ(int(S().WorldMap.Layers.size()), 20 * 15);
}

TEST_F(WorldMapTest, CodeThatIsNoGridGivesTheRealGridWithTheMessage) {
    struct Damage {
        const char* What;
        int At;
        QByteArray Bytes;
    };
    // Each case spoils one part of the code. The whole grid must then fall back to the family's
    // values, including the parts that were still readable, and the one message names the width
    // whichever part was damaged.
    const Damage cases[] = {
        {"unknown width code", 10, QByteArray::fromHex("FFFFFFFFFFFF")},
        {"a height past the screen", -20, QByteArray::fromHex("40")},
        {"a width past the screen", 10, QByteArray::fromHex("FF2050430000")},
        {"a grid offset past the screen", 0, QByteArray::fromHex("E0FF")},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.What);
        // A session of its own per case keeps the messages and files of one case out of the next.
        SessionFixture f;
        BuiltRom rom = RomBuilder(GameFamily::RS).Build();
        rom.PutBytes(SizeCode(rom) + d.At, d.Bytes);
        ASSERT_TRUE(f.LoadRom(rom));
        // Leaves just the messages from opening the world map, since the whole list is compared
        // below.
        f.Msg.Clear();
        WorldMap::Open(*f.S);
        const WorldMapGeometry& g = f.S->WorldMap.Geometry;
        EXPECT_EQ(g.Width, 28);
        EXPECT_EQ(g.Height, 15);
        EXPECT_EQ(g.OffsetX, 1);
        EXPECT_EQ(g.OffsetY, 2);
        EXPECT_EQ(f.Msg.Errors(),
                  QStringList{"Die Weltkarten Breite konnte nicht ausgelesen werden. -> Annahme von 28"});
    }
}

TEST_F(WorldMapTest, LayersHoldTheNamesWhereTheBuilderPutThem) {
    Load(RomBuilder(GameFamily::FRLG).SetRegionPosition(0x60, 3, 2).Build());
    const WorldMapState& st = S().WorldMap;
    EXPECT_EQ(st.Value(0, 3, 2), 0x60);
    EXPECT_EQ(st.Value(1, 3, 2), 0xC5);
    // The square (3, 2) is byte 2 * 22 + 3 of the lower and 330 + 2 * 22 + 3 of the upper layer.
    EXPECT_EQ(FileByte(st.Places.NameLayers + 2 * 22 + 3), 0x60);
    WorldMap::SetValue(S(), 1, 3, 2, 0x80);
    // One layer is 22 * 15 = 330 bytes and the upper one follows directly, so this is byte 377.
    // The reference st sees the change without a reload.
    EXPECT_EQ(st.Layers[330 + 2 * 22 + 3], 0x80);
}

TEST_F(WorldMapTest, AChangedSquareIsSavedAndSurvivesReopening) {
    for (const GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        SessionFixture f;
        ASSERT_TRUE(f.LoadRom(RomBuilder(family).Build()));
        WorldMap::Open(*f.S);
        const WorldMapState& st = f.S->WorldMap;
        const RomOffset layers = st.Places.NameLayers;
        const int layerCount = st.Geometry.Layers;
        const int size = st.Geometry.LayerSize() * layerCount;
        // The eight bytes after the last layer. They would change if a family with one layer had
        // two written.
        const QByteArray behind = f.Dir.Read("test.gba").mid(layers + size, 8);
        // 0x0C lies below the empty value of all three families (the lowest is 0x58), so clamping
        // does not alter it.
        WorldMap::SetValue(*f.S, 0, 5, 7, 0x0C);
        if (layerCount == 2)
            WorldMap::SetValue(*f.S, 1, 5, 7, 0x81);
        EXPECT_TRUE(f.S->WorldMapChanged);
        ASSERT_TRUE(WorldMap::SaveLayers(*f.S));
        EXPECT_FALSE(f.S->WorldMapChanged);
        // Only the layers the family has are written.
        EXPECT_EQ(f.Dir.Read("test.gba").mid(layers + size, 8), behind);

        // The saved bytes are loaded into a fresh session under another name, so the values read
        // below can come from the file alone.
        f.Reset();
        BuiltRom saved;
        saved.Image = f.Dir.Read("test.gba");
        ASSERT_TRUE(f.LoadRom(saved, "again.gba"));
        WorldMap::Open(*f.S);
        EXPECT_EQ(f.S->WorldMap.Value(0, 5, 7), 0x0C);
        if (layerCount == 2) {
            EXPECT_EQ(f.S->WorldMap.Value(1, 5, 7), 0x81);
        }
    }
}

TEST_F(WorldMapTest, ValuesAboveTheEmptyValueBecomeTheEmptyValue) {
    Load(GameFamily::FRLG);
    // The empty value is the upper limit and is itself allowed: 0xFF becomes 0xC5, and 0xC5 stays.
    EXPECT_EQ(WorldMap::ClampValue(S().WorldMap.Geometry, 0xFF), 0xC5);
    EXPECT_EQ(WorldMap::ClampValue(S().WorldMap.Geometry, 0xC5), 0xC5);
    WorldMap::SetValue(S(), 0, 0, 0, 0xFF);
    EXPECT_EQ(S().WorldMap.Value(0, 0, 0), 0xC5);
}

TEST_F(WorldMapTest, ALayerTableThatWasNotFoundIsNeverWritten) {
    BuiltRom rom = RomBuilder(GameFamily::E).Build();
    // The pointer to the layer bytes leads past the end of the file.
    rom.PutU32(rom.PlantedFor("WeltkarteNameZuordnung").Place, 0x08FFFFF0);
    Load(rom);
    const QByteArray before = FileBytes();
    // Offset 0 stands for "not found". Saving has to refuse it, or the layer bytes would land on
    // the start of the file.
    EXPECT_EQ(S().WorldMap.Places.NameLayers, 0);
    WorldMap::SetValue(S(), 0, 1, 1, 3);
    EXPECT_FALSE(WorldMap::SaveLayers(S()));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(WorldMapTest, NameValuesOutsideTheirTableReadNothing) {
    Load(GameFamily::FRLG);
    // Below 0x58 a FRLG index would fall before the tables (onto the name pointers).
    EXPECT_FALSE(WorldMap::LowerName(S(), 0x57).Valid);
    // The valid values run from 0x58 to 0xC4, and the table index is the value minus 0x58. 0xC5
    // marks an empty square and has no name entry.
    EXPECT_FALSE(WorldMap::LowerName(S(), 0xC5).Valid);
    EXPECT_FALSE(WorldMap::SaveLowerPosition(S(), 0x10, 1, 1, 0, 0));
    const WorldMapName first = WorldMap::LowerName(S(), 0x58);
    EXPECT_TRUE(first.Valid);
    EXPECT_EQ(first.Index, 0);
}

TEST_F(WorldMapTest, LabelPositionsAreSavedInTheFamilysTable) {
    for (const GameFamily family : {GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        SessionFixture f;
        ASSERT_TRUE(f.LoadRom(RomBuilder(family).Build()));
        WorldMap::Open(*f.S);
        // Both are the third name of their table: FRLG starts at 0x58, so 0x5A is index 2, while E
        // counts from 0.
        const int value = family == GameFamily::FRLG ? 0x5A : 2;
        ASSERT_TRUE(WorldMap::SaveLowerPosition(*f.S, value, 9, 4, 2, 3));
        const WorldMapName n = WorldMap::LowerName(*f.S, value);
        EXPECT_EQ(n.X, 9);
        EXPECT_EQ(n.Y, 4);
        // Width and height are compared for E alone.
        if (family == GameFamily::E) {
            EXPECT_EQ(n.Width, 2);
            EXPECT_EQ(n.Height, 3);
        }
    }
}

TEST_F(WorldMapTest, TheOpenMapIsFoundOnItsSquare) {
    // A square other than (0, 0), so the result after opening the map differs from the one without
    // a map.
    Load(RomBuilder(GameFamily::E).SetRegionPosition(0, 4, 9).Build());
    // No map open yet: the first square, whatever map 0.0 is called.
    WorldMap::OpenMapSquare none = WorldMap::FindOpenMap(S(), true, false);
    EXPECT_EQ(none.What, WorldMap::OpenMapSquare::Kind::Square);
    EXPECT_EQ(none.X, 0);
    Maps::MapOeffnen(S(), "0.0", true);
    // Makes sure that the map was really opened; otherwise the search below would meet the case
    // without a map again.
    ASSERT_NE(S().LoadedMap.HeaderOffset, 0);
    const WorldMap::OpenMapSquare found = WorldMap::FindOpenMap(S(), true, false);
    EXPECT_EQ(found.What, WorldMap::OpenMapSquare::Kind::Square);
    EXPECT_EQ(found.X, 4);
    EXPECT_EQ(found.Y, 9);
}

TEST_F(WorldMapTest, AnIslandNameSwitchesToItsWorldMap) {
    RomBuilder b(GameFamily::FRLG);
    // 0x94 is in the builder's second island list: world map 3. It has no square on map 1.
    b.Map(0, 0).NameNumber = 0x94;
    BuiltRom rom = b.Build();
    // Clears the name from both layers of world map 1 (2 * 330 bytes), so the search cannot end on
    // a square of the current map.
    for (int i = 0; i < 660; ++i)
        if (rom.U8(rom.RegionNameLayers[0] + i) == 0x94)
            rom.PutU8(rom.RegionNameLayers[0] + i, 0xC5);
    Load(rom);
    Maps::MapOeffnen(S(), "0.0", true);
    const WorldMap::OpenMapSquare found = WorldMap::FindOpenMap(S(), true, false);
    ASSERT_EQ(found.What, WorldMap::OpenMapSquare::Kind::Switch);
    EXPECT_EQ(found.SwitchTo, 3);
    WorldMap::SwitchMap(S(), 3);
    // World maps count from 1 but the builder's list from 0, so map 3 is entry 2.
    EXPECT_EQ(S().WorldMap.Places.NameLayers, Rom.RegionNameLayers[2]);
    // Without switching the name's label position is taken.
    EXPECT_EQ(WorldMap::FindOpenMap(S(), false, false).What, WorldMap::OpenMapSquare::Kind::Square);
}

} // namespace
