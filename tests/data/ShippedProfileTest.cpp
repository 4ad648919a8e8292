// The shipped Ini/Tolbrek.ini against images that carry the real games' code
// bytes: every entry of every covered game resolves to the section meant for
// it and lands on the planted place. A typo in a pattern, a "spiele" list or a
// numbered variant shows up here.

#include "support/SessionFixture.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

struct Game {
    const char* Code;
    // CoveredGames uses 'E' and 'D' for the real games and 'Z' for the sample ROM, which IsSample
    // tells apart by this letter alone.
    char Language;
    GameFamily Family;
};

// The cartridge title of each game: the header is read as text up to its
// first zero byte, so a title must fill all 12 bytes as the real ones do.
QString TitleOf(const QString& code) {
    // Each title is 7 + 1 + 4 = 12 characters long. A code without a branch falls through to the
    // last title, so a further game needs a branch of its own.
    if (code == "AXV")
        return "POKEMON RUBY";
    if (code == "AXP")
        return "POKEMON SAPP";
    if (code == "BPE")
        return "POKEMON EMER";
    if (code == "BPR")
        return "POKEMON FIRE";
    return "POKEMON LEAF";
}

// Every game code and language letter the profile covers, and the sample ROM.
const Game CoveredGames[] = {
    {"AXV", 'E', GameFamily::RS},   {"AXV", 'D', GameFamily::RS}, {"AXP", 'E', GameFamily::RS},
    {"AXP", 'D', GameFamily::RS},   {"BPE", 'E', GameFamily::E},  {"BPR", 'E', GameFamily::FRLG},
    {"BPG", 'E', GameFamily::FRLG}, {"BPE", 'Z', GameFamily::E},
};

// GoogleTest finds this function by its name and argument type and prints the parameter with it,
// so a failure shows "AXVE" instead of the raw bytes of the struct.
void PrintTo(const Game& game, std::ostream* os) {
    *os << game.Code << game.Language;
}

// Test names must be unique and made of plain letters and digits. Code plus letter gives that:
// "BPEE" and "BPEZ" stay apart although both have the code BPE.
std::string GameName(const testing::TestParamInfo<Game>& info) {
    return std::string(info.param.Code) + info.param.Language;
}

bool IsSample(const Game& game) {
    return game.Language == 'Z';
}

// The sample ROM's sections follow the real ones as the next numbered variant.
const std::map<QString, QString> SampleSectionOf = {
    {"MapBankHeader", "MapBankHeader2"},
    {"AnbindungsListe", "AnbindungsListe2"},
    {"WildePokemon2", "WildePokemon4"},
    {"FlugPosHeader", "FlugPosHeader2"},
    {"NamenHeader2", "NamenHeader4"},
    {"PokemonNamen", "PokemonNamen2"},
    {"ItemHeader", "ItemHeader2"},
    {"SpriteHeader", "SpriteHeader2"},
    {"SpritePaletten", "SpritePaletten2"},
    {"SpritePalHeader", "SpritePalHeader2"},
    {"SpezialPalHeader", "SpezialPalHeader2"},
    {"GeheimBasisZuordnung", "GeheimBasisZuordnung2"},
    {"WeltkarteNameZuordnung", "WeltkarteNameZuordnung3"},
    {"WeltkarteGroesse", "WeltkarteGroesse2"},
    {"WeltkarteMap2", "WeltkarteMap4"},
    {"WeltkarteTileset2", "WeltkarteTileset4"},
    {"WeltkartePalette2", "WeltkartePalette4"},
    {"FlugShowFlag2", "FlugShowFlag4"},
    {"JumptableScriptHandler", "JumptableScriptHandler2"},
    {"FlugWert2", "FlugWert4"},
    {"FlugWertZuordnung", "FlugWertZuordnung2"},
};

// Every entry name the editor asks the profile for.
const char* const AllEntries[] = {
    "MapBankHeader",
    "AnbindungsListe",
    "WildePokemon",
    "FlugPosHeader",
    "NamenHeader",
    "PokemonNamen",
    "ItemHeader",
    "SpriteHeader",
    "SpritePaletten",
    "SpritePalHeader",
    "SpezialPalHeader",
    "GeheimBasisZuordnung",
    "WeltkarteNameZuordnung",
    "WeltkarteMap",
    "WeltkarteTileset",
    "WeltkartePalette",
    "WeltkarteGroesse",
    "NamenPosHeader",
    "WeltkarteNummerAuswahl",
    "WeltkarteSetIconLocation",
    "WeltkarteGetCurrentLocation",
    "FlugShowFlag",
    "FlugShowFlagBlau",
    "JumptableScriptHandler",
    "FlugWert",
    "FlugWertZuordnung",
    "WeltkarteScriptFlags",
};

// Strips the number of a variant: "WildePokemon2" and "WildePokemon4" both become "WildePokemon".
// Digits inside a name stay, because the pattern is tied to the end.
QString BaseName(const QString& section) {
    return QString(section).remove(QRegularExpression("\\d+$"));
}

// The name a caller asks for: FRLG's four world maps are pos1..pos4 + entry.
QString RequestedName(const CodePattern& row) {
    // The variant number has to go before the prefix is added, since callers ask by entry name and
    // leave the choice of the variant to the profile. With suffix 3, a section "WeltkarteMap2"
    // would be asked for as "pos3WeltkarteMap".
    const QString base = BaseName(row.Section);
    return row.Suffix == 0 ? base : "pos" + QString::number(row.Suffix) + base;
}

class ShippedProfile : public testing::TestWithParam<Game> {
protected:
    // The sample ROM comes complete from its own builder. The real games start from their family,
    // so code, language and title must be set here to make the header match the parameter.
    BuiltRom Build() const {
        const Game& game = GetParam();
        if (IsSample(game))
            return RomBuilder::SampleRom().Build();
        return RomBuilder(game.Family)
            .SetGameCode(game.Code, game.Language)
            .SetTitle(TitleOf(game.Code))
            .Build();
    }

    // The pattern rows name the sections of the real games, so the sample ROM needs the detour
    // over SampleSectionOf. A row without a partner there gives an empty string, which the calling
    // test reports as a failure of its own instead of comparing against it.
    QString ExpectedSection(const CodePattern& row) const {
        if (!IsSample(GetParam()))
            return row.Section;
        const auto it = SampleSectionOf.find(row.Section);
        return it == SampleSectionOf.end() ? QString() : it->second;
    }

    // GoogleTest makes a new fixture object for each test and parameter, so messages and tables of
    // one game do not reach the next.
    SessionFixture F;
};

// Walks the pattern rows of the family and checks each one at several levels: the section chosen
// for the name, the place where its pattern is found, and the table offset read from there.
TEST_P(ShippedProfile, EveryEntryResolvesToItsSectionAndFindsThePlantedPlace) {
    const BuiltRom rom = Build();
    ASSERT_TRUE(F.OpenRom(rom)) << F.Msg.Texts().join("\n").toStdString();
    Session& s = *F.S;
    // The header is checked first: the profile chooses by game code and language, so a wrong
    // header would make the failures further down misleading.
    ASSERT_EQ(s.Rom.GameCode, GetParam().Code);
    ASSERT_EQ(s.Rom.LanguageCode, QString(GetParam().Language));

    const auto& rows = RomBuilder::CodePatterns(GetParam().Family);
    // Without this check an empty row list would skip the loop and let the test pass.
    ASSERT_FALSE(rows.empty());
    for (const CodePattern& row : rows) {
        const QString requested = RequestedName(row);
        SCOPED_TRACE(requested.toStdString());
        const QString expected = ExpectedSection(row);
        ASSERT_FALSE(expected.isEmpty()) << "no sample section for " << row.Section;
        EXPECT_EQ(s.Profile.ResolveSection(requested), expected);

        // The builder files its planted entries under the row's own section, also for the sample
        // ROM. Looking up the expected section here would ask for a name such as "ItemHeader2"
        // instead of "ItemHeader".
        const PlantedEntry& planted = rom.PlantedFor(row.Section, row.Suffix);
        // LocateEntry writes the resolved section back into its argument. It therefore gets a
        // copy, and requested keeps the name that the later calls need.
        QString name = requested;
        EXPECT_EQ(s.Profile.LocateEntry(name), planted.Place);
        EXPECT_EQ(name, expected);
        EXPECT_EQ(s.Profile.TableOffsetOf(requested), planted.Target);
        // Only for rows without an Offset is the pointer place expected to be the planted place
        // itself.
        if (!row.Offset) {
            EXPECT_EQ(s.Profile.PointerPlaceOf(requested), planted.Place);
        }
    }
    EXPECT_TRUE(F.Msg.Texts().isEmpty()) << F.Msg.Texts().join("\n").toStdString();
}

TEST_P(ShippedProfile, EntriesOfOtherFamiliesDoNotApply) {
    ASSERT_TRUE(F.OpenRom(Build()));
    std::set<QString> own;
    // Base names are collected, not requested names. A world map entry that is asked for with a
    // "pos" prefix thus counts as the family's own, and its bare name is skipped below.
    for (const CodePattern& row : RomBuilder::CodePatterns(GetParam().Family))
        own.insert(BaseName(row.Section));
    for (const char* entry : AllEntries) {
        // What the family does not own must resolve to an empty section, so that no pattern of
        // another family is searched in this image.
        if (own.count(entry) == 0) {
            EXPECT_EQ(F.S->Profile.ResolveSection(entry), QString()) << entry;
        }
    }
}

TEST_P(ShippedProfile, LoadingFindsEveryTableWithoutAMessage) {
    const BuiltRom rom = Build();
    ASSERT_TRUE(F.LoadRom(rom));
    const Session& s = *F.S;
    const RomTables& t = s.Tables;
    // Where the builder records both a place and a table, both are compared, so a pointer found at
    // the right place but read wrongly still fails.
    EXPECT_EQ(t.MapBankHeaderPlace, rom.MapBankTablePlace);
    EXPECT_EQ(t.MapBankTable, rom.MapBankTable);
    EXPECT_EQ(t.AnbindungsListePlace, rom.FooterTablePlace);
    EXPECT_EQ(t.WildePokemonPlace, rom.WildTablePlace);
    EXPECT_EQ(t.WildePokemonTable, rom.WildTable);
    EXPECT_EQ(t.FlugPosHeaderPlace, rom.FlyTablePlace);
    EXPECT_EQ(t.FlugPosTable, rom.FlyTable);
    EXPECT_EQ(t.NamenHeader, rom.NameTable);
    EXPECT_EQ(t.PokemonNamen, rom.SpeciesNames);
    EXPECT_EQ(t.ItemHeader, rom.ItemTable);
    EXPECT_EQ(t.SpriteHeader, rom.SpriteTable);
    EXPECT_EQ(t.SpritePaletten, rom.SpritePalettes);
    EXPECT_EQ(t.SpritePalHeader, rom.SpritePalTagPlace);
    EXPECT_EQ(t.SpezialPalHeader, rom.SpecialPalettes);
    // FRLG has no such entry, and its field is expected to stay 0.
    EXPECT_EQ(t.GeheimBasisZuordnung, GetParam().Family == GameFamily::FRLG ? 0 : rom.SecretBaseCode);
    EXPECT_EQ(t.TilesetTable, rom.TilesetTable);
    EXPECT_EQ(t.TilesetHeight, GetParam().Family == GameFamily::FRLG ? 40 : 32);
    EXPECT_EQ(s.Rom.FreeSpaceByte, 0xFF);
    EXPECT_TRUE(F.Msg.Texts().isEmpty()) << F.Msg.Texts().join("\n").toStdString();
}

// The version and language sections name files that exist and hold what the
// readers look for.
TEST_P(ShippedProfile, FilesNamedByTheProfileExist) {
    ASSERT_TRUE(F.LoadRom(Build()));
    Session& s = *F.S;
    ProfileReader& p = s.Profile;
    // The kind selects the section a key is read from: the tileset and map files belong to the
    // game version, the text table and the music list to the language.
    for (const auto& [key, kind] : {std::pair{"TilesetIni", ProfileSectionKind::Version},
                                    std::pair{"Mainfile", ProfileSectionKind::Version},
                                    std::pair{"mapsfile", ProfileSectionKind::Version},
                                    std::pair{"Table", ProfileSectionKind::Language},
                                    std::pair{"MusikIni", ProfileSectionKind::Language}}) {
        const QString file = p.ReadProfileString(key, kind);
        EXPECT_FALSE(file.isEmpty()) << key;
        // isFile also refuses a folder, so a value that only leads to a directory does not pass.
        EXPECT_TRUE(QFileInfo(s.ProgramDir + file).isFile()) << key << " " << file.toStdString();
    }
    // The fallback 0 differs from the expected 11, so a missing key cannot pass unnoticed.
    EXPECT_EQ(p.ReadProfileInt("Namenlänge", ProfileSectionKind::Language, 0), 11);
    // The section name carries the game code without the language letter: AXVE and AXVD both read
    // "Musik_AXV", each from the file its language section names.
    const QStringList songs = s.MusicIniFile.Keys("Musik_" + s.Rom.GameCode);
    // The lower bound also makes sure that the loop below has keys to check.
    EXPECT_GT(songs.size(), 50);
    // Song keys have exactly four digits in upper case: "012C" passes, "12C" and "012c" do not.
    for (const QString& key : songs)
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{4}$").match(key).hasMatch()) << key.toStdString();
    EXPECT_TRUE(s.TilesetIniFile.SectionExists("Sortierung"));
    EXPECT_FALSE(s.Chars[0xBB].isEmpty());
}

// Runs each of the four parameterized tests for all eight games, 32 runs in total, with GameName
// giving the last part of the test name.
INSTANTIATE_TEST_SUITE_P(CoveredGames, ShippedProfile, testing::ValuesIn(CoveredGames), GameName);

// Languages the profile does not cover yet are refused with the messages of a
// missing entry, and nothing else happens.
TEST(ShippedProfileUncovered, LanguageWithoutSectionsIsRefused) {
    for (const char language : {'F', 'I', 'S', 'J'}) {
        SCOPED_TRACE(language);
        // A new session for each language, so the message looked for below cannot stem from the
        // previous round.
        SessionFixture f;
        // Opening must still succeed: the refusal is expected from FindTables, not from reading
        // the header.
        ASSERT_TRUE(f.OpenRom(
            RomBuilder(GameFamily::RS).SetGameCode("AXV", language).SetTitle(TitleOf("AXV")).Build()));
        EXPECT_FALSE(RomLoader::FindTables(*f.S));
        EXPECT_EQ(f.S->Tables.MapBankTable, 0);
        // The expected message is put together from the session's own texts, so the comparison
        // does not depend on which language file is in use. The German texts are only the built-in
        // defaults.
        const QString missing =
            f.S->Texts("IniAusleser", "14", "Es wurde für diese Spielversion keinen ini Eintrag mit name") +
            " MapBankHeader " + f.S->Texts("IniAusleser", "15", "in der Tolbrek.ini gefunden.");
        // Only this message is required; others may stand beside it in the list.
        EXPECT_TRUE(f.Msg.Texts().contains(missing)) << f.Msg.Texts().join("\n").toStdString();
    }
}

// The profile's "Allgemein" lists exactly the covered codes.
TEST(ShippedProfileUncovered, KnownRomTypesAreTheCoveredCodes) {
    SessionFixture f;
    // The whole string is compared, so the order of the codes counts and a blank after a comma
    // would fail.
    EXPECT_EQ(f.S->Profile.ReadProfileString("BekannteRomTypen", ProfileSectionKind::General),
              QString("AXV,AXP,BPE,BPR,BPG"));
    EXPECT_FALSE(f.S->ProfileIni.SectionExists("Einstellungen"));
}

} // namespace
