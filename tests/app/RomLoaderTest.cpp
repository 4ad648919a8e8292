/*
 * Loads ROM images made by RomBuilder and checks what the loader finds in them: the free-space
 * byte, the table places and the name lists. The builder records where it put each table, so the
 * expected values come from the image itself. Further tests damage one spot of the image to tell a
 * table that may be absent from one that may not.
 */
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(RomLoader, FreeSpaceByteFollowsTheLowByteOfSuchByte) {
    const struct {
        const char* Value;
        // The number is cut to its low byte, and zero gives 0x00, anything else 0xFF. So 256,
        // whose low byte is 0, counts like 0, and a missing key gives 0xFF.
        uint8_t Expected;
    } cases[] = {{"0", 0x00}, {"255", 0xFF}, {"1", 0xFF}, {"256", 0x00}, {nullptr, 0xFF}};
    const BuiltRom rom = RomBuilder(GameFamily::E).SetGameCode("BPE", 'Z').Build();
    for (const auto& c : cases) {
        SessionFixture f;
        IniFile profile(f.Dir.File("Ini/Tolbrek.ini"));
        if (c.Value)
            profile.WriteString("Version:BPE", "SuchByte", c.Value);
        else
            profile.DeleteKey("Version:BPE", "SuchByte");
        f.Reset();
        // Neither of the two possible results, so a load that left the byte alone would be
        // noticed.
        f.S->Rom.FreeSpaceByte = 0x42;
        ASSERT_TRUE(f.LoadRom(rom)) << f.Msg.Texts().join('\n').toStdString();
        EXPECT_EQ(f.S->Rom.FreeSpaceByte, c.Expected) << (c.Value ? c.Value : "(absent)");
    }
}

TEST(RomLoader, FindsEveryTableOfTheSampleLayoutAndTheTilesetRun) {
    SessionFixture f;
    const BuiltRom rom = RomBuilder(GameFamily::E).SetGameCode("BPE", 'Z').Build();
    ASSERT_TRUE(f.LoadRom(rom));
    EXPECT_TRUE(f.Msg.Log.empty()) << f.Msg.Texts().join('\n').toStdString();
    const RomTables& t = f.S->Tables;
    EXPECT_EQ(t.MapBankTable, rom.MapBankTable);
    EXPECT_EQ(t.MapBankHeaderPlace, rom.MapBankTablePlace);
    EXPECT_EQ(t.AnbindungsListePlace, rom.FooterTablePlace);
    EXPECT_EQ(t.WildePokemonTable, rom.WildTable);
    EXPECT_EQ(t.FlugPosTable, rom.FlyTable);
    EXPECT_EQ(t.NamenHeader, rom.NameTable);
    EXPECT_EQ(t.TilesetTable, rom.TilesetTable);
    EXPECT_EQ(t.TilesetHeight, 32);
    // The species list has the choice entry and 411 names; the item list
    // follows "AnzItems" of the game.
    EXPECT_EQ(f.S->PokemonNameList.size(), 412);
    EXPECT_EQ(f.S->ItemNameList.size(), 377);
}

TEST(RomLoader, AGameWithoutWildTableLoadsWithThatTableAbsent) {
    SessionFixture f;
    BuiltRom rom = RomBuilder(GameFamily::E).SetGameCode("BPE", 'Z').Build();
    // Break the code bytes the wild table is found by.
    const PlantedEntry& wild = rom.PlantedFor("WildePokemon2");
    // XOR with 0xFF flips all eight bits, so the byte is sure to differ from the one searched for.
    rom.PutU8(wild.Match, rom.U8(wild.Match) ^ 0xFF);
    ASSERT_TRUE(f.LoadRom(rom));
    EXPECT_EQ(f.S->Tables.WildePokemonTable, 0);
    EXPECT_EQ(f.S->Tables.WildePokemonPlace, 0);
    EXPECT_NE(f.S->Tables.MapBankTable, 0);
    ASSERT_FALSE(f.Msg.Errors().isEmpty());
    EXPECT_TRUE(f.Msg.Errors()[0].contains("WildePokemon4"));
}

} // namespace

namespace {
TEST(RomLoader, AMapTablePointerPastTheEndCountsAsNoMapTable) {
    SessionFixture f;
    BuiltRom rom = RomBuilder(GameFamily::E).SetGameCode("BPE", 'Z').Build();
    // The pointer lands on the last two bytes of the image, where a four-byte table entry no
    // longer fits.
    rom.PutPointer(rom.MapBankTablePlace, rom.Image.size() - 2);
    // The ROM is opened without the full load, so that FindTables can be called and judged by
    // itself.
    ASSERT_TRUE(f.OpenRom(rom));
    EXPECT_FALSE(RomLoader::FindTables(*f.S));
    EXPECT_EQ(f.S->Tables.MapBankTable, 0);
}
} // namespace
