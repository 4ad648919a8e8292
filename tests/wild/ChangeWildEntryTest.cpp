/*
 * Checks what ChangeWildEntry writes to the ROM when the set of wild categories of a map changes,
 * and that a refused change writes nothing. Each test loads a small built ROM, queues the offsets
 * that Chooser will hand out, makes the call and then compares raw bytes or reloads. The answers
 * must be queued before the call, in the order of the requests. The expected offsets follow from
 * the layout of the new data: for each category its slots of 4 bytes, then 8 bytes with the rate
 * and a pointer to those slots.
 */
#include "wild/ChangeWildEntry.h"
#include "repoint/RelocationFixture.h"
#include "rom/Conversions.h"
#include "wild/WildPokemonHeader.h"

namespace {

class ChangeWildEntryTest : public RelocationTest {
protected:
    // Gives the first entry of the map, or one with index -1 if it has none, so that a missing
    // entry shows up as a failed comparison.
    WildTableEntry EntryOf(int bank, int map) {
        const std::vector<WildTableEntry> entries = WildTable::EntriesOf(S(), bank, map);
        return entries.empty() ? WildTableEntry{-1, 0, {}} : entries.front();
    }
};

// The flags stand in the order grass, water, rock smash, fishing, the same as the four pointers of
// a table entry.
const WildKinds GrassOnly = {true, false, false, false};
const WildKinds GrassAndFishing = {true, false, false, true};

// Map 0.0 has grass; 1.0 has nothing.
RomBuilder OneMapWithGrass(int reservedWild = 2) {
    RomBuilder b = BanksOf(GameFamily::E, {2, 1});
    b.Map(0, 0).Wild.Grass = {.Rate = 20, .Slots = {{2, 4, 1}, {3, 5, 2}}};
    b.SetReservedWildSlots(reservedWild);
    return b;
}

TEST_F(ChangeWildEntryTest, AMapWithoutDataGetsAnEntryAndDefaultSlots) {
    Load(OneMapWithGrass().Build());
    const int count = S().WildCount;
    const RomOffset table = S().Tables.WildePokemonTable;
    const RomOffset o = FreePlace();
    Chooser.Answers = {o};
    ASSERT_TRUE(ChangeWildEntry(S(), GrassAndFishing, -1, 1, 0));
    // Grass takes 12 slots and fishing 10: 48 + 8 + 40 + 8 = 104 bytes.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{104});
    QByteArray expected;
    // A default slot has minimum level 1, maximum level 1 and species 1; the four zero bytes after
    // the twelve slots are the rate.
    for (int i = 0; i < 12; ++i)
        expected += QByteArray::fromHex("01010000");
    expected += QByteArray(4, '\0');
    EXPECT_EQ(Bytes(o, 52), expected);
    EXPECT_EQ(FileLong(o + 52), ToRomPointer(o));
    // The fishing slots start at 48 + 8 = 56 and take 40 bytes, so their rate and pointer follow
    // at 96.
    EXPECT_EQ(FileLong(o + 96 + 4), ToRomPointer(o + 56));
    // Entries are 20 bytes long, bank and map first and four pointers from byte 4 on, so index
    // count is the first place behind the existing ones.
    const RomOffset at = table + 20 * count;
    EXPECT_EQ(Bytes(at, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(FileLong(at + 4), 0x08000000u + uint32_t(o) + 48);
    EXPECT_EQ(FileLong(at + 8), 0u);
    EXPECT_EQ(FileLong(at + 16), 0x08000000u + uint32_t(o) + 96);
    EXPECT_EQ(Bytes(at + 20, 20), QByteArray::fromHex("FFFF000077777777777777777777777777777777"));
    EXPECT_EQ(S().LastPlacedSize, 104);

    // Reloading counts the entries from the file itself, which shows that the table can be read
    // back; one of the two reserved places is used up.
    Reload();
    EXPECT_EQ(S().WildCount, count + 1);
    EXPECT_EQ(S().ReservedWildSlots, 1);
    EXPECT_EQ(EntryOf(1, 0).Index, count);
}

// Adding water to a map with grass moves grass (rate and slots) to the new
// place, gives up its old data, and gives water default slots.
TEST_F(ChangeWildEntryTest, ExtendingRelaysTheCategoriesAndGivesUpTheOldOnes) {
    Load(OneMapWithGrass().Build());
    const RomOffset oldInfo = Rom.Map(0, 0).WildData[0];
    const RomOffset oldSlots = Rom.PointerAt(oldInfo + 4);
    // Kept before the call, because the old place is filled with FF afterwards.
    const QByteArray grassSlots = Bytes(oldSlots, 48);
    const RomOffset o = FreePlace();
    Chooser.Answers = {o};
    ASSERT_TRUE(ChangeWildEntry(S(), {true, true, false, false}, -1, 0, 0));
    // Grass needs 48 + 8 bytes and water, with 5 slots, 20 + 8: 84 in all.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{84});
    EXPECT_EQ(Bytes(o, 48), grassSlots);
    EXPECT_EQ(FileLong(o + 48), 20u);
    EXPECT_EQ(Bytes(o + 56, 4), QByteArray::fromHex("01010000"));
    EXPECT_EQ(Bytes(oldInfo, 8), Repeated(8, '\xFF'));
    EXPECT_EQ(Bytes(oldSlots, 48), Repeated(48, '\xFF'));
    // The water slots run from 56 to 76, and the entry points to the rate behind them, not to the
    // slots.
    EXPECT_EQ(EntryOf(0, 0).Header.Pointers[1], ToRomPointer(o + 76));
}

// Blocks that another entry still uses stay where they are.
TEST_F(ChangeWildEntryTest, SharedBlocksAreNotGivenUp) {
    RomBuilder b = OneMapWithGrass();
    b.Map(0, 1).Wild.Water = {.Rate = 2, .Slots = {{1, 1, 1}}};
    BuiltRom rom = b.Build();
    // Map 0.1's entry is made to use map 0.0's grass too.
    const RomOffset grass = rom.Map(0, 0).WildData[0];
    // Byte 4 of an entry is its grass pointer. With two entries pointing to the same block,
    // filling it with FF would destroy the grass of map 0.1.
    rom.PutPointer(rom.Map(0, 1).WildEntry + 4, grass);
    Load(rom);
    const QByteArray before = Bytes(grass, 8);
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(ChangeWildEntry(S(), {true, false, false, true}, -1, 0, 0));
    EXPECT_EQ(Bytes(grass, 8), before);
}

TEST_F(ChangeWildEntryTest, UncheckingEveryCategoryClearsThePointersAndKeepsTheData) {
    Load(OneMapWithGrass().Build());
    const RomOffset info = Rom.Map(0, 0).WildData[0];
    const QByteArray data = Bytes(info, 8);
    ASSERT_TRUE(ChangeWildEntry(S(), {false, false, false, false}, -1, 0, 0));
    // Clearing pointers needs no new space, so no offset is asked for.
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(EntryOf(0, 0).Header.Pointers, (std::array<uint32_t, 4>{}));
    EXPECT_EQ(Bytes(info, 8), data);
    // Nothing left to clear: nothing written.
    const QByteArray now = FileBytes();
    EXPECT_FALSE(ChangeWildEntry(S(), {false, false, false, false}, -1, 0, 0));
    EXPECT_EQ(FileBytes(), now);
}

TEST_F(ChangeWildEntryTest, WithoutASpareEntryTheTableMovesFirst) {
    Load(OneMapWithGrass(0).Build());
    const int count = S().WildCount;
    // The order matters: the first answer is for the moved table, the second for the grass data.
    Chooser.Answers = {FreePlace(0), FreePlace(1)};
    ASSERT_TRUE(ChangeWildEntry(S(), GrassOnly, -1, 1, 0));
    // The table is asked for with the old entries, the new one and ten more, plus 4 bytes; a count
    // of 1 gives 12 * 20 + 4 = 244. The 56 bytes are 12 grass slots and their 8 bytes of rate and
    // pointer.
    EXPECT_EQ(Chooser.Requests, (std::vector<int32_t>{(count + 1 + 10) * 20 + 4, 56}));
    Reload();
    EXPECT_EQ(S().Tables.WildePokemonTable, FreePlace(0));
    EXPECT_EQ(S().WildCount, count + 1);
    EXPECT_EQ(S().ReservedWildSlots, 9);
}

// One call that must be refused. Place counts only if AnswerPlace is set.
struct RefusedChange {
    const char* Name;
    WildKinds Kinds;
    int Bank, Map;
    bool AnswerPlace;
    int Place; // added to the free place
};

// GoogleTest finds this by argument lookup and prints the name of the case instead of its raw
// bytes.
void PrintTo(const RefusedChange& c, std::ostream* os) {
    *os << c.Name;
}

class RefusedChangeTest : public ChangeWildEntryTest, public ::testing::WithParamInterface<RefusedChange> {};

TEST_P(RefusedChangeTest, LeavesTheRomAsItWasAndSaysSo) {
    const RefusedChange& c = GetParam();
    Load(OneMapWithGrass().Build());
    // Without a queued answer the chooser acts as if the request was cancelled.
    if (c.AnswerPlace)
        Chooser.Answers = {FreePlace() + c.Place};
    const QByteArray before = FileBytes();
    EXPECT_FALSE(ChangeWildEntry(S(), c.Kinds, -1, c.Bank, c.Map));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(F.Msg.Texts().contains("WildePokemonEintrag ändern abgebrochen!"))
        << F.Msg.Texts().join('|').toStdString();
}

// Place 2 in the last row moves the offset off a multiple of 4.
const RefusedChange RefusedChanges[] = {
    {"no category for a map without entry", {false, false, false, false}, 1, 0, false, 0},
    {"cancelled place", GrassOnly, 1, 0, false, 0},
    {"unaligned place", GrassOnly, 1, 0, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedChangeTest, ::testing::ValuesIn(RefusedChanges));

// The dump lists the map's entries as stored, [] for a map without any.
TEST_F(ChangeWildEntryTest, TheDumpShowsTheMapsEntries) {
    Load(OneMapWithGrass().Build());
    Open("1.0");
    EXPECT_TRUE(MapJson::OpenMapJson(S()).endsWith("\"wild\": []}"));
    Open("0.0");
    const QString json = MapJson::OpenMapJson(S());
    // The expected text stops after the first slot; the count and the ending checked below cover
    // the rest.
    const RomOffset info = Rom.Map(0, 0).WildData[0];
    const QString expected =
        QString("\"wild\": [{\"tableIndex\": 0, \"headerOffset\": \"%1\", \"land\": "
                "{\"infoOffset\": \"%2\", \"rate\": 20, \"monsOffset\": \"%3\", \"slots\": "
                "[{\"minLevel\": 2, \"maxLevel\": 4, \"species\": 1}, ")
            .arg(Hex6(Rom.WildTable), Hex6(info), Hex6(Rom.PointerAt(info + 4)));
    EXPECT_TRUE(json.contains(expected)) << json.toStdString();
    // The map was planned with two slots, but grass is stored with all twelve, and no other
    // category adds any.
    EXPECT_EQ(json.count("minLevel"), 12);
    EXPECT_TRUE(json.endsWith("\"water\": null, \"rockSmash\": null, \"fishing\": null}]}"));
}

} // namespace
