#include "repoint/TableRelocation.h"
#include "repoint/RelocationFixture.h"

#include "maps/MapTables.h"

using TableRelocation::Table;

namespace {

struct MoveCase {
    const char* Name;
    Table Which;
    // Counts only for Table::MapList, where it picks the bank whose map list moves; the other
    // tables exist once and their cases pass 0.
    int Bank;
    int Reserve;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.Name << " reserve " << c.Reserve;
}

// The second case of each pair adds a reserve. With the three banks of TablesRom, a reserve of 7
// asks for 3 * 4 + 7 * 4 + 4 = 44 bytes.
const MoveCase MoveCases[] = {
    {"banks", Table::Banks, 0, 0},        {"banks", Table::Banks, 0, 7},
    {"map list 1", Table::MapList, 1, 0}, {"map list 2", Table::MapList, 2, 12},
    {"footers", Table::Footers, 0, 0},    {"footers", Table::Footers, 0, 30},
    {"wild", Table::Wild, 0, 0},          {"wild", Table::Wild, 0, 5},
};

class TableMoveTest : public RelocationTest, public ::testing::WithParamInterface<MoveCase> {};

// Entry bytes of a table and the size of one entry.
int EntrySize(Table t) {
    // The three other tables are plain lists of 4-byte pointers.
    return t == Table::Wild ? MapTables::WildEntrySize : 4;
}

// Reads the counts from the session, so the same call gives the expected number before a move and
// the number found after Reload.
int Entries(Session& s, Table t, int bank) {
    switch (t) {
    case Table::Banks:
        return s.BankCount;
    case Table::MapList:
        return s.MapCount[size_t(bank)];
    case Table::Footers:
        return s.FooterCount;
    case Table::Wild:
        return s.WildCount + 1; // the end entry moves along
    }
    // Reached only by a value that no case above handles.
    return 0;
}

// The table is written with its reserve (and, for pointer tables, the end
// marker) at the new place, the game is pointed there, the old place is
// free, and the next load finds the table with its reserve and every map
// as it was.
TEST_P(TableMoveTest, MovesTheTableAndItsReserveAndIsFoundAgain) {
    // Each case runs on all three families within one test, so the session and the chooser's
    // record must be cleared by hand at the start of every round.
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        F.Reset();
        Chooser.Requests.clear();
        Load(TablesRom(family).Build());
        const MoveCase c = GetParam();
        // Taken before the move, because it is the reference for the dump after the reload.
        const QStringList before = DumpAll();
        const RomOffset old = TableRelocation::TableOffset(S(), c.Which, c.Bank);
        const int entries = Entries(S(), c.Which, c.Bank);
        const int entryBytes = entries * EntrySize(c.Which);
        const QByteArray table = Bytes(old, entryBytes);
        const RomOffset target = FreePlace();
        Chooser.Answers = {target};

        // The -1 leaves the place to the chooser, which hands out the target queued above.
        ASSERT_TRUE(TableRelocation::MoveTable(S(), c.Which, c.Bank, -1, c.Reserve));

        // The trailing 4 bytes are the end marker. It is counted for every table here, the wild
        // table included.
        const int size = entryBytes + c.Reserve * EntrySize(c.Which) + 4;
        EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{size});
        EXPECT_EQ(S().LastPlacedOffset, target);
        EXPECT_EQ(S().LastPlacedSize, size);
        // The entries must arrive unchanged: the table moves, but what its entries point to stays
        // where it is.
        EXPECT_EQ(Bytes(target, entryBytes), table);
        EXPECT_EQ(Bytes(target + entryBytes, c.Reserve * EntrySize(c.Which)),
                  Repeated(c.Reserve * EntrySize(c.Which), '\x77'));
        EXPECT_EQ(FileLong(target + size - 4), TableRelocation::TableEndMarker);
        // The old place must read as 0xFF, the value of free bytes, so that a later search can
        // offer it again.
        EXPECT_EQ(Bytes(old, entryBytes), Repeated(entryBytes, '\xFF'));
        EXPECT_EQ(TableRelocation::TableOffset(S(), c.Which, c.Bank), target);
        EXPECT_EQ(TableRelocation::TableReserve(S(), c.Which, c.Bank), c.Reserve);
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();

        // Up to here the session could be right merely because the move updated it. After the
        // reload the place, the reserve and the entry count can come only from the file.
        Reload();
        EXPECT_EQ(TableRelocation::TableOffset(S(), c.Which, c.Bank), target);
        EXPECT_EQ(TableRelocation::TableReserve(S(), c.Which, c.Bank), c.Reserve);
        EXPECT_EQ(Entries(S(), c.Which, c.Bank), entries);
        EXPECT_EQ(DumpAll(), before);
    }
}

// Eight cases on three families give 24 moves.
INSTANTIATE_TEST_SUITE_P(Tables, TableMoveTest, ::testing::ValuesIn(MoveCases));

class TableRelocationTest : public RelocationTest {};

// The first move writes 3 entries, 10 reserved entries and the marker, 12 + 40 + 4 = 56 bytes,
// which is banks * 4 + 44. The second move must free all of them, not just the entries; its own
// marker lies behind 2 reserved entries, at banks * 4 + 8.
TEST_F(TableRelocationTest, ASecondMoveGivesUpTheFirstMovesReserveAndMarker) {
    Load(TablesRom().Build());
    const int banks = S().BankCount;
    Chooser.Answers = {FreePlace(0), FreePlace(1)};
    ASSERT_TRUE(TableRelocation::MoveBankTable(S(), -1, 10));
    ASSERT_TRUE(TableRelocation::MoveBankTable(S(), -1, 2));
    EXPECT_EQ(Bytes(FreePlace(0), banks * 4 + 44), Repeated(banks * 4 + 44, '\xFF'));
    EXPECT_EQ(FileLong(FreePlace(1) + banks * 4 + 8), TableRelocation::TableEndMarker);
}

// Data behind a table whose word merely has the marker's bits set is data.
TEST_F(TableRelocationTest, OnlyTheExactEndMarkerIsErased) {
    BuiltRom rom = TablesRom().SetMasterLayout(MasterLayout::BankTableThenFooterTable).Build();
    Load(rom);
    const RomOffset behind = Rom.MapBankTable + S().BankCount * 4;
    // Written after loading, so the session still holds the bank count of the unchanged image and
    // the move meets this word directly behind the table.
    S().Rom.WriteLong(behind, 0xFFF7F7F7u);
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TableRelocation::MoveBankTable(S(), -1, 0));
    EXPECT_EQ(FileLong(behind), 0xFFF7F7F7u);
}

// Emerald's layout table has a second reference in the Battle Pyramid's
// code; every aligned word that points to a table start is a reference,
// unaligned chance matches are not.
TEST_F(TableRelocationTest, EveryAlignedReferenceFollowsTheTableAndNoUnalignedOne) {
    for (Table t : {Table::Banks, Table::Footers, Table::Wild}) {
        SCOPED_TRACE(int(t));
        F.Reset();
        BuiltRom rom = TablesRom().Build();
        const RomOffset table = t == Table::Banks     ? rom.MapBankTable
                                : t == Table::Footers ? rom.FooterTable
                                                      : rom.WildTable;
        const RomOffset aligned = rom.CodeEnd + 0x40;
        // 0x49 is no multiple of 4 away from the aligned word at 0x40, and the two pointers do not
        // overlap, so each can be checked on its own.
        const RomOffset unaligned = rom.CodeEnd + 0x49;
        rom.PutPointer(aligned, table);
        rom.PutPointer(unaligned, table);
        Load(rom);
        const RomOffset target = FreePlace();
        Chooser.Answers = {target};
        ASSERT_TRUE(TableRelocation::MoveTable(S(), t, 0, -1, 1));
        EXPECT_EQ(FileLong(aligned), ToRomPointer(target));
        // Still the old address: rewriting it would damage data that only happens to look like a
        // pointer.
        EXPECT_EQ(FileLong(unaligned), ToRomPointer(table));
    }
}

// The search reads the file in windows of 1 MiB: the words at both ends of
// a window and the file's last word count like any other.
TEST_F(TableRelocationTest, ReferencesAtTheEndsOfTheSearchWindowsFollowTheTable) {
    BuiltRom rom = TablesRom().Build();
    ASSERT_EQ(rom.Image.size(), 2 * 0x100000);
    const RomOffset places[] = {0xFFFFC, 0x100000, 0x1FFFFC};
    for (const RomOffset at : places) {
        ASSERT_GT(at, rom.FreeSpaceStart + 0x1000) << "the builder's data reaches the place";
        rom.PutPointer(at, rom.MapBankTable);
    }
    Load(rom);
    const RomOffset target = FreePlace();
    Chooser.Answers = {target};
    ASSERT_TRUE(TableRelocation::MoveTable(S(), Table::Banks, 0, -1, 0));
    for (const RomOffset at : places)
        EXPECT_EQ(FileLong(at), ToRomPointer(target)) << std::hex << at;
}

// Only the bank's entry is known to lead to its map list: while another
// aligned word still points to the old list, its bytes stay where they are.
TEST_F(TableRelocationTest, AMapListThatSomethingElsePointsToKeepsItsOldBytes) {
    BuiltRom rom = TablesRom().Build();
    const RomOffset list = rom.Map(2, 0).Slot;
    const RomOffset other = rom.CodeEnd + 0x40;
    rom.PutPointer(other, list);
    Load(rom);
    const QByteArray before = Bytes(list, 4 * 4);
    const RomOffset target = FreePlace();
    Chooser.Answers = {target};
    ASSERT_TRUE(TableRelocation::MoveTable(S(), Table::MapList, 2, -1, 0));
    EXPECT_EQ(Bytes(list, 4 * 4).toHex(), before.toHex());
    EXPECT_EQ(Bytes(target, 4 * 4).toHex(), before.toHex());
    EXPECT_EQ(FileLong(S().Tables.MapBankTable + 2 * 4), ToRomPointer(target));
    EXPECT_EQ(FileLong(other), ToRomPointer(list));
}

// One way to stop a move. Arrange may change the ROM or the session's view of it first, and it
// runs before the reference bytes are read, so its own changes do not count as damage.
struct Refusal {
    const char* Name;
    Table Which;
    int Reserve;
    // Prepares the refusal; gives the chooser's answer (none: cancel).
    std::function<std::optional<RomOffset>(RelocationTest&, Session&, RomOffset freePlace)> Arrange;
    // False where the move must fail on its own checks, before the user is bothered with choosing
    // a place.
    bool Asks; // whether a place is asked for before the refusal
};

class RefusedMoveTest : public RelocationTest, public ::testing::WithParamInterface<Refusal> {
public:
    using RelocationTest::F;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.Name;
}

// For cases in which the reserve alone is the reason: the place is good, so it cannot be what
// stops the move.
std::optional<RomOffset> Place(RelocationTest&, Session&, RomOffset free) {
    return free;
}

// The first six cases fail at the place: no answer, one that is 2 bytes off a multiple of 4, or
// one with just 8 bytes left in the file. The next five make the ROM disagree with the session.
// The last five ask for an impossible reserve: bank 0 has 3 maps and there are 3 banks, so 125
// more makes 128, one above the limit of 127.
const Refusal Refusals[] = {
    {"cancelled bank table move", Table::Banks, 3, [](auto&, auto&, RomOffset) { return std::nullopt; },
     true},
    {"cancelled map list move", Table::MapList, 3, [](auto&, auto&, RomOffset) { return std::nullopt; },
     true},
    {"cancelled footer table move", Table::Footers, 3, [](auto&, auto&, RomOffset) { return std::nullopt; },
     true},
    {"cancelled wild table move", Table::Wild, 3, [](auto&, auto&, RomOffset) { return std::nullopt; }, true},
    {"unaligned place", Table::Footers, 3, [](auto&, auto&, RomOffset free) { return free + 2; }, true},
    {"place past the end of the file", Table::Wild, 3,
     [](auto&, Session& s, RomOffset) { return s.Rom.FileSize - 8; }, true},
    {"bank table pointer gone", Table::Banks, 3,
     [](auto&, Session& s, RomOffset free) {
         // The game's pointer now names the second entry, while the session still holds the
         // table's start.
         s.Rom.WritePointer(s.Tables.MapBankHeaderPlace, s.Tables.MapBankTable + 4);
         return free;
     },
     false},
    {"map list entry changed", Table::MapList, 3,
     [](auto&, Session& s, RomOffset free) {
         // The first entry of the bank table belongs to bank 0, the bank that the test passes to
         // MoveTable.
         s.Rom.WritePointer(s.Tables.MapBankTable, s.MapListOffset[0] + 4);
         return free;
     },
     false},
    {"footer table pointer gone", Table::Footers, 3,
     [](auto&, Session& s, RomOffset free) {
         s.Rom.WriteLong(s.Tables.AnbindungsListePlace, 0);
         return free;
     },
     false},
    {"wild table pointer gone", Table::Wild, 3,
     [](auto&, Session& s, RomOffset free) {
         s.Rom.WritePointer(s.Tables.WildePokemonPlace, s.Tables.WildePokemonTable + 20);
         return free;
     },
     false},
    {"wild table without its end entry", Table::Wild, 3,
     [](auto&, Session& s, RomOffset free) {
         // Overwrites the first byte of the end entry, which follows WildCount entries of 20
         // bytes.
         s.Rom.WriteByte(s.Tables.WildePokemonTable + 20 * s.WildCount, 0);
         return free;
     },
     false},
    {"bank reserve beyond 127 banks", Table::Banks, 125, Place, false},
    {"map reserve beyond 127 maps", Table::MapList, 125, Place, false},
    {"footer reserve the scan cannot find", Table::Footers, 513, Place, false},
    {"wild reserve the scan cannot find", Table::Wild, 103, Place, false},
    {"negative reserve", Table::Wild, -1, Place, false},
};

// Whatever stops a move, the ROM stays as it was, byte for byte.
TEST_P(RefusedMoveTest, LeavesTheRomAsItWas) {
    const Refusal& r = GetParam();
    Load(TablesRom().Build());
    const std::optional<RomOffset> answer = r.Arrange(*this, S(), FreePlace());
    if (answer)
        Chooser.Answers = {*answer};
    // What was arranged is an earlier action of its own.
    S().Rom.CommitAction();
    const QByteArray before = FileBytes();
    EXPECT_FALSE(TableRelocation::MoveTable(S(), r.Which, 0, -1, r.Reserve));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(!Chooser.Requests.empty(), r.Asks);
    EXPECT_FALSE(F.Msg.Texts().isEmpty()) << "the user is told";
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedMoveTest, ::testing::ValuesIn(Refusals));

TEST_F(TableRelocationTest, AMoveOntoItsOwnPlaceKeepsTheCopy) {
    // Standard layout: the map lists end at the bank table, so a bank table
    // moved one entry down overlaps its old place.
    Load(TablesRom().SetMasterLayout(MasterLayout::BankTableThenFooterTable).Build());
    const RomOffset old = S().Tables.MapBankTable;
    const int banks = S().BankCount;
    const QByteArray table = Bytes(old, banks * 4);
    TableRelocation::MoveFooterTable(S(), FreePlace(1), 0); // room behind the bank table
    // With 3 banks the old table covers bytes 0 to 11 and the copy bytes 4 to 15, counted from
    // old. Only the first 4 bytes may be freed; erasing the whole old range would wipe two entries
    // of the copy.
    ASSERT_TRUE(TableRelocation::MoveBankTable(S(), old + 4, 0));
    EXPECT_EQ(Bytes(old + 4, banks * 4), table);
    EXPECT_EQ(uint8_t(Bytes(old, 1)[0]), 0xFF);
    Reload();
    EXPECT_EQ(S().BankCount, banks);
}

// The layout table's length is measured; data behind it that begins with
// pointers to layouts looks like more entries. When something points into
// those, the table ends there, and that data stays where it is.
TEST_F(TableRelocationTest, TheLayoutTableEndsWhereOtherDataThatIsPointedToBegins) {
    BuiltRom rom = TablesRom().SetMasterLayout(MasterLayout::BankTableThenFooterTable).Build();
    const RomOffset after = rom.FooterTable + rom.FooterCount * 4;
    rom.PutPointer(after, rom.Map(0, 0).Footer);
    rom.PutPointer(after + 4, rom.Map(0, 1).Footer);
    rom.PutPointer(rom.CodeEnd + 0x40, after);
    Load(rom);
    ASSERT_EQ(S().FooterCount, rom.FooterCount + 2);
    const QStringList before = DumpAll();
    ASSERT_TRUE(TableRelocation::MoveFooterTable(S(), FreePlace(), 0));
    EXPECT_EQ(S().LastPlacedSize, rom.FooterCount * 4 + 4);
    EXPECT_EQ(S().FooterCount, rom.FooterCount);
    EXPECT_EQ(FileLong(after), ToRomPointer(rom.Map(0, 0).Footer));
    EXPECT_EQ(FileLong(after + 4), ToRomPointer(rom.Map(0, 1).Footer));
    Reload();
    EXPECT_EQ(DumpAll(), before);
}

// A reserve ends at its marker: a block of reserved entries placed right
// behind is not counted as the table's.
TEST_F(TableRelocationTest, AReserveIsNotCountedIntoTheNextBlock) {
    Load(TablesRom().SetReservedBankSlots(1).Build());
    const int banks = S().BankCount;
    ASSERT_TRUE(TableRelocation::MoveWildTable(S(), FreePlace(), 2));
    // The new map list starts right behind the wild table's marker. Its 10 reserved entries are 40
    // bytes of 0x77, as long as two more wild entries, so a count that ran past the marker could
    // give 4 instead of 2.
    ASSERT_TRUE(TableRelocation::CreateBank(S(), S().LastPlacedOffset + S().LastPlacedSize, 10));
    Reload();
    EXPECT_EQ(S().ReservedWildSlots, 2);
    EXPECT_EQ(S().ReservedMapSlots[size_t(banks)], 10);
}

TEST_F(TableRelocationTest, AnEmptyBanksListKeepsAReserve) {
    RomBuilder b = TablesRom();
    b.AddBank(2);
    Load(b.Build());
    const int empty = S().BankCount - 1;
    ASSERT_EQ(S().MapCount[size_t(empty)], 0);
    const QByteArray before = FileBytes();
    // Without maps and without reserve, nothing in the list would show the next load that this
    // bank exists, so the move is refused and the file stays untouched.
    EXPECT_FALSE(TableRelocation::MoveMapList(S(), empty, FreePlace(), 0));
    EXPECT_EQ(FileBytes(), before);
    ASSERT_TRUE(TableRelocation::MoveMapList(S(), empty, FreePlace(), 1));
    Reload();
    EXPECT_EQ(S().BankCount, empty + 1);
    EXPECT_EQ(S().ReservedMapSlots[size_t(empty)], 1);
}

// ---- creating a bank --------------------------------------------------------

TEST_F(TableRelocationTest, CreatingABankTakesAReservedBankEntry) {
    Load(TablesRom().SetReservedBankSlots(2).Build());
    const int banks = S().BankCount;
    const RomOffset entry = S().Tables.MapBankTable + 4 * banks;
    ASSERT_EQ(FileLong(entry), TableRelocation::ReservedEntry);
    const RomOffset target = FreePlace();
    Chooser.Answers = {target};
    ASSERT_TRUE(TableRelocation::CreateBank(S(), -1, 5));
    // Five reserved maps and the marker: 5 * 4 + 4 = 24 bytes. The bank table itself stays in
    // place, so this is the only question.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{24});
    EXPECT_EQ(FileLong(entry), ToRomPointer(target));
    EXPECT_EQ(Bytes(target, 20), Repeated(20, '\x77'));
    EXPECT_EQ(FileLong(target + 20), TableRelocation::TableEndMarker);
    EXPECT_EQ(S().BankCount, banks + 1);
    // The new bank has used one of the two reserved entries.
    EXPECT_EQ(S().ReservedBankSlots, 1);
    EXPECT_EQ(S().LastPlacedSize, 24);

    Reload();
    EXPECT_EQ(S().BankCount, banks + 1);
    EXPECT_EQ(S().MapCount[size_t(banks)], 0);
    EXPECT_EQ(S().ReservedMapSlots[size_t(banks)], 5);
    EXPECT_EQ(S().ReservedBankSlots, 1);
}

TEST_F(TableRelocationTest, WithoutAReservedBankEntryTheBankTableMovesFirst) {
    Load(TablesRom().Build());
    const int banks = S().BankCount;
    ASSERT_EQ(S().ReservedBankSlots, 0);
    // The order matters: the first answer is for the bank table, the second for the new map list.
    Chooser.Answers = {FreePlace(0), FreePlace(1)};
    ASSERT_TRUE(TableRelocation::CreateBank(S(), -1, 3));
    // The bank table grows by 10 reserved entries, (3 + 10) * 4 + 4 = 56 bytes; the map list needs
    // 3 * 4 + 4 = 16. The new bank then takes one of the ten, which leaves 9.
    EXPECT_EQ(Chooser.Requests, (std::vector<int32_t>{(banks + 10) * 4 + 4, 16}));
    Reload();
    EXPECT_EQ(S().Tables.MapBankTable, FreePlace(0));
    EXPECT_EQ(S().BankCount, banks + 1);
    EXPECT_EQ(S().ReservedBankSlots, 9);
    EXPECT_EQ(S().ReservedMapSlots[size_t(banks)], 3);
}

// A bank without maps and without reserve would end the bank table at the
// next load; it always keeps one reserved entry.
TEST_F(TableRelocationTest, ANewBankKeepsAtLeastOneReservedMap) {
    Load(TablesRom().SetReservedBankSlots(1).Build());
    const int banks = S().BankCount;
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TableRelocation::CreateBank(S(), -1, 0));
    // The requested reserve of 0 is raised to 1: one entry and the marker.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{8});
    Reload();
    EXPECT_EQ(S().BankCount, banks + 1);
    EXPECT_EQ(S().ReservedMapSlots[size_t(banks)], 1);
    // Moving the bank table afterwards keeps the new bank.
    Chooser.Answers = {FreePlace(1)};
    ASSERT_TRUE(TableRelocation::MoveBankTable(S(), -1, 0));
    Reload();
    EXPECT_EQ(S().BankCount, banks + 1);
}

TEST_F(TableRelocationTest, ACancelledBankLeavesTheRomAsItWas) {
    Load(TablesRom().SetReservedBankSlots(1).Build());
    const QByteArray before = FileBytes();
    // No answer is queued, so the chooser cancels. Thanks to the reserved bank entry the question
    // is the one for the map list, and the entry must not have been filled in yet.
    EXPECT_FALSE(TableRelocation::CreateBank(S(), -1, 4));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(F.Msg.Texts(), QStringList{"MapBank erstellen abgebrochen!"});
}

} // namespace
