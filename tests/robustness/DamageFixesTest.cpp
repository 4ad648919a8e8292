#include "robustness/DamagedRomSupport.h"

#include "maps/MapTables.h"
#include "rom/NameLists.h"

// One test per fault the damaged images brought up, each on the smallest
// image that shows it.
namespace {

class DamageFixes : public ::testing::Test {
protected:
    SessionFixture F;
    Session& S() { return *F.S; }
};

// The start-up walk to the first tileset header reads single bytes, which
// have no end check: a primary tileset pointer of map 0.0 into the last
// bytes of the file used to throw out of the loader, leaving the ROM half
// loaded. Now there is no tileset table (tilesets, found by number, then
// do not load, and opening says so), and the maps still open with their
// cells.
TEST_F(DamageFixes, ATilesetPointerIntoTheLastBytesLeavesNoTilesetTable) {
    for (int fromEnd : {1, 4, 8, 23}) {
        SCOPED_TRACE(fromEnd);
        BuiltRom rom = DefaultImage(GameFamily::E);
        rom.PutPointer(rom.Map(0, 0).Footer + 16, RomOffset(rom.Image.size()) - fromEnd);
        F.Reset();
        F.Msg.Clear();
        ASSERT_TRUE(F.OpenRom(rom));
        bool found = false;
        ASSERT_NO_THROW(found = RomLoader::FindTables(S()));
        ASSERT_TRUE(found);
        EXPECT_EQ(S().Tables.TilesetTable, 0);
        EXPECT_TRUE(F.Msg.Log.empty()) << Lines(F.Msg.Texts());
        RomLoader::LoadRomData(S());
        MapListBuilder::BuildMapList(S());
        Maps::MapOeffnen(S(), "0.1", true);
        EXPECT_TRUE(S().LoadedMap.CellsRead);
    }
}

// A name table that runs past the end of the file (a file cut short, a
// damaged table pointer) used to show one error box per name: hundreds of
// boxes before the ROM was loaded. Now the first name past the end says so
// once; the names before it are read, the rest are empty, and the lists
// keep their length (pages index them by species and item number).
TEST_F(DamageFixes, ANameTableRunningPastTheEndIsReportedOnce) {
    const BuiltRom rom = DefaultImage(GameFamily::E);
    ASSERT_TRUE(F.LoadRom(rom));
    const RomOffset end = RomOffset(rom.Image.size());
    const QString endError =
        "TolbrekError(2): Cannot read bytes behind end of file! Please contakt " + TRom::Contact();

    // Species names of 11 bytes: 1 to 4 lie inside the file, 5 does not.
    const RomOffset species = end - 11 * 5;
    S().Rom.WriteBytes(species + 11, QByteArray::fromHex("BBBCFF"));
    S().Rom.WriteBytes(species + 4 * 11, QByteArray::fromHex("BCBBFF"));
    F.Msg.Clear();
    const QStringList names = BuildPokemonNameList(S().Rom, S().Profile, S().Chars, S().Texts, species);
    ASSERT_EQ(names.size(), 412);
    EXPECT_EQ(names[1], "AB");
    EXPECT_EQ(names[4], "BA");
    EXPECT_EQ(names[5], "");
    EXPECT_EQ(names[411], "");
    EXPECT_EQ(F.Msg.Errors(), QStringList{endError});

    // Item records of 44 bytes: the names of 1 and 2 lie inside, that of 3 not.
    const RomOffset items = end - 44 * 3;
    S().Rom.WriteBytes(items + 44, QByteArray::fromHex("BCBCFF"));
    S().Rom.WriteBytes(items + 2 * 44, QByteArray::fromHex("BBFF"));
    F.Msg.Clear();
    const QStringList itemNames = BuildItemNameList(S().Rom, S().Profile, S().Chars, items);
    const int count = S().Profile.ReadProfileInt("AnzItems", ProfileSectionKind::Version, 349);
    ASSERT_EQ(itemNames.size(), count + 1);
    EXPECT_EQ(itemNames[1], "BB (0001)");
    EXPECT_EQ(itemNames[2], "A (0002)");
    EXPECT_EQ(itemNames[3], " (0003)");
    EXPECT_EQ(itemNames[count], " (" + QString::number(count, 16).toUpper().rightJustified(4, '0') + ")");
    EXPECT_EQ(F.Msg.Errors(), QStringList{endError});
}

// Saving a map back unchanged used to leave the flag of a part its writer
// refused (a footer of width 0, or one too large for the editor) set, so
// the next map asked "Änderungen speichern?" about a map nobody edited.
TEST_F(DamageFixes, SavingMapsBackLeavesNothingPendingWhenAPartIsRefused) {
    struct Case {
        const char* Name;
        uint32_t Width, Height;
    };
    const Case cases[] = {{"width 0", 0, 8}, {"too large", 0xFFFF, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BuiltRom rom = DefaultImage(GameFamily::RS);
        rom.PutU32(rom.Map(0, 0).Footer, c.Width);
        rom.PutU32(rom.Map(0, 0).Footer + 4, c.Height);
        F.Reset();
        ASSERT_TRUE(F.LoadRom(rom));
        MapListBuilder::BuildMapList(S());
        F.Msg.Clear();
        ASSERT_TRUE(MapResave::ResaveMap(S(), 0, 0));
        EXPECT_FALSE(S().HeaderChanged || S().FooterChanged || S().MapChanged);
        ASSERT_TRUE(MapResave::ResaveMap(S(), 0, 1));
        for (const ScriptedMessages::Entry& e : F.Msg.Log)
            EXPECT_NE(e.Kind, "yesnocancel") << e.Text.toStdString();
        EXPECT_EQ(F.Dir.Read("test.gba"), rom.Image);
    }
}

// A footer pointer of 0x08000000 (offset 0) is still a pointer, so the
// footer is valid; saving it used to write that field as 0, which made the
// footer invalid and the map impossible to open. The save of an unchanged
// map, and the load's repair of a FRLG border, now keep the field.
TEST_F(DamageFixes, AFooterPointerToOffsetZeroSurvivesASave) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(FamilyName(family));
        BuiltRom rom = DefaultImage(family);
        const RomOffset footer = rom.Map(0, 1).Footer;
        rom.PutU32(footer + 8, 0x08000000u); // the border
        F.Reset();
        ASSERT_TRUE(F.LoadRom(rom));
        MapListBuilder::BuildMapList(S());
        ASSERT_TRUE(MapResave::ResaveMap(S(), 0, 1));
        EXPECT_EQ(F.Dir.Read("test.gba").mid(footer, 28), rom.Image.mid(footer, 28));
        Maps::MapOeffnen(S(), "0.0", true);
        Maps::MapOeffnen(S(), "0.1", true);
        EXPECT_TRUE(S().LoadedMap.FooterValid);
        EXPECT_TRUE(S().LoadedMap.CellsRead);
    }

    // FRLG: a border of 6 x 5 blocks is cut to 2 x 2 when the map is opened;
    // only the two size bytes change.
    BuiltRom rom = DefaultImage(GameFamily::FRLG);
    const RomOffset footer = rom.Map(0, 1).Footer;
    rom.PutU32(footer + 20, 0x08000000u); // the secondary tileset
    rom.PutU8(footer + 0x18, 6);
    rom.PutU8(footer + 0x19, 5);
    F.Reset();
    ASSERT_TRUE(F.LoadRom(rom));
    MapListBuilder::BuildMapList(S());
    Maps::MapOeffnen(S(), "0.1", true);
    QByteArray wanted = rom.Image.mid(footer, 28);
    wanted[0x18] = wanted[0x19] = 2;
    EXPECT_EQ(F.Dir.Read("test.gba").mid(footer, 28), wanted);
    EXPECT_TRUE(S().LoadedMap.FooterValid);
}

// A footer may claim up to 65535 x 65535 cells, and when the cells it
// names lie inside the file they are read. Their picture, 16 x 16 pixels a
// cell, used to be made whatever its size: a damaged footer of a 16 MiB ROM
// could ask for gigabytes and take the program down. Pictures larger than
// any real map are not made; the map still opens with its cells.
TEST_F(DamageFixes, AMapTooLargeForAPictureOpensWithoutOne) {
    RomBuilder b(GameFamily::E);
    b.SetImageSize(2 * 1024 * 1024);
    BuiltRom rom = b.Build();
    const BuiltMap& map = rom.Map(0, 0);
    rom.PutU32(map.Footer, 1024);
    rom.PutU32(map.Footer + 4, 300); // 16384 x 4800 pixels
    rom.PutPointer(map.Footer + 12, rom.FreeSpaceStart);
    ASSERT_GT(int64_t(1024 * 16) * (300 * 16), PictureOps::MaxPicturePixels);
    ASSERT_TRUE(F.LoadRom(rom));
    MapListBuilder::BuildMapList(S());
    Maps::MapOeffnen(S(), "0.0", true);
    EXPECT_TRUE(S().LoadedMap.CellsRead);
    EXPECT_EQ(S().LoadedMap.CellCount(), 1024 * 300);
    EXPECT_TRUE(S().Gfx.Pictures.MapPicture.isNull());
    EXPECT_TRUE(MapPictureFiles::RenderOpenMap(S(), {}).isNull());
    EXPECT_TRUE(MapPictureFiles::RenderOpenMap(S(), {.Permissions = true}).isNull());
    EXPECT_TRUE(F.Msg.Log.empty()) << Lines(F.Msg.Texts());

    // The largest map the editor writes still gets its picture.
    Maps::MapOeffnen(S(), "0.1", true);
    S().LoadedMap.MapWidth = S().LoadedMap.MapHeight = 500;
    S().LoadedMap.EnsureCellRoom(500 * 500);
    EXPECT_EQ(MapPictureFiles::RenderOpenMap(S(), {}).size(), QSize(8000, 8000));
}

} // namespace
