#include "exchange/BankReserves.h"
#include "exchange/MapFilesFixture.h"
#include "exchange/MapInsertion.h"
#include "maps/MapTables.h"
#include "repoint/TableRelocation.h"

namespace {

// The images start without reserves, so a test states exactly the ones it relies on.
class MapRoomTest : public MapFilesTest {
protected:
    // Two banks of two and one maps, no reserves anywhere unless given.
    BuiltRom Image(GameFamily family, int bankReserve = 0, int footerReserve = 0) {
        RomBuilder b = Builder(family);
        b.ClearBanks();
        b.SetReservedBankSlots(bankReserve);
        b.AddBank();
        b.AddBank();
        MapPlan plan;
        plan.Width = 6;
        plan.Height = 5;
        b.AddMap(0, plan);
        b.AddMap(0, plan);
        b.AddMap(1, plan);
        b.SetReservedFooterSlots(footerReserve);
        return b.Build();
    }

    // Opens the file again as the next start of the program would.
    void Reload() {
        BuiltRom written = Rom;
        written.Image = FileBytes();
        F.Reset();
        Load(written);
    }

    // At least 0xFD bytes behind the start of free space and rounded down to a multiple of four,
    // as places for tables and maps have to be.
    RomOffset FreePlace() const { return (Rom.FreeSpaceStart + 0x100) / 4 * 4; }
};

// Emerald's layout table has a second reference (the Battle Pyramid's
// floors): a move for a new footer entry must take both along.
TEST_F(MapRoomTest, FooterTableWithoutRoomMovesWithEveryReference) {
    BuiltRom rom = Image(GameFamily::E, 0, 0);
    const RomOffset second = rom.CodeEnd + 0x40;
    rom.PutPointer(second, rom.FooterTable);
    Load(rom);
    // One more reserved map entry for bank 1 first.
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TableRelocation::MoveMapList(S(), 1, -1, 2));
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 5, 5, 0, 1));
    ASSERT_EQ(S().ReservedFooterSlots, 0);
    const RomOffset block = FreePlace() + 0x100;
    Chooser.Answers = {block};
    ASSERT_TRUE(MapInsertion::InsertIntoReserve(S(), 1)) << F.Msg.Texts().join('\n').toStdString();
    // The table now lies at the start of the block, the map behind it.
    EXPECT_EQ(FileLong(second), ToRomPointer(block));
    EXPECT_EQ(FileLong(rom.FooterTablePlace), ToRomPointer(block));
    EXPECT_EQ(S().CurrentMapRef, "1.1");
    Reload();
    EXPECT_EQ(MapTables::FooterTableStart(S()), block);
    // The old entries came along (the game loads every map's layout by its
    // number), the new map's entry behind them.
    EXPECT_EQ(S().FooterCount, 4);
    EXPECT_EQ(S().ReservedFooterSlots, 9);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FileLong(block + 4 * i), ToRomPointer(Rom.Layout(i + 1).Footer)) << i;
    Open("1.1");
    EXPECT_EQ(S().LoadedMap.MapWidth, 5);
    Open("0.0");
    EXPECT_EQ(S().LoadedMap.MapWidth, 6);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_F(MapRoomTest, CreateAndInsertGivesAFullBankRoomFirst) {
    Load(Image(GameFamily::FRLG, 0, 4));
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 5, 5, 0, 1));
    Chooser.Answers = {FreePlace()};
    // The last argument is the number of entries to reserve in the bank's list. The new map takes
    // one of the three, which leaves the two found after reloading. Four footer entries are
    // reserved, so the footer table can stay.
    ASSERT_TRUE(MapInsertion::CreateAndInsert(S(), 0, 3));
    ASSERT_EQ(Chooser.Requests.size(), 1u); // one block for the list and the map
    EXPECT_EQ(S().CurrentMapRef, "0.2");
    EXPECT_EQ(S().MapListOffset[0], FreePlace());
    Reload();
    EXPECT_EQ(S().MapCount[0], 3);
    EXPECT_EQ(S().ReservedMapSlots[0], 2);
    Open("0.2");
    EXPECT_EQ(S().LoadedMap.MapWidth, 5);
}

TEST_F(MapRoomTest, CreateAndInsertIntoANewBank) {
    // Without a reserved bank slot the bank table has to move too; with two it stays. Both ways
    // must manage with a single request.
    for (int bankReserve : {0, 2}) {
        SCOPED_TRACE(bankReserve);
        F.Reset();
        Chooser.Requests.clear();
        Load(Image(GameFamily::RS, bankReserve, 4));
        ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 5, 5, 0, 1));
        Chooser.Answers = {FreePlace()};
        // A bank number equal to the count asks for a new bank, here number 2. Of its two reserved
        // entries the map uses one.
        ASSERT_TRUE(MapInsertion::CreateAndInsert(S(), S().BankCount, 2))
            << F.Msg.Texts().join('\n').toStdString();
        EXPECT_EQ(Chooser.Requests.size(), 1u);
        EXPECT_EQ(S().CurrentMapRef, "2.0");
        Reload();
        EXPECT_EQ(S().BankCount, 3);
        EXPECT_EQ(S().MapCount[2], 1);
        EXPECT_EQ(S().ReservedMapSlots[2], 1);
        Open("2.0");
        EXPECT_EQ(S().LoadedMap.MapWidth, 5);
    }
}

TEST_F(MapRoomTest, CancelledRoomLeavesTheRomAsItWas) {
    Load(Image(GameFamily::E, 0, 0));
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 5, 5, 0, 1));
    const QByteArray before = FileBytes();
    // Tries a full bank first and then a new bank. Both would move tables, so a write made before
    // the place is known would show in the bytes.
    EXPECT_FALSE(MapInsertion::CreateAndInsert(S(), 1, 2)); // no answer: cancelled
    EXPECT_FALSE(MapInsertion::CreateAndInsert(S(), S().BankCount, 2));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(S().MapFileMode);
}

TEST_F(MapRoomTest, BankWindowPlacesEveryTableInOneBlockWithItsEndMarker) {
    Load(Image(GameFamily::E, 1, 2));
    BankReserves::Plan plan = BankReserves::Current(S());
    EXPECT_EQ(plan.BankReserves, (std::vector<int>{0, 0}));
    EXPECT_EQ(plan.ExtraBanks, 1);
    EXPECT_EQ(plan.ExtraFooters, 2);
    plan.BankReserves = {3, 1};
    plan.NewBankReserves = {2};
    plan.ExtraBanks = 2;
    // Each reserved map also gets a footer entry: 3 + 1 + 2 for the banks and this extra one make
    // the 7 found after reloading.
    plan.ExtraFooters = 1;
    // Bank table: 2 banks + 3 reserved + marker; lists 2 + 3, 1 + 1, 0 + 2, each
    // with a marker; footer table: 3 entries + 7 reserved + marker.
    const int64_t expected =
        (5 * 4 + 4) + (5 * 4 + 4) + (2 * 4 + 4) + (2 * 4 + 4) + ((S().FooterCount + 7) * 4 + 4);
    // The tables take 24, 24, 12, 12 and 44 bytes, 116 together, since the image has three
    // footers.
    EXPECT_EQ(BankReserves::BlockSize(S(), plan), expected);
    const RomOffset block = FreePlace();
    Chooser.Answers = {block};
    ASSERT_TRUE(BankReserves::Apply(S(), plan)) << F.Msg.Texts().join('\n').toStdString();
    ASSERT_EQ(Chooser.Requests, std::vector<int32_t>{int32_t(expected)});
    Reload();
    EXPECT_EQ(S().Tables.MapBankTable, block);
    EXPECT_EQ(S().BankCount, 3);
    EXPECT_EQ(S().ReservedBankSlots, 2);
    EXPECT_EQ(S().ReservedMapSlots[0], 3);
    EXPECT_EQ(S().ReservedMapSlots[1], 1);
    EXPECT_EQ(S().ReservedMapSlots[2], 2);
    EXPECT_EQ(S().ReservedFooterSlots, 7);
    const RomOffset footer = MapTables::FooterTableStart(S());
    // The remaining tables must lie inside the same block, on multiples of four.
    for (RomOffset at : {S().MapListOffset[0], S().MapListOffset[1], S().MapListOffset[2], footer}) {
        EXPECT_EQ(at % 4, 0);
        EXPECT_GE(at, block);
        EXPECT_LT(at, block + expected);
    }
    // The last word of the block closes its last table. The list of bank 0 has 2 + 3 entries, so
    // its own marker is at index 5.
    EXPECT_EQ(FileLong(block + expected - 4), TableRelocation::TableEndMarker);
    EXPECT_EQ(FileLong(S().MapListOffset[0] + 5 * 4), TableRelocation::TableEndMarker);
    for (const QString ref : {"0.0", "0.1", "1.0"}) {
        Open(ref);
        EXPECT_EQ(S().LoadedMap.MapWidth, 6) << ref.toStdString();
    }
}

TEST_F(MapRoomTest, BankWindowRefusesNumbersTheGameCannotHold) {
    Load(Image(GameFamily::E, 0, 0));
    const QByteArray before = FileBytes();
    BankReserves::Plan plan = BankReserves::Current(S());
    plan.BankReserves[0] = 126; // 2 maps + 126 would reach map number 127
    EXPECT_FALSE(BankReserves::Apply(S(), plan));
    // Starts again from the present state, so that the second refusal cannot come from the first
    // plan's map entries.
    plan = BankReserves::Current(S());
    plan.ExtraBanks = 126; // 2 banks + 126
    EXPECT_FALSE(BankReserves::Apply(S(), plan));
    EXPECT_EQ(FileBytes(), before);
    // Both plans fail before a place is asked for.
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(Errors().size(), 2);
}

} // namespace
