#include "connections/Connections.h"
#include "maps/MapsFixture.h"

#include <functional>

namespace {

class ConnectionsTest : public MapsTest {
protected:
    ConnectionList& C() { return S().Connections; }
    // Rounds up to a multiple of 4 at least 0x100 bytes into the free space, so the pointers
    // written there are aligned.
    RomOffset FreePlace() const { return (Rom.FreeSpaceStart + 0x103) & ~3; }
    QByteArray At(RomOffset offset, int count) const { return FileBytes().mid(offset, count); }

    // Map 0.0 with the given connections; 0.1 and 0.2 exist for targets.
    void LoadWith(const std::vector<ConnectionPlan>& plans, GameFamily family = GameFamily::E) {
        RomBuilder b = BanksOf(family, {3});
        b.Map(0, 0).Connections = plans;
        Load(b.Build());
        Open("0.0");
    }
};

TEST_F(ConnectionsTest, ListsOfNoneAndFourRecordsAreRead) {
    LoadWith({});
    EXPECT_EQ(C().Count(), 0);
    // An offset of 0 means that the map has no connection header, which is a valid state and not
    // damage.
    EXPECT_EQ(C().HeaderOffset, 0);
    EXPECT_TRUE(C().InRom);

    LoadWith({{1, -2, 0, 1}, {2, 3, 0, 2}, {3, 0, 0, 1}, {4, 5, 0, 2}});
    ASSERT_EQ(C().Count(), 4);
    EXPECT_EQ(C().Records[0], (Connection{1, -2, 0, 1, 0}));
    EXPECT_EQ(C().Records[3], (Connection{4, 5, 0, 2, 0}));
    EXPECT_EQ(C().HeaderOffset, Rom.Map(0, 0).Connections);
    EXPECT_EQ(C().ListOffset, Rom.Map(0, 0).ConnectionList);
    EXPECT_FALSE(S().ConnectionsChanged);
}

TEST_F(ConnectionsTest, AddingAThirdAsksForRoomAndFreesTheOldListAndHeader) {
    LoadWith({{1, 0, 0, 1}, {2, 0, 0, 2}});
    const RomOffset oldList = Rom.Map(0, 0).ConnectionList;
    Chooser.Answers = {FreePlace()};
    const int added = Connections::Add(S());
    ASSERT_EQ(added, 2);
    Connections::SetDirection(S(), added, 4);
    Connections::SetOffset(S(), added, "-3");
    Connections::SetBank(S(), added, "0");
    Connections::SetMap(S(), added, "$1");
    ASSERT_TRUE(Connections::Save(S()));
    // Three records of 12 bytes and the header of 8 make 44.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{44});
    // The old place held 2 * 12 + 8 = 32 bytes, which are set to 0xFF after the move.
    EXPECT_EQ(At(oldList, 32), QByteArray(32, char(0xFF)));
    // The third record starts at 2 * 12 = 24. Numbers are little-endian: direction 4, offset -3 as
    // FDFFFFFF, then bank 0, map 1 and two zero bytes.
    EXPECT_EQ(At(FreePlace() + 24, 12), QByteArray::fromHex("04000000FDFFFFFF00010000"));
    EXPECT_EQ(FileLong(FreePlace() + 36), 3u);
    EXPECT_EQ(FileLong(FreePlace() + 40), ToRomPointer(FreePlace()));
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 12), ToRomPointer(FreePlace() + 36));
    EXPECT_FALSE(S().ConnectionsChanged);
    Open("0.1");
    Open("0.0");
    EXPECT_EQ(C().Count(), 3);
}

TEST_F(ConnectionsTest, RemovingKeepsTheListAndMovesTheHeaderBehindIt) {
    LoadWith({{1, 0, 0, 1}, {2, 0, 0, 2}, {3, 0, 0, 1}});
    const RomOffset list = Rom.Map(0, 0).ConnectionList;
    Connections::Remove(S(), 0);
    ASSERT_TRUE(Connections::Save(S()));
    EXPECT_TRUE(Chooser.Requests.empty());
    // The former second record, with direction 2, has moved up to the start of the list.
    EXPECT_EQ(FileLong(list), 2u);
    // With two records left the header lies at 24 instead of 36, and its count is 2.
    EXPECT_EQ(FileLong(list + 24), 2u);
    EXPECT_EQ(FileLong(list + 28), ToRomPointer(list));
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 12), ToRomPointer(list + 24));
    // The list used to end at 3 * 12 + 8 = 44 and now ends at 32, so the 12 bytes left over are
    // erased.
    EXPECT_EQ(At(list + 32, 12), QByteArray(12, char(0xFF)));
}

TEST_F(ConnectionsTest, RemovingTheOnlyRecordErasesListAndHeader) {
    LoadWith({{1, 0, 0, 1}});
    const RomOffset list = Rom.Map(0, 0).ConnectionList;
    Connections::Remove(S(), 0);
    ASSERT_TRUE(Connections::Save(S()));
    // One record and its header take 12 + 8 = 20 bytes. The map's pointer is cleared as well, or
    // it would lead into erased space.
    EXPECT_EQ(At(list, 20), QByteArray(20, char(0xFF)));
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 12), 0u);
    EXPECT_EQ(C().HeaderOffset, 0);
}

TEST_F(ConnectionsTest, ADamagedCountShowsNothingAndSavesNothing) {
    // A header that exists must count from 1 to 14 records; these are the values just outside that
    // range and one far beyond it.
    for (uint32_t count : {0u, 15u, 0x10000u}) {
        RomBuilder b = BanksOf(GameFamily::E, {3});
        b.Map(0, 0).Connections = {{1, 0, 0, 1}};
        BuiltRom built = b.Build();
        built.PutU32(built.Map(0, 0).Connections, count);
        Load(built);
        Open("0.0");
        EXPECT_TRUE(C().Damaged) << count;
        EXPECT_EQ(C().Count(), 0);
        EXPECT_EQ(Connections::Add(S()), -1);
        const QByteArray before = FileBytes();
        // The flag is set by hand, because no edit can set it on a damaged list. Save then reports
        // success but must leave the damaged bytes alone.
        S().ConnectionsChanged = true;
        EXPECT_TRUE(Connections::Save(S()));
        EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(ConnectionsTest, AListWhoseHeaderIsNotBehindItIsWrittenAnew) {
    RomBuilder b = BanksOf(GameFamily::E, {3});
    b.Map(0, 0).Connections = {{1, 0, 0, 1}};
    BuiltRom built = b.Build();
    // The header elsewhere, pointing back at the list.
    const RomOffset header = (built.FreeSpaceStart + 0x400) & ~3;
    built.PutU32(header, 1);
    built.PutPointer(header + 4, built.Map(0, 0).ConnectionList);
    built.PutPointer(built.Map(0, 0).Header + 12, header);
    Load(built);
    Open("0.0");
    Chooser.Answers = {FreePlace()};
    Connections::SetOffset(S(), 0, "4");
    ASSERT_TRUE(Connections::Save(S()));
    // The count is unchanged, yet Save asks for 12 + 8 = 20 bytes: room behind the list cannot be
    // assumed when its header lies elsewhere.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{20});
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 12), ToRomPointer(FreePlace() + 12));
}

// Map 0.1 points to 0.0's connection header: whatever 0.0's list becomes,
// the bytes 0.1 reads stay exactly as they were, and 0.1 keeps them.
TEST_F(ConnectionsTest, SavingAListAnotherMapSharesLeavesItsBytesAlone) {
    const struct {
        const char* Name;
        std::function<void(Session&)> Edit;
        bool NewPlace; // the edited list is written to a place of its own
    } cases[] = {
        {"an offset changed", [](Session& s) { Connections::SetOffset(s, 0, "5"); }, true},
        {"a record removed", [](Session& s) { Connections::Remove(s, 1); }, true},
        {"a record added",
         [](Session& s) {
             const int added = Connections::Add(s);
             Connections::SetDirection(s, added, 3);
             Connections::SetMap(s, added, "2");
         },
         true},
        {"every record removed",
         [](Session& s) {
             Connections::Remove(s, 1);
             Connections::Remove(s, 0);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        F.Reset();
        RomBuilder b = BanksOf(GameFamily::E, {3});
        b.Map(0, 0).Connections = {{1, 0, 0, 1}, {2, 4, 0, 2}};
        BuiltRom built = b.Build();
        const RomOffset header = built.Map(0, 0).Connections, list = built.Map(0, 0).ConnectionList;
        built.PutPointer(built.Map(0, 1).Header + 12, header);
        Load(built);
        Open("0.0");
        const QByteArray shared = At(list, 2 * 12 + 8);
        Chooser.Answers = {FreePlace()};
        c.Edit(S());
        ASSERT_TRUE(Connections::Save(S()));
        EXPECT_EQ(At(list, 2 * 12 + 8).toHex(), shared.toHex());
        EXPECT_EQ(FileLong(Rom.Map(0, 1).Header + 12), ToRomPointer(header));
        const uint32_t own = FileLong(Rom.Map(0, 0).Header + 12);
        EXPECT_EQ(own, c.NewPlace ? ToRomPointer(FreePlace() + 12 * C().Count()) : 0u);
        Open("0.1");
        EXPECT_EQ(C().Count(), 2);
        EXPECT_EQ(C().Records[1], (Connection{2, 4, 0, 2, 0}));
    }
}

TEST_F(ConnectionsTest, AddingStopsAtFourteen) {
    LoadWith({});
    for (int i = 0; i < ConnectionList::MaxRecords; ++i)
        EXPECT_EQ(Connections::Add(S()), i);
    EXPECT_EQ(Connections::Add(S()), -1);
}

TEST_F(ConnectionsTest, SavingWarnsAboutMissingTargetsOtherTilesetsAndDivingInKanto) {
    RomBuilder b = BanksOf(GameFamily::FRLG, {3});
    b.Map(0, 1).PrimaryTileset = RomBuilder::BuildingTileset(GameFamily::FRLG);
    b.Map(0, 0).Connections = {{1, 0, 0, 1}, {2, 0, 0, 2}, {3, 0, 9, 9}, {5, 0, 0, 2}};
    Load(b.Build());
    Open("0.0");
    const QStringList lines = Connections::Warnings(S());
    // Four records give three lines, as the second has nothing to report. The number at the start
    // of a line counts records from 1.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("1: 0.1 hat ein anderes erstes Tileset"));
    EXPECT_EQ(lines[1], "3: 9.9 Diese Map existiert nicht!");
    EXPECT_TRUE(lines[2].startsWith("4: 0.2 Abtauchen"));
}

TEST_F(ConnectionsTest, OverlapsAreFoundPerDirectionAlongTheConnectedMapsEdge) {
    // 0.1 and 0.2 are 8 x 8: above at offset 0 covers cells 0-7.
    RomBuilder b = BanksOf(GameFamily::E, {3});
    b.Map(0, 2).Width = 4;
    b.Map(0, 0).Connections = {{2, 0, 0, 1}, {2, 8, 0, 2}, {2, 7, 0, 2},
                               {1, 0, 0, 1}, {5, 0, 0, 1}, {5, 0, 0, 2}};
    Load(b.Build());
    Open("0.0");
    struct Case {
        int Record;
        std::vector<int> Others;
    };
    const Case cases[] = {
        {0, {2}},    // 0..7 meets 7..10, not 8..11
        {1, {2}},    // 8..11 and 7..10
        {2, {0, 1}}, //
        {3, {}},     // below: alone on its side
        {4, {5}},    // two dive records: the second is never taken
    };
    for (const Case& c : cases)
        EXPECT_EQ(Connections::Overlapping(S(), c.Record), c.Others) << c.Record;
    const QStringList lines = Connections::Warnings(S());
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "3: 0.2 überschneidet sich in derselben Richtung mit 1: 0.1: das Spiel nimmt dort "
                        "die erste der Liste, 1: 0.1.");
    EXPECT_TRUE(lines[1].startsWith("3: 0.2 überschneidet sich in derselben Richtung mit 2: 0.2"));
    EXPECT_TRUE(lines[2].startsWith("6: 0.2 überschneidet sich in derselben Richtung mit 5: 0.1"));
}

TEST_F(ConnectionsTest, MovingARecordWritesTheNewOrderInPlace) {
    LoadWith({{2, 0, 0, 1}, {2, 0, 0, 2}, {3, 0, 0, 1}});
    const RomOffset list = Rom.Map(0, 0).ConnectionList;
    Connections::Move(S(), 1, -1);
    Connections::Move(S(), 0, -1); // already first: nothing
    Connections::Move(S(), 2, 1);  // already last: nothing
    ASSERT_TRUE(S().ConnectionsChanged);
    ASSERT_TRUE(Connections::Save(S()));
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(At(list, 36), QByteArray::fromHex("020000000000000000020000"
                                                "020000000000000000010000"
                                                "030000000000000000010000"));
    S().History.Stack().undo();
    Open("0.1");
    Open("0.0");
    EXPECT_EQ(C().Records[0].Map, 2);
}

TEST_F(ConnectionsTest, ACancelledMoveKeepsTheFlagAndWritesNothing) {
    LoadWith({{1, 0, 0, 1}});
    const QByteArray before = FileBytes();
    Connections::Add(S());
    // The chooser has no answer prepared, which counts as a cancelled choice.
    EXPECT_FALSE(Connections::Save(S()));
    EXPECT_TRUE(S().ConnectionsChanged);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(F.Msg.Texts().contains("Anbindung hinzufügen abgebrochen!"));
}

TEST_F(ConnectionsTest, ACancelledSaveKeepsTheEditsWhenAnotherMapIsOpened) {
    LoadWith({{1, 0, 0, 1}});
    Connections::Add(S());
    // Yes starts a save that fails for want of a place. Opening 0.1 must then be given up, or the
    // edits would be lost with the old list.
    F.Msg.Queue(Messages::Answer::Yes); // save the connections: the move is then cancelled
    Open("0.1");
    EXPECT_EQ(S().CurrentMapRef, "0.0");
    EXPECT_EQ(C().Count(), 2);
    EXPECT_TRUE(S().ConnectionsChanged);
}

TEST_F(ConnectionsTest, AMapOutsideTheRomCannotAddConnections) {
    LoadWith({});
    S().MapFileMode = true;
    // Load must run again after the mode changes, since it sets InRom, on which Add depends.
    Connections::Load(S());
    EXPECT_FALSE(C().InRom);
    EXPECT_EQ(Connections::Add(S()), -1);
}

TEST_F(ConnectionsTest, SideButtonsAreOrderedByOffsetAndSized) {
    const std::vector<Connection> records = {{2, 10, 0, 1, 0}, {2, -5, 0, 1, 0}, {2, 3, 0, 1, 0},
                                             {2, 0, 0, 1, 0},  {1, 0, 0, 2, 0},  {5, 0, 0, 2, 0},
                                             {6, 0, 0, 2, 0},  {6, 0, 0, 1, 0},  {7, 0, 0, 1, 0}};
    const ConnectionButtons b = Connections::Buttons(records);
    // The values are record numbers counted from 1, with 0 for no button. The first three records
    // of a side are taken in list order and then sorted by offset, so record 4 is left out
    // although its offset 0 would sort second.
    EXPECT_EQ(b.Above, (std::array<int, 3>{2, 3, 1})); // -5, 3, 10; the fourth gets no button
    EXPECT_EQ(b.Below, (std::array<int, 3>{5, 0, 0}));
    EXPECT_EQ(b.Dive, 6);
    EXPECT_EQ(b.Surface, 8); // a later record of the same kind wins
    EXPECT_EQ(b.SideCount(2), 3);
    EXPECT_EQ(b.SideCount(3), 0);

    struct Span {
        int Count, Number, Start, Length;
    };
    // The buttons of a side share 180 pixels from 25 on: with three, each is 60 long and number 2
    // starts at 25 + 2 * 60 = 145. A count of 0 gives the full length.
    const Span spans[] = {{0, 0, 25, 180}, {1, 0, 25, 180}, {2, 0, 25, 90}, {2, 1, 115, 90},
                          {3, 0, 25, 60},  {3, 1, 85, 60},  {3, 2, 145, 60}};
    for (const Span& s : spans)
        EXPECT_EQ(Connections::SideButtonSpan(s.Count, s.Number), std::make_pair(s.Start, s.Length))
            << s.Count << " " << s.Number;
}

TEST_F(ConnectionsTest, AButtonOpensTheConnectedMap) {
    LoadWith({{2, 0, 0, 2}, {1, 0, 7, 7}});
    Connections::OpenConnectedMap(S(), 0, "Oberhalb von");
    EXPECT_EQ(S().CurrentMapRef, "0.2");
    EXPECT_EQ(S().PreviousMapRef, "0.0");
    // A target that does not exist is said, and the map stays open.
    Open("0.0");
    // Drops earlier messages, so that Errors() holds just what the next call reports.
    F.Msg.Clear();
    Connections::OpenConnectedMap(S(), 1, "Unterhalb von");
    EXPECT_EQ(S().CurrentMapRef, "0.0");
    EXPECT_EQ(Errors(), QStringList{"Diese Map existiert nicht!"});
}

} // namespace
