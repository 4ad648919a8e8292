#include "maps/MapNames.h"
#include "maps/MapsFixture.h"
#include "support/TempDir.h"
#include "maps/TilesetNumbers.h"

#include <QFile>

namespace {

// Keeps one ROM layout for most tests, so the expected groups and texts below can all be traced
// back to the numbers in LoadSortingRom.
class MapListTest : public MapsTest {
protected:
    // Bank 0: four maps with chosen names and tilesets, bank 1: one map.
    void LoadSortingRom() {
        // Bank 1 gets its single map from BanksOf; bank 0 starts empty and is filled by add, so
        // the order of the add calls gives the map numbers.
        RomBuilder b = BanksOf(GameFamily::E, {0, 1});
        b.SetMapName(3, "WALDWEG").SetMapName(5, "STADT");
        auto add = [&](int name, int primary, int secondary) {
            MapPlan m;
            m.NameNumber = name;
            m.PrimaryTileset = primary;
            m.SecondaryTileset = secondary;
            b.AddMap(0, m);
        };
        add(3, 0, 2);   // 0.0
        add(5, 0, 7);   // 0.1
        add(5, 16, 9);  // 0.2
        add(250, 0, 9); // 0.3: a name number beyond the list
        Load(b.Build());
        // The section is emptied first, so the three groups written next are the only ones and the
        // group count in the tests is exact. Each value is a list of tileset numbers between bars.
        // Map 0.0 falls into Wald by its secondary tileset 2, map 0.2 into Haus by its primary
        // tileset 16, and map 0.3 with 0 and 9 into none.
        S().TilesetIniFile.EraseSection("Sortierung");
        S().TilesetIniFile.WriteString("Sortierung", "Wald", "|2|3|");
        S().TilesetIniFile.WriteString("Sortierung", "Stadt", "|7|");
        S().TilesetIniFile.WriteString("Sortierung", "Haus", "|16|");
    }

    // Goes through the same call as the program's sort choice, so the mode is stored and the tree
    // rebuilt in one step.
    void Sort(MapSortMode mode) { Maps::SetSortMode(S(), mode); }

    // Writes the ini part's two files and names them in the profile.
    void WriteIniPart() {
        // Each section covers one case: Stadt names its maps in another order than the ROM, Leer
        // has no keys, and Kaputt skips key 1. The names file covers only 0.1 and 0.0, so map 0.2
        // has no name to find.
        F.Dir.Write("Ini/TestMain.ini", "[Stadt]\n0=0.1\n1=0.0\n[Leer]\n[Kaputt]\n0=0.2\n2=0.3\n");
        F.Dir.Write("Ini/TestNames.ini", "[0.1]\nName=Rathaus\n[0.0]\nName=Platz\n");
        S().ProfileIni.WriteString("Version:BPE", "Mainfile", "Ini/TestMain.ini");
        // Written with a backslash on purpose: the names are expected to be found with either
        // separator.
        S().ProfileIni.WriteString("Version:BPE", "mapsfile", "Ini\\TestNames.ini");
    }
};

TEST_F(MapListTest, ByBankEveryBankHoldsItsMaps) {
    LoadSortingRom();
    const MapListTree& t = S().MapList;
    EXPECT_EQ(t.Node(t.Roots()[0]).Text, "Aus Header");
    EXPECT_EQ(ChildTexts(t.HeaderTreeNode), (QStringList{"0", "1"}));
    // Map 0.3 has name number 250, beyond the list, so its name is empty and its text starts with
    // the space before the parenthesis.
    EXPECT_EQ(ChildTexts(ChildNamed(t.HeaderTreeNode, "0")),
              (QStringList{"WALDWEG (0.0)", "STADT (0.1)", "STADT (0.2)", " (0.3)"}));
    // The search text holds the parentheses, which ties it to the reference at the end of a node's
    // text and not to a name.
    const MapListNode& map = t.Node(t.FindMapNode("(0.2)"));
    EXPECT_EQ(map.Kind, MapNodeKind::Map);
    EXPECT_EQ(map.Bank, 0);
    EXPECT_EQ(map.Map, 2);
    // Levels count from 0 at the root: the root, then the bank, then the map.
    EXPECT_EQ(map.Level, 2);
}

TEST_F(MapListTest, EverySortModeGroupsTheMaps) {
    LoadSortingRom();
    struct Case {
        MapSortMode Mode;
        // Counts the children of the header part, with the last, empty group where a mode has one:
        // 213 names and one make 214, tilesets 0 to 74 and one make 76, three ini groups and one
        // make 4.
        int GroupCount;
        QStringList Groups; // of 0.0 .. 0.3
        // In NameAndGroup the group stands between name and reference. Map 0.2 shows none there,
        // although TilesetGroup puts it under Haus by its primary tileset.
        QStringList Texts;
    };
    // TilesetNumber groups by the secondary tileset: maps 0.2 and 0.3 share "Tileset 9" although
    // their primary tilesets are 16 and 0.
    const Case cases[] = {
        {MapSortMode::BankMap,
         2,
         {"0", "0", "0", "0"},
         {"WALDWEG (0.0)", "STADT (0.1)", "STADT (0.2)", " (0.3)"}},
        {MapSortMode::MapName,
         214,
         {"WALDWEG", "STADT", "STADT", ""},
         {"WALDWEG (0.0)", "STADT (0.1)", "STADT (0.2)", " (0.3)"}},
        {MapSortMode::TilesetNumber,
         76,
         {"Tileset 2", "Tileset 7", "Tileset 9", "Tileset 9"},
         {"WALDWEG (0.0)", "STADT (0.1)", "STADT (0.2)", " (0.3)"}},
        {MapSortMode::TilesetGroup,
         4,
         {"Wald", "Stadt", "Haus", ""},
         {"WALDWEG (0.0)", "STADT (0.1)", "STADT (0.2)", " (0.3)"}},
        {MapSortMode::NameAndGroup,
         214,
         {"WALDWEG", "STADT", "STADT", ""},
         {"WALDWEG Wald (0.0)", "STADT Stadt (0.1)", "STADT (0.2)", " (0.3)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        Sort(c.Mode);
        const MapListTree& t = S().MapList;
        // A setting that was not stored would read as the fallback -1.
        EXPECT_EQ(S().Profile.ReadProfileInt("MapListSortierung", ProfileSectionKind::Settings, -1),
                  int(c.Mode));
        // Empty groups count too: the nodes are made for every name or tileset number, not just
        // for those in use.
        EXPECT_EQ(int(t.Node(t.HeaderTreeNode).Children.size()), c.GroupCount);
        for (int m = 0; m < 4; ++m) {
            const QString ref = "0." + QString::number(m);
            // Map 0.3 is the one that falls out of the name and group lists; its group text is
            // empty, which means the last node.
            EXPECT_EQ(GroupOf(ref), c.Groups[m]) << ref.toStdString();
            EXPECT_EQ(t.Node(t.FindMapNode("(" + ref + ")")).Text, c.Texts[m]);
        }
        // The counters do not depend on the order shown.
        EXPECT_EQ(S().BankCount, 2);
        // Bank 0 has the four added maps and bank 1 the one from BanksOf, whichever mode is shown.
        EXPECT_EQ(S().MapCount[0], 4);
        EXPECT_EQ(S().MapCount[1], 1);
    }
    // The names' and tilesets' group nodes come in their order, the empty one last.
    Sort(MapSortMode::TilesetNumber);
    // Index 74 is the last tileset node and index 75 the empty one, which makes the 76 of the
    // table above.
    const QStringList groups = ChildTexts(S().MapList.HeaderTreeNode);
    EXPECT_EQ(groups.first(), "Tileset 0");
    EXPECT_EQ(groups[74], "Tileset 74");
    EXPECT_EQ(groups.last(), "");
    Sort(MapSortMode::MapName);
    // Name nodes stand in the order of the name numbers, not of the alphabet: WALDWEG is name 3
    // and so stands at index 3.
    EXPECT_EQ(ChildTexts(S().MapList.HeaderTreeNode)[3], "WALDWEG");
    EXPECT_EQ(ChildTexts(S().MapList.HeaderTreeNode).last(), "");
}

// Ruby's names with the codes the game stores in them (a name-part end,
// the villain team) read as the game prints them in every order of the list.
TEST_F(MapListTest, NamesWithTheGamesCodesReadAsPrintedInEveryOrder) {
    RomBuilder b = BanksOf(GameFamily::RS, {0});
    // The names go in as raw bytes, because the codes inside them are what is tested and plain
    // text could not carry them.
    b.SetMapNameBytes(3, QByteArray::fromHex("CABFCEBBC6BCCFCCC1FC0000BDC3CED3"))
        .SetMapNameBytes(4, QByteArray::fromHex("FD0800C2C3BEBFC9CFCE"));
    for (const int name : {3, 4}) {
        MapPlan m;
        m.NameNumber = name;
        b.AddMap(0, m);
    }
    Load(b.Build());
    for (const MapSortMode mode : {MapSortMode::BankMap, MapSortMode::MapName, MapSortMode::TilesetNumber,
                                   MapSortMode::TilesetGroup, MapSortMode::NameAndGroup}) {
        SCOPED_TRACE(int(mode));
        Sort(mode);
        const MapListTree& t = S().MapList;
        // Only the start is compared, since NameAndGroup may put a group between the name and the
        // reference. The space at the end of the expected text makes sure the name stops there.
        EXPECT_TRUE(t.Node(t.FindMapNode("(0.0)")).Text.startsWith("PETALBURG CITY "))
            << t.Node(t.FindMapNode("(0.0)")).Text.toStdString();
        EXPECT_TRUE(t.Node(t.FindMapNode("(0.1)")).Text.startsWith("MAGMA HIDEOUT "))
            << t.Node(t.FindMapNode("(0.1)")).Text.toStdString();
    }
    Sort(MapSortMode::MapName);
    // The group nodes are checked apart from the map nodes. Name numbers 3 and 4 stand at indexes
    // 3 and 4, so mid(3, 2) takes just these two.
    EXPECT_EQ(ChildTexts(S().MapList.HeaderTreeNode).mid(3, 2),
              (QStringList{"PETALBURG CITY", "MAGMA HIDEOUT"}));
}

TEST_F(MapListTest, ATilesetBeyondTheListGoesToTheLastNode) {
    LoadSortingRom();
    // Patches a copy: the offsets are read from the built ROM, and the changed copy is then loaded
    // as a ROM of its own.
    BuiltRom rom = Rom;
    // Tileset number 80: behind the profile's last tileset 74.
    rom.PutPointer(rom.Map(0, 0).Footer + 0x14,
                   TilesetNumbers::OffsetOf(rom.TilesetTable, GameFamily::E, 80));
    // The fixture is reset before the second load, so nothing of the first ROM's session is left
    // in the list.
    F.Reset();
    Load(rom);
    Sort(MapSortMode::TilesetNumber);
    // The empty text is that of the last node. A tileset number without a node of its own must
    // still leave the map visible in the list.
    EXPECT_EQ(GroupOf("0.0"), "");
}

// The name byte in a header is not always the index in the name list. FRLG starts counting at
// 0x58, so 0x5A leads to index 2, while RS and E use the byte as it is.
TEST_F(MapListTest, MapNamesFollowTheFamiliesNumbering) {
    struct Case {
        GameFamily Family;
        int NameByte;
        int Index; // in the name list
    };
    // 0x58 is the lowest FRLG number and must give index 0, not be taken as out of range.
    const Case cases[] = {{GameFamily::FRLG, 0x5A, 2},
                          {GameFamily::FRLG, 0x58, 0},
                          {GameFamily::RS, 0x05, 5},
                          {GameFamily::E, 0x05, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.NameByte);
        F.Reset();
        RomBuilder b = BanksOf(c.Family, {0});
        b.SetMapName(c.NameByte, "ZIELORT");
        MapPlan m;
        m.NameNumber = c.NameByte;
        b.AddMap(0, m);
        Load(b.Build());
        // An assert, because the next line indexes the list and would read past its end if it were
        // too short.
        ASSERT_GT(S().MapNameList.size(), c.Index);
        EXPECT_EQ(S().MapNameList[c.Index], "ZIELORT");
        EXPECT_EQ(MapNames::MapNameText(S(), c.Index), "ZIELORT");
        // The list, the name lookup, the node text and the group must all apply the same shift;
        // each is checked for itself.
        EXPECT_EQ(S().MapList.Node(S().MapList.FindMapNode("(0.0)")).Text, "ZIELORT (0.0)");
        Sort(MapSortMode::MapName);
        EXPECT_EQ(GroupOf("0.0"), "ZIELORT");
        // Puts the order back, so the next family is again loaded with the list by bank.
        Sort(MapSortMode::BankMap);
    }
}

TEST_F(MapListTest, TheNumberOfNamesComesFromTheRomsOwnIniFirst) {
    LoadSortingRom();
    EXPECT_EQ(S().MapNameList.size(), 213); // the profile's "AnzMapNamen" for BPE
    // The ROM's own ini wins over the profile's 213. The count is read when the names are loaded,
    // so LoadMapNames has to run again before it shows.
    S().RomIniFile.WriteInteger("Allgemeines", "AnzMapNamen", 4);
    MapNames::LoadMapNames(S());
    // Four names are indexes 0 to 3, so WALDWEG, name 3, is just still included.
    EXPECT_EQ(S().MapNameList, (QStringList{"PLACE 0", "PLACE 1", "PLACE 2", "WALDWEG"}));
    // Without a name table there are no names.
    S().Tables.NamenHeader = 0;
    // MapNameList still holds WALDWEG at index 3; the empty answer shows that MapNameText goes by
    // the table and not by the loaded list.
    EXPECT_EQ(MapNames::MapNameText(S(), 3), "");
}

TEST_F(MapListTest, TheIniPartListsTheHandMadeList) {
    LoadSortingRom();
    WriteIniPart();
    MapListBuilder::BuildMapList(S());
    const MapListTree& t = S().MapList;
    ASSERT_EQ(t.Roots().size(), 4u);
    EXPECT_EQ(t.Node(t.Roots()[1]).Text, "Aus Ini");
    EXPECT_EQ(t.Node(t.Roots()[2]).Text, "Layouts");
    EXPECT_EQ(ChildTexts(t.IniTreeNode), (QStringList{"Stadt", "Leer", "Kaputt"}));
    EXPECT_EQ(ChildTexts(ChildNamed(t.IniTreeNode, "Stadt")), (QStringList{"Rathaus (0.1)", "Platz (0.0)"}));
    // Key 1 is missing: the section ends at key 0.
    EXPECT_EQ(ChildTexts(ChildNamed(t.IniTreeNode, "Kaputt")), (QStringList{"Kein Name (0.2)"}));
    EXPECT_TRUE(ChildTexts(ChildNamed(t.IniTreeNode, "Leer")).isEmpty());
    // The combo boxes follow the ini part.
    EXPECT_EQ(t.MainComboItems, (QStringList{"Stadt", "Leer", "Kaputt"}));
    EXPECT_EQ(t.ComboParent(), t.IniTreeNode);
    // The header part comes first in tree order.
    EXPECT_EQ(t.Node(t.Node(t.FindMapNode("(0.1)")).Parent).Text, "0");
}

// The list read from settled files is kept for later lists, and follows
// every change of either file.
TEST_F(MapListTest, TheIniPartFollowsItsFiles) {
    LoadSortingRom();
    WriteIniPart();
    ASSERT_TRUE(BackdateFile(F.Dir.File("Ini/TestMain.ini")));
    ASSERT_TRUE(BackdateFile(F.Dir.File("Ini/TestNames.ini")));
    for (int twice = 0; twice < 2; ++twice) {
        MapListBuilder::BuildMapList(S());
        EXPECT_EQ(ChildTexts(ChildNamed(S().MapList.IniTreeNode, "Stadt")),
                  (QStringList{"Rathaus (0.1)", "Platz (0.0)"}));
    }
    F.Dir.Write("Ini/TestNames.ini", "[0.1]\nName=Rathaus\n[0.0]\nName=Markt\n");
    MapListBuilder::BuildMapList(S());
    EXPECT_EQ(ChildTexts(ChildNamed(S().MapList.IniTreeNode, "Stadt")),
              (QStringList{"Rathaus (0.1)", "Markt (0.0)"}));
    F.Dir.Write("Ini/TestMain.ini", "[Dorf]\n0=0.0\n");
    MapListBuilder::BuildMapList(S());
    EXPECT_EQ(ChildTexts(S().MapList.IniTreeNode), QStringList{"Dorf"});
    // Settled again, the changed files are kept anew.
    ASSERT_TRUE(BackdateFile(F.Dir.File("Ini/TestMain.ini")));
    ASSERT_TRUE(BackdateFile(F.Dir.File("Ini/TestNames.ini")));
    MapListBuilder::BuildMapList(S());
    EXPECT_EQ(ChildTexts(S().MapList.IniTreeNode), QStringList{"Dorf"});
    EXPECT_EQ(ChildTexts(ChildNamed(S().MapList.IniTreeNode, "Dorf")), QStringList{"Markt (0.0)"});
}

TEST_F(MapListTest, TheNurAusItemsChooseTheParts) {
    LoadSortingRom();
    WriteIniPart();
    // The two flags are "only header" and "only ini", in this order; both false shows both parts.
    Maps::SetListSource(S(), true, false);
    EXPECT_EQ(S().Profile.ReadProfileString("Maps", ProfileSectionKind::Settings), "NurAusHeader");
    // A reference, so each later SetListSource call, which rebuilds the tree, is seen through the
    // same t.
    const MapListTree& t = S().MapList;
    EXPECT_GE(t.HeaderTreeNode, 0);
    // A part that is not shown has the node index -1, so callers must test the index before they
    // use it.
    EXPECT_EQ(t.IniTreeNode, -1);
    EXPECT_EQ(t.MainComboItems, (QStringList{"0", "1"}));

    Maps::SetListSource(S(), false, true);
    EXPECT_EQ(S().Profile.ReadProfileString("Maps", ProfileSectionKind::Settings), "NurAusIni");
    EXPECT_EQ(t.HeaderTreeNode, -1);
    EXPECT_GE(t.IniTreeNode, 0);
    EXPECT_EQ(t.Node(t.Roots()[0]).Text, "Aus Ini");
    // The bank count comes from the ROM and stays valid while the header part is hidden.
    EXPECT_EQ(S().BankCount, 2);

    Maps::SetListSource(S(), false, false);
    // Showing both parts is stored by removing the key, not by an empty value.
    EXPECT_FALSE(S().ProfileIni.KeyExists("Einstellungen", "Maps"));
    EXPECT_GE(t.HeaderTreeNode, 0);
    EXPECT_GE(t.IniTreeNode, 0);
}

// A ROM loaded while "Nur aus Ini" is set has no header part, but its tables
// are measured all the same: typed references and table moves need them.
TEST_F(MapListTest, OnlyFromIniStillMeasuresANewRom) {
    // Set before the load, so the header part is left out from the first build of the list on.
    S().Profile.WriteSetting("Maps", "NurAusIni");
    LoadSortingRom();
    EXPECT_EQ(S().MapList.HeaderTreeNode, -1);
    EXPECT_EQ(S().BankCount, 2);
    EXPECT_EQ(S().MapCount[0], 4);
    // Opens by reference with no header node to go through; this works only if the banks and maps
    // were counted at load.
    Open("0.2");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    EXPECT_EQ(S().LoadedMap.HeaderOffset, Rom.Map(0, 2).Header);
}

TEST_F(MapListTest, WithoutAMainFileOnlyTheHeaderPartIsShown) {
    LoadSortingRom();
    // No such file is written, so the ini part has nothing to show. The stored "NurAusIni" then
    // gives way to the header part, since the list would otherwise be empty.
    S().ProfileIni.WriteString("Version:BPE", "Mainfile", "Ini/Fehlt.ini");
    S().Profile.WriteSetting("Maps", "NurAusIni");
    MapListBuilder::BuildMapList(S());
    const MapListTree& t = S().MapList;
    EXPECT_GE(t.HeaderTreeNode, 0);
    EXPECT_EQ(t.IniTreeNode, -1);
    EXPECT_EQ(t.MainComboItems, (QStringList{"0", "1"}));
}

TEST_F(MapListTest, MapFilesAreListedAndOpenedFromTheirNode) {
    LoadSortingRom();
    // The section name becomes the node text, and "Datei" holds the path that is opened.
    S().MapFilesIni.WriteString("Haus", "Datei", "haus.map");
    S().MapFilesIni.WriteString("Garten", "Datei", "");
    MapListBuilder::BuildMapList(S());
    const MapListTree& t = S().MapList;
    EXPECT_EQ(t.Node(t.MapFilesNode).Text, "Map Dateien");
    EXPECT_EQ(ChildTexts(t.MapFilesNode), (QStringList{"Haus", "Garten"}));

    QStringList loaded;
    // Stands in for the loader of the user interface and records both paths, so the test sees what
    // would be opened without reading a map.
    S().MapUi.LoadMapFile = [&](const QString& map, const QString& events) { loaded << map << events; };
    const int haus = ChildNamed(t.MapFilesNode, "Haus");
    // The file has not been written yet, so the same node is first tried without it and then,
    // after the write, with it.
    Maps::MapListDblClick(S(), haus);
    EXPECT_EQ(Errors(), QStringList{"Die eingestellte MapDatei existiert nicht..."});
    EXPECT_TRUE(loaded.isEmpty());

    // Found in the program's Maps folder.
    F.Msg.Clear();
    F.Dir.Write("Maps/haus.map", "x");
    Maps::MapListDblClick(S(), haus);
    EXPECT_TRUE(Errors().isEmpty());
    // The events path is derived from the map path: same folder and base name, with the ending
    // Evt.
    EXPECT_EQ(loaded, (QStringList{F.Dir.File("Maps/haus.map"), F.Dir.File("Maps/haus.Evt")}));

    // A section without a path opens nothing and says nothing.
    loaded.clear();
    Maps::MapListEnter(S(), ChildNamed(t.MapFilesNode, "Garten"));
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_F(MapListTest, NewInisAreWrittenFromTheHeaderPart) {
    LoadSortingRom();
    ASSERT_TRUE(MapListBuilder::NeuesIniAusHeadererstellen(S()));
    // Both files are read back from disk, so the test covers what was written and not what the
    // export held in memory.
    const IniFile main(F.Dir.File("Ini/NewMain.ini"));
    const IniFile maps(F.Dir.File("Ini/NewMaps.ini"));
    // The main file has a section per bank with the map numbers as keys and the references as
    // values; the maps file has a section per reference with its name.
    EXPECT_EQ(main.Sections(), (QStringList{"0", "1"}));
    EXPECT_EQ(main.Keys("0"), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(main.ReadString("0", "2"), "0.2");
    EXPECT_EQ(main.ReadString("1", "0"), "1.0");
    EXPECT_EQ(maps.ReadString("0.0", "Name"), "WALDWEG");
    // The fallback "fehlt" tells an empty name from a key that is not there. Map 0.3 needs the
    // empty key: without it the ini part would show "Kein Name".
    EXPECT_EQ(maps.ReadString("0.3", "Name", "fehlt"), "");

    // The written files make the ini part of the same list.
    S().ProfileIni.WriteString("Version:BPE", "Mainfile", "Ini/NewMain.ini");
    S().ProfileIni.WriteString("Version:BPE", "mapsfile", "Ini/NewMaps.ini");
    MapListBuilder::BuildMapList(S());
    const MapListTree& t = S().MapList;
    // Compares the two parts by text, so a name or an order lost on the way out or back in would
    // show here.
    EXPECT_EQ(ChildTexts(ChildNamed(t.IniTreeNode, "0")), ChildTexts(ChildNamed(t.HeaderTreeNode, "0")));

    // Without the header part there is nothing to export.
    Maps::SetListSource(S(), false, true);
    F.Msg.Clear();
    EXPECT_FALSE(MapListBuilder::NeuesIniAusHeadererstellen(S()));
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].startsWith("Sorry, das exportieren ist nur möglich"));
    EXPECT_TRUE(Errors()[0].endsWith("(Einstellungen->\"Nur aus Header\" oder keines ausgewählt.)"));
}

TEST_F(MapListTest, NodePicturesFollowChildrenExpansionAndTheOpenMap) {
    // The arguments are children, expanded and open map. Children decide first: a node that has
    // them is never drawn as the open map. Without children the expanded flag has no effect, so
    // (false, true, false) gives a leaf.
    EXPECT_EQ(MapListTree::Picture(true, true, false), MapNodePicture::Expanded);
    EXPECT_EQ(MapListTree::Picture(true, false, true), MapNodePicture::Collapsed);
    EXPECT_EQ(MapListTree::Picture(false, false, true), MapNodePicture::OpenMap);
    EXPECT_EQ(MapListTree::Picture(false, true, false), MapNodePicture::Leaf);
}

} // namespace
