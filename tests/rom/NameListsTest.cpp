/*
 * The tests lay out encoded names in a ROM image and compare the lists of species and item names
 * built from them. Names have to be placed in Image before Open, which writes the image and the
 * profile to disk and opens the ROM from there. Both lists begin with a fixed entry that is not
 * read from the ROM, so table entry n appears at index n. The last test repeats this through a
 * Session, which reads with its own ROM, profile and character table.
 */
#include "rom/NameLists.h"
#include "app/Session.h"
#include "rom/CharTable.h"
#include "rom/ProfileFixture.h"
#include "support/ScriptedPrompts.h"

namespace {
// Maps just three byte values to characters, enough to spell the names used here.
class NameListsTest : public ProfileFixture {
protected:
    CharTable Chars;

    void SetUp() override {
        Chars.Set(0xBB, "A");
        Chars.Set(0xBC, "B");
        Chars.Set(0x00, " ");
        // 0xFF ends a name, so with this fill each entry that a test does not place reads as an
        // empty name.
        MakeImage(0x8000, '\xFF');
    }
};

TEST_F(NameListsTest, SpeciesNames) {
    const int table = 0x1000;
    // Entries lie Namenlänge bytes apart and entry 0 is counted: with 11, species 1 starts at
    // 0x1000 + 11 = 0x100B.
    Place(table + 1 * 11, "BBBCFF");                 // species 1: "AB"
    // Without an end mark the name must stop after its 11 bytes, or it would run on into species
    // 3.
    Place(table + 2 * 11, "BB00BCBBBCBBBCBBBCBBBC"); // 11 bytes, no end mark
    Place(table + 411 * 11, "BCBCFF");               // the last species
    Open("[Sprache:D]\nNamenlänge=11\n");
    const QStringList names = BuildPokemonNameList(Rom, Profile, Chars, Texts, table);
    ASSERT_EQ(names.size(), 412);
    EXPECT_EQ(names[0], "Bitte wählen");
    EXPECT_EQ(names[1], "AB");
    EXPECT_EQ(names[2], "A BABABABAB");
    EXPECT_EQ(names[3], "");
    EXPECT_EQ(names[411], "BB");
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(NameListsTest, NamesLongerThanTwelveBytesAreCut) {
    const int table = 0x1000;
    // The 13th byte is a "B", so a name that was not cut to 12 would differ from the expected row
    // of "A".
    Place(table + 13, "BBBBBBBBBBBBBBBBBBBBBBBBBC"); // 13 bytes
    Open("[Sprache:D]\nNamenlänge=13\n");
    const QStringList names = BuildPokemonNameList(Rom, Profile, Chars, Texts, table);
    ASSERT_EQ(names.size(), 412);
    EXPECT_EQ(names[1], QString(12, 'A'));
    // The ROM layer reports each over-long read, as it does for any array.
    ASSERT_EQ(Msg.Errors().size(), 411);
    EXPECT_TRUE(
        Msg.Errors()[0].startsWith("TolbrekError(8): Cannot read 13 Bytes in a Array with the size of 12!"));
}

TEST_F(NameListsTest, ItemNames) {
    const int table = 0x2000;
    Place(table + 1 * 44, "BBBCFF");
    Place(table + 2 * 44, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBCBC"); // 16 bytes: only 14 count
    Open("[Version:BPR]\nAnzItems=3\n");
    // AnzItems is the highest index, not the number of entries, so 3 gives four. Each name is
    // followed by its index as four hex digits.
    EXPECT_EQ(BuildItemNameList(Rom, Profile, Chars, table),
              (QStringList{"???????? (0000)", "AB (0001)", QString(14, 'A') + " (0002)", " (0003)"}));

    Open();
    // Without AnzItems the highest index is 349, which is 015D in hex.
    EXPECT_EQ(BuildItemNameList(Rom, Profile, Chars, table).size(), 350);
    EXPECT_EQ(BuildItemNameList(Rom, Profile, Chars, table)[349], " (015D)");
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(NameListsTest, WithoutATableOnlyTheFirstEntry) {
    Open("[Sprache:D]\nNamenlänge=11\n");
    // A table offset of 0 means that there is no table, so nothing is read and nothing reported.
    EXPECT_EQ(BuildPokemonNameList(Rom, Profile, Chars, Texts, 0), QStringList{"Bitte wählen"});
    EXPECT_EQ(BuildItemNameList(Rom, Profile, Chars, 0), QStringList{"???????? (0000)"});
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(NameListsTest, TheSessionsListsUseItsTablesAndCharacters) {
    Place(0x1000 + 11, "BBFF");
    Place(0x2000 + 44, "BCFF");
    Program.WriteIni("Sprachen.ini", "[Sprachen]\n0=Deutsch\n");
    // Entry 48 replaces the built-in text of the first species entry, which shows that the
    // session's language file is in use.
    Program.WriteIni("Sprachen/Deutsch.ini", "[Allgemein]\n48=-- wählen --\n");
    Program.WriteIni("Table.ini", "[Table]\nBB=A\nBC=B\n");
    Open("[Sprache:D]\nNamenlänge=11\nTable=Ini/Table.ini\n[Version:BPR]\nAnzItems=2\n");
    ScriptedPrompts ask;
    Session session(Program.Dir(), Msg, ask);
    session.Texts.ReadLanguageList(session.ProfileIni);
    // The fixture's ROM only lends its path; the session opens the file itself.
    session.Rom.FileName = Rom.FileName;
    session.Rom.Open();
    ASSERT_TRUE(session.Rom.IsOpen);
    ASSERT_TRUE(LoadCharTable(session.Chars, session.Profile, session.ProgramDir));
    // The table positions are set by hand, and this has to happen before BuildNameLists reads
    // them.
    session.Tables.PokemonNamen = 0x1000;
    session.Tables.ItemHeader = 0x2000;
    BuildNameLists(session);
    ASSERT_EQ(session.PokemonNameList.size(), 412);
    EXPECT_EQ(session.PokemonNameList[0], "-- wählen --");
    EXPECT_EQ(session.PokemonNameList[1], "A");
    EXPECT_EQ(session.ItemNameList, (QStringList{"???????? (0000)", "B (0001)", " (0002)"}));
}
} // namespace
