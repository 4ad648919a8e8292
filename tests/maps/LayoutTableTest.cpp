#include "maps/LayoutTable.h"
#include "maps/LayoutsFixture.h"
#include "maps/MapTables.h"

namespace {

using LayoutTable::EntryKind;

class LayoutTableTest : public LayoutsTest {};

TEST_F(LayoutTableTest, EveryEntryIsListedByNumberWithTheMapsThatUseIt) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        F.Reset();
        Load(LayoutsRom(family).Build());
        ASSERT_EQ(S().FooterCount, 5);
        const std::vector<LayoutTable::Entry> entries = LayoutTable::All(S());
        ASSERT_EQ(entries.size(), 5u);
        const EntryKind kinds[] = {EntryKind::Layout, EntryKind::Layout, EntryKind::Layout, EntryKind::Empty,
                                   EntryKind::Layout};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(entries[size_t(i)].Number, i + 1);
            EXPECT_EQ(entries[size_t(i)].Kind, kinds[i]) << i;
            EXPECT_EQ(entries[size_t(i)].Footer, Rom.Layout(i + 1).Footer) << i;
        }
        EXPECT_EQ(LayoutTable::MapList(entries[0].Users), "0.0, 0.2");
        EXPECT_EQ(LayoutTable::MapList(entries[1].Users), "0.1");
        EXPECT_TRUE(entries[2].Users.empty());
        EXPECT_EQ(LayoutTable::UnusedCount(entries), 2);

        // The list names each entry by the maps that use it.
        const MapListTree& tree = S().MapList;
        ASSERT_GE(tree.LayoutsNode, 0);
        EXPECT_EQ(tree.Node(tree.LayoutsNode).Text, "Layouts");
        EXPECT_EQ(LayoutNodeTexts(),
                  (QStringList{"1 TOWN, PLAZA", "2 ROUTE", "3 (keine Map)", "4 (leer)", "5 (keine Map)"}));
        EXPECT_EQ(tree.Node(tree.FindLayoutNode(4)).Kind, MapNodeKind::EmptyLayout);
        EXPECT_EQ(tree.Node(tree.FindLayoutNode(5)).Kind, MapNodeKind::Layout);
        // The map list itself still lists maps by their reference.
        EXPECT_EQ(tree.FindMapNode("(0.2)"),
                  tree.Node(tree.Node(tree.HeaderTreeNode).Children[0]).Children[2]);
    }
}

// How long the table is: every entry up to the largest number a header
// names, then every entry that leads to a layout or is null, up to one that
// is neither; null entries that end it are free space, not entries.
TEST_F(LayoutTableTest, TheTableLengthFollowsWhatTheGameCanRead) {
    enum Extra { L, E };
    struct Case {
        const char* What;
        MasterLayout Order;
        uint8_t FreeByte;
        std::vector<Extra> Extras;
        int Expected;
    };
    const std::vector<Extra> manyEmpty21(21, E), manyEmpty20(20, E);
    auto withLayout = [](std::vector<Extra> v) {
        v.push_back(L);
        return v;
    };
    const Case cases[] = {
        {"alternate layouts behind the maps' own", MasterLayout::Standard, 0xFF, {L, L}, 4},
        {"an empty entry between layouts", MasterLayout::Standard, 0xFF, {L, E, L}, 5},
        // As in the games, the table runs into map 0.0's header: up to it every entry is the table's.
        {"empty entries right before map 0.0's header", MasterLayout::Standard, 0xFF, {L, E, E}, 5},
        {"zero free space behind the table", MasterLayout::BankTableThenFooterTable, 0x00, {L, E, E}, 3},
        {"twenty empty entries are a gap", MasterLayout::BankTableThenFooterTable, 0xFF,
         withLayout(manyEmpty20), 23},
        {"more than twenty are not", MasterLayout::BankTableThenFooterTable, 0xFF, withLayout(manyEmpty21),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        RomBuilder b = Builder(GameFamily::E);
        b.ClearBanks();
        b.AddBank();
        b.AddMap(0);
        b.AddMap(0);
        b.SetMasterLayout(c.Order).SetFreeSpaceByte(c.FreeByte);
        for (Extra e : c.Extras)
            e == L ? b.AddLayout(Numbered(3, 3, 7)) : b.AddEmptyLayoutEntry();
        F.Reset();
        Load(b.Build());
        EXPECT_EQ(S().FooterCount, c.Expected);
        EXPECT_EQ(int(LayoutNodeTexts().size()), c.Expected);
    }
}

// Entries that are neither a layout nor null: the walk ends at the first,
// unless a header names an entry behind it.
TEST_F(LayoutTableTest, AnEntryThatIsNoLayoutEndsTheTableUnlessAHeaderNamesOneBehindIt) {
    struct Case {
        const char* What;
        bool PointsToAHeader; // else a word that is no pointer
        int Named; // what map 0.1 names (2: its own layout)
        int Expected;
    };
    const Case cases[] = {
        {"a word that is no pointer", false, 2, 2},
        {"a pointer to something that is no layout", true, 2, 2},
        {"a word that is no pointer, with a layout named behind it", false, 5, 5},
        // A damaged header's number names no layout: the table does not grow to it.
        {"a number far behind the table", false, 0x4000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BuiltRom rom = LayoutsRom(GameFamily::E).Build();
        const RomOffset entry3 = rom.FooterTable + 8;
        if (c.PointsToAHeader)
            rom.PutPointer(entry3, rom.Map(0, 1).Header);
        else
            rom.PutU32(entry3, 0x12345678);
        rom.PutU16(rom.Map(0, 1).Header + 0x12, c.Named);
        F.Reset();
        Load(rom);
        EXPECT_EQ(S().FooterCount, c.Expected);
        if (c.Expected < 3)
            continue;
        EXPECT_EQ(LayoutTable::Read(S(), 3).Kind, EntryKind::Damaged);
        EXPECT_EQ(LayoutNodeTexts()[2], "3 (kein Layout)");
        EXPECT_EQ(LayoutNodeTexts()[4], "5 ROUTE"); // 0.1 uses it by number, layout 2 by its pointer
        EXPECT_EQ(LayoutNodeTexts()[1], "2 ROUTE");
        EXPECT_EQ(S().MapList.Node(S().MapList.FindLayoutNode(3)).Kind, MapNodeKind::EmptyLayout);
    }
}

TEST_F(LayoutTableTest, ReservesBehindTheAlternateLayoutsAreCounted) {
    RomBuilder b = LayoutsRom(GameFamily::FRLG);
    b.SetReservedFooterSlots(6);
    Load(b.Build());
    EXPECT_EQ(S().FooterCount, 5);
    EXPECT_EQ(S().ReservedFooterSlots, 6);
}

} // namespace
