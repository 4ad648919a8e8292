#include "events/EventTables.h"
#include "exchange/EventFile.h"
#include "exchange/MapFile.h"
#include "exchange/MapFileNames.h"
#include "exchange/MapFilesFixture.h"

#include <QFileInfo>

namespace {

// The value a created map is filled with. Pack keeps the first number in the low ten bits and puts
// the second above them: 1 | 0x0C << 10 = 0x3001, which a map file holds as the bytes 01 30.
constexpr uint16_t NewCell = MapCell::Pack(1, 0x0C);

// Runs its tests once per game family, since some results depend on it: a new map gets name number
// 88 in FRLG but 0 in the other two.
class MapFilesPerFamily : public MapFilesTest, public ::testing::WithParamInterface<GameFamily> {};

TEST_P(MapFilesPerFamily, NewMapIsSavedRegisteredAndReadBackWithEveryEdit) {
    Load(Builder(GetParam()).Build());
    Session& s = S();
    // Width and height come before the primary and secondary tileset numbers. The map exists just
    // in the session at this point, so it counts as changed and has no header offset in the ROM.
    ASSERT_TRUE(MapFiles::CreateMap(s, "Neue Höhle", 20, 20, 0, 1));
    EXPECT_TRUE(s.MapFileMode);
    EXPECT_TRUE(s.MapChanged);
    EXPECT_EQ(s.LoadedMap.HeaderOffset, 0);
    EXPECT_EQ(s.LoadedMap.EditedHeader.NameNumber, GetParam() == GameFamily::FRLG ? 88 : 0);
    EXPECT_EQ(Cells(400), std::vector<uint16_t>(400, NewCell));
    const QString path = MapsFolder() + "Neue Höhle.map";
    EXPECT_EQ(s.MapFile.CurrentPath, path);

    // Cells are stored row by row, so in a map 20 wide index 21 is column 1 of row 1. Cell 22
    // beside it stays as created and is checked after reloading, to show that the edit hit one
    // cell.
    s.LoadedMap.SetCell(21, MapCell::Pack(0x123, 0x01));
    s.LoadedMap.BorderCells[3] = 0x0042;
    // The pending-changes prompt saves a map-file map to its files.
    ASSERT_TRUE(SavePrompts::AskSaveMap(s, nullptr, true));
    EXPECT_FALSE(s.MapChanged);
    const QByteArray bytes = Read(path);
    // A 20-byte head, four border cells and 400 map cells of two bytes each: 20 + 8 + 800 = 828.
    ASSERT_EQ(bytes.size(), 20 + 8 + 800);
    // The program version is a 16-bit number, low byte first. The casts matter because a plain
    // char above 127 may be negative and would spoil the combined value.
    EXPECT_EQ(uint8_t(bytes[18]) | (uint8_t(bytes[19]) << 8), MapFiles::ProgramVersionNumber());
    // Map cells start right behind the border, so this is cell 0, still with its creation value
    // 0x3001.
    EXPECT_EQ(bytes.mid(20 + 8, 2), QByteArray::fromHex("0130"));
    // Without events the event file is just its four counts, all zero.
    EXPECT_EQ(Read(MapFileNames::EventFileOf(path)), QByteArray(4, '\0'));
    // Saving also enters the path in the ini under the map's name and adds a node to the map list,
    // which is what allows reopening from the list below.
    EXPECT_EQ(s.MapFilesIni.ReadString("Neue Höhle", "Datei"), path);
    const int node = ChildNamed(s.MapList.MapFilesNode, "Neue Höhle");
    // Stops here if the list has no such node, because the index is passed on to OpenListMapFile.
    ASSERT_GE(node, 0);

    // Another map, then the file again from the list.
    Open("0.0");
    EXPECT_FALSE(s.MapFileMode);
    Maps::OpenListMapFile(s, node);
    ASSERT_TRUE(s.MapFileMode) << F.Msg.Texts().join('\n').toStdString();
    EXPECT_EQ(s.LoadedMap.MapWidth, 20);
    EXPECT_EQ(s.LoadedMap.MapHeight, 20);
    EXPECT_EQ(s.LoadedMap.Cell(21), MapCell::Pack(0x123, 0x01));
    EXPECT_EQ(s.LoadedMap.Cell(22), NewCell);
    EXPECT_EQ(s.LoadedMap.BorderCells[3], 0x0042);
    EXPECT_EQ(s.LoadedMap.PrimaryTilesetNumber, 0);
    EXPECT_EQ(s.LoadedMap.SecondaryTilesetNumber, 1);
    EXPECT_FALSE(s.MapChanged);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

// A new map starts from the map it is made from: its header values and its
// border, in every family (FRLG with the border's own size).
TEST_P(MapFilesPerFamily, NewMapTakesHeaderValuesAndBorderOfTheChosenMap) {
    RomBuilder b = Builder(GetParam());
    MapPlan source;
    source.Music = 0x0155;
    source.Weather = 3;
    source.MapType = 2;
    source.BattleType = 1;
    source.NameNumber = RomBuilder::FirstMapName(GetParam()) + 4;
    source.BorderWidth = source.BorderHeight = 3;
    source.Border = {5, 6, 7, 8, 9, 10, 11, 12, 13};
    b.AddMap(0, source);
    Load(b.Build());
    const QString ref = "0." + QString::number(S().MapCount[0] - 1);
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 4, 4, 0, 1, ref));
    const LoadedMap& m = S().LoadedMap;
    EXPECT_EQ(m.EditedHeader.Music, 0x0155);
    EXPECT_EQ(m.EditedHeader.Weather, 3);
    EXPECT_EQ(m.EditedHeader.MapType, 2);
    EXPECT_EQ(m.EditedHeader.BattleType, 1);
    EXPECT_EQ(m.EditedHeader.NameNumber, RomBuilder::FirstMapName(GetParam()) + 4);
    EXPECT_EQ(m.EditedHeader.Footer, 0);
    EXPECT_EQ(S().MapFile.HeaderSource, ref);
    const bool frlg = GetParam() == GameFamily::FRLG;
    EXPECT_EQ(m.EditedFooter.BorderWidth, frlg ? 3 : 2);
    EXPECT_EQ(m.BorderBytes, frlg ? 18 : 8);
    EXPECT_EQ(m.BorderCells[0], 5);
    EXPECT_EQ(m.BorderCells[1], 6);
    EXPECT_EQ(m.BorderCells[2], frlg ? 7 : 11 - 4); // RS and E hold 2 x 2: 5 6 / 7 8
    // Without a map: a zero header and a border of block 0, as before.
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Leer", 4, 4, 0, 1));
    EXPECT_EQ(m.EditedHeader.Music, 0);
    EXPECT_EQ(m.BorderCells[0], 0);
    // A map that does not exist is refused, and nothing is made.
    EXPECT_FALSE(MapFiles::CreateMap(S(), "Nichts", 4, 4, 0, 1, "9.9"));
    EXPECT_EQ(S().MapFile.MapName, "Leer");
}

// Saving a map of the ROM as files registers it under its own title, not
// under the name of a new map made before.
TEST_F(MapFilesTest, ASavedRomMapIsRegisteredUnderItsOwnTitle) {
    Load(Builder(GameFamily::E).Build());
    ASSERT_TRUE(MapFiles::CreateMap(S(), "AuditMap", 4, 4, 0, 1));
    ASSERT_TRUE(MapFiles::SaveMapFiles(S(), MapsFolder() + "AuditMap.map"));
    Open("0.1");
    ASSERT_FALSE(S().MapFileMode);
    const QString slate = F.Dir.File("slate.map");
    ASSERT_TRUE(MapFiles::SaveMapFiles(S(), slate));
    EXPECT_EQ(S().MapFilesIni.ReadString("AuditMap", "Datei"), MapsFolder() + "AuditMap.map");
    EXPECT_EQ(S().MapFilesIni.ReadString(MapFileNames::Sanitized(S().CurrentMapTitle), "Datei"), slate);
    EXPECT_TRUE(S().CurrentMapTitle.endsWith("(0.1)")) << S().CurrentMapTitle.toStdString();
}

// Carries a ROM map through a pair of files and back. What was read from the ROM is kept first,
// and the session reloaded from the files has to match it.
TEST_P(MapFilesPerFamily, RomMapSavedAsFilesComesBackCellForCell) {
    MapPlan plan;
    plan.Width = 9;
    plan.Height = 7;
    // Neighbouring cells get different values, so a shift by one cell or a wrong row width would
    // show. Cell 60, for example, is 60 * 5 % 300 = 0 with 60 % 4 = 0, while cell 59 is 295 with
    // 3.
    for (int i = 0; i < 63; ++i)
        plan.Cells.push_back(MapCell::Pack(i * 5 % 300, i % 4));
    plan.Border = {MapCell::Pack(7, 0), MapCell::Pack(8, 0), MapCell::Pack(9, 0), MapCell::Pack(10, 0)};
    plan.People = {PersonPlan{.X = 2, .Y = 3, .Picture = 7}, PersonPlan{.X = 4, .Y = 1, .Trainer = 1}};
    plan.Warps = {WarpPlan{.X = 1, .Y = 6, .TargetWarp = 2}};
    plan.Signposts = {SignpostPlan{.X = 5, .Y = 5, .Type = 5, .Payload = 0x01020003}};
    RomBuilder b = Builder(GetParam());
    // Drops the builder's own banks, so that the bank added next is bank 0 and the planned map is
    // 0.0.
    b.ClearBanks();
    b.AddBank();
    b.AddMap(0, plan);
    Load(b.Build());
    Open("0.0");
    ASSERT_TRUE(S().LoadedMap.CellsRead);
    const std::vector<uint16_t> before = Cells(63);
    const EventFileData events = MapFiles::CurrentEventData(S());
    // The counts stand in the order people, warps, a third kind that this plan leaves empty, and
    // signposts.
    ASSERT_EQ(events.Counts(), (std::array<int, 4>{2, 1, 0, 1}));
    // The dialog answer has no extension; SaveMapAs adds .map and puts the .evt file beside it.
    F.Ask.SaveNames.push_back(F.Dir.File("copy"));
    ASSERT_TRUE(MapFiles::SaveMapAs(S()));
    EXPECT_FALSE(S().MapFileMode); // a ROM map stays a ROM map
    const QString path = F.Dir.File("copy.map");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(F.Dir.File("copy.evt")));

    ASSERT_TRUE(MapFiles::OpenMapFiles(S(), path, MapFileNames::EventFileOf(path)));
    EXPECT_TRUE(S().MapFileMode);
    EXPECT_EQ(Cells(63), before);
    EXPECT_EQ(S().LoadedMap.BorderCells[2], MapCell::Pack(9, 0));
    EXPECT_EQ(S().MapFile.CurrentPath, path);
    EXPECT_EQ(MapFiles::CurrentEventData(S()), events);
    // Two values are also checked against the plan itself, because comparing two readings would
    // still succeed if both had lost them.
    EXPECT_EQ(S().LoadedMap.Events.People[1].Trainer, 1);
    EXPECT_EQ(S().LoadedMap.Events.Signposts[0].Payload, 0x01020003u);
    EXPECT_EQ(Caption, "Tolbrek - " + F.Dir.File("copy"));
}

INSTANTIATE_TEST_SUITE_P(Families, MapFilesPerFamily,
                         ::testing::Values(GameFamily::RS, GameFamily::E, GameFamily::FRLG), FamilyTestName);

// FRLG maps carry their own border size, which the file keeps in bytes 16 and 17 of its head.
TEST_F(MapFilesTest, FireRedBorderSizeIsWrittenAndReadBack) {
    Load(Builder(GameFamily::FRLG).Build());
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Rand", 4, 4, 0, 1));
    // A reference into the session, so after LoadMapFile the same name shows what was loaded.
    LoadedMap& m = S().LoadedMap;
    m.EditedFooter.BorderWidth = m.EditedFooter.BorderHeight = 3;
    for (int i = 0; i < 9; ++i)
        m.BorderCells[size_t(i)] = uint16_t(0x100 + i);
    const QString path = F.Dir.File("rand.map");
    ASSERT_TRUE(MapFiles::SaveMapFiles(S(), path));
    const QByteArray bytes = Read(path);
    // Head, nine border cells and sixteen map cells: 20 + 18 + 32 = 70 bytes.
    ASSERT_EQ(bytes.size(), 20 + 18 + 32);
    EXPECT_EQ(uint8_t(bytes[16]), 3);
    EXPECT_EQ(uint8_t(bytes[17]), 3);
    // The ninth border cell starts at byte 20 + 8 * 2 = 36; its value 0x0108 is stored low byte
    // first.
    EXPECT_EQ(bytes.mid(20 + 16, 2), QByteArray::fromHex("0801"));
    ASSERT_TRUE(MapFiles::LoadMapFile(S(), path));
    EXPECT_EQ(m.EditedFooter.BorderWidth, 3);
    EXPECT_EQ(m.BorderBytes, 18);
    EXPECT_EQ(m.BorderCells[8], 0x108);
}

// One border that is too large for its family, with the beginning of the warning expected for it.
struct BorderCase {
    GameFamily Family;
    int BorderWidth, BorderHeight;
    const char* Warning;
};

class OversizedBorder : public MapFilesTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(OversizedBorder, KeepsItsTopLeftCellsWithAWarning) {
    const BorderCase c = GetParam();
    Load(Builder(c.Family).Build());
    MapFileData d;
    d.Width = 3;
    d.Height = 2;
    d.PrimaryTileset = 0;
    d.SecondaryTileset = 1;
    d.BorderWidth = uint8_t(c.BorderWidth);
    d.BorderHeight = uint8_t(c.BorderHeight);
    // Each border cell holds its own index, so the cell at column x of row y has the value y *
    // width + x. The four cells kept are therefore 0, 1, 3, 4 for width 3 and 0, 1, 10, 11 for
    // width 10.
    for (int i = 0; i < c.BorderWidth * c.BorderHeight; ++i)
        d.BorderCells.push_back(uint16_t(i));
    d.Cells = {1, 2, 3, 4, 5, 6};
    const QString path = Write("big.map", MapFile::ToBytes(d));
    ASSERT_TRUE(MapFiles::LoadMapFile(S(), path));
    const LoadedMap& m = S().LoadedMap;
    // Four cells of two bytes: both families end up with a 2 x 2 border, even FRLG, where larger
    // ones are possible.
    EXPECT_EQ(m.BorderBytes, 8);
    // Cells (0,0) (1,0) (0,1) (1,1) of the file's border.
    const int w = c.BorderWidth;
    EXPECT_EQ(m.BorderCells[0], 0);
    EXPECT_EQ(m.BorderCells[1], 1);
    EXPECT_EQ(m.BorderCells[2], w);
    EXPECT_EQ(m.BorderCells[3], w + 1);
    // The cells were read behind the whole border.
    EXPECT_EQ(Cells(6), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(Infos().size(), 1);
    EXPECT_TRUE(Infos()[0].startsWith(QString::fromUtf8(c.Warning))) << Infos().join("\n").toStdString();
    EXPECT_TRUE(Infos()[0].endsWith(path));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OversizedBorder,
    ::testing::Values(BorderCase{GameFamily::E, 3, 3, "Die Randgröße der MapDatei passt nicht"},
                      BorderCase{GameFamily::FRLG, 10, 10, "Der Rand der MapDatei ist größer als 25"}),
    [](const auto& info) { return info.param.Family == GameFamily::E ? "E3x3" : "FRLG10x10"; });

TEST_F(MapFilesTest, SwappedTilesetsWarnButLoad) {
    Load(Builder(GameFamily::E).Build());
    MapFileData d;
    d.Width = d.Height = 1;
    d.PrimaryTileset = 1; // a secondary tileset
    d.SecondaryTileset = 0;
    d.BorderCells.assign(4, 0);
    d.Cells = {NewCell};
    ASSERT_TRUE(MapFiles::LoadMapFile(S(), Write("swap.map", MapFile::ToBytes(d))));
    // The mismatch is reported as information and the load still succeeds.
    ASSERT_EQ(Infos().size(), 1);
    EXPECT_TRUE(Infos()[0].startsWith("Die Tilesets der MapDatei passen nicht")) << Infos()[0].toStdString();
}

TEST_F(MapFilesTest, RefusedFileLeavesTheOpenMapAsItWas) {
    Load(Builder(GameFamily::E).Build());
    Open("0.0");
    // The open map's header offset, its cells and the ROM bytes are kept here, and none of them
    // may change through a refused file.
    const RomOffset header = S().LoadedMap.HeaderOffset;
    const std::vector<uint16_t> before = Cells(S().LoadedMap.CellCount());
    const QByteArray rom = FileBytes();
    MapFileData good;
    good.Width = good.Height = 2;
    good.SecondaryTileset = 1;
    good.BorderCells.assign(4, 0);
    good.Cells.assign(4, NewCell);
    const QByteArray bytes = MapFile::ToBytes(good);
    QByteArray tooBig = bytes;
    // Bytes 0 and 4 are the low bytes of width and height. The rest of the file still suits a 2 x
    // 2 map, so it is also too short; the size message expected for it means that the size rule is
    // checked before the length.
    tooBig[0] = tooBig[4] = char(0x70); // 112 x 112 breaks the size rule
    // The last case has its border (8 bytes) and single cell (2 bytes) in front, followed by width
    // 1, height 1 and the two tileset numbers, 0x4B being 75.
    const std::pair<QByteArray, const char*> cases[] = {
        {bytes.chopped(1), "Die MapDatei ist unvollständig:"},
        {bytes + "x", "Die MapDatei ist länger, als ihre Größe angibt:"},
        {tooBig, "Die Map der MapDatei ist für das Spiel zu groß:"},
        // The older layout naming tileset 75, which Emerald lacks.
        {QByteArray(8 + 2, '\x7F') + QByteArray::fromHex("01000000010000004B00000000000000"),
         "Die MapDatei nennt ein Tileset, das dieses Rom nicht hat:"}};
    for (const auto& [file, key] : cases) {
        EXPECT_FALSE(MapFiles::LoadMapFile(S(), Write("bad.map", file))) << key;
        ASSERT_EQ(Errors().size(), 1) << key;
        EXPECT_EQ(Errors()[0], QString(key) + " " + F.Dir.File("bad.map"));
        EXPECT_FALSE(S().MapFileMode);
        EXPECT_EQ(S().LoadedMap.HeaderOffset, header);
        EXPECT_EQ(Cells(S().LoadedMap.CellCount()), before);
        // Empties the log so that the next case again expects exactly one error.
        F.Msg.Clear();
    }
    EXPECT_EQ(FileBytes(), rom);
}

TEST_F(MapFilesTest, EventFileCountsAndTheirWarnings) {
    Load(Builder(GameFamily::E).Build());
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Events", 4, 4, 0, 1));
    EventFileData many;
    // 65 people of 24 bytes, one above the limit named in the warning. They are loaded in full all
    // the same; the warning does not cut the table.
    many.Tables[0] = QByteArray(65 * 24, '\x01');
    many.Tables[3] = QByteArray(12, '\x02');
    MapFiles::LoadEventFile(S(), Write("many.evt", EventFile::ToBytes(many)));
    EXPECT_EQ(MapFiles::CurrentEventData(S()), many);
    ASSERT_EQ(Infos().size(), 1);
    EXPECT_TRUE(Infos()[0].startsWith("Die EventDatei enthält mehr als 64 Personen"))
        << Infos()[0].toStdString();
    F.Msg.Clear();

    // Without its first byte the file is 1575 bytes long, while the counts at its end call for 65
    // * 24 + 12 + 4 = 1576.
    MapFiles::LoadEventFile(S(), Write("broken.evt", EventFile::ToBytes(many).mid(1)));
    // A damaged file leaves the map with no events, not with the 65 people loaded before.
    EXPECT_EQ(MapFiles::CurrentEventData(S()).Counts(), (std::array<int, 4>{0, 0, 0, 0}));
    ASSERT_EQ(Errors().size(), 1);
    F.Msg.Clear();

    // A missing event file means a map without events and is no error, so the log stays empty.
    MapFiles::LoadEventFile(S(), F.Dir.File("missing.evt"));
    EXPECT_EQ(MapFiles::CurrentEventData(S()).Counts(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(F.Msg.Log.empty());
}

TEST_F(MapFilesTest, NewMapNamesAndPaths) {
    Load(Builder(GameFamily::E).Build());
    // Nothing of the name is fit for a file.
    EXPECT_FALSE(MapFiles::CreateMap(S(), "../", 4, 4, 0, 1));
    EXPECT_FALSE(S().MapFileMode);
    // A name with separators stays inside the Maps folder.
    ASSERT_TRUE(MapFiles::CreateMap(S(), "../../x/Haus", 4, 4, 0, 1));
    // The dots and slashes are dropped and the remaining characters joined, which makes
    // "../../x/Haus" into "xHaus".
    EXPECT_EQ(S().MapFile.CurrentPath, MapsFolder() + "xHaus.map");
    // When that file exists already, the first save asks for a name.
    Write("Maps/xHaus.map", "old");
    F.Msg.Queue(Messages::Answer::No); // the pending-changes prompt: the first map is dropped
    ASSERT_TRUE(MapFiles::CreateMap(S(), "xHaus", 4, 4, 0, 1));
    // An empty path marks a map that has no file yet; saving such a map opens the name dialog,
    // with the map's name as preset.
    EXPECT_TRUE(S().MapFile.CurrentPath.isEmpty());
    F.Ask.SaveNames.push_back(F.Dir.File("chosen"));
    MapFiles::SaveInMapFileMode(S());
    EXPECT_EQ(F.Ask.LastPreset, "xHaus");
    EXPECT_EQ(S().MapFile.CurrentPath, F.Dir.File("chosen.map"));
    EXPECT_EQ(Read(MapsFolder() + "xHaus.map"), "old");
    // The ini section is the map's name, although the chosen file is called differently.
    EXPECT_EQ(S().MapFilesIni.ReadString("xHaus", "Datei"), F.Dir.File("chosen.map"));
    // A size the game cannot hold creates nothing.
    F.Msg.Clear();
    EXPECT_FALSE(MapFiles::CreateMap(S(), "Gross", 100, 100, 0, 1));
    EXPECT_EQ(Errors().size(), 1);
    // The refused creation came before the current map was given up, so that one is still loaded.
    EXPECT_EQ(S().MapFile.MapName, "xHaus");
}

TEST_F(MapFilesTest, EditedEventsAloneAreSavedToTheFiles) {
    Load(Builder(GameFamily::E).Build());
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Nur Events", 4, 4, 0, 1));
    // Saves the new map first, so that just the event edit below is pending.
    MapFiles::SaveInMapFileMode(S());
    const QString path = S().MapFile.CurrentPath;
    ASSERT_TRUE(Events::ChangeEventCounts(S(), {0, 1, 0, 0}));
    S().LoadedMap.Events.Warps[0].TargetWarp = 5;
    // The warp was changed directly in the session, so the flag that makes the prompt save has to
    // be set by hand.
    S().EventsChanged = true;
    ASSERT_TRUE(SavePrompts::AskSaveMap(S(), nullptr, true));
    EXPECT_FALSE(S().EventsChanged);
    // The tables come first and the four counts last: one warp of eight bytes with its target warp
    // 5 in byte 5, then the counts 0, 1, 0, 0.
    EXPECT_EQ(Read(MapFileNames::EventFileOf(path)),
              QByteArray::fromHex("0000000000050000") + QByteArray::fromHex("00010000"));
}

} // namespace

namespace {
TEST_F(MapFilesTest, UnsavedMapFileIsNotLostWhenItsSaveIsCancelled) {
    Load(Builder(GameFamily::E).Build());
    Write("Maps/Neu.map", "old"); // the first save then asks for a name
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 4, 4, 0, 1));
    ASSERT_TRUE(S().MapFile.CurrentPath.isEmpty());
    // Yes to saving, then the name dialog is cancelled: nothing else opens.
    EXPECT_FALSE(SavePrompts::AskSaveMap(S(), nullptr, false));
    // Opening another map runs into the same prompt and is given up as well, so the unsaved map
    // keeps its place and its changed flag.
    Open("0.0");
    EXPECT_TRUE(S().MapFileMode);
    EXPECT_TRUE(S().MapChanged);
    EXPECT_EQ(S().MapFile.MapName, "Neu");
}
} // namespace
