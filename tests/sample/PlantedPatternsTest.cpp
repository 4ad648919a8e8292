/*
 * Builds one image per entry of Images and compares two independent accounts of where things lie:
 * the positions found by searching the bytes, and the ones RomBuilder recorded while writing. The
 * first test takes each CodePattern row, finds its match, works out the place from mode and
 * plus/minus, and compares that with the PlantedEntry and, for pointer rows, with ExpectedTable.
 * The second starts from planted places and decodes the instructions, bytes and pointers at fixed
 * distances around them, with separate branches for the families.
 */
#include "sample/RomBuilder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// The code bytes of every profile entry sit exactly once in each image, and
// the lookup the profile describes (pattern, nach/vor/bei, plus/minus) lands
// where the builder says, on the table it wrote.

namespace {

struct Image {
    const char* Name;
    GameFamily Family;
    const char* Code;
    char Language;
    bool Sample;
};

// Name becomes part of the test name, so googletest needs it unique and made of letters, digits or
// underscores.
const Image Images[] = {
    {"Ruby", GameFamily::RS, "AXV", 'E', false},        {"GermanSapphire", GameFamily::RS, "AXP", 'D', false},
    {"Emerald", GameFamily::E, "BPE", 'E', false},      {"FireRed", GameFamily::FRLG, "BPR", 'E', false},
    {"LeafGreen", GameFamily::FRLG, "BPG", 'E', false}, {"Sample", GameFamily::E, "BPE", 'Z', true},
};

BuiltRom BuildImage(const Image& image) {
    // The sample ROM brings its own setup: Code and Language are not passed on and serve only for
    // printing, while Family still selects the pattern rows.
    if (image.Sample)
        return RomBuilder::SampleRom().Build();
    return RomBuilder(image.Family).SetGameCode(image.Code, image.Language).Build();
}

// Offsets of all matches of a profile pattern (XX = any byte): each place
// where its fixed beginning occurs, checked byte by byte.
std::vector<RomOffset> Matches(const QByteArray& bytes, const QString& pattern) {
    // One entry per byte, with -1 for a wildcard: "10XX47" becomes 0x10, -1, 0x47.
    std::vector<int> want;
    for (int i = 0; i + 1 < pattern.size(); i += 2)
        want.push_back(pattern.mid(i, 2) == "XX" ? -1 : pattern.mid(i, 2).toInt(nullptr, 16));
    QByteArray prefix;
    for (int b : want) {
        // The prefix ends at the first wildcard, since indexOf can search for fixed bytes only;
        // for "10XX47" it is the single byte 0x10.
        if (b < 0)
            break;
        prefix.append(static_cast<char>(b));
    }
    std::vector<RomOffset> found;
    // The search resumes one byte further on, not behind the match, so overlapping occurrences are
    // counted too and "exactly once" holds.
    for (qsizetype at = bytes.indexOf(prefix); at >= 0; at = bytes.indexOf(prefix, at + 1)) {
        // A prefix near the end of the image may leave too little room for the full pattern; this
        // keeps the loop from reading past it.
        bool all = at + static_cast<qsizetype>(want.size()) <= bytes.size();
        for (size_t k = 0; k < want.size() && all; ++k)
            all = want[k] < 0 || static_cast<unsigned char>(bytes[at + static_cast<qsizetype>(k)]) == want[k];
        if (all)
            found.push_back(static_cast<RomOffset>(at));
    }
    return found;
}

QString BaseName(const QString& section) {
    return QString(section).remove(QRegularExpression("\\d+$"));
}

// The table each pointer entry must lead to, by the builder's own account.
RomOffset ExpectedTable(const BuiltRom& rom, const CodePattern& row) {
    const QString base = BaseName(row.Section);
    // Suffixes 0 and 1 both mean index 0, and 2 means index 1. Without the max, suffix 0 would
    // wrap round to a huge size_t.
    const size_t map = static_cast<size_t>(std::max(row.Suffix, 1) - 1);
    const std::map<QString, RomOffset> tables = {
        {"MapBankHeader", rom.MapBankTable},
        {"AnbindungsListe", rom.FooterTable},
        {"WildePokemon", rom.WildTable},
        {"FlugPosHeader", rom.FlyTable},
        {"NamenHeader", rom.NameTable},
        {"PokemonNamen", rom.SpeciesNames},
        {"ItemHeader", rom.ItemTable},
        {"SpriteHeader", rom.SpriteTable},
        {"SpritePaletten", rom.SpritePalettes},
        {"SpritePalHeader", rom.SpritePalTagPlace},
        {"SpezialPalHeader", rom.SpecialPalettes},
        {"WeltkarteTileset", rom.RegionTiles},
        {"WeltkartePalette", rom.RegionPalettes},
        {"NamenPosHeader", rom.NamePositions},
        {"JumptableScriptHandler", rom.ScriptCommandTable},
        {"FlugWert", rom.FlyValues},
        {"WeltkarteScriptFlags", rom.ScriptFlags},
    };
    // Looked up apart from the table above because at(map) throws when the index is out of range,
    // and the suffixes of other sections need not fit these lists.
    if (base == "WeltkarteNameZuordnung")
        return rom.RegionNameLayers.at(map);
    if (base == "WeltkarteMap")
        return rom.RegionTileMaps.at(map);
    // A section unknown to the table throws here, so a new pointer row needs an entry above.
    return tables.at(base);
}

void PrintTo(const Image& image, std::ostream* os) {
    *os << image.Name << " (" << image.Code << image.Language << ")";
}

class PlantedPatterns : public testing::TestWithParam<Image> {};

TEST_P(PlantedPatterns, EachPatternOccursOnceAndLeadsWhereTheProfileLooks) {
    const BuiltRom rom = BuildImage(GetParam());
    const auto& rows = RomBuilder::CodePatterns(GetParam().Family);
    // Keeps a short or empty row list from letting the loop pass without checking much.
    ASSERT_GE(rows.size(), 21u);
    for (const CodePattern& row : rows) {
        SCOPED_TRACE(std::string(row.Section) + " " + std::to_string(row.Suffix));
        const std::vector<RomOffset> found = Matches(rom.Image, row.Pattern);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_GE(found[0], rom.CodeStart);
        EXPECT_LT(found[0], rom.CodeEnd);

        // The lookup of the profile: behind, 4 before or at the match, then plus or minus.
        const QString mode = row.Mode;
        RomOffset place = found[0];
        if (mode == "nach")
            place += static_cast<RomOffset>(std::strlen(row.Pattern) / 2);
        else if (mode == "vor")
            place -= 4;
        else
            ASSERT_EQ(mode, "bei");
        // Plus wins when it is non-zero, otherwise Minus is subtracted. A pattern of 16 hex digits
        // found at 0x1000 with "nach" and Plus 4 gives 0x1000 + 8 + 4 = 0x100C.
        place += row.Plus != 0 ? row.Plus : -row.Minus;

        const PlantedEntry& planted = rom.PlantedFor(row.Section, row.Suffix);
        EXPECT_EQ(planted.Match, found[0]);
        EXPECT_EQ(planted.Place, place);
        if (row.Offset) {
            EXPECT_EQ(planted.Target, place);
        } else {
            // Pointers are stored low byte first and cartridge addresses start at 0x08000000, so
            // the fourth byte is 0x08 for these targets.
            EXPECT_EQ(rom.U8(place + 3), 0x08);
            EXPECT_EQ(rom.PointerAt(place), planted.Target);
            EXPECT_EQ(planted.Target, ExpectedTable(rom, row));
            EXPECT_GT(planted.Target, rom.CodeEnd);
        }
    }
}

TEST_P(PlantedPatterns, CodeLocatedPlacesHoldWhatTheEditorReadsThere) {
    const BuiltRom rom = BuildImage(GetParam());
    const GameFamily f = GetParam().Family;

    // Flag check: entry 43 of the script command table, its routine + 12 holds a BL.
    const RomOffset command = rom.PointerAt(rom.PlantedFor("JumptableScriptHandler").Target + 172);
    // The table's pointer carries the Thumb bit, so command is one above the routine's even start
    // and + 11 reaches the halfword at + 12.
    const RomOffset bl = command + 11;
    const uint16_t h1 = rom.U16(bl), h2 = rom.U16(bl + 2);
    EXPECT_EQ(h1 & 0xF800, 0xF000);
    EXPECT_EQ(h2 & 0xF800, 0xF800);
    // The two halfwords hold the upper and lower 11 bits of a signed distance in halfwords,
    // counted from bl + 4. F7FF FFFE gives 0x7FFFFC, which the correction below turns into -4.
    int32_t offset = (((h1 & 0x7FF) << 11) | (h2 & 0x7FF)) * 2;
    if (offset >= 0x400000)
        offset -= 0x800000;
    EXPECT_EQ(bl + 4 + offset, rom.CheckFlagRoutine);

    const RomOffset z = rom.PlantedFor("FlugWertZuordnung").Place;
    EXPECT_EQ(rom.U8(z), 0);                // the invalid target
    EXPECT_EQ(rom.U8(z + 4), rom.FlyCount); // the last target
    const RomOffset targets = rom.PointerAt(f == GameFamily::FRLG ? z - 14 : z + 18);
    // Targets are numbered from 1, so the code's base lies 8 bytes before FlyTable and target 1
    // lands on its first entry.
    for (int t = 1; t <= rom.FlyCount; ++t)
        EXPECT_EQ(targets + 8 * t, rom.FlyTable + 8 * (t - 1));

    if (f == GameFamily::FRLG) {
        const RomOffset pick = rom.PlantedFor("WeltkarteNummerAuswahl").Place;
        EXPECT_EQ(rom.U8(pick + 148), 0x8E);
        // Bits 6 to 10 hold the shift count of a Thumb shift; 15 becomes 30 only if that count is
        // 1.
        EXPECT_EQ(15 << ((rom.U16(pick + 166) >> 6) & 0x1F), 30);
        EXPECT_EQ(rom.U8(rom.PointerAt(pick + 236)), 0x8F);
        // Nothing is installed yet: the routine places do not carry the editor's signatures.
        EXPECT_NE(rom.U32(rom.PlantedFor("FlugShowFlag3").Place), 0xB41CB500u);
        EXPECT_NE(rom.U32(rom.PlantedFor("FlugShowFlagBlau").Place), 0xB412B500u);
        EXPECT_NE(rom.U16(rom.PlantedFor("WeltkarteSetIconLocation").Place + 16), 0xE00Bu);
        return;
    }
    const RomOffset g = rom.PlantedFor("WeltkarteGroesse").Place;
    EXPECT_EQ(rom.U8(g - 20) + 1, 15);                                     // grid height
    EXPECT_EQ((rom.U16(g + 2) >> 6) & 7, 1);                               // grid offset x
    // The halfword is 0xFFFE, which is -2 in 16 bits.
    EXPECT_EQ(65536 - rom.U16(g), 2);                                      // grid offset y
    EXPECT_EQ(rom.U8(g - 8), f == GameFamily::RS ? 0x58 : 0xD5);           // the empty square
    // Three Thumb instructions: shift left by 3, subtract the original value, shift left by 2.
    // That makes (8n - n) * 4 = 28n, so the width sits in the code and not in a constant.
    EXPECT_EQ(rom.Image.mid(g + 10, 6).toHex().toUpper(), "D000801A8000"); // width 28

    const RomOffset base = rom.PlantedFor("GeheimBasisZuordnung").Place;
    EXPECT_EQ(base, rom.SecretBaseCode);
    EXPECT_EQ(rom.PointerAt(base + 48), rom.SecretBaseMaps);
    EXPECT_EQ(rom.U8(base + 34), GetParam().Sample ? 1 : 0); // the secret bases' bank
    if (f == GameFamily::RS) {
        const RomOffset flags = rom.PlantedFor("FlugShowFlag").Place;
        EXPECT_GT(rom.U16(flags), 0);
        EXPECT_EQ(rom.U8(flags + 152), 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Images, PlantedPatterns, testing::ValuesIn(Images),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
