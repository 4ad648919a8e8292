#include "rom/CharTable.h"
#include "rom/ProfileFixture.h"
#include "support/TempDir.h"

#include <vector>

namespace {
CharTable AbTable() {
    CharTable table;
    table.Set(0xBB, "A");
    table.Set(0xBC, "B");
    table.Set(0xB5, "[P]");
    table.Set(0x00, " ");
    return table;
}

TEST(CharTable, Encode) {
    struct Case {
        QString Text;
        int Limit;
        QByteArray Bytes;
        QString Encoded, Pending;
    };
    const std::vector<Case> cases = {
        {"AB", 10, QByteArray::fromHex("BBBC"), "AB", ""},
        {"AB", 0, QByteArray::fromHex("BB"), "A", ""},
        {"AB", -1, QByteArray::fromHex("BBBC"), "AB", ""},
        {"ABAB", 2, QByteArray::fromHex("BBBCBB"), "ABA", ""},
        {"A B", 10, QByteArray::fromHex("BB00BC"), "A B", ""},
        {"A[P]B", 10, QByteArray::fromHex("BBB5BC"), "A[P]B", ""},
        {"A[P", 10, QByteArray::fromHex("BB"), "A", "[P"},
        // A character that never completes an entry keeps all behind it pending.
        {"AZB", 10, QByteArray::fromHex("BB"), "A", "ZB"},
        {"", 10, QByteArray(), "", ""},
    };
    const CharTable table = AbTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString() + " limit " + std::to_string(c.Limit));
        const CharTable::EncodeResult r = table.Encode(c.Text, c.Limit);
        EXPECT_EQ(r.Bytes, c.Bytes);
        EXPECT_EQ(r.Count, c.Bytes.size());
        EXPECT_EQ(r.Encoded, c.Encoded);
        EXPECT_EQ(r.Pending, c.Pending);
    }
}

TEST(CharTable, EncodeTakesTheLowestByteOfATextAndSkipsEmptyEntries) {
    CharTable table = AbTable();
    table.Set(0x10, "A");
    EXPECT_EQ(table.Encode("A", 5).Bytes, QByteArray::fromHex("10"));
    EXPECT_EQ(table.Encode("", 5).Count, 0);
}

TEST(CharTable, DecodeEndsAtFF) {
    const CharTable table = AbTable();
    EXPECT_EQ(table.Decode(QByteArray::fromHex("BBBCFFBB")), "AB");
    EXPECT_EQ(table.Decode(QByteArray::fromHex("BBB5BC")), "A[P]B");
    EXPECT_EQ(table.Decode(QByteArray::fromHex("BB42BC")), "AB"); // no text for 0x42
    EXPECT_EQ(table.Decode(QByteArray::fromHex("FF")), "");
    EXPECT_EQ(table.Decode(QByteArray()), "");
}

TEST(CharTable, DecodeReadsControlCodesWithTheirArgumentsAndPlaceholders) {
    CharTable table = AbTable();
    table.Set(0xFC, "<FC>"); // a table text for the code bytes is never used
    table.Set(0xFD, "<FD>");
    table.SetPlaceholder(0x08, "MAGMA");
    struct Case {
        const char* Hex;
        QString Text;
    };
    const Case cases[] = {
        {"BBFC0000BC", "A B"},     // a name-part end takes no argument
        {"BBFC0102BC", "AB"},      // a colour takes one (02, which is not printed)
        {"BBFC04BBBBBBBC", "AB"},  // three colours at once
        {"BBFC0B0100BC", "AB"},    // a song number of two bytes
        {"BBFC01FFBC", "AB"},      // an argument FF does not end the text
        {"BBFC30BC", "AB"},        // codes past the known ones take none
        {"FD0800BC", "MAGMA B"},   // a placeholder with a text of this game
        {"FD0100BC", "[FD 01] B"}, // one the game fills in from the save
        {"BBFC", "A"},             // cut inside a code
        {"BBFC04BB", "A"},         // cut inside its arguments
        {"BBFD", "A"},             // cut before the placeholder byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hex);
        EXPECT_EQ(table.Decode(QByteArray::fromHex(c.Hex)), c.Text);
    }
    // Typed text is encoded as before: a table text of FD is still a byte.
    EXPECT_EQ(table.Encode("<FD>A", -1).Bytes, QByteArray::fromHex("FDBB"));
}

class LoadCharTableTest : public ProfileFixture {
protected:
    void SetUp() override { MakeImage(0x1000); }
};

TEST_F(LoadCharTableTest, ReadsTheFileTheLanguageSectionNames) {
    Program.WriteIni("Tables/Deutsch.ini", "[Table]\nBB=A\nbc=B\n00=\" \"\nB1=\"\nFF=[Ende]\nAB=ä\n");
    for (const char* name : {"Ini/Tables/Deutsch.ini", "Ini\\Tables\\Deutsch.ini"}) {
        SCOPED_TRACE(name);
        Open(QString("[Sprache:D]\nTable=") + name + "\n");
        CharTable table;
        table.Set(0x42, "old");
        EXPECT_TRUE(LoadCharTable(table, Profile, Program.Dir()));
        EXPECT_EQ(table[0xBB], "A");
        EXPECT_EQ(table[0xBC], "B");
        EXPECT_EQ(table[0x00], " ");
        EXPECT_EQ(table[0xFF], "[Ende]");
        EXPECT_EQ(table[0xB1], "\"");
        EXPECT_EQ(table[0xAB], "ä");
        EXPECT_EQ(table[0x42], "");
    }
}

TEST_F(LoadCharTableTest, WithoutATableFileTheTableIsEmpty) {
    for (const char* profile :
         {"[Sprache:D]\nTable=Ini/Fehlt.ini\n", "[Sprache:E]\nTable=Ini/Anders.ini\n"}) {
        SCOPED_TRACE(profile);
        Open(profile);
        CharTable table;
        table.Set(0xBB, "A");
        EXPECT_FALSE(LoadCharTable(table, Profile, Program.Dir()));
        EXPECT_EQ(table[0xBB], "");
    }
}
// A table read from settled files is kept for the next load, and follows
// every change of the table file or of the profile.
TEST_F(LoadCharTableTest, FollowsItsFiles) {
    Program.WriteIni("Tables/Eins.ini", "[Table]\nBB=A\n");
    Program.WriteIni("Tables/Zwei.ini", "[Table]\nBB=Z\n");
    Open("[Sprache:D]\nTable=Ini/Tables/Eins.ini\n");
    for (const char* file : {"Ini/Tolbrek.ini", "Ini/Tables/Eins.ini"})
        ASSERT_TRUE(BackdateFile(Program.File(file)));
    ProfileIni.Open(Program.File("Ini/Tolbrek.ini"));
    for (int twice = 0; twice < 2; ++twice) {
        CharTable table;
        ASSERT_TRUE(LoadCharTable(table, Profile, Program.Dir()));
        EXPECT_EQ(table[0xBB], "A");
    }
    Program.WriteIni("Tables/Eins.ini", "[Table]\nBB=B\n");
    CharTable table;
    ASSERT_TRUE(LoadCharTable(table, Profile, Program.Dir()));
    EXPECT_EQ(table[0xBB], "B");
    // Settled again, the changed file is kept anew.
    ASSERT_TRUE(BackdateFile(Program.File("Ini/Tables/Eins.ini")));
    ASSERT_TRUE(LoadCharTable(table, Profile, Program.Dir()));
    EXPECT_EQ(table[0xBB], "B");
    ProfileIni.WriteString("Sprache:D", "Table", "Ini/Tables/Zwei.ini");
    ASSERT_TRUE(LoadCharTable(table, Profile, Program.Dir()));
    EXPECT_EQ(table[0xBB], "Z");
}
} // namespace
