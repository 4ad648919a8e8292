#include "rom/CharTable.h"
#include "rom/ProfileFixture.h"

#include <vector>

namespace {
CharTable AbTable() {
    CharTable table;
    table.Set(0xBB, "A");
    table.Set(0xBC, "B");
    table.Set(0xFD, "[P]");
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
        {"A[P]B", 10, QByteArray::fromHex("BBFDBC"), "A[P]B", ""},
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
    EXPECT_EQ(table.Decode(QByteArray::fromHex("BBFDBC")), "A[P]B");
    EXPECT_EQ(table.Decode(QByteArray::fromHex("BB42BC")), "AB"); // no text for 0x42
    EXPECT_EQ(table.Decode(QByteArray::fromHex("FF")), "");
    EXPECT_EQ(table.Decode(QByteArray()), "");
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
} // namespace
