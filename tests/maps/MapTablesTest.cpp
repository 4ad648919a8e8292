#include "maps/MapTables.h"
#include "maps/MapsFixture.h"

namespace {

class MapTablesTest : public MapsTest {};

const char* LayoutName(MasterLayout layout) {
    switch (layout) {
    case MasterLayout::Standard:
        return "Standard";
    case MasterLayout::ListsThenFooterTable:
        return "ListsThenFooterTable";
    case MasterLayout::BankTableThenFooterTable:
        return "BankTableThenFooterTable";
    }
    return "?";
}

// Whatever follows the tables, every order of the games' master tables is
// measured the same: the lists end at the next list, the bank table or the
// footer table.
TEST_F(MapTablesTest, EveryMasterLayoutGivesTheBuiltCounts) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG})
        for (MasterLayout layout : {MasterLayout::Standard, MasterLayout::ListsThenFooterTable,
                                    MasterLayout::BankTableThenFooterTable}) {
            SCOPED_TRACE(LayoutName(layout));
            SCOPED_TRACE(int(family));
            F.Reset();
            Slots.clear();
            Load(BanksOf(family, {2, 3, 1}).SetMasterLayout(layout).Build());
            const Session& s = S();
            EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
            EXPECT_EQ(s.BankCount, 3);
            EXPECT_EQ(s.MapCount[0], 2);
            EXPECT_EQ(s.MapCount[1], 3);
            EXPECT_EQ(s.MapCount[2], 1);
            EXPECT_EQ(s.MapCount[3], 0);
            for (int b = 0; b < 3; ++b)
                EXPECT_EQ(s.MapListOffset[size_t(b)], Rom.MapLists[size_t(b)]) << b;
            EXPECT_EQ(s.MapListOffset[3], 0);
            EXPECT_EQ(s.ReservedBankSlots, 0);
            EXPECT_EQ(s.FooterCount, Rom.FooterCount);
            EXPECT_EQ(s.WildCount, Rom.WildCount);
        }
}

// The last list runs into the footer table; its first entry is made to lead
// to something that starts like a header, which must not make a map.
TEST_F(MapTablesTest, AListEndsAtTheFooterTableEvenWhenThatLooksLikeAMap) {
    BuiltRom rom = BanksOf(GameFamily::E, {2, 2}).SetMasterLayout(MasterLayout::ListsThenFooterTable).Build();
    ASSERT_EQ(rom.FooterTable, rom.MapLists[1] + 8);
    rom.PutPointer(rom.FooterTable, rom.Map(0, 0).Header);
    Load(rom);
    EXPECT_EQ(S().MapCount[1], 2);
}

TEST_F(MapTablesTest, AListEndsAtTheBankTableAndTheBankTableAtTheFooterTable) {
    // Standard order: the last list runs into the bank table, whose entries
    // lead to lists, whose entries lead to headers.
    Load(BanksOf(GameFamily::E, {1, 4}).Build());
    ASSERT_EQ(Rom.MapBankTable, Rom.MapLists[1] + 16);
    EXPECT_EQ(S().MapCount[1], 4);
    EXPECT_EQ(S().BankCount, 2);

    // The bank table runs into the footer table: its first entry is a
    // pointer, but what it leads to is no map list.
    F.Reset();
    Load(BanksOf(GameFamily::E, {1, 4}).SetMasterLayout(MasterLayout::BankTableThenFooterTable).Build());
    ASSERT_EQ(Rom.FooterTable, Rom.MapBankTable + 8);
    EXPECT_EQ(S().BankCount, 2);
    EXPECT_EQ(S().ReservedBankSlots, 0);
}

TEST_F(MapTablesTest, ABankWithoutMapsOrReserveEndsTheBanks) {
    RomBuilder b = BanksOf(GameFamily::E, {2});
    b.AddBank();
    const int third = b.AddBank();
    b.AddMap(third);
    Load(b.Build());
    EXPECT_EQ(S().BankCount, 1);
    EXPECT_EQ(S().MapCount[1], 0);
    EXPECT_EQ(S().MapListOffset[1], 0);
    // Whatever the sort order.
    for (int mode = 1; mode <= 4; ++mode) {
        S().Profile.WriteSetting("MapListSortierung", mode);
        MapListBuilder::BuildMapList(S());
        EXPECT_EQ(S().BankCount, 1) << mode;
    }
    // A bank that has only reserved entries is a bank.
    F.Reset();
    RomBuilder c = BanksOf(GameFamily::E, {2});
    c.AddBank(3);
    Load(c.Build());
    EXPECT_EQ(S().BankCount, 2);
    EXPECT_EQ(S().MapCount[1], 0);
    EXPECT_EQ(S().ReservedMapSlots[1], 3);
}

TEST_F(MapTablesTest, ReservedMapEntriesBecomeNodesOfTheirBank) {
    struct Case {
        int Reserved;
        QStringList Expected; // the nodes behind the 12 maps
    };
    QStringList ten;
    for (int m = 12; m < 22; ++m)
        ten << "Reservierter Leerer MapPlatz (3." + QString::number(m) + ")";
    const Case cases[] = {
        {10, ten},
        {12, ten + QStringList{"11. Reservierter Leerer MapPlatz, mit F5 aktualisieren (3.22)"}},
        {1, {"Reservierter Leerer MapPlatz (3.12)"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reserved);
        F.Reset();
        RomBuilder b = BanksOf(GameFamily::E, {1, 1, 1, 12});
        b.SetReservedMapSlots(3, c.Reserved);
        Load(b.Build());
        EXPECT_EQ(S().MapCount[3], 12);
        EXPECT_EQ(S().ReservedMapSlots[3], c.Reserved);
        const MapListTree& t = S().MapList;
        const int bank = ChildNamed(t.HeaderTreeNode, "3");
        ASSERT_GE(bank, 0);
        const QStringList children = ChildTexts(bank);
        ASSERT_EQ(children.size(), 12 + c.Expected.size());
        EXPECT_EQ(children.mid(12), c.Expected);
        EXPECT_TRUE(children[11].endsWith("(3.11)"));
        const std::vector<int>& nodes = t.Node(bank).Children;
        for (size_t i = 12; i < nodes.size(); ++i)
            EXPECT_EQ(t.Node(nodes[i]).Kind, MapNodeKind::ReservedMap);
    }
}

TEST_F(MapTablesTest, ReservedBankEntriesBecomeNodesBehindTheBanks) {
    struct Case {
        int Reserved;
        QStringList Expected;
    };
    const Case cases[] = {
        {2, {"Reservierte Leere MapBank [BankNr 30]", "Reservierte Leere MapBank [BankNr 31]"}},
        {6,
         {"Reservierte Leere MapBank [BankNr 30]", "Reservierte Leere MapBank [BankNr 31]",
          "Reservierte Leere MapBank [BankNr 32]", "Reservierte Leere MapBank [BankNr 33]",
          "Reservierte Leere MapBank [BankNr 34]", "Reservierte Leere MapBank [BankNr 35]"}},
        {10,
         {"Reservierte Leere MapBank [BankNr 30]", "Reservierte Leere MapBank [BankNr 31]",
          "Reservierte Leere MapBank [BankNr 32]", "Reservierte Leere MapBank [BankNr 33]",
          "Reservierte Leere MapBank [BankNr 34]", "Reservierte Leere MapBank [BankNr 35]",
          "Reservierte Leere MapBank [BankNr 36]", "Reservierte Leere MapBank [BankNr 37]",
          "Reservierte Leere MapBank [BankNr 38]", "Reservierte Leere MapBank [BankNr 39]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reserved);
        F.Reset();
        Load(BanksOf(GameFamily::E, std::vector<int>(30, 1)).SetReservedBankSlots(c.Reserved).Build());
        EXPECT_EQ(S().BankCount, 30);
        EXPECT_EQ(S().ReservedBankSlots, c.Reserved);
        const QStringList top = ChildTexts(S().MapList.HeaderTreeNode);
        ASSERT_EQ(top.size(), 30 + c.Expected.size());
        EXPECT_EQ(top.mid(30), c.Expected);
        const int last = S().MapList.Node(S().MapList.HeaderTreeNode).Children.back();
        EXPECT_EQ(S().MapList.Node(last).Kind, MapNodeKind::ReservedBank);
        EXPECT_TRUE(S().MapList.Node(last).Children.empty());
    }
}

TEST_F(MapTablesTest, ReservesOfTheFooterAndWildTablesAreCounted) {
    Load(Builder(GameFamily::FRLG).SetReservedFooterSlots(8).SetReservedWildSlots(4).Build());
    EXPECT_EQ(S().FooterCount, Rom.FooterCount);
    EXPECT_EQ(S().ReservedFooterSlots, 8);
    EXPECT_EQ(S().WildCount, Rom.WildCount);
    EXPECT_EQ(S().ReservedWildSlots, 4);

    // Without a wild table nothing is counted.
    S().Tables.WildePokemonTable = 0;
    MapTables::CountWildTable(S());
    EXPECT_EQ(S().WildCount, 0);
    EXPECT_EQ(S().ReservedWildSlots, 0);
}

// A table written into free space: pointers, a run of zero entries, one
// more pointer and free space behind.
TEST_F(MapTablesTest, TheFooterTableWalkEndsAtALongZeroRun) {
    struct Case {
        int Zeros;
        int Expected;
    };
    const Case cases[] = {{30, 300}, {21, 300}, {20, 321}, {1, 302}};
    const BuiltRom built = Builder(GameFamily::E).Build();
    const RomOffset table = (built.FreeSpaceStart + 0x100) & ~3;
    const RomOffset footer = built.Map(0, 0).Footer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Zeros);
        BuiltRom rom = built;
        for (int i = 0; i < 300; ++i)
            rom.PutPointer(table + 4 * i, footer);
        for (int i = 0; i < c.Zeros; ++i)
            rom.PutU32(table + 1200 + 4 * i, 0);
        rom.PutPointer(table + 1200 + 4 * c.Zeros, footer);
        rom.PutPointer(rom.FooterTablePlace, table);
        F.Reset();
        Load(rom);
        EXPECT_EQ(S().FooterCount, c.Expected);
        EXPECT_EQ(S().ReservedFooterSlots, 0);
    }
}

// In the games' order the footer table runs into the header of map 0.0,
// whose first words are pointers too.
TEST_F(MapTablesTest, TheFooterTableEndsAtTheFirstHeaderItRunsInto) {
    for (bool connections : {false, true}) {
        SCOPED_TRACE(connections);
        RomBuilder b = BanksOf(GameFamily::E, {2});
        if (connections)
            b.Map(0, 0).Connections.push_back({.Direction = 1, .Offset = 0, .Bank = 0, .Map = 1});
        F.Reset();
        Load(b.Build());
        ASSERT_EQ(Rom.Map(0, 0).Header, Rom.FooterTable + 4 * Rom.FooterCount);
        EXPECT_EQ(S().FooterCount, Rom.FooterCount);
    }
}

} // namespace
