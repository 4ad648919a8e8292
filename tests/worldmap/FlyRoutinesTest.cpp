// The routines "Routinen ändern" installs: what they write, how they behave
// in the game (run on a small THUMB machine), and when they refuse.

#include "worldmap/WorldMapFixture.h"

#include "repoint/FreeSpace.h"
#include "rom/IniFile.h"
#include "worldmap/FlyData.h"
#include "worldmap/FlyRoutineCode.h"
#include "worldmap/FlyRoutines.h"
#include "worldmap/ThumbMachine.h"

#include <set>

namespace {

using FlyRoutines::Kind;
using FlyRoutines::Result;
using FlyRoutines::RoutineLayout;

class FlyRoutinesTest : public WorldMapTest {
protected:
    // The place is looked up anew on each call from the session's current ROM and profile, so it
    // must not be asked for before a ROM is loaded.
    RomOffset Place(Kind kind) { return FlyRoutines::PlaceOf(S(), kind); }
    void Install() {
        // The messages are added to the failure text because a refusal gives its reason there. A
        // failed ASSERT ends just this helper, not the test.
        ASSERT_EQ(FlyRoutines::InstallAll(S()), Result::Installed) << F.Msg.Texts().join('\n').toStdString();
    }

    // The machine over the file as it is now, with the game's flag check
    // answering from SetFlags.
    ThumbMachine Machine() {
        // The machine is built from the file's bytes at this moment. After a flag is saved a test
        // needs a new machine, or it would run the old table.
        ThumbMachine m(FileBytes());
        const RomOffset check = FlyRoutines::CheckFlagFunction(S());
        // The stub replaces the game's function at its file offset: it takes the low 16 bits of R0
        // as the flag and returns 1 or 0 there. It reads SetFlags when called, so the set may
        // change after the machine is built, but the machine must not outlive the test object.
        m.Stubs[uint32_t(check)] = [this](ThumbMachine& t) {
            t.R[0] = SetFlags.count(int(t.R[0] & 0xFFFF)) ? 1 : 0;
        };
        return m;
    }

    // Holds the numbers of the flags that count as set; a flag that is not in here is clear.
    std::set<int> SetFlags;
};

// Results of the game function: 0 none, 1 route, 2 flag set, 3 flag clear.
TEST_F(FlyRoutinesTest, EmeraldTableDecidesTheNameKinds) {
    Load(GameFamily::E);
    Install();
    ASSERT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    // Flag 0x0872 belongs to value 3. Value 4 has a different flag and so must give 3, flag clear.
    SetFlags = {0x086F + 3};
    ThumbMachine m = Machine();
    const struct {
        int Value, Kind;
    } cases[] = {
        {3, 2},    // a town whose flag is set
        {4, 3},    // a town whose flag is clear
        {16, 1},   // a route
        {58, 3},   // Battle Frontier: its flag decides
        {73, 1},   // Southern Island: always shown
        {0xD4, 1}, // the last name
        {0xD5, 0}, // the empty value reads the end word
        {0xD6, 0}, // past the table
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.Call(Place(Kind::EmeraldFlags), uint32_t(c.Value)), uint32_t(c.Kind))
            << std::hex << c.Value;
        EXPECT_TRUE(m.Fault.isEmpty()) << m.Fault.toStdString();
    }
    // A flag saved through the editor is what the game then checks.
    ASSERT_EQ(FlyData::SaveFlag(S(), 0, 16, "5"), FlyData::SaveResult::Saved);
    // The saved text is hexadecimal and needs no leading zeros.
    EXPECT_EQ(*FlyData::ReadFlag(S(), 0, 16).Value, 0x0005);
    SetFlags = {5};
    // Value 16 was a route with result 1 before; with flag 5 saved and set it must give 2.
    ThumbMachine after = Machine();
    EXPECT_EQ(after.Call(Place(Kind::EmeraldFlags), 16), 2u);
    ASSERT_EQ(FlyData::SaveFlag(S(), 0, 16, "0"), FlyData::SaveResult::Saved);
    // A stored 0 means no name at all, unlike 0xFFFF, which shows the name without asking a flag.
    EXPECT_EQ(Machine().Call(Place(Kind::EmeraldFlags), 16), 0u);
}

TEST_F(FlyRoutinesTest, FrlgLowerAndUpperTablesDecideTheNameKinds) {
    Load(GameFamily::FRLG);
    Install();
    ASSERT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    SetFlags = {0x0890, 0x08A2, 0x08A4};
    ThumbMachine m = Machine();
    // FRLG has two flag routines with tables of their own, the lower one starting at 0x58 and the
    // upper one at 0x7E.
    const RomOffset lower = Place(Kind::FrlgLowerFlags), upper = Place(Kind::FrlgUpperFlags);
    EXPECT_EQ(m.Call(lower, 0x58), 2u); // Pallet Town, visited
    EXPECT_EQ(m.Call(lower, 0x59), 3u);
    EXPECT_EQ(m.Call(lower, 0x70), 1u);
    // The index is the value minus 0x58. 0xC5 gives 109, the end word behind the 109 entries,
    // which is 0 and so means none. 0xC6 gives 110, past the table, where the routine answers 1.
    EXPECT_EQ(m.Call(lower, 0xC5), 0u);
    EXPECT_EQ(m.Call(lower, 0xC6), 1u);
    // 0x63 is shown only with the region map's fly permission.
    const uint32_t regionMap = 0x02010000;
    // The routine finds the region map through a pointer at this fixed address, so the test writes
    // the pointer first and then the permission byte inside the structure it leads to. Before that
    // byte is set, 0x63 must give none.
    m.Write(0x020399D4, regionMap, 4);
    EXPECT_EQ(m.Call(lower, 0x63), 0u);
    m.Write(regionMap + 0x4797 + 3, 1, 1);
    EXPECT_EQ(m.Call(lower, 0x63), 2u);
    EXPECT_EQ(m.Call(upper, 0x7E), 2u);
    EXPECT_EQ(m.Call(upper, 0x7F), 3u);
    EXPECT_EQ(m.Call(upper, 0x90), 1u);
    EXPECT_EQ(m.Call(upper, 0xC5), 0u);
    EXPECT_TRUE(m.Fault.isEmpty()) << m.Fault.toStdString();

    // The written layout: the count bytes and the tables the Part's reads expect.
    EXPECT_EQ(FileByte(lower + 10), 0x6D);
    // InstalledTable works out place and count from the ROM, so this also checks that the editor
    // finds the table where the routine reads it.
    const FlyRoutines::Table t = FlyRoutines::InstalledTable(S(), Kind::FrlgLowerFlags);
    EXPECT_EQ(t.Offset, lower + 120);
    EXPECT_EQ(t.Count, 109);
    EXPECT_EQ(FileWord(t.Offset), 0x0890);
    // Entry 62 is value 0x96 and entry 108 is 0xC4, the last name; both hold 0xFFFF for always
    // shown.
    EXPECT_EQ(FileWord(t.Offset + 62 * 2), 0xFFFF);
    EXPECT_EQ(FileWord(t.Offset + 108 * 2), 0xFFFF);
    // Two closing words follow the entries: the 0 that the empty value reads and a fixed 0x7777.
    // They are the 4 bytes a table takes beyond two bytes per entry.
    EXPECT_EQ(FileWord(t.Offset + 109 * 2), 0x0000);
    EXPECT_EQ(FileWord(t.Offset + 109 * 2 + 2), 0x7777);
}

// The game's function places the cursor; ours must place names of its
// table there and leave the others (0xFF 0xFF) to the game.
TEST_F(FlyRoutinesTest, FrlgPositionRoutineUsesTheTableOrTheGamesPosition) {
    Load(GameFamily::FRLG);
    Install();
    const RomOffset p = Place(Kind::FrlgPositions);
    // The routine calls the game's functions at fixed distances from this one, so one address is
    // enough to find the others.
    const RomOffset g = S().WorldMap.Fly.CurrentLocation;
    const QByteArray file = FileBytes();
    // Reads the two halfwords of a BL in the installed routine, low byte first, and gives the
    // offset it jumps to.
    auto bl = [&](int at) {
        const auto half = [&](int o) {
            return uint16_t(uint8_t(file[p + o]) | uint8_t(file[p + o + 1]) << 8);
        };
        return FlyRoutineCode::DecodeBl(p + at, half(at), half(at + 2));
    };
    // Checked before the run, because the stubs below sit at exactly these four targets; a BL to
    // another place would run whatever the image holds there.
    EXPECT_EQ(bl(2), g);
    EXPECT_EQ(bl(42), g + 0x28);
    EXPECT_EQ(bl(46), g - 0x2CE0);
    EXPECT_EQ(bl(66), g + 0x664);

    const uint32_t cursor = 0x02020000;
    int mapsec = 0;
    int defaultCalls = 0;
    ThumbMachine m(file);
    // The routine reaches the cursor through a pointer at this address. In the structure x is at
    // offset 0, y at 2 and the name at 0x14.
    m.Write(0x020399E4, cursor, 4);
    m.Stubs[uint32_t(g)] = [&](ThumbMachine& t) { t.R[0] = uint32_t(mapsec); };
    // Stands for the game's own placing. It writes 20 and 13, a position no table entry in the
    // cases has, and counts its calls, so both the result and the path taken can be checked.
    m.Stubs[uint32_t(g + 0x28)] = [&](ThumbMachine& t) {
        ++defaultCalls;
        t.Write(cursor, 20, 2);
        t.Write(cursor + 2, 13, 2);
    };
    // Gives 2 as the map, the value that has to arrive as the first argument of the name lookup.
    m.Stubs[uint32_t(g - 0x2CE0)] = [](ThumbMachine& t) { t.R[0] = 2; };
    // The name under the cursor: map * 0x1000 + x * 0x40 + y, so the test sees all arguments.
    m.Stubs[uint32_t(g + 0x664)] = [](ThumbMachine& t) {
        // R1 must be 0; another value gives 0xEEEE, whose low byte matches none of the expected
        // names.
        t.R[0] = t.R[1] == 0 ? t.R[0] * 0x1000 + t.R[3] * 0x40 + t.R[2] : 0xEEEE;
    };
    const struct {
        int Mapsec, X, Y;
        bool Default;
    } cases[] = {
        {0x66 + 24, 4, 6, false},                        // a table entry
        {0x66 + 94, 11, 6, false}, {0x66, 20, 13, true}, // 0xFF 0xFF: the game's position
        {0xC5, 20, 13, true},                            // the empty value: the table's last entry says none
        {0x58, 20, 13, true},                            // below the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mapsec);
        mapsec = c.Mapsec;
        defaultCalls = 0;
        // Clears x and y, so that a position left by the previous case cannot pass for a new one.
        m.Write(cursor, 0, 4);
        m.Call(p);
        ASSERT_TRUE(m.Fault.isEmpty()) << m.Fault.toStdString();
        EXPECT_EQ(m.Read(cursor, 2), uint32_t(c.X));
        EXPECT_EQ(m.Read(cursor + 2, 2), uint32_t(c.Y));
        EXPECT_EQ(defaultCalls, c.Default ? 1 : 0);
        // The name is stored as its low byte with a zero above it. For x 4 and y 6 the stub
        // returns 0x2000 + 0x100 + 6 = 0x2106, and 0x06 is stored; for 11 and 6 it returns 0x22C6,
        // and 0xC6 is stored.
        EXPECT_EQ(m.Read(cursor + 0x14, 2), uint32_t((2 * 0x1000 + c.X * 0x40 + c.Y) & 0xFF));
    }
    // The editor must read and write the same table the routine uses: 4 and 6 are the values the
    // machine has just placed.
    EXPECT_EQ(FlyData::UpperPosition(S(), 0x66 + 24), (std::array<int, 2>{4, 6}));
    ASSERT_TRUE(FlyData::SaveUpperPosition(S(), 0x66 + 24, 7, 8));
    EXPECT_EQ(FlyData::UpperPosition(S(), 0x66 + 24), (std::array<int, 2>{7, 8}));
}

TEST_F(FlyRoutinesTest, ASecondInstallationChangesNothing) {
    for (const GameFamily family : {GameFamily::E, GameFamily::FRLG}) {
        for (const Messages::Answer answer : {Messages::Answer::No, Messages::Answer::Yes}) {
            SCOPED_TRACE(int(family) * 10 + int(answer));
            // Each round has a session and a ROM of its own, so no installation or leftover answer
            // carries over into the next.
            SessionFixture f;
            const BuiltRom rom = RomBuilder(family).Build();
            ASSERT_TRUE(f.LoadRom(rom));
            UseAutomaticSearch(f, rom);
            WorldMap::Open(*f.S);
            ASSERT_EQ(FlyRoutines::InstallAll(*f.S), Result::Installed);
            // Taken after the first installation, as the second one is compared with this state
            // and not with the original image.
            const QByteArray once = f.Dir.Read("test.gba");
            f.Msg.Clear();
            if (family == GameFamily::E)
                f.Msg.Queue(Messages::Answer::Yes); // the behaviour warning comes first
            for (int i = 0; i < 3; ++i)
                f.Msg.Queue(answer);
            const Result again = FlyRoutines::InstallAll(*f.S);
            // No leaves the routines alone and Yes installs them again. In both cases the file
            // must end up byte for byte the same, so a repeated installation does not use up more
            // free space.
            EXPECT_EQ(again, answer == Messages::Answer::No ? Result::Skipped : Result::Installed);
            EXPECT_EQ(f.Dir.Read("test.gba"), once);
            EXPECT_TRUE(f.Msg.Errors().isEmpty());
        }
    }
}

TEST_F(FlyRoutinesTest, AReinstallFreesTheWholeOldEmeraldTable) {
    Load(GameFamily::E);
    Install();
    const FlyRoutines::Table old = FlyRoutines::InstalledTable(S(), Kind::EmeraldFlags);
    ASSERT_NE(old.Offset, 0);
    // As if installed for a game with fewer names: a table of another size.
    S().Rom.WriteByte(Place(Kind::EmeraldFlags) + 8, 0xC0);
    // Two bytes for each of the 0xC0 entries and 4 for the closing words make 388 bytes. The
    // installer has to take the size from the count byte changed above, not from the count it
    // would write itself.
    const int oldBytes = 0xC0 * 2 + 4;
    Install();
    const FlyRoutines::Table now = FlyRoutines::InstalledTable(S(), Kind::EmeraldFlags);
    // The new table lies elsewhere, so the old range can be checked as freed without the new data
    // covering it.
    EXPECT_NE(now.Offset, old.Offset);
    EXPECT_EQ(FileBytes().mid(old.Offset, oldBytes), QByteArray(oldBytes, char(0xFF)));
}

// The routines reach the game's flag check with BX through a pointer word:
// without the THUMB bit the processor would run it as ARM code.
TEST_F(FlyRoutinesTest, TheFlagCheckIsCalledInThumbState) {
    const struct {
        GameFamily Family;
        Kind Routine;
        int PointerAt;
        int Name; // one whose flag the routine checks
    } cases[] = {
        {GameFamily::E, Kind::EmeraldFlags, FlyRoutineCode::EmeraldFlagGetPointer, 3},
        {GameFamily::FRLG, Kind::FrlgLowerFlags, FlyRoutineCode::FrlgLowerFlagGetPointer, 0x58},
        {GameFamily::FRLG, Kind::FrlgUpperFlags, FlyRoutineCode::FrlgUpperFlagGetPointer, 0x7E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Routine));
        F.Reset();
        Load(c.Family);
        Install();
        const RomOffset check = FlyRoutines::CheckFlagFunction(S());
        ASSERT_NE(check, 0);
        const RomOffset word = Place(c.Routine) + c.PointerAt;
        const uint32_t pointer = uint32_t(FileWord(word)) | uint32_t(FileWord(word + 2)) << 16;
        EXPECT_EQ(pointer, ToRomPointer(check) | 1u);
        int calls = 0;
        ThumbMachine m = Machine();
        m.Stubs[uint32_t(check)] = [&calls](ThumbMachine& t) {
            ++calls;
            t.R[0] = 1;
        };
        EXPECT_EQ(m.Call(Place(c.Routine), uint32_t(c.Name)), 2u);
        EXPECT_TRUE(m.Fault.isEmpty()) << m.Fault.toStdString();
        EXPECT_EQ(calls, 1);
    }
}

// A table the routine reads from outside its place (Emerald's always, a
// FRLG one that was moved) goes back to free space whole when the routine
// is installed again, the end word and the reserve word behind its entries
// included.
TEST_F(FlyRoutinesTest, AReinstallFreesBothEndWordsOfATableOutsideThePlace) {
    const struct {
        GameFamily Family;
        Kind Routine;
    } cases[] = {{GameFamily::E, Kind::EmeraldFlags}, {GameFamily::FRLG, Kind::FrlgLowerFlags}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Routine));
        F.Reset();
        Load(c.Family);
        Install();
        const RoutineLayout& layout = FlyRoutines::RoutineLayoutOf(c.Routine);
        const FlyRoutines::Table installed = FlyRoutines::InstalledTable(S(), c.Routine);
        ASSERT_NE(installed.Offset, 0);
        // A table of 0x40 entries with its two end words, away from the
        // place and from the installed table.
        const int count = 0x40;
        const RomOffset old = (Rom.FreeSpaceStart + 0x8000) & ~3;
        QByteArray table = FileBytes().mid(installed.Offset, count * 2);
        table.append(QByteArray::fromHex("00007777"));
        S().Rom.WriteBytes(old, table);
        S().Rom.WritePointer(Place(c.Routine) + layout.TablePointer, old);
        S().Rom.WriteByte(Place(c.Routine) + layout.CountByte, count);
        const FlyRoutines::Table before = FlyRoutines::InstalledTable(S(), c.Routine);
        ASSERT_EQ(before.Offset, old);
        ASSERT_EQ(before.StoredBytes, int(table.size()));

        F.Msg.Clear();
        for (int i = 0; i < 4; ++i)
            F.Msg.Queue(Messages::Answer::Yes); // Emerald's warning, then "already changed"
        Install();
        EXPECT_NE(FlyRoutines::InstalledTable(S(), c.Routine).Offset, old);
        EXPECT_EQ(FileBytes().mid(old, int(table.size())).toHex(),
                  QByteArray(int(table.size()), char(0xFF)).toHex());
    }
}

TEST_F(FlyRoutinesTest, TheFreeSpaceSearchSkipsTheInstalledTable) {
    Load(GameFamily::E);
    Install();
    // Entries have two bytes, so byte 148 is entry 74, and the 64 bytes checked below are 32
    // entries of 0xFFFF.
    const FlyRoutines::Table t = FlyRoutines::InstalledTable(S(), Kind::EmeraldFlags);
    // Its "none" entries are a run of 0xFF bytes behind the initial entries.
    EXPECT_EQ(FileBytes().mid(t.Offset + 148, 64), QByteArray(64, char(0xFF)));
    RomOffset at = -1;
    ASSERT_TRUE(AskForOffset(S(), 100, at, "x", "y"));
    // The block offered must end at or before the table's start or begin at or after its end,
    // closing words included.
    EXPECT_TRUE(at + 100 <= t.Offset || at >= t.Offset + t.StoredBytes) << std::hex << at;
    // Searches the table and the 64 bytes before it for runs of 16 bytes 0xFF. By their content
    // the table's own entries would qualify; handing over OwnedRanges is what keeps them out.
    const std::vector<RomOffset> offered = FindFreeBlocks(S().Rom, t.Offset - 64, t.Offset + t.StoredBytes,
                                                          16, 0xFF, 0, nullptr, OwnedRanges(S()));
    for (const RomOffset o : offered)
        EXPECT_TRUE(o + 16 <= t.Offset || o >= t.Offset + t.StoredBytes) << std::hex << o;
}

TEST_F(FlyRoutinesTest, EmeraldWarnsBeforeChangingTwoNamesAndCanBeCancelled) {
    Load(GameFamily::E);
    // The whole file is compared, so a routine written before the question was answered would be
    // noticed.
    const QByteArray before = FileBytes();
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_EQ(FlyRoutines::InstallAll(S()), Result::Cancelled);
    EXPECT_EQ(FileBytes(), before);
    ASSERT_FALSE(F.Msg.Log.empty());
    // The question must be the last message: after No nothing more is reported.
    EXPECT_EQ(F.Msg.Log.back().Kind, "yesno");
    // Without the automatic search nobody answers the repoint dialog: cancelled, nothing written.
    S().Profile.WriteSetting("AutomatischeSuche", false);
    F.Msg.Clear();
    EXPECT_EQ(FlyRoutines::InstallAll(S()), Result::Cancelled);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(F.Msg.Texts().contains("FlagRoutine ändern abgebrochen!"));
}

// One reason to refuse. Damage gets both the image and the session, since some cases change the
// ROM's bytes and others where the profile looks for a place. Text is a part of the expected
// German message and tells the reasons apart.
struct RefusalCase {
    const char* What;
    GameFamily Family;
    std::function<void(BuiltRom&, SessionFixture&)> Damage;
    const char* Text;
};
// googletest calls this to print a parameter; without it a failing case would be listed as raw
// bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.What;
}

class FlyRoutineRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Gives the place where the builder put the game code that this profile section is meant to find.
RomOffset PlantedPlace(const BuiltRom& rom, const char* section) {
    return rom.PlantedFor(section).Place;
}

TEST_P(FlyRoutineRefusal, WritesNothing) {
    const RefusalCase& c = GetParam();
    SessionFixture f;
    BuiltRom rom = RomBuilder(c.Family).Build();
    // The damage comes before the ROM is loaded and the world map opened, because changes to the
    // image would not reach a file already written.
    c.Damage(rom, f);
    ASSERT_TRUE(f.LoadRom(rom));
    WorldMapTest::UseAutomaticSearch(f, rom);
    WorldMap::Open(*f.S);
    // Drops the messages of loading and opening, so that the single error expected below must come
    // from InstallAll.
    f.Msg.Clear();
    const QByteArray before = f.Dir.Read("test.gba");
    EXPECT_EQ(FlyRoutines::InstallAll(*f.S), Result::Refused);
    // The checks have to be finished before the first write: a refusal halfway would leave some
    // routines changed.
    EXPECT_EQ(f.Dir.Read("test.gba"), before);
    ASSERT_EQ(f.Msg.Errors().size(), 1);
    EXPECT_TRUE(f.Msg.Errors()[0].contains(QString::fromUtf8(c.Text))) << f.Msg.Errors()[0].toStdString();
}

// Moves where the profile finds an entry.
void ShiftEntry(SessionFixture& f, const char* section, const char* key, int value) {
    // A larger "minus" moves the place back: for "FlugShowFlag2" 326 lands 2 bytes before the
    // planted code and 328 lands 4 bytes before it.
    f.S->ProfileIni.WriteInteger(section, key, value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlyRoutineRefusal,
    ::testing::Values(RefusalCase{"unknown code at the Emerald place", GameFamily::E,
                                  [](BuiltRom& r, SessionFixture&) {
                                      r.PutU32(PlantedPlace(r, "FlugShowFlag2"), 0x12345678);
                                  },
                                  "weder die Funktion des Spiels"},
                      RefusalCase{"unknown code at the FRLG upper place", GameFamily::FRLG,
                                  [](BuiltRom& r, SessionFixture&) {
                                      r.PutU32(PlantedPlace(r, "FlugShowFlagBlau"), 0x12345678);
                                  },
                                  "weder die Funktion des Spiels"},
                      RefusalCase{"a place that is no multiple of 4", GameFamily::E,
                                  [](BuiltRom& r, SessionFixture& f) {
                                      ShiftEntry(f, "FlugShowFlag2", "minus", 326);
                                      // The same eight bytes are put at the shifted place, so that
                                      // the case is about the alignment and not about unknown
                                      // code.
                                      r.PutBytes(PlantedPlace(r, "FlugShowFlag2") - 2,
                                                 QByteArray::fromHex("00B50004000C011C"));
                                  },
                                  "kein Vielfaches von 4"},
                      RefusalCase{"the next function elsewhere", GameFamily::E,
                                  [](BuiltRom& r, SessionFixture& f) {
                                      // Four bytes back is again a multiple of 4, so this case
                                      // passes the alignment check and fails on the distance to
                                      // the next function.
                                      ShiftEntry(f, "FlugShowFlag2", "minus", 328);
                                      r.PutBytes(PlantedPlace(r, "FlugShowFlag2") - 4,
                                                 QByteArray::fromHex("00B50004000C011C"));
                                  },
                                  "nicht im erwarteten Abstand"},
                      RefusalCase{"no BL to the flag check", GameFamily::FRLG,
                                  [](BuiltRom& r, SessionFixture&) { r.PutU32(r.CheckFlagRoutine - 12, 0); },
                                  "Flag-Abfrage"},
                      RefusalCase{"a table that does not fit the routine's compare", GameFamily::E,
                                  [](BuiltRom& r, SessionFixture&) {
                                      // Changes the one byte the routine's compare is checked
                                      // against, while the code at the routine's place stays as it
                                      // was.
                                      r.PutU8(PlantedPlace(r, "WeltkarteGroesse") - 8, 0);
                                  },
                                  "passt nicht"},
                      RefusalCase{"a position function that does not call g", GameFamily::FRLG,
                                  [](BuiltRom&, SessionFixture& f) {
                                      ShiftEntry(f, "WeltkarteGetCurrentLocation", "minus", 1640);
                                  },
                                  "Funktionen des Spiels"}));

TEST_F(FlyRoutinesTest, FlagsNeedTheRoutineAndStayInTheirTable) {
    Load(GameFamily::FRLG);
    // Before the installation there is no table to read: the flag comes back marked, and saving is
    // refused with a hint to install first.
    const FlyData::Flag missing = FlyData::ReadFlag(S(), 0, 0x58);
    EXPECT_TRUE(missing.RoutineMissing);
    EXPECT_EQ(FlyData::SaveFlag(S(), 0, 0x58, "0890"), FlyData::SaveResult::Refused);
    EXPECT_TRUE(F.Msg.Errors().join("").contains("bitte zuerst FlagRoutine ändern"));
    Install();
    EXPECT_EQ(*FlyData::ReadFlag(S(), 0, 0x58).Value, 0x0890);
    // The first number picks the table, 0 for the lower and 1 for the upper one; the value is the
    // name's own number, not an index.
    EXPECT_EQ(*FlyData::ReadFlag(S(), 1, 0x7E).Value, 0x08A4);
    EXPECT_FALSE(FlyData::ReadFlag(S(), 1, 0x7D).Value); // below the upper table
    EXPECT_FALSE(FlyData::ReadFlag(S(), 0, 0x57).Value);
    // 0xC5 would reach the end word behind the last entry 0xC4, so the editor must not offer it as
    // a flag.
    EXPECT_FALSE(FlyData::ReadFlag(S(), 0, 0xC5).Value);
}

TEST_F(FlyRoutinesTest, FlagsPastTheGamesFlagsAreSavedOnlyWhenConfirmed) {
    Load(GameFamily::E);
    Install();
    F.Msg.Clear();
    F.Msg.Queue(Messages::Answer::No);
    // 0x0960 is the first number past the game's flags, and 0x095F below is the last that needs no
    // question.
    EXPECT_EQ(FlyData::SaveFlag(S(), 0, 20, "0960"), FlyData::SaveResult::NotSaved);
    EXPECT_EQ(*FlyData::ReadFlag(S(), 0, 20).Value, 0xFFFF);
    // Exactly one question and no further message after the refusal to confirm.
    EXPECT_EQ(F.Msg.Log.size(), 1u);
    F.Msg.Clear();
    // Below the game's count, special flags and "always shown" ask nothing.
    for (const char* flag : {"095F", "4000", "407F", "FFFF"}) {
        // Each flag is read back at once, because the next one overwrites the same entry.
        EXPECT_EQ(FlyData::SaveFlag(S(), 0, 20, flag), FlyData::SaveResult::Saved);
        EXPECT_EQ(*FlyData::ReadFlag(S(), 0, 20).Value, QString(flag).toInt(nullptr, 16));
    }
    EXPECT_TRUE(F.Msg.Log.empty());
    // Five hex digits do not fit the 16 bits of an entry.
    EXPECT_EQ(FlyData::SaveFlag(S(), 0, 20, "12345"), FlyData::SaveResult::Refused);
}

TEST_F(FlyRoutinesTest, FrlgScriptFlagListFollowsAReplacedFlagOnly) {
    Load(GameFamily::FRLG);
    Install();
    const RomOffset list = FlyData::ScriptFlagList(S());
    ASSERT_EQ(list, Rom.ScriptFlags);
    // The list holds 17 flags of two bytes, so it ends after 34 bytes; the 8 bytes behind it show
    // whether something was added.
    const QByteArray behind = FileBytes().mid(list + 34, 8);
    F.Msg.Clear();
    // 0x59 has 0x0891, which is in the list (the builder lists 0x890-0x8A0).
    F.Msg.Queue(Messages::Answer::Yes); // 0x900 is past the game's flags
    ASSERT_EQ(FlyData::SaveFlag(S(), 0, 0x59, "0900"), FlyData::SaveResult::Saved);
    // 0x0891 is the second flag of the list, at byte 2, and is replaced in its place.
    EXPECT_EQ(FileWord(list + 2), 0x0900);
    // Saving 0 hides the name and leaves the list alone.
    ASSERT_EQ(FlyData::SaveFlag(S(), 0, 0x5A, "0"), FlyData::SaveResult::Saved);
    EXPECT_EQ(FileWord(list + 4), 0x0892);
    // A flag that the list does not hold: the list is neither grown nor moved.
    ASSERT_EQ(FlyData::SaveFlag(S(), 0, 0x64, "08B0"), FlyData::SaveResult::Saved); // old flag 0x08A3
    // 0x08A3 lies past 0x08A0, the last flag listed, so there is no entry to replace. The list
    // stays as long as it was, and the message tells the user that it holds just its 17 flags.
    EXPECT_EQ(FileBytes().mid(list + 34, 8), behind);
    // The game's pointer to the list must be unchanged too, as a longer copy elsewhere would leave
    // the old bytes intact.
    EXPECT_EQ(S().Rom.ReadPointer(S().WorldMap.Fly.ScriptFlagsPlace), list);
    EXPECT_TRUE(F.Msg.Texts().join("").contains("genau ihre 17 Flags"));
}

TEST_F(FlyRoutinesTest, RubyFlagsAreReadOnly) {
    Load(GameFamily::RS);
    // Ruby's flags follow the value directly, 0x0860 plus the value, for 0 to 15.
    EXPECT_EQ(*FlyData::ReadFlag(S(), 0, 0).Value, 0x0860);
    EXPECT_EQ(*FlyData::ReadFlag(S(), 0, 15).Value, 0x086F);
    EXPECT_FALSE(FlyData::ReadFlag(S(), 0, 16).Value); // past the limit byte
    // A flag can be readable without being writable; for this family the installation is refused
    // as well.
    EXPECT_FALSE(FlyData::ReadFlag(S(), 0, 15).Writable);
    EXPECT_EQ(FlyRoutines::InstallAll(S()), Result::Refused);
}

TEST(FlyRoutineCode, BlEncodesBothDirections) {
    // One jump goes backward and one forward by 0x3FE000, close to the 4 MB a BL can span.
    const struct {
        int64_t Source, Target;
    } cases[] = {{0x08001000, 0x08000800}, {0x1000, 0x3FF000}, {0x0C3D40 + 2, 0x0C3B00}};
    for (const auto& c : cases) {
        // The low half of the result is the instruction that comes first in the ROM. The distance
        // counts from 4 bytes past the BL: for 0x0C3D42 to 0x0C3B00 it is -0x246, or -0x123
        // halfwords, whose low 11 bits 0x6DD give 0xFEDD as the second half, and the upper bits,
        // all ones, give 0xF7FF as the first.
        const uint32_t bl = FlyRoutineCode::EncodeBl(c.Source, c.Target);
        EXPECT_EQ(FlyRoutineCode::DecodeBl(c.Source, uint16_t(bl), uint16_t(bl >> 16)), c.Target);
    }
    // The game's own call in the position function: FF F7 DD FE.
    EXPECT_EQ(FlyRoutineCode::EncodeBl(0x0C3D40 + 2, 0x0C3B00), 0xFEDDF7FFu);
    // 0x1234 is not the first half of a BL, and -1 says so, since no target can be that value.
    EXPECT_EQ(FlyRoutineCode::DecodeBl(0, 0x1234, 0xF800), -1);
}

} // namespace
