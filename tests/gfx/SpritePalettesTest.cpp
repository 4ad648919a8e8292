#include "gfx/GfxFixture.h"

#include "gfx/SpritePalettes.h"

namespace {
// Colour c of sprite palette i, different for every pair.
int ColourOf(int i, int c) {
    return (i << 5) | c | ((c & 1) << 10);
}
} // namespace

class SpritePalettesTest : public GfxTest {
protected:
    BuiltRom Built;

    // An Emerald image whose sprite palette entries each get colours of
    // their own, and whose ten slot tags point at chosen entries.
    void Build(const std::array<int, 10>& slotEntries) {
        Built = RomBuilder(GameFamily::E).Build();
        for (int i = 0; i < Built.SpritePaletteCount; ++i) {
            const RomOffset colours = Built.FreeSpaceStart + 32 * i;
            for (int c = 0; c < 16; ++c)
                Built.PutU16(colours + 2 * c, ColourOf(i, c));
            Built.PutPointer(Built.SpritePalettes + 8 * i, colours);
        }
        for (int slot = 0; slot < 10; ++slot)
            Built.PutU16(Built.SpritePalTags + 2 * slot,
                         int(Built.U32(Built.SpritePalettes + 8 * slotEntries[slot] + 4)));
    }
    void Load() { ASSERT_TRUE(F.LoadRom(Built)) << F.Msg.Texts().join(" | ").toStdString(); }
    const SpritePalettes& Sprites() { return S().Gfx.Sprites; }
    void ExpectRow(int row, int entry) {
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(Sprites().SpritePaletteSet.Colors[size_t(row * 16 + c)],
                      TPalette::GbaToColor(GbaColor(ColourOf(entry, c))))
                << "row " << row << " colour " << c;
    }
};

TEST_F(SpritePalettesTest, RowsFollowTheSlotTagsAndRepeatFromRowTen) {
    Build({4, 0, 9, 12, 26, 1, 2, 3, 5, 6});
    // Entry 20 carries entry 4's tag too: the last match wins.
    Built.PutU16(Built.SpritePalettes + 8 * 20 + 4, int(Built.U32(Built.SpritePalettes + 8 * 4 + 4)));
    Load();
    EXPECT_EQ(Sprites().Count, 35) << "SpritePalettenAnz of Emerald's profile: all 35 of the game";
    ExpectRow(0, 20);
    ExpectRow(1, 0);
    ExpectRow(4, 26);
    ExpectRow(9, 6);
    for (int row = 10; row < 16; ++row)
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(Sprites().SpritePaletteSet.Colors[size_t(row * 16 + c)],
                      Sprites().SpritePaletteSet.Colors[size_t((row - 10) * 16 + c)]);
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Texts().join(" | ").toStdString();
}

TEST_F(SpritePalettesTest, EntriesPastTwentySevenAreLoadedUpToTheProfileCount) {
    // Emerald's palettes with tags 0x111C-0x1123 lie past entry 27.
    Build({0, 1, 2, 3, 4, 5, 6, 7, 30, 34});
    Load();
    ExpectRow(8, 30);
    ExpectRow(9, 34);
    // A smaller count leaves the later entries out.
    IniFile(F.Dir.File("Ini/Tolbrek.ini")).WriteInteger("Version:BPE", "SpritePalettenAnz", 27);
    F.Reset();
    Load();
    ExpectRow(7, 7);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(Sprites().SpritePaletteSet.Colors[size_t(8 * 16 + c)], 0u);
}

TEST_F(SpritePalettesTest, SlotTenComesThroughTheSpecialTable) {
    Build({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Special entry 2: key 0x4242 names the tag of sprite palette entry 11.
    const RomOffset tag = Built.FreeSpaceStart + 0x1000;
    Built.PutU16(tag, int(Built.U32(Built.SpritePalettes + 8 * 11 + 4)));
    Built.PutU32(Built.SpecialPalettes + 8 * 2, 0x4242);
    Built.PutPointer(Built.SpecialPalettes + 8 * 2 + 4, tag);
    // Special entry 3 has the same key but no ROM pointer; entry 2 comes first anyway.
    Built.PutU32(Built.SpecialPalettes + 8 * 3, 0x4343);
    Built.PutU32(Built.SpecialPalettes + 8 * 3 + 4, tag);
    Load();
    SpritePalettes& sp = S().Gfx.Sprites;
    ASSERT_TRUE(sp.LoadSlot10(S().Rom, 0x4242));
    ExpectRow(10, 11);
    EXPECT_FALSE(sp.LoadSlot10(S().Rom, 0x4343)) << "a pointer without 0x08 is not followed";
    EXPECT_FALSE(sp.LoadSlot10(S().Rom, 0x9999));
    ExpectRow(10, 11);
}
