#include "exchange/MapInsertion.h"
#include "events/EventTables.h"
#include "exchange/InsertedBlock.h"
#include "exchange/MapFile.h"
#include "exchange/MapFilesFixture.h"
#include "maps/MapHeader.h"
#include "maps/MapTables.h"

namespace {

// The fill value of a created map, expected in cell 8 after insertion, beside the edited cell 7.
constexpr uint16_t NewCell = MapCell::Pack(1, 0x0C);

TEST(InsertedBlock, PartsLieWhereTheGameReadsThem) {
    // 20 x 20 cells, 2 x 2 border, no events, RS: 28 + 8 + 800 + 24 + 20.
    const InsertedBlock plain = InsertedBlock::Lay(true, 8, 800, 24, {0, 0, 0, 0});
    EXPECT_EQ(plain.Size, 880);
    EXPECT_EQ(plain.Cells, 36);
    EXPECT_EQ(plain.Footer, 836);
    EXPECT_EQ(plain.EventHeader, 860);
    // 21 x 15 (both odd): 630 cell bytes and 2 padding bytes.
    const InsertedBlock odd = InsertedBlock::Lay(true, 8, 630, 24, {0, 0, 0, 0});
    EXPECT_EQ(odd.Footer, 36 + 632);
    // A FRLG 3 x 3 border (18 bytes) gets 2 padding bytes.
    const InsertedBlock frlg = InsertedBlock::Lay(true, 18, 800, 28, {2, 1, 1, 3});
    EXPECT_EQ(frlg.Cells, 28 + 20);
    EXPECT_EQ(frlg.Tables[0], frlg.Footer + 28);
    EXPECT_EQ(frlg.Tables[1], frlg.Tables[0] + 48);
    EXPECT_EQ(frlg.Tables[3], frlg.Tables[2] + 16);
    EXPECT_EQ(frlg.EventHeader, frlg.Tables[3] + 36);
    // Parts that hold or are reached by pointers must start on a multiple of four; this is what
    // the padding is for.
    for (const InsertedBlock& b : {plain, odd, frlg})
        for (int at : {b.Cells, b.Footer, b.EventHeader})
            EXPECT_EQ(at % 4, 0);
    // A replacement keeps its header in place.
    const InsertedBlock replace = InsertedBlock::Lay(false, 8, 800, 24, {0, 0, 0, 0});
    EXPECT_EQ(replace.Header, -1);
    EXPECT_EQ(replace.Size, 852);
}

// Supplies images with a plain and a rich map, and a chooser that answers with the start of free
// space.
class MapInsertionTest : public MapFilesTest {
protected:
    // Bank 0: two maps (the second with events, map scripts and a
    // connection); bank 1: one map and the given reserve.
    BuiltRom Image(GameFamily family, int reserve = 2, int footerReserve = 4) {
        RomBuilder b = Builder(family);
        b.ClearBanks();
        b.AddBank();
        b.AddBank(reserve);
        MapPlan plain;
        plain.Width = 6;
        plain.Height = 5;
        b.AddMap(0, plain);
        MapPlan rich;
        rich.Width = 9;
        rich.Height = 7;
        for (int i = 0; i < 63; ++i)
            rich.Cells.push_back(MapCell::Pack(i % 200, i % 3));
        rich.People = {PersonPlan{.X = 1, .Y = 2, .Picture = 4}};
        rich.Warps = {WarpPlan{.X = 3, .Y = 3, .TargetBank = 0, .TargetMap = 0}};
        // Scripts, connections, music and weather are set so that the tests can tell which header
        // values an insertion keeps and which it clears.
        rich.MapScripts = {MapScriptPlan{.Type = 1}};
        rich.Connections = {ConnectionPlan{.Direction = 1, .Bank = 0, .Map = 0}};
        rich.Music = 0x0123;
        rich.Weather = 2;
        b.AddMap(0, rich);
        b.AddMap(1, plain);
        // Reserved footer entries let a new layout be registered without moving the footer table.
        b.SetReservedFooterSlots(footerReserve);
        return b.Build();
    }

    // Also queues one place, enough for one insertion. Tests that need another place, or none,
    // call Load instead.
    void LoadImage(const BuiltRom& rom) {
        Load(rom);
        Chooser.Answers.push_back(rom.FreeSpaceStart);
    }

    // Reads the map's four-byte entry from the file and turns the pointer into an offset. The
    // list's position is the one from the built image, so this holds just while the list has not
    // moved.
    RomOffset MapListEntry(int bank, int map) {
        return ToRomOffset(FileLong(Rom.MapLists[size_t(bank)] + 4 * map));
    }
};

TEST_F(MapInsertionTest, NewMapGoesIntoTheReserveAndOpensFromTheRomAgain) {
    LoadImage(Image(GameFamily::RS));
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 20, 20, 0, 1));
    S().LoadedMap.SetCell(7, MapCell::Pack(0x55, 0x04));
    ASSERT_EQ(MapInsertion::BlockSize(S(), true), 880);
    // Taken before the insertion, which raises the count. The new footer has the number footers +
    // 1 but lies at index footers in the table, because footer numbers start at 1.
    const int footers = S().FooterCount;
    ASSERT_TRUE(MapInsertion::InsertIntoReserve(S(), 1));
    // One request for 880 bytes: header, border, cells, footer and events share a single place.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{880});
    const RomOffset p = Rom.FreeSpaceStart;
    EXPECT_EQ(MapListEntry(1, 1), p);
    // Header, layout and event header where the block layout says.
    const MapHeader h = MapHeader::FromBytes(FileBytes().mid(p, 28));
    EXPECT_EQ(h.Footer, p + 836);
    EXPECT_EQ(h.Events, p + 860);
    EXPECT_EQ(h.MapScripts, 0);
    EXPECT_EQ(h.Connections, 0);
    EXPECT_EQ(h.FooterIndex, footers + 1);
    // The pointer at offset 12 of the footer leads to the cells, which lie behind the 28-byte
    // header and the 8-byte border.
    EXPECT_EQ(FileLong(p + 836 + 12), ToRomPointer(p + 36));
    EXPECT_EQ(FileBytes().mid(p + 860, 4), QByteArray(4, '\0'));
    EXPECT_EQ(FileLong(MapTables::FooterTableStart(S()) + 4 * footers), ToRomPointer(p + 836));
    EXPECT_EQ(S().MapCount[1], 2);
    // The new map used one of the two reserved entries.
    EXPECT_EQ(S().ReservedMapSlots[1], 1);
    EXPECT_EQ(S().CurrentMapRef, "1.1");
    // The inserted map was opened from the ROM, so the session is no longer working on a map file.
    EXPECT_FALSE(S().MapFileMode);
    EXPECT_TRUE(Infos().contains("Die Map wurde erfolgreich als Map 1.1 eingetragen!"));

    // A fresh start finds it with every edit.
    BuiltRom written = Rom;
    written.Image = FileBytes();
    F.Reset();
    Load(written);
    EXPECT_EQ(S().MapCount[1], 2);
    EXPECT_EQ(S().ReservedMapSlots[1], 1);
    Open("1.1");
    ASSERT_TRUE(S().LoadedMap.CellsRead);
    EXPECT_EQ(S().LoadedMap.MapWidth, 20);
    EXPECT_EQ(S().LoadedMap.Cell(7), MapCell::Pack(0x55, 0x04));
    EXPECT_EQ(S().LoadedMap.Cell(8), NewCell);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

// A map file holds no header: its header values come from the map chosen for
// them, and the message that the map was inserted says which one.
TEST_F(MapInsertionTest, AMapFileTakesTheHeaderValuesOfTheChosenMap) {
    LoadImage(Image(GameFamily::E));
    Open("0.1");
    const MapHeader rich = S().LoadedMap.StoredHeader;
    ASSERT_TRUE(MapFiles::SaveMapFiles(S(), F.Dir.File("rich.map")));
    ASSERT_TRUE(MapFiles::LoadMapFile(S(), F.Dir.File("rich.map")));
    EXPECT_FALSE(MapInsertion::TakeHeaderFrom(S(), "5.5"));
    EXPECT_TRUE(Errors().last().endsWith("5.5")) << Errors().last().toStdString();
    ASSERT_TRUE(MapInsertion::TakeHeaderFrom(S(), "0.1"));
    ASSERT_TRUE(MapInsertion::InsertIntoReserve(S(), 1));
    const MapHeader h = MapHeader::FromBytes(FileBytes().mid(MapListEntry(1, 1), 28));
    EXPECT_EQ(h.Music, 0x0123);
    EXPECT_EQ(h.Weather, 2);
    for (auto field : {&MapHeader::NameNumber, &MapHeader::Cave, &MapHeader::MapType, &MapHeader::Byte18,
                       &MapHeader::Byte19, &MapHeader::Byte1A, &MapHeader::BattleType})
        EXPECT_EQ(h.*field, rich.*field);
    // The copy's own pointers, not the source's.
    EXPECT_NE(h.Footer, rich.Footer);
    EXPECT_EQ(h.MapScripts, 0);
    const QString inserted = Infos().last();
    EXPECT_TRUE(inserted.startsWith("Die Map wurde erfolgreich als Map 1.1 eingetragen!\n"
                                    "Musik, Wetter, Typ, Name, Flags und Kampftyp stammen von Map 0.1 "))
        << inserted.toStdString();
}

// What a map file of another game gives away, each refused with the cause.
TEST_F(MapInsertionTest, AMapFileOfAnotherGameIsRefusedNamingWhatDoesNotFit) {
    struct Case {
        const char* Name;
        int BorderSize;
        uint32_t Primary, Secondary;
        uint16_t Block;
        const char* Line;
    };
    const Case cases[] = {
        {"border", 3, 0, 1, 1, "Rand 3 x 3 (dieses Spiel: 2 x 2)"},
        {"tilesets", 2, 1, 0, 1, "Tileset1 1 ist in diesem Spiel ein sekundäres Tileset"},
        {"blocks", 2, 0, 1, 0x3F0,
         "2 Zellen nennen Blöcke, die das Tileset-Paar nicht hat; die erste: Block: 3F0 X 1, Y 0 (544 "
         "Blöcke)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        F.Reset();
        LoadImage(Image(GameFamily::E));
        MapFileData d;
        d.Width = 3;
        d.Height = 1;
        d.PrimaryTileset = c.Primary;
        d.SecondaryTileset = c.Secondary;
        d.BorderWidth = d.BorderHeight = uint8_t(c.BorderSize);
        d.BorderCells.assign(size_t(c.BorderSize * c.BorderSize), 1);
        d.Cells = {1, c.Block, c.Block};
        ASSERT_TRUE(MapFiles::LoadMapFile(S(), Write("other.map", MapFile::ToBytes(d))));
        const QByteArray before = FileBytes();
        EXPECT_FALSE(MapInsertion::InsertIntoReserve(S(), 1));
        EXPECT_FALSE(MapInsertion::ReplaceMap(S(), 0, 0));
        EXPECT_EQ(FileBytes(), before);
        EXPECT_TRUE(Chooser.Requests.empty());
        ASSERT_FALSE(Errors().isEmpty());
        const QStringList lines = Errors().last().split('\n');
        EXPECT_TRUE(lines[0].startsWith("Diese Map passt nicht zu diesem Spiel")) << lines[0].toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.Line))) << Errors().last().toStdString();
    }
}

TEST_F(MapInsertionTest, CopyOfARomMapKeepsItsEventsButNotItsScriptsOrConnections) {
    LoadImage(Image(GameFamily::E));
    Open("0.1");
    const std::vector<uint16_t> cells = Cells(63);
    const MapHeader original = S().LoadedMap.StoredHeader;
    // Makes sure the original has both pointers; otherwise the zeros expected in the copy would
    // prove nothing.
    ASSERT_NE(original.MapScripts, 0);
    ASSERT_NE(original.Connections, 0);
    ASSERT_TRUE(MapInsertion::InsertIntoReserve(S(), 1));
    EXPECT_TRUE(
        Infos().contains(S().Texts("MapEinfuegenForm", "59",
                                   "Die eingefügte Map bekommt keine MapScripts und keine Anbindungen "
                                   "(beide Pointer 0), damit sie sie nicht mit dem Original teilt.")));
    ASSERT_EQ(S().CurrentMapRef, "1.1");
    const LoadedMap& m = S().LoadedMap;
    EXPECT_EQ(Cells(63), cells);
    EXPECT_EQ(m.StoredHeader.MapScripts, 0);
    EXPECT_EQ(m.StoredHeader.Connections, 0);
    EXPECT_EQ(m.StoredHeader.Music, 0x0123);
    EXPECT_EQ(m.StoredHeader.Weather, 2);
    EXPECT_EQ(m.Events.WorkingEventHeader.Counts[0], 1);
    EXPECT_EQ(m.Events.People[0].Picture, 4);
    EXPECT_EQ(m.Events.Warps[0].X, 3);
    // The original is untouched.
    EXPECT_EQ(MapHeader::FromBytes(FileBytes().mid(MapListEntry(0, 1), 28)), original);
}

TEST_F(MapInsertionTest, RefusedInsertionLeavesTheRomByteForByte) {
    // Answer tells whether a place is queued. Without one the chooser counts as cancelled, which
    // also stops the case where the footer table would have to move first.
    struct Case {
        const char* Name;
        int Reserve, FooterReserve;
        bool Answer;
        int Bank;
    };
    for (const Case c : {Case{"no reserved map entry", 0, 4, true, 1},
                         Case{"no footer entry, place cancelled", 2, 0, false, 1},
                         Case{"place cancelled", 2, 4, false, 1}, Case{"no such bank", 2, 4, true, 7}}) {
        F.Reset();
        // An answer left over from a case that was refused before asking would otherwise serve the
        // next one.
        Chooser.Answers.clear();
        Chooser.Requests.clear();
        const BuiltRom rom = Image(GameFamily::FRLG, c.Reserve, c.FooterReserve);
        Load(rom);
        if (c.Answer)
            Chooser.Answers.push_back(rom.FreeSpaceStart);
        ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 5, 5, 0, 1)) << c.Name;
        const QByteArray before = FileBytes();
        EXPECT_FALSE(MapInsertion::InsertIntoReserve(S(), c.Bank)) << c.Name;
        EXPECT_EQ(FileBytes(), before) << c.Name;
        // The map being inserted is still there as a map file, so the user can try again
        // elsewhere.
        EXPECT_TRUE(S().MapFileMode) << c.Name;
        EXPECT_EQ(S().MapCount[1], 1) << c.Name;
    }
}

TEST_F(MapInsertionTest, MapNumbersStayWithinWhatTheGameCanReach) {
    Load(Image(GameFamily::E));
    // The highest pair that is allowed. The next two calls go one beyond it, first with the map
    // number and then with the bank number, and each adds one error.
    EXPECT_TRUE(MapInsertion::CheckTargetNumbers(S(), 127, 126));
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_FALSE(MapInsertion::CheckTargetNumbers(S(), 0, 127));
    EXPECT_FALSE(MapInsertion::CheckTargetNumbers(S(), 128, 0));
    EXPECT_EQ(Errors().size(), 2);
}

TEST_F(MapInsertionTest, FullBankRefusesItsReserveEntry) {
    // 127 maps: the next would be map 127, which the game takes for a dynamic warp.
    RomBuilder b = Builder(GameFamily::FRLG);
    b.ClearBanks();
    // Entries are reserved, so the refusal can come from the map number alone.
    b.AddBank(2);
    MapPlan tiny;
    tiny.Width = tiny.Height = 1;
    for (int m = 0; m < 127; ++m)
        b.AddMap(0, tiny);
    b.SetReservedFooterSlots(2);
    const BuiltRom rom = b.Build();
    Load(rom);
    ASSERT_EQ(S().MapCount[0], 127);
    Chooser.Answers.push_back(rom.FreeSpaceStart);
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 3, 3, 0, 1));
    const QByteArray before = FileBytes();
    EXPECT_FALSE(MapInsertion::InsertIntoReserve(S(), 0));
    EXPECT_EQ(FileBytes(), before);
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].startsWith("Maps über Nummer 126")) << Errors()[0].toStdString();
    // The number is checked before a place is asked for, although an answer was ready.
    EXPECT_TRUE(Chooser.Requests.empty());
}

TEST_F(MapInsertionTest, MisalignedTypedPlaceIsRefused) {
    const BuiltRom rom = Image(GameFamily::E);
    Load(rom);
    // The start of free space is accepted elsewhere as a place, so two bytes further on cannot be
    // a multiple of four.
    Chooser.Answers.push_back(rom.FreeSpaceStart + 2);
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 5, 5, 0, 1));
    const QByteArray before = FileBytes();
    EXPECT_FALSE(MapInsertion::InsertIntoReserve(S(), 1));
    EXPECT_EQ(FileBytes(), before);
    ASSERT_EQ(Errors().size(), 1);
}

TEST_F(MapInsertionTest, ReplacingFreesWhatOnlyTheReplacedMapUsed) {
    const BuiltRom rom = Image(GameFamily::E);
    LoadImage(rom);
    // Refers to the offsets recorded while building, which still tell where the old parts were
    // after the map has been replaced.
    const BuiltMap& old = rom.Map(0, 1);
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Ersatz", 4, 4, 0, 1));
    ASSERT_TRUE(MapInsertion::ReplaceMap(S(), 0, 1));
    const QByteArray bytes = FileBytes();
    // A range counts as freed when it is filled with the image's free-space byte.
    const auto freed = [&](RomOffset at, int count) {
        return bytes.mid(at, count) == QByteArray(count, char(rom.FreeSpaceByte));
    };
    EXPECT_TRUE(freed(old.Cells, 63 * 2));
    EXPECT_TRUE(freed(old.Border, 8));
    EXPECT_TRUE(freed(old.Footer, 24));
    EXPECT_TRUE(freed(old.Events, 20));
    EXPECT_TRUE(freed(old.People, 24));
    EXPECT_TRUE(freed(old.Warps, 8));
    // The header stays where it was with its own values, scripts and connections.
    const MapHeader h = MapHeader::FromBytes(bytes.mid(old.Header, 28));
    EXPECT_EQ(h.MapScripts, old.MapScripts);
    EXPECT_EQ(h.Connections, old.Connections);
    EXPECT_EQ(h.Music, 0x0123);
    EXPECT_EQ(h.Weather, 2);
    EXPECT_EQ(h.FooterIndex, old.FooterIndex);
    // The block of a replacement starts with the border, so 8 border bytes and 4 * 4 * 2 = 32 cell
    // bytes lie before the footer.
    EXPECT_EQ(h.Footer, Rom.FreeSpaceStart + 8 + 32);
    // The replaced map keeps its footer number, and that entry now points to the new footer.
    // Numbers start at 1, hence the minus one.
    EXPECT_EQ(FileLong(MapTables::FooterTableStart(S()) + 4 * (old.FooterIndex - 1)), ToRomPointer(h.Footer));
    EXPECT_EQ(S().CurrentMapRef, "0.1");
    EXPECT_EQ(S().LoadedMap.MapWidth, 4);
    EXPECT_EQ(S().MapCount[0], 2);
}

TEST_F(MapInsertionTest, ReplacingAMapWithASharedLayoutLeavesTheLayoutAndItsEntry) {
    RomBuilder b = Builder(GameFamily::FRLG);
    b.ClearBanks();
    b.AddBank();
    MapPlan first;
    first.Width = 5;
    first.Height = 5;
    b.AddMap(0, first);
    MapPlan sharing;
    sharing.FooterIndex = 1; // the layout of map 0.0
    b.AddMap(0, sharing);
    b.SetReservedFooterSlots(2);
    const BuiltRom rom = b.Build();
    LoadImage(rom);
    const BuiltMap& shared = rom.Map(0, 0);
    // Footer and cells of the shared layout are kept as bytes: 28 for an FRLG footer and 5 * 5 * 2
    // = 50 for the cells. Freeing or overwriting them would break map 0.0.
    const QByteArray layoutBefore = FileBytes().mid(shared.Footer, 28);
    const QByteArray cellsBefore = FileBytes().mid(shared.Cells, 50);
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Eigen", 3, 3, 0, 1));
    const int footers = S().FooterCount;
    ASSERT_TRUE(MapInsertion::ReplaceMap(S(), 0, 1));
    EXPECT_EQ(FileBytes().mid(shared.Footer, 28), layoutBefore);
    EXPECT_EQ(FileBytes().mid(shared.Cells, 50), cellsBefore);
    EXPECT_EQ(FileLong(MapTables::FooterTableStart(S())), ToRomPointer(shared.Footer));
    const MapHeader h = MapHeader::FromBytes(FileBytes().mid(rom.Map(0, 1).Header, 28));
    // The old entry still belongs to map 0.0, so the replaced map takes the next reserved footer
    // entry instead of redirecting the shared one.
    EXPECT_EQ(h.FooterIndex, footers + 1);
    EXPECT_EQ(FileLong(MapTables::FooterTableStart(S()) + 4 * footers), ToRomPointer(h.Footer));
    // Map 0.0 still opens with its own layout.
    Open("0.0");
    EXPECT_EQ(S().LoadedMap.MapWidth, 5);
}

} // namespace
