/*
 * The tests write a profile and an image, open both, and ask the reader for sections, positions,
 * pointers and typed values. A requested name is first resolved to a section whose game codes fit
 * the open ROM; that section's keys then give a position, directly or by a pattern search, and the
 * position is used as a pointer or as the table itself. Failures return an empty name or 0, with a
 * message in Msg where a position was wanted. Bytes must be placed before Open, which also clears
 * Msg, so the log afterwards holds only what the reader reported.
 */
#include "rom/ProfileFixture.h"

#include <vector>

namespace {
// Expected when no section fits the ROM. The comparison is exact, so this text has to change
// together with the reader's.
QString NoSectionText(const QString& name) {
    return "Es wurde für diese Spielversion keinen ini Eintrag mit name " + name +
           " in der Tolbrek.ini gefunden.";
}
// Expected when the section exists but its keys lead to no usable position.
QString NotFoundText(const QString& section) {
    return "Die Position " + section + " konnte nicht gefunden werden!";
}

class ProfileReaderTest : public ProfileFixture {
protected:
    void SetUp() override { MakeImage(0x4000); }
};

TEST_F(ProfileReaderTest, ResolveSection) {
    struct Case {
        const char* Name;
        QString Profile;
        QString Requested;
        QString Expected;
    };
    // The walk starts at the requested name and raises its number by one until a section lists the
    // ROM's code: "Name9" leads to "Name10". It ends at the first missing number, so T3 is not
    // reached without T2. spiele holds codes joined together and is searched for the code as a
    // substring. With inkSprache=1 the language letter counts too, so BPRE does not fit a BPRD
    // ROM. A leading "pos" is dropped only when a digit follows.
    const std::vector<Case> cases = {
        {"own section", "[MapBankHeader]\nspiele=AXVBPRBPE\n", "MapBankHeader", "MapBankHeader"},
        {"next numbered variant", "[MapBankHeader]\nspiele=AXV\n[MapBankHeader2]\nspiele=BPR\n",
         "MapBankHeader", "MapBankHeader2"},
        {"third variant", "[T]\nspiele=AXV\n[T2]\nspiele=BPE\n[T3]\nspiele=BPGBPR\n", "T", "T3"},
        {"Name9 goes on to Name10", "[Name9]\nspiele=AXV\n[Name10]\nspiele=BPR\n", "Name9", "Name10"},
        {"neither exists", "[Other]\nspiele=BPR\n", "MapBankHeader", ""},
        {"a gap ends the walk", "[T]\nspiele=AXV\n[T3]\nspiele=BPR\n", "T", ""},
        {"position prefix dropped", "[WeltkarteMap]\nspiele=BPR\n", "pos2WeltkarteMap", "WeltkarteMap"},
        {"position prefix in any case", "[WeltkarteMap]\nspiele=BPR\n", "POS3WeltkarteMap", "WeltkarteMap"},
        {"prefix needs a digit", "[posXWelt]\nspiele=BPR\n", "posXWelt", "posXWelt"},
        {"with language letter", "[T]\nspiele=BPRE\ninkSprache=1\n[T2]\nspiele=BPRD\ninkSprache=1\n", "T",
         "T2"},
        {"code is a substring", "[T]\nspiele=BPRD\n", "T", "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Profile);
        EXPECT_EQ(Profile.ResolveSection(c.Requested), c.Expected);
    }
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(ProfileReaderTest, LocateEntryWithoutASectionShowsTheMessage) {
    Open("[MapBankHeader]\nspiele=AXV\n");
    // LocateEntry takes a variable because it writes the resolved section name back into it.
    QString name = "MapBankHeader";
    EXPECT_EQ(Profile.LocateEntry(name), 0);
    EXPECT_EQ(Msg.Errors(), QStringList{NoSectionText("MapBankHeader")});
}

TEST_F(ProfileReaderTest, LocateEntryModes) {
    struct Case {
        const char* Name;
        QString Keys;
        RomOffset Expected;
    };
    // 0A0B0C0D0E is found at 0x1000, 0x1800 and 0x2000.
    const std::vector<Case> cases = {
        {"fixed position", "position=$2345", 0x2345},
        {"fixed position in decimal", "position=4660", 4660},
        {"nach", "nach=0A0B0C0D0E", 0x1005},
        {"nach with a start prefix counts the prefix", "nach=$0010010A0B0C0D0E", 0x1800 + 8},
        {"vor", "vor=0A0B0C0D0E", 0x0FFC},
        {"bei", "bei=0A0B0C0D0E", 0x1000},
        {"nach before vor", "nach=0A0B\nvor=0A0B0C0D0E", 0x1002},
        {"plus", "bei=0A0B0C0D0E\nplus=8", 0x1008},
        {"minus when plus is 0", "bei=0A0B0C0D0E\nplus=0\nminus=8", 0x0FF8},
        {"plus wins over minus", "bei=0A0B0C0D0E\nplus=$10\nminus=8", 0x1010},
        {"nummer", "bei=0A0B0C0D0E\nnummer=3", 0x2000},
        {"nummer 1", "bei=0A0B0C0D0E\nnummer=1", 0x1000},
        {"plus on a fixed position", "position=$2000\nplus=4", 0x2004},
        {"none of the keys", "plus=4", 0},
    };
    // The three places are needed for nummer, and for the start prefix, which has to skip the
    // first of them.
    Place(0x1000, "0A0B0C0D0E");
    Place(0x1800, "0A0B0C0D0E");
    Place(0x2000, "0A0B0C0D0E");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open("[Entry]\nspiele=BPR\n" + c.Keys + "\n");
        QString name = "Entry";
        EXPECT_EQ(Profile.LocateEntry(name), c.Expected);
        EXPECT_EQ(name, "Entry");
        EXPECT_TRUE(Msg.Log.empty()) << Msg.Texts().join(" | ").toStdString();
    }
}

TEST_F(ProfileReaderTest, LocateEntryNotFound) {
    Place(0x1000, "0A0B0C0D0E");
    // 0 stands for "not found", so a position that works out as 0 is a failure as well: 16 - 16,
    // or the match at 0x1000 minus 0x1000. With nummer=2 the pattern exists, but only once.
    for (const QString keys : {"bei=FFEEDD", "bei=0A0B0C0D0E\nnummer=2", "position=0",
                               "position=$10\nminus=16", "bei=0A0B0C0D0E\nminus=$1000"}) {
        SCOPED_TRACE(keys.toStdString());
        Msg.Clear();
        Open("[Entry]\nspiele=BPR\n" + keys + "\n");
        QString name = "Entry";
        EXPECT_EQ(Profile.LocateEntry(name), 0);
        EXPECT_EQ(Msg.Errors(), QStringList{NotFoundText("Entry")});
    }
}

TEST_F(ProfileReaderTest, SeveralPositionsInOneSection) {
    Place(0x1000, "0A0B0C0D0E");
    // The first position uses the plain keys, further ones the same keys with "_2" or "_3". The
    // third is found by search: 0x1000 plus plus_3 gives 0x1001.
    const QString section = "[WeltkarteMap]\nspiele=BPR\nposition=$1234\nposition_2=$2222\nbei_3=0A0B0C0D0E\n"
                            "plus_3=1\n";
    struct Case {
        QString Requested;
        int Anzahl;
        RomOffset Expected;
    };
    const std::vector<Case> cases = {
        {"pos2WeltkarteMap", 3, 0x2222},
        {"pos3WeltkarteMap", 3, 0x1001},
        {"WeltkarteMap", 3, 0x1234},
        {"pos2WeltkarteMap", 0, 0x1234}, // without Anzahl the plain keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Requested.toStdString());
        // Anzahl is appended to the end of the text and so belongs to the section that stands
        // last.
        Open(section + "Anzahl=" + QString::number(c.Anzahl) + "\n");
        QString name = c.Requested;
        EXPECT_EQ(Profile.LocateEntry(name), c.Expected);
        // The "pos2" or "pos3" in front is gone from the name afterwards, even when Anzahl is 0
        // and the number had no effect.
        EXPECT_EQ(name, "WeltkarteMap");
    }
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(ProfileReaderTest, LocateEntryDoesNotDisturbACallersSearch) {
    Place(0x1000, "AABB");
    Place(0x1100, "AABB");
    Place(0x2000, "0A0B0C0D0E");
    Open("[Entry]\nspiele=BPR\nbei=0A0B0C0D0E\n[Missing]\nspiele=BPR\nbei=0102030405\n");
    // Leaves a search open at its first match. The two LocateEntry calls, one that finds its
    // pattern and one that does not, both have to put this state back.
    EXPECT_EQ(Search.FindPattern("AABB"), 0x1000);
    QString name = "Entry";
    EXPECT_EQ(Profile.LocateEntry(name), 0x2000);
    name = "Missing";
    EXPECT_EQ(Profile.LocateEntry(name), 0);
    EXPECT_EQ(Search.FindNext(), 0x1100);
    EXPECT_EQ(Search.FindNext(), -1);
}

TEST_F(ProfileReaderTest, PointerPlaceAndTableOffset) {
    Place(0x1000, "00300008"); // pointer to 0x003000
    Place(0x1100, "78563412"); // no pointer: byte 3 is 0x12
    // The pointer 40 30 00 08 follows the 5-byte pattern, so it lies at 0x2005 and leads to
    // 0x003040.
    Place(0x2000, "0A0B0C0D0E40300008");
    Open("[Table]\nspiele=BPR\nposition=$1000\n"
         "[Bad]\nspiele=BPR\nposition=$1100\n"
         "[Direct]\nspiele=BPR\nposition=$3000\nart=offset\n"
         "[Unreferenced]\nspiele=BPR\nposition=$3400\nart=Offset\n"
         "[Searched]\nspiele=BPR\nnach=0A0B0C0D0E\nart=pointer\n");
    // By default an entry names the place of a pointer: PointerPlaceOf returns that place,
    // TableOffsetOf the offset stored there.
    EXPECT_EQ(Profile.PointerPlaceOf("Table"), 0x1000);
    EXPECT_EQ(Profile.TableOffsetOf("Table"), 0x3000);
    // art=offset: the entry is the table; its pointer is searched.
    EXPECT_EQ(Profile.PointerPlaceOf("Direct"), 0x1000);
    EXPECT_EQ(Profile.TableOffsetOf("Direct"), 0x3000);
    EXPECT_TRUE(Msg.Log.empty());

    EXPECT_EQ(Profile.PointerPlaceOf("Bad"), 0);
    EXPECT_EQ(Msg.Errors(), QStringList{"Die gefundene Position Bad ($001100) ist kein Pointer!"});
    Msg.Clear();
    // The pointer read of a place without pointer shows the ROM's error 5.
    EXPECT_EQ(Profile.TableOffsetOf("Bad"), 0);
    EXPECT_EQ(Msg.Errors(),
              QStringList{"TolbrekError(5): The value at $001100 is not a Pointer! Please contakt " +
                          TRom::Contact()});
    Msg.Clear();
    EXPECT_EQ(Profile.TableOffsetOf("Searched"), 0x003040); // the pointer just behind the match
    EXPECT_EQ(Profile.PointerPlaceOf("Searched"), 0x2005);
    EXPECT_TRUE(Msg.Log.empty());
    EXPECT_EQ(Profile.PointerPlaceOf("Nowhere"), 0);
    EXPECT_EQ(Profile.TableOffsetOf("Nowhere"), 0);
    // Each call resolves the section again and reports for itself, hence the same message twice.
    EXPECT_EQ(Msg.Errors(), (QStringList{NoSectionText("Nowhere"), NoSectionText("Nowhere")}));
}

TEST_F(ProfileReaderTest, ReadsByKind) {
    Place(0x1000, "00300008");
    // The kind of a read selects the section: settings come from Einstellungen, and the language
    // and version sections are chosen by the letter and the code of the open ROM, here D and BPR.
    Open("[Einstellungen]\nText=Hallo\nZahl=$20\nAn=1\nFaktor=2.5\n"
         "[Sprache:D]\nNamenlänge=11\n[Version:BPR]\nAnzItems=375\nFRLG=true\n"
         "[Table]\nspiele=BPR\nposition=$1000\n"
         "[WeltkarteMap]\nspiele=BPR\nAnzahl=4\nbreit=ja\n");
    using K = ProfileSectionKind;
    EXPECT_EQ(Profile.ReadProfileString("Text", K::Settings), "Hallo");
    EXPECT_EQ(Profile.ReadProfileInt("Zahl", K::Settings, 0), 0x20);
    EXPECT_TRUE(Profile.ReadProfileBool("An", K::Settings, false));
    EXPECT_DOUBLE_EQ(Profile.ReadProfileFloat("Faktor", K::Settings, 0), 2.5);
    // The key exists only among the settings, so the version section gives the default; kinds do
    // not fall back on each other.
    EXPECT_DOUBLE_EQ(Profile.ReadProfileFloat("Faktor", K::Version, 7), 7);
    EXPECT_EQ(Profile.ReadProfileInt("Namenlänge", K::Language, 0), 11);
    EXPECT_EQ(Profile.ReadProfileInt("AnzItems", K::Version, 349), 375);
    EXPECT_TRUE(Profile.ReadProfileBool("FRLG", K::Version, false));
    EXPECT_EQ(Profile.ReadProfileString("BekannteRomTypen", K::General), TestProgram::KnownCodes);
    // The text exists but is no number, and that counts like a missing key.
    EXPECT_EQ(Profile.ReadProfileInt("BekannteRomTypen", K::General, -3), -3);
    // Read as a string, an offset is six hex digits without "$"; read as an int, it is the number
    // itself.
    EXPECT_EQ(Profile.ReadProfileString("Table", K::PointerPlace), "001000");
    EXPECT_EQ(Profile.ReadProfileString("Table", K::TableOffset), "003000");
    EXPECT_EQ(Profile.ReadProfileInt("Table", K::PointerPlace, 0), 0x1000);
    EXPECT_EQ(Profile.ReadProfileInt("Table", K::TableOffset, 0), 0x3000);
    // A qualified name is the key, a bar and the section.
    EXPECT_EQ(Profile.ReadProfileInt("Anzahl|WeltkarteMap", K::Qualified, 0), 4);
    EXPECT_EQ(Profile.ReadProfileString("breit|WeltkarteMap", K::Qualified), "ja");
    // Without a bar no section is named, so the default comes back. An unknown section does the
    // same and, unlike LocateEntry, shows no message.
    EXPECT_EQ(Profile.ReadProfileString("Anzahl", K::Qualified, "ohne"), "ohne");
    EXPECT_EQ(Profile.ReadProfileInt("Anzahl|Nirgends", K::Qualified, 9), 9);
    EXPECT_FALSE(Profile.ReadProfileBool("An", K::General, false));
    EXPECT_EQ(Profile.ReadProfileString("Fehlt", K::Settings, "vorgabe"), "vorgabe");
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(ProfileReaderTest, SettingsAreWrittenAtOnce) {
    Open();
    Profile.WriteSetting("Text", QString("Größe"));
    Profile.WriteSetting("Zahl", 12);
    Profile.WriteSetting("An", true);
    Profile.WriteSetting("Faktor", 0.25);
    // Opened only after the writes and independent of the reader, so it sees what was really
    // saved.
    const IniFile file(Program.File("Ini/Tolbrek.ini"));
    EXPECT_EQ(file.ReadString("Einstellungen", "Text"), "Größe");
    EXPECT_EQ(file.ReadInteger("Einstellungen", "Zahl", 0), 12);
    EXPECT_TRUE(file.ReadBool("Einstellungen", "An", false));
    EXPECT_DOUBLE_EQ(file.ReadFloat("Einstellungen", "Faktor", 0), 0.25);
    // Writing settings must leave the other sections of the profile in place.
    EXPECT_EQ(file.ReadString("Allgemein", "BekannteRomTypen"), TestProgram::KnownCodes);
    Profile.DeleteSetting("Zahl");
    // A new object is needed, because the one above was opened before the key was deleted.
    EXPECT_FALSE(IniFile(Program.File("Ini/Tolbrek.ini")).KeyExists("Einstellungen", "Zahl"));
}
} // namespace
