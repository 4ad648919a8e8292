#include "rom/Conversions.h"
#include "rom/IniFile.h"
#include "scripts/ScriptsFixture.h"
#include "support/FamilyPrinter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

int WalkUp(GameFamily f) {
    return f == GameFamily::FRLG ? 0x11 : 0x09;
}

// The first byte that is no command of the family.
int FirstUnknownCommand(GameFamily f) {
    return f == GameFamily::RS ? 0xC6 : f == GameFamily::E ? 0xE3 : 0xD5;
}

// A builder with the names the listings below show.
RomBuilder NamedBuilder(GameFamily f) {
    RomBuilder b(f);
    b.SetItemName(13, "POTION").SetItemName(4, "POKE BALL").SetSpeciesName(25, "PIKACHU");
    b.SetMapName(RomBuilder::FirstMapName(f), "SAMPLE SQUARE");
    return b;
}

class ScriptFamily : public ::testing::TestWithParam<GameFamily> {};

// Each kind of argument, as the listing names it: flags, variables, the
// comparison, branches, items and species by name, a map with its name, std
// message boxes by kind, string variables, texts, movements and mart lists.
TEST_P(ScriptFamily, ShowsEachArgumentByItsMeaning) {
    const GameFamily f = GetParam();
    RomBuilder b = NamedBuilder(f);
    b.AddScriptData("hello", ScriptData().Text("Hello there!"));
    b.AddScriptData("steps", ScriptData().U8(WalkUp(f)).U8(WalkUp(f)).U8(WalkUp(f)).U8(0x02).U8(0xFE));
    ScriptData mart;
    mart.Align = 2;
    b.AddScriptData("mart", mart.U16(13).U16(4).U16(0));
    b.AddScriptData("other", ScriptData().U8(0x02));
    ScriptData main;
    main.U8(0x2B).U16(0x123);                               // checkflag
    main.U8(0x06).U8(1).Pointer("other");                   // goto_if ==
    main.U8(0x16).U16(0x4001).U16(5);                       // setvar
    main.U8(0x44).U16(13).U16(1);                           // additem POTION
    main.U8(0x44).U16(0x8000).U16(0x8001);                  // additem from variables
    main.U8(0x79).U16(25).U8(5).U16(0).U32(0).U32(0).U8(0); // givemon
    main.U8(0x85).U8(0).Pointer("hello");                   // bufferstring
    main.U8(0x0F).U8(0).Pointer("hello");                   // loadword 0, text
    main.U8(0x09).U8(2);                                    // callstd MSGBOX_NPC
    main.U8(0x4F).U16(1).Pointer("steps");                  // applymovement
    main.U8(0x51).U16(0xFF);                                // waitmovement for the player
    main.U8(0x86).Pointer("mart");                          // pokemart
    main.U8(0x0F).U8(1).U32(0x1234);                        // loadword 1, a number
    main.U8(0x02);                                          // end
    b.AddScriptData("main", main);
    ScriptsFixture s(b);
    const QString hello = s.Address("hello");
    const QStringList expected = {
        "checkflag FLAG_0x123",
        "goto_if ==, " + s.Address("other"),
        "setvar VAR_0x4001, 5",
        "additem POTION, 1",
        "additem VAR_0x8000, VAR_0x8001",
        "givemon PIKACHU, 5, 0, 0x00000000, 0x00000000, 0",
        "bufferstring STR_VAR_1, " + hello,
        "\"Hello there!\"",
        "loadword 0, " + hello,
        "\"Hello there!\"",
        "callstd MSGBOX_NPC",
        "applymovement 1, " + s.Address("steps"),
        QString::fromUtf8("walk_up ×3, face_left"),
        "waitmovement PLAYER",
        "pokemart " + s.Address("mart"),
        "POTION, POKE BALL",
        "loadword 1, 0x00001234",
        "end",
    };
    EXPECT_EQ(s.Bodies("main"), expected);
}

// Every command of the family, its argument bytes all zero, one after the
// other: each is read with the length the engine reads (the table's length
// column), so the next one starts where the game's would.
TEST_P(ScriptFamily, ReadsEveryCommandWithTheEnginesLength) {
    const GameFamily f = GetParam();
    const IniFile table(QStringLiteral(TOLBREK_BINARY_DIR) + "/Ini/Skripte_" + FamilyName(f) + ".ini");
    ScriptData all;
    std::vector<std::pair<int, QString>> expected; // offset in the script, name
    for (const QString& key : table.Keys("Befehle")) {
        const QStringList fields = table.ReadString("Befehle", key).split(';');
        if (fields.value(2) == "variable" || !fields.value(3).isEmpty())
            continue;
        expected.emplace_back(int(all.Data.size()), fields.value(0));
        all.U8(key.toInt(nullptr, 16)).Bytes(QByteArray(fields.value(2).toInt() - 1, '\0'));
    }
    ASSERT_GT(expected.size(), 150u);
    RomBuilder b(f);
    b.AddScriptData("all", all.U8(0x02));
    ScriptsFixture s(b);
    const ScriptListing listing = s.Decode("all");
    const std::vector<ScriptLine>& lines = listing.Scripts.at(0).Lines;
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].Offset - s.Rom.Piece("all"), expected[i].first)
            << expected[i].second.toStdString();
        EXPECT_EQ(lines[i].Command, expected[i].second);
    }
    EXPECT_EQ(lines.back().Command, "end");
}

// A map argument names the map; the decoding stops after a warp, with the
// waitstate that follows it in the games' data, and without it.
TEST_P(ScriptFamily, NamesTheMapOfAWarpAndStopsThere) {
    const GameFamily f = GetParam();
    RomBuilder b = NamedBuilder(f);
    b.AddScriptData("warp", ScriptData().U8(0x39).U8(0).U8(0).U8(1).U16(5).U16(6).U8(0x27).U8(0x6A));
    b.AddScriptData("hole", ScriptData().U8(0x3C).U8(0).U8(7).U8(0x6A).U8(0x02));
    ScriptsFixture s(b);
    EXPECT_EQ(s.Bodies("warp"),
              QStringList(
                  {"warp 0.0 SAMPLE SQUARE, 1, 5, 6",
                   "waitstate  ; " +
                       QString::fromUtf8("der Warp wechselt die Map: das Skript läuft hier nicht weiter")}));
    const ScriptListing hole = s.Decode("hole");
    ASSERT_EQ(hole.Scripts.size(), 1u);
    ASSERT_EQ(hole.Scripts[0].Lines.size(), 1u);
    EXPECT_EQ(hole.Scripts[0].End, ScriptEnd::Warp);
    // Map 0.7 does not exist: the numbers alone.
    EXPECT_EQ(hole.Scripts[0].Lines[0].Args[0].Text, "0.7");
    EXPECT_EQ(hole.Scripts[0].Lines[0].Note, ScriptNote::AfterWarp);
}

// Every trainerbattle type takes its own words after the five fixed bytes;
// an unknown type reads like a single battle. The script goes on right
// after the last word.
TEST_P(ScriptFamily, ReadsEveryTrainerBattleLayout) {
    const GameFamily f = GetParam();
    const std::vector<BattleTypeInfo> known =
        ScriptsFixture(RomBuilder(f)).Reader->Context().Tables.BattleTypes;
    // Words per type: the nine common types, then Emerald's four and FireRed's rival battle.
    std::vector<size_t> counts = {2, 3, 3, 1, 3, 2, 4, 3, 4};
    if (f == GameFamily::E)
        counts.insert(counts.end(), {2, 2, 2, 2});
    if (f == GameFamily::FRLG)
        counts.push_back(2);
    ASSERT_EQ(known.size(), counts.size());
    for (size_t t = 0; t < counts.size(); ++t)
        EXPECT_EQ(known[t].Words.size(), counts[t]) << t;
    if (f == GameFamily::FRLG) {
        EXPECT_EQ(known[9].Words, std::vector<BattleWord>({BattleWord::Defeat, BattleWord::Victory}));
    }
    std::vector<std::pair<int, std::vector<BattleWord>>> types;
    for (int t = 0; t < int(known.size()); ++t)
        types.emplace_back(t, known[size_t(t)].Words);
    types.emplace_back(0x20, known[0].Words);

    RomBuilder b(f);
    b.AddScriptData("text", ScriptData().Text("Go!"));
    b.AddScriptData("won", ScriptData().U8(0x02));
    for (const auto& [type, words] : types) {
        ScriptData d;
        d.U8(0x5C).U8(type).U16(7).U16(1);
        for (const BattleWord w : words)
            d.Pointer(w == BattleWord::Script ? "won" : "text");
        b.AddScriptData("battle" + QString::number(type), d.U8(0x6A).U8(0x02));
    }
    ScriptsFixture s(b);
    for (const auto& [type, words] : types) {
        SCOPED_TRACE(type);
        const ScriptListing listing = s.Decode("battle" + QString::number(type));
        const std::vector<ScriptLine>& lines = listing.Scripts.at(0).Lines;
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].Command, "trainerbattle");
        EXPECT_EQ(lines[0].Length, 6 + 4 * int(words.size()));
        EXPECT_EQ(lines[1].Command, "lock");
        EXPECT_EQ(lines[1].Offset, lines[0].Offset + lines[0].Length);
        // The type, trainer, local id, then one argument per word.
        ASSERT_EQ(lines[0].Args.size(), 3 + words.size());
        std::vector<BattleWord> roles;
        for (const ScriptDetail& d : lines[0].Details) {
            EXPECT_EQ(d.Body, "Go!");
            roles.push_back(*d.Role);
        }
        std::vector<BattleWord> texts;
        for (const BattleWord w : words)
            if (w != BattleWord::Script)
                texts.push_back(w);
        EXPECT_EQ(roles, texts);
        const bool continues = std::find(words.begin(), words.end(), BattleWord::Script) != words.end();
        EXPECT_EQ(lines[0].Args.back().Link.has_value(), continues);
        if (continues) {
            EXPECT_EQ(*lines[0].Args.back().Link, s.Rom.Piece("won"));
        }
    }
}

// Texts come out as the game prints them: control codes and placeholders
// one group each, breaks as \n, \l and \p, the family's own codes.
TEST_P(ScriptFamily, DecodesControlCodesInTexts) {
    const GameFamily f = GetParam();
    RomBuilder b(f);
    const QByteArray codes = QByteArray::fromHex("FD01") + ScriptData().Text("!").Data.chopped(1) +
                             QByteArray::fromHex("FEFC0102FAFBFD02FC0B3412F705FD7FFF");
    b.AddScriptData("text", ScriptData().Bytes(codes));
    b.AddScriptData("main", ScriptData().U8(0x67).Pointer("text").U8(0x02));
    ScriptsFixture s(b);
    // Ruby and Sapphire draw an arrow with F7; the later games take a byte after it.
    const QString seven = f == GameFamily::RS ? QString::fromUtf8("↑È") : "{DYNAMIC 05}";
    EXPECT_EQ(s.Bodies("main").value(1),
              "\"{PLAYER}!\\n{COLOR 02}\\l\\p{STR_VAR_1}{PLAY_BGM 34 12}" + seven + "{FD 7F}\"");
}

// A text that runs into the end of the image is shown as far as it goes.
TEST_P(ScriptFamily, ShowsATextWithoutEndAsFarAsItGoes) {
    RomBuilder b(GetParam());
    b.AddScriptData("main", ScriptData().U8(0x67).U32(0).U8(0x02));
    BuiltRom rom = b.Build();
    const RomOffset main = rom.Piece("main");
    const RomOffset last = RomOffset(rom.Image.size()) - 2;
    rom.PutU32(main + 1, 0x08000000u + uint32_t(last));
    rom.PutBytes(last, QByteArray::fromHex("BBFC")); // "A", then a code cut off by the end
    ScriptsFixture s(std::move(rom));
    const ScriptListing listing = s.Decode("main");
    const ScriptLine& line = listing.Scripts.at(0).Lines.at(0);
    ASSERT_EQ(line.Details.size(), 1u);
    EXPECT_EQ(line.Details[0].Body, "A");
    EXPECT_FALSE(line.Details[0].Ended);
}

// Two scripts that branch to each other: with every script reached, each
// comes once, in address order, both marked as a loop.
TEST_P(ScriptFamily, MarksALoopBetweenTwoScripts) {
    RomBuilder b(GetParam());
    b.AddScriptData("first", ScriptData().U8(0x2B).U16(0x20).U8(0x06).U8(1).Pointer("second").U8(0x02));
    b.AddScriptData("second", ScriptData().U8(0x6A).U8(0x05).Pointer("first"));
    b.AddScriptData("outside", ScriptData().U8(0x04).Pointer("first").U8(0x05).U32(0x02001000));
    ScriptsFixture s(b);
    const ScriptListing listing = s.Decode("outside", true);
    ASSERT_EQ(listing.Scripts.size(), 3u);
    EXPECT_EQ(listing.Scripts[0].Offset, s.Rom.Piece("first"));
    EXPECT_EQ(listing.Scripts[1].Offset, s.Rom.Piece("second"));
    EXPECT_EQ(listing.Scripts[2].Offset, s.Rom.Piece("outside"));
    EXPECT_TRUE(listing.Scripts[0].InLoop);
    EXPECT_TRUE(listing.Scripts[1].InLoop);
    EXPECT_FALSE(listing.Scripts[2].InLoop);
    EXPECT_TRUE(listing.Scripts[1].Lines[1].Args[0].ClosesLoop);
    EXPECT_FALSE(listing.Scripts[2].Lines[0].Args[0].ClosesLoop);
    // The goto into RAM is shown, not followed.
    const ScriptArg& ram = listing.Scripts[2].Lines[1].Args[0];
    EXPECT_TRUE(ram.NotInRom);
    EXPECT_FALSE(ram.Link.has_value());
    const QString text = s.Text("outside", true);
    EXPECT_TRUE(text.contains("goto 0x02001000 (nicht im ROM)")) << text.toStdString();
    EXPECT_TRUE(text.contains("(Schleife):")) << text.toStdString();
    // Without following, only the script asked for.
    EXPECT_EQ(s.Decode("outside").Scripts.size(), 1u);
}

// The engine stops at a byte beyond its command table; so does the listing.
TEST_P(ScriptFamily, StopsAtAnUnknownCommandByte) {
    const GameFamily f = GetParam();
    RomBuilder b(f);
    b.AddScriptData("main", ScriptData().U8(0x6A).U8(FirstUnknownCommand(f)).U8(0x6C).U8(0x02));
    ScriptsFixture s(b);
    const DecodedScript script = s.Decode("main").Scripts.at(0);
    ASSERT_EQ(script.Lines.size(), 2u);
    EXPECT_EQ(script.End, ScriptEnd::UnknownCommand);
    EXPECT_EQ(script.Lines[1].Command, ".byte");
    EXPECT_EQ(script.Lines[1].Note, ScriptNote::UnknownCommand);
    EXPECT_EQ(s.Bodies("main").value(1),
              ".byte 0x" + Hex(FirstUnknownCommand(f), 2) +
                  QString::fromUtf8("  ; unbekannter Befehl: das Spiel hält hier an"));
}

// The std scripts are found through the callstd handler's literal pool: a
// std call then leads to its script. A handler whose pool names no table of
// the family's size leaves the std calls without links.
TEST_P(ScriptFamily, FindsTheStdScriptsThroughTheCallStdHandler) {
    const GameFamily f = GetParam();
    RomBuilder b(f);
    b.AddScriptData("main", ScriptData().U8(0x09).U8(3).U8(0x02));
    BuiltRom rom = b.Build();
    {
        const ScriptsFixture s(rom);
        const ScriptDecodeContext context = s.Reader->Context();
        ASSERT_TRUE(context.StdTable.has_value());
        EXPECT_EQ(*context.StdTable, rom.StdScriptTable);
        const ScriptListing listing = s.Decode("main");
        const ScriptArg& call = listing.Scripts.at(0).Lines.at(0).Args.at(0);
        EXPECT_EQ(call.Text, "MSGBOX_SIGN");
        ASSERT_TRUE(call.Link.has_value());
        EXPECT_EQ(*call.Link, rom.PointerAt(rom.StdScriptTable + 3 * 4));
        EXPECT_EQ(s.Decode("main", true).Scripts.size(), 2u);
    }
    const RomOffset handler = rom.PointerAt(rom.ScriptCommandTable + 9 * 4) & ~1;
    RomOffset pool = handler;
    while (rom.U32(pool) != 0x08000000u + uint32_t(rom.StdScriptTable))
        pool += 4;
    // The end word before the start word.
    BuiltRom swapped = rom;
    swapped.PutU32(pool, rom.U32(pool + 4));
    swapped.PutU32(pool + 4, rom.U32(pool));
    EXPECT_EQ(ScriptsFixture(swapped).Reader->Context().StdTable, rom.StdScriptTable);
    // The end word no longer fits the family's count.
    rom.PutU32(pool + 4, rom.U32(pool + 4) + 4);
    const ScriptsFixture damaged(rom);
    EXPECT_FALSE(damaged.Reader->Context().StdTable.has_value());
    EXPECT_FALSE(damaged.Decode("main").Scripts.at(0).Lines.at(0).Args.at(0).Link.has_value());
}

INSTANTIATE_TEST_SUITE_P(Families, ScriptFamily,
                         ::testing::Values(GameFamily::RS, GameFamily::E, GameFamily::FRLG));

// Scripts that run into the end of the image: one whose last command is the
// image's last byte, one cut inside a command, and an address right behind
// the image.
TEST(ScriptDecoder, StopsAtTheEndOfTheImage) {
    BuiltRom rom = RomBuilder(GameFamily::E).Build();
    const RomOffset size = RomOffset(rom.Image.size());
    rom.PutBytes(size - 4, QByteArray::fromHex("6A5A1601")); // lock, faceplayer, setvar cut short
    const ScriptsFixture s(rom);
    const ScriptDecodeContext context = s.Reader->Context();
    const ScriptImage& image = s.Reader->Image();

    const DecodedScript cut = ScriptDecoder::DecodeScript(image, context, 0x08000000u + uint32_t(size - 4));
    ASSERT_EQ(cut.Lines.size(), 3u);
    EXPECT_EQ(cut.End, ScriptEnd::RomEnd);
    EXPECT_EQ(cut.Lines[2].Command, ".byte");
    EXPECT_EQ(cut.Lines[2].Args.size(), 2u);
    EXPECT_EQ(cut.Lines[2].Note, ScriptNote::RomEnd);

    const DecodedScript last = ScriptDecoder::DecodeScript(image, context, 0x08000000u + uint32_t(size - 3));
    ASSERT_EQ(last.Lines.size(), 2u);
    EXPECT_EQ(last.Lines[0].Command, "faceplayer");
    EXPECT_EQ(last.End, ScriptEnd::RomEnd);

    const DecodedScript behind = ScriptDecoder::DecodeScript(image, context, 0x08000000u + uint32_t(size));
    EXPECT_EQ(behind.End, ScriptEnd::NotInRom);
    EXPECT_TRUE(behind.Lines.empty());
}

// A script of nothing but no-operations stops after 64 KiB.
TEST(ScriptDecoder, StopsAfterSixtyFourKilobytes) {
    BuiltRom rom = RomBuilder(GameFamily::FRLG).Build();
    rom.PutBytes(rom.FreeSpaceStart, QByteArray(70000, '\0'));
    const ScriptsFixture s(rom);
    const DecodedScript script = ScriptDecoder::DecodeScript(s.Reader->Image(), s.Reader->Context(),
                                                             0x08000000u + uint32_t(rom.FreeSpaceStart));
    EXPECT_EQ(script.End, ScriptEnd::SizeLimit);
    EXPECT_EQ(int(script.Lines.size()), ScriptDecoder::MaxScriptBytes);
    EXPECT_EQ(script.Lines.back().Note, ScriptNote::SizeLimit);
}

} // namespace

// Calls into one long run of no-operations, each at another byte of it: each
// target lists the run anew from there. Following stops before the next
// script once the listing holds a script's worth of lines, and says so.
TEST(ScriptDecoder, FollowingStopsOnceTheListingHoldsTheLinesOfALongScript) {
    BuiltRom rom = RomBuilder(GameFamily::E).Build();
    const RomOffset caller = rom.FreeSpaceStart;
    const RomOffset run = caller + 0x100;
    rom.PutBytes(run, QByteArray(70000, '\0'));
    ScriptData calls;
    const int callCount = 8;
    for (int i = 0; i < callCount; ++i)
        calls.U8(0x04).U32(0x08000000u + uint32_t(run + i));
    calls.U8(0x02);
    rom.PutBytes(caller, calls.Data);
    const ScriptsFixture s(rom);
    const ScriptListing listing = s.Reader->Decode({0x08000000u + uint32_t(caller)}, true);

    EXPECT_EQ(listing.Cut, ListingCut::Lines);
    ASSERT_EQ(listing.Scripts.size(), 2u);
    size_t lines = 0;
    for (const DecodedScript& script : listing.Scripts)
        lines += script.Lines.size();
    EXPECT_EQ(lines, size_t(callCount + 1 + ScriptDecoder::MaxScriptBytes));
    const QString text = ScriptListingText::Format(listing, s.F.S->Texts, false);
    EXPECT_TRUE(
        text.endsWith(QString::fromUtf8("Mehr als %1 Zeilen: die übrigen Skripte sind nicht aufgeführt.\n")
                          .arg(ScriptDecoder::MaxListingLines)))
        << text.right(200).toStdString();
    // Without following, the one script asked for, whole.
    EXPECT_EQ(s.Reader->Decode({0x08000000u + uint32_t(caller)}, false).Cut, ListingCut::None);
}
