// Game text through the shipped character tables: names as the real games
// store them (bytes written out here, not produced by the builder's own
// encoder) decode to the texts the games show, and what a user types encodes
// to the bytes the games use.

#include "support/SessionFixture.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// An image of a game as its cartridge names itself (the header is read as
// text up to its first zero byte, so the title fills all 12 bytes).
BuiltRom GameImage(GameFamily family, const char* code, char language) {
    const QString title = family == GameFamily::RS  ? "POKEMON RUBY"
                          : family == GameFamily::E ? "POKEMON EMER"
                                                    : "POKEMON FIRE";
    return RomBuilder(family).SetGameCode(code, language).SetTitle(title).Build();
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

// Species 1 and item 1 of the English and the German games.
const QByteArray Bulbasaur = Bytes({0xBC, 0xCF, 0xC6, 0xBC, 0xBB, 0xCD, 0xBB, 0xCF, 0xCC, 0xFF, 0x00});
const QByteArray Bisasam = Bytes({0xBC, 0xC3, 0xCD, 0xBB, 0xCD, 0xBB, 0xC7, 0xFF, 0x00, 0x00, 0x00});
const QByteArray MasterBall = Bytes({0xC7, 0xBB, 0xCD, 0xCE, 0xBF, 0xCC, 0x00, 0xBC, 0xBB, 0xC6, 0xC6, 0xFF});
const QByteArray Meisterball =
    Bytes({0xC7, 0xBF, 0xC3, 0xCD, 0xCE, 0xBF, 0xCC, 0xBC, 0xBB, 0xC6, 0xC6, 0xFF});

struct NameCase {
    const char* Code;
    char Language;
    GameFamily Family;
    QByteArray Species;
    const char* SpeciesText;
    QByteArray Item;
    const char* ItemText;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.Code << c.Language;
}

class ShippedNames : public testing::TestWithParam<NameCase> {};

TEST_P(ShippedNames, SpeciesAndItemOneDecodeThroughTheLanguagesTable) {
    const NameCase& c = GetParam();
    BuiltRom rom = GameImage(c.Family, c.Code, c.Language);
    rom.PutBytes(rom.SpeciesNames + 11, c.Species);
    rom.PutBytes(rom.ItemTable + 44, c.Item);
    SessionFixture f;
    ASSERT_TRUE(f.LoadRom(rom));
    const Session& s = *f.S;
    ASSERT_GT(s.PokemonNameList.size(), 1);
    EXPECT_EQ(s.PokemonNameList[1], c.SpeciesText);
    ASSERT_GT(s.ItemNameList.size(), 1);
    EXPECT_EQ(s.ItemNameList[1], QString(c.ItemText) + " (0001)");
    // "AnzItems" is the number of the last item: the list ends with the game's table.
    EXPECT_EQ(s.ItemNameList.size(), RomBuilder::ItemCount(c.Family));
    EXPECT_TRUE(f.Msg.Texts().isEmpty()) << f.Msg.Texts().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CoveredGames, ShippedNames,
    testing::Values(NameCase{"AXV", 'E', GameFamily::RS, Bulbasaur, "BULBASAUR", MasterBall, "MASTER BALL"},
                    NameCase{"AXP", 'D', GameFamily::RS, Bisasam, "BISASAM", Meisterball, "MEISTERBALL"},
                    NameCase{"BPE", 'E', GameFamily::E, Bulbasaur, "BULBASAUR", MasterBall, "MASTER BALL"},
                    NameCase{"BPR", 'E', GameFamily::FRLG, Bulbasaur, "BULBASAUR", MasterBall, "MASTER BALL"},
                    NameCase{"BPG", 'E', GameFamily::FRLG, Bulbasaur, "BULBASAUR", MasterBall,
                             "MASTER BALL"}),
    [](const testing::TestParamInfo<NameCase>& info) {
        return std::string(info.param.Code) + info.param.Language;
    });

// The character table of the open ROM's language, loaded the way ROM loading does.
class ShippedTable : public testing::Test {
protected:
    const CharTable& Load(const char* code, char language, GameFamily family) {
        EXPECT_TRUE(F.OpenRom(GameImage(family, code, language)));
        EXPECT_TRUE(LoadCharTable(F.S->Chars, F.S->Profile, F.S->ProgramDir));
        return F.S->Chars;
    }
    SessionFixture F;
};

TEST_F(ShippedTable, MapNamesOfEachGameDecode) {
    struct Case {
        const char* Code;
        GameFamily Family;
        QByteArray Bytes;
        const char* Text;
    };
    const Case cases[] = {
        // ROUTE 101 and MT. CHIMNEY, Ruby/Sapphire names 0x10 and 0x38.
        {"AXV", GameFamily::RS, Bytes({0xCC, 0xC9, 0xCF, 0xCE, 0xBF, 0x00, 0xA2, 0xA1, 0xA2, 0xFF}),
         "ROUTE 101"},
        {"AXP", GameFamily::RS,
         Bytes({0xC7, 0xCE, 0xAD, 0x00, 0xBD, 0xC2, 0xC3, 0xC7, 0xC8, 0xBF, 0xD3, 0xFF}), "MT. CHIMNEY"},
        // PETALBURG{NAME_END} CITY: the control code FC 00 ends a name part
        // and prints nothing; the blank after it is the name's one blank.
        {"AXV", GameFamily::RS,
         Bytes({0xCA, 0xBF, 0xCE, 0xBB, 0xC6, 0xBC, 0xCF, 0xCC, 0xC1, 0xFC, 0x00, 0x00, 0xBD, 0xC3, 0xCE,
                0xD3, 0xFF}),
         "PETALBURG CITY"},
        // The German Fallarbor Town, LAUBWECHSEL{NAME_END} FELD.
        {"AXV", GameFamily::RS,
         Bytes({0xC6, 0xBB, 0xCF, 0xBC, 0xD1, 0xBF, 0xBD, 0xC2, 0xCD, 0xBF, 0xC6, 0xFC, 0x00, 0x00, 0xC0,
                0xBF, 0xC6, 0xBE, 0xFF}),
         "LAUBWECHSEL FELD"},
        // {EVIL_TEAM} HIDEOUT: the placeholder FD 08 prints the villain
        // team's name, which depends on the game.
        {"AXV", GameFamily::RS, Bytes({0xFD, 0x08, 0x00, 0xC2, 0xC3, 0xBE, 0xBF, 0xC9, 0xCF, 0xCE, 0xFF}),
         "MAGMA HIDEOUT"},
        {"AXP", GameFamily::RS, Bytes({0xFD, 0x08, 0x00, 0xC2, 0xC3, 0xBE, 0xBF, 0xC9, 0xCF, 0xCE, 0xFF}),
         "AQUA HIDEOUT"},
        // LITTLEROOT TOWN, Emerald name 0x00.
        {"BPE", GameFamily::E,
         Bytes({0xC6, 0xC3, 0xCE, 0xCE, 0xC6, 0xBF, 0xCC, 0xC9, 0xC9, 0xCE, 0x00, 0xCE, 0xC9, 0xD1, 0xC8,
                0xFF}),
         "LITTLEROOT TOWN"},
        // PALLET TOWN, FireRed/LeafGreen name 0x58.
        {"BPR", GameFamily::FRLG,
         Bytes({0xCA, 0xBB, 0xC6, 0xC6, 0xBF, 0xCE, 0x00, 0xCE, 0xC9, 0xD1, 0xC8, 0xFF}), "PALLET TOWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        SessionFixture f;
        ASSERT_TRUE(f.OpenRom(GameImage(c.Family, c.Code, 'E')));
        ASSERT_TRUE(LoadCharTable(f.S->Chars, f.S->Profile, f.S->ProgramDir));
        EXPECT_EQ(f.S->Chars.Decode(c.Bytes), c.Text);
    }
}

TEST_F(ShippedTable, TypedTextEncodesToTheGamesBytes) {
    const CharTable& chars = Load("BPE", 'E', GameFamily::E);
    struct Case {
        const char* Typed;
        QByteArray Bytes;
    };
    const Case cases[] = {
        {"MASTER BALL", MasterBall.left(11)},
        {"Az09", Bytes({0xBB, 0xEE, 0xA1, 0xAA})},
        // K is the letter, never the last glyph of POKéBLOCK.
        {"Kk", Bytes({0xC5, 0xDF})},
        {"Poké!?.-,/:'", Bytes({0xCA, 0xE3, 0xDF, 0x1B, 0xAB, 0xAC, 0xAD, 0xAE, 0xB8, 0xBA, 0xF0, 0xB4})},
        {"äöüÄÖÜß", Bytes({0xF4, 0xF5, 0xF6, 0xF1, 0xF2, 0xF3, 0x15})},
        {"♂♀…", Bytes({0xB5, 0xB6, 0xB0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        const CharTable::EncodeResult r = chars.Encode(QString::fromUtf8(c.Typed), -1);
        EXPECT_EQ(r.Bytes.toHex(' '), c.Bytes.toHex(' '));
        EXPECT_EQ(r.Pending, QString());
    }
    // The glyph run of POKéBLOCK reads as the word.
    EXPECT_EQ(chars.Decode(Bytes({0x55, 0x56, 0x57, 0x58, 0x59, 0x00, 0xBD, 0xBB, 0xCD, 0xBF, 0xFF})),
              QString::fromUtf8("POKéBLOCK CASE"));
}

TEST_F(ShippedTable, GermanTableDiffersOnlyInTheQuotationMarks) {
    CharTable western;
    western = Load("AXV", 'E', GameFamily::RS);
    SessionFixture german;
    ASSERT_TRUE(german.OpenRom(GameImage(GameFamily::RS, "AXV", 'D')));
    ASSERT_TRUE(LoadCharTable(german.S->Chars, german.S->Profile, german.S->ProgramDir));
    const CharTable& de = german.S->Chars;
    for (int b = 0; b < 256; ++b) {
        if (b == 0xB1 || b == 0xB2)
            continue;
        EXPECT_EQ(de[b], western[b]) << b;
    }
    EXPECT_EQ(western[0xB1], QString::fromUtf8("\u201c"));
    EXPECT_EQ(western[0xB2], QString::fromUtf8("\u201d"));
    EXPECT_EQ(de[0xB1], QString::fromUtf8("\u201e"));
    EXPECT_EQ(de[0xB2], QString::fromUtf8("\u201c"));
    // The blank survives the ini reader.
    EXPECT_EQ(de[0x00], " ");
}

} // namespace
