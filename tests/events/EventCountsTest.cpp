/*
 * Checks what happens to a map's event data in the ROM file when record counts change, records are
 * deleted, or tables are shared, missing or without an end. The tests build an image, load it,
 * open a map so that its events are read, act on them, and mostly compare the file's bytes
 * afterwards. Changing counts writes at once, while edits and deletions reach the file only
 * through Writers.Events. A place for a new block comes from Chooser.Answers, which must be filled
 * before the call that asks for it. Built keeps the image as loaded, so its offsets tell where the
 * data was before a change.
 */
#include "events/EventsFixture.h"

#include "maps/MapHeaderScan.h"

namespace {

class EventCountsTest : public EventsTest {
protected:
    // Map 0.0 with two people, one warp, no triggers and two signposts.
    void LoadTown(GameFamily family = GameFamily::E) {
        RomBuilder b = EventBuilder(family);
        MapPlan& town = b.Map(0, 0);
        town.People = {{.X = 1, .Y = 1, .Picture = 1}, {.X = 2, .Y = 2, .Picture = 2}};
        town.Warps = {{.X = 3, .Y = 3}};
        town.ScriptTriggers.clear();
        town.Signposts = {{.X = 4, .Y = 4}, {.X = 5, .Y = 5}};
        Load(b.Build());
        Open("0.0");
    }
    // Has to be divisible by 4, as the misaligned case below relies on Place() + 2 being refused.
    RomOffset Place() const { return Built.FreeSpaceStart + 0x1000; }
    // Follows the pointer at map header + 4 in the file as it is now, so it shows a move that
    // Built does not.
    RomOffset EventPointer() { return ToRomOffset(FileLong(File(), Built.Map(0, 0).Header + 4)); }
};

TEST_F(EventCountsTest, RaisingCountsMovesTheEventsIntoOneNewBlockAndFreesTheOldPlace) {
    LoadTown();
    const BuiltMap& old = Built.Map(0, 0);
    E().People[1].Picture = 7; // an edit not saved yet goes along
    Chooser.Answers = {Place()};
    ASSERT_TRUE(Events::ChangeEventCounts(S(), {4, 1, 0, 2}));

    // One request covers everything: 96 bytes of people, 8 of warps, 24 of signposts and the
    // 20-byte header, 148 in all.
    ASSERT_EQ(Chooser.Requests, std::vector<int32_t>{4 * 24 + 8 + 0 + 2 * 12 + 20});
    EXPECT_EQ(Chooser.Captions.value(0), "Events");
    const QByteArray file = File();
    // The freed lengths follow the old counts; with the new ones, bytes behind the old tables
    // would be checked.
    EXPECT_TRUE(IsFree(file, old.People, 2 * 24));
    EXPECT_TRUE(IsFree(file, old.Warps, 8));
    EXPECT_TRUE(IsFree(file, old.Signposts, 2 * 12));
    EXPECT_TRUE(IsFree(file, old.Events, 20));

    // The tables stand in the order people, warps, signposts at + 0, + 96 and + 104, which puts
    // the header at + 128.
    const RomOffset header = Place() + 4 * 24 + 8 + 2 * 12;
    EXPECT_EQ(EventPointer(), header) << "the header is last in the block";
    // The count bytes 04 01 00 02 read as one little-endian long. Behind them come the pointers to
    // people (+ 4), warps (+ 8), triggers (+ 12) and signposts (+ 16).
    EXPECT_EQ(FileLong(file, header), 0x02000104u) << "counts 4, 1, 0, 2";
    EXPECT_EQ(FileLong(file, header + 4), ToRomPointer(Place()));
    EXPECT_EQ(FileLong(file, header + 8), ToRomPointer(Place() + 96));
    EXPECT_EQ(FileLong(file, header + 16), ToRomPointer(Place() + 104));
    // The two added people are zeros but for their numbers 3 and 4.
    for (int i : {2, 3}) {
        QByteArray expected(24, '\0');
        expected[0] = char(i + 1);
        EXPECT_EQ(file.mid(Place() + 24 * i, 24), expected) << "person " << i;
    }
    // Byte 1 of a person is its picture, here of the second person.
    EXPECT_EQ(uint8_t(file[Place() + 24 + 1]), 7);
    EXPECT_FALSE(S().EventsChanged) << "repointing is written at once";

    // Going to another map and back has the events read anew, so the checks below see what was
    // stored.
    Open("0.1");
    Open("0.0");
    EXPECT_EQ(E().Count(EventKind::Person), 4);
    EXPECT_EQ(E().People[1].X, 2);
    EXPECT_TRUE(E().AreaShown);
}

TEST_F(EventCountsTest, ACancelledOrMisalignedPlaceChangesNothing) {
    LoadTown();
    const QByteArray before = File();
    // One answer is used for each request: -1 cancels the first call, and the second gets a place
    // that is 2 past a multiple of 4.
    Chooser.Answers = {-1, Place() + 2};
    EXPECT_FALSE(Events::ChangeEventCounts(S(), {3, 1, 0, 2}));
    EXPECT_FALSE(Events::ChangeEventCounts(S(), {3, 1, 0, 2}));
    EXPECT_EQ(File(), before);
    EXPECT_EQ(E().Count(EventKind::Person), 2);
    const QStringList texts = F.Msg.Texts();
    // The refused place gives an error of its own and does not count as a cancellation, so each
    // text is expected once.
    EXPECT_EQ(texts.count("Eventmenge ändern abgebrochen!"), 1);
    ASSERT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_TRUE(F.Msg.Errors()[0].startsWith("Events brauchen einen Offset, der durch 4 teilbar ist: $"));
}

TEST_F(EventCountsTest, AllCountsZeroKeepAZeroCountHeaderAtTheOldPlace) {
    LoadTown();
    const BuiltMap& old = Built.Map(0, 0);
    // No answer is queued because no block is needed. The header's counts become 0 and the
    // pointers of its three former tables become 0x08000000, stored as the bytes 00 00 00 08.
    ASSERT_TRUE(Events::ChangeEventCounts(S(), {0, 0, 0, 0}));
    EXPECT_TRUE(Chooser.Requests.empty()) << "the map's own header is reused";
    const QByteArray file = File();
    EXPECT_EQ(EventPointer(), old.Events) << "the game reads people from the event pointer: never 0";
    // Counts 0; the tables that went point nowhere, the trigger table that
    // never was keeps its 0.
    EXPECT_EQ(file.mid(old.Events, 20), QByteArray::fromHex("00000000"
                                                            "00000008000000080000000000000008"));
    EXPECT_TRUE(IsFree(file, old.People, 48));
    EXPECT_TRUE(IsFree(file, old.Signposts, 24));
    EXPECT_FALSE(E().AreaShown);

    Open("0.1");
    Open("0.0");
    EXPECT_EQ(E().WorkingEventHeader.Sum(), 0);
    EXPECT_FALSE(E().AreaShown);
    // Saving the empty map again keeps its header as it is.
    const QByteArray again = File();
    Save();
    EXPECT_EQ(File(), again);
}

TEST_F(EventCountsTest, ASharedEventTableStaysForTheOtherMaps) {
    RomBuilder b = EventBuilder(GameFamily::RS);
    Built = b.Build();
    const BuiltMap& first = Built.Map(0, 0);
    // Maps 0.1 and 1.0 show the same events, as the contest rooms do.
    BuiltRom rom = Built;
    // Map header + 4 holds the event pointer, so all three maps now lead to one header.
    rom.PutPointer(rom.Map(0, 1).Header + 4, first.Events);
    rom.PutPointer(rom.Map(1, 0).Header + 4, first.Events);
    Load(rom);
    // Makes sure the sharing is recognised at all; otherwise the checks below would prove nothing
    // about shared tables.
    ASSERT_TRUE(MapHeaderScan::SharedWithAnotherMap(S(), first.Header, 4, first.Events));
    Open("0.0");
    const QByteArray before = File();

    Chooser.Answers = {Place()};
    ASSERT_TRUE(Events::ChangeEventCounts(S(), {2, 1, 1, 1}));
    QByteArray file = File();
    // In contrast to an unshared map, the old header and person are not filled with free space,
    // because the other two maps still read them.
    EXPECT_EQ(file.mid(first.Events, 20), before.mid(first.Events, 20));
    EXPECT_EQ(file.mid(first.People, 24), before.mid(first.People, 24));
    EXPECT_NE(EventPointer(), first.Events);

    // Emptying 0.1, whose events 1.0 still shares, gives it a header of its own.
    Open("0.1");
    // Map 0.1 still has its one person, so the second one given to 0.0 did not leak into it.
    ASSERT_EQ(E().Count(EventKind::Person), 1);
    // 0x200 keeps clear of the block just written at Place(), which takes 48 + 8 + 16 + 12 + 20 =
    // 104 bytes.
    Chooser.Answers = {Place() + 0x200};
    ASSERT_TRUE(Events::ChangeEventCounts(S(), {0, 0, 0, 0}));
    file = File();
    // With all counts 0 the block is the header alone, so the pointer is the chosen place itself.
    EXPECT_EQ(ToRomOffset(FileLong(file, Built.Map(0, 1).Header + 4)), Place() + 0x200);
    EXPECT_EQ(file.mid(first.Events, 20), before.mid(first.Events, 20)) << "the old header is left alone";
}

TEST_F(EventCountsTest, MoreThanSixtyFourPeopleAreAllowedWithAWarning) {
    LoadTown();
    Chooser.Answers = {Place()};
    // 65 is the first count above the limit named in the warning, and the change is still carried
    // out.
    ASSERT_TRUE(Events::ChangeEventCounts(S(), {65, 1, 0, 2}));
    EXPECT_EQ(E().Count(EventKind::Person), 65);
    EXPECT_TRUE(F.Msg.Texts().contains(
        "Das Spiel lädt höchstens 64 Personen einer Map; die weiteren erscheinen nicht."));
}

TEST_F(EventCountsTest, AMapWithoutEventHeaderHasNoEvents) {
    RomBuilder b = EventBuilder(GameFamily::FRLG);
    MapPlan& plan = b.Map(0, 1);
    plan.People.clear();
    plan.Warps.clear();
    plan.ScriptTriggers.clear();
    plan.Signposts.clear();
    Load(b.Build());
    // The builder writes no header for a map without events, which leaves its event pointer empty.
    ASSERT_EQ(Built.Map(0, 1).Events, 0);
    Open("0.1");
    EXPECT_EQ(E().WorkingEventHeader.Sum(), 0);
    EXPECT_EQ(E().HeaderPlace, 0);
    EXPECT_FALSE(E().AreaShown);
    // Giving it events writes a header of its own.
    Chooser.Answers = {Place()};
    ASSERT_TRUE(Events::ChangeEventCounts(S(), {1, 0, 0, 0}));
    // The single person takes the first 24 bytes, and the header follows it.
    EXPECT_EQ(ToRomOffset(FileLong(File(), Built.Map(0, 1).Header + 4)), Place() + 24);
}

TEST_F(EventCountsTest, CountsOfFFAreReadAsZero) {
    BuiltRom rom = EventBuilder(GameFamily::E).Build();
    // Byte 2 of the header is the trigger count. It is shown as 0, yet saving must put the 0xFF
    // back.
    rom.PutU8(rom.Map(0, 0).Events + 2, 0xFF);
    Load(rom);
    Open("0.0");
    EXPECT_EQ(E().Count(EventKind::Script), 0);
    EXPECT_EQ(E().Count(EventKind::Person), 1);
    const QByteArray before = File();
    Save();
    EXPECT_EQ(File(), before) << "an unedited header is written as it was read";
}

// Deleting a record: which records remain and which one is selected next.
struct DeleteCase {
    // Records before deletion; Deleted is an index into them, and SelectedAfter is -1 when none is
    // left.
    int Count;
    int Deleted;
    std::vector<int> Remaining; // X of the records left, in order
    int SelectedAfter;
};

class DeleteEventTest : public EventsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteEventTest, RemovesTheRecordAndKeepsTheOthersInOrder) {
    const DeleteCase& c = GetParam();
    RomBuilder b = EventBuilder(GameFamily::E);
    b.Map(0, 0).Warps.clear();
    // X is 10 plus the original index, so a record can be recognised after it has moved.
    for (int i = 0; i < c.Count; ++i)
        b.Map(0, 0).Warps.push_back({.X = 10 + i, .Y = 1});
    Load(b.Build());
    Open("0.0");
    // The record that moves up into the gap is selected. Deleting index 2 of 3 leaves no record
    // there, so the new last one, 1, is taken.
    EXPECT_EQ(Events::DeleteEvent(S(), EventKind::Warp, c.Deleted), c.SelectedAfter);
    EXPECT_TRUE(S().EventsChanged);
    ASSERT_EQ(E().Count(EventKind::Warp), int(c.Remaining.size()));
    for (size_t i = 0; i < c.Remaining.size(); ++i)
        EXPECT_EQ(E().Warps[i].X, c.Remaining[i]);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteEventTest,
                         ::testing::Values(DeleteCase{3, 0, {11, 12}, 0}, DeleteCase{3, 1, {10, 12}, 1},
                                           DeleteCase{3, 2, {10, 11}, 1}, DeleteCase{1, 0, {}, -1}));

TEST_F(EventCountsTest, SavingAfterDeletionsFreesTheTailOfTheTable) {
    RomBuilder b = EventBuilder(GameFamily::FRLG);
    b.Map(0, 0).Signposts.clear();
    for (int i = 0; i < 5; ++i)
        b.Map(0, 0).Signposts.push_back({.X = i, .Y = 1});
    Load(b.Build());
    Open("0.0");
    const BuiltMap& map = Built.Map(0, 0);
    Events::DeleteEvent(S(), EventKind::Signpost, 0);
    // Index 3 counts among the four records left, so this removes the one with X 4. Records 1, 2
    // and 3 remain and fill 36 of the 60 bytes.
    Events::DeleteEvent(S(), EventKind::Signpost, 3);
    EXPECT_EQ(File().mid(map.Signposts, 60), Built.Image.mid(map.Signposts, 60))
        << "nothing is written before saving";
    // Called directly instead of through Save(), since the deletions have already set
    // EventsChanged.
    S().Writers.Events();
    const QByteArray file = File();
    EXPECT_TRUE(IsFree(file, map.Signposts + 36, 24));
    EXPECT_EQ(uint8_t(file[map.Events + 3]), 3);
    EXPECT_EQ(uint8_t(file[map.Signposts]), 1) << "record 1 moved to the front";
    EXPECT_FALSE(S().EventsChanged);
}

TEST_F(EventCountsTest, ATableAnotherEventHeaderUsesKeepsItsTail) {
    LoadTown();
    const BuiltMap& town = Built.Map(0, 0);
    // Map 0.1's own header points to the town's signposts.
    BuiltRom rom = Built;
    // Byte 3 is the signpost count and + 16 the signpost pointer. The headers stay separate; only
    // the table is shared.
    rom.PutU8(rom.Map(0, 1).Events + 3, 2);
    rom.PutPointer(rom.Map(0, 1).Events + 16, town.Signposts);
    Load(rom);
    Open("0.0");
    Events::DeleteEvent(S(), EventKind::Signpost, 1);
    S().Writers.Events();
    // The deleted second record would normally become free space, but map 0.1 still counts two
    // signposts here. Only the town's own count drops to 1.
    EXPECT_EQ(File().mid(town.Signposts + 12, 12), rom.Image.mid(town.Signposts + 12, 12));
    EXPECT_EQ(uint8_t(File()[town.Events + 3]), 1);
}

TEST_F(EventCountsTest, FlyPositionsOfTheMapAreFoundWrittenBackAndMovedAway) {
    RomBuilder b = EventBuilder(GameFamily::E);
    b.Map(0, 0).FlyPositions.clear();
    // Even numbers go to map 0.0 and odd ones to 1.0, ten each, so the last of 0.0 has X 18.
    for (int i = 0; i < 20; ++i)
        b.Map(i % 2 == 0 ? 0 : 1, 0).FlyPositions.push_back({.X = i, .Y = 2});
    Load(b.Build());
    Open("0.0");
    ASSERT_EQ(E().FlugPos.size(), 10u);
    EXPECT_EQ(E().FlugPos[9].Entry.X, 18);

    // Given another map, an entry is saved at its own place and then
    // belongs to that map.
    FlugPosItem& moved = E().FlugPos[3];
    // The offset is noted now because opening a map later reads the list anew.
    const RomOffset at = moved.Offset;
    moved.Entry.Bank = 1;
    moved.TableIndex = 255;
    Save();
    EXPECT_EQ(uint8_t(File()[at]), 1);
    Open("0.0");
    EXPECT_EQ(E().FlugPos.size(), 9u);
    Open("1.0");
    EXPECT_EQ(E().FlugPos.size(), 11u);
}

TEST_F(EventCountsTest, TheFlyTableEndsAtTheFirstEntryWithAWordAtSixOrAtTheBound) {
    RomBuilder b = EventBuilder(GameFamily::RS);
    b.Map(0, 0).FlyPositions = {{.X = 1, .Y = 1}, {.X = 2, .Y = 2}, {.X = 3, .Y = 3}};
    BuiltRom rom = b.Build();
    ASSERT_EQ(rom.Map(0, 0).FlyEntries.size(), 3u);
    // A word other than 0 at + 6 ends the table, and the entry holding it no longer counts. With
    // it in entry 1, only entry 0 is left.
    rom.PutU16(rom.Map(0, 0).FlyEntries[1] + 6, 1);
    Load(rom);
    Open("0.0");
    EXPECT_EQ(E().FlugPos.size(), 1u) << "entries behind the end are not the map's";

    // A table without end is read for 255 entries and no further, and one
    // that runs into the end of the file stops there.
    struct Case {
        int Entries;
        size_t Found;
    };
    for (const Case c : {Case{300, 255}, Case{10, 10}}) {
        BuiltRom endless = b.Build();
        // 300 entries go into free space; 10 entries fill exactly the last 80 bytes of the file.
        const RomOffset table =
            c.Entries == 300 ? endless.FreeSpaceStart : endless.Image.size() - 8 * c.Entries;
        // Each entry is bank 0, map 0, X 1, Y 1 and a word of 0 at + 6, so none of them ends the
        // table.
        for (int e = 0; e < c.Entries; ++e)
            endless.PutBytes(table + 8 * e, QByteArray::fromHex("0000010001000000"));
        endless.PutPointer(endless.FlyTablePlace, table);
        F.Reset();
        Load(endless);
        Open("0.0");
        EXPECT_EQ(E().FlugPos.size(), c.Found) << c.Entries << " entries";
        EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    }
}

} // namespace
