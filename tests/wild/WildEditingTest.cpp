/*
 * Exercises the editing of wild encounters on small images. A test describes its maps in a
 * RomBuilder, loads the built image, opens a map by its "bank.map" reference and shows one
 * category. WildEditing then works on that category's data in S().Wild. Edits stay in the session
 * and set WildPokemonChanged until Save writes them to the ROM, so tests read the state through
 * W() and the stored result through Bytes or a reload.
 */
#include "wild/WildEditing.h"
#include "repoint/RelocationFixture.h"
#include "wild/WildPokemonHeader.h"

using Answer = Messages::Answer;

namespace {

class WildEditingTest : public RelocationTest {
protected:
    const WildState& W() { return S().Wild; }
    // A failed ASSERT leaves this helper and not the calling test, which goes on with the category
    // shown before.
    void Show(int category) { ASSERT_TRUE(WildEditing::ChooseCategory(S(), category)); }
};

// An image whose map 0.1 has all four categories and map 1.0 none.
RomBuilder EveryCategory() {
    // Bank 0 gets two maps and bank 1 one, so 0.0, 0.1 and 1.0 exist; 0.0 has no wild data until a
    // test gives it some.
    RomBuilder b = BanksOf(GameFamily::E, {2, 1});
    WildPlan& w = b.Map(0, 1).Wild;
    // A slot is minimum level, maximum level, species. The plan names fewer slots than the game's
    // fixed count, and the rest still exist in the image: two grass slots are given here and
    // twelve are shown.
    w.Grass = {.Rate = 20, .Slots = {{2, 4, 1}, {3, 5, 2}}};
    w.Water = {.Rate = 4, .Slots = {{10, 20, 3}}};
    w.Trees = {.Rate = 1, .Slots = {{7, 8, 5}}};
    w.Fishing = {.Rate = 30, .Slots = {{5, 10, 4}}};
    return b;
}

TEST_F(WildEditingTest, EachCategoryShowsItsSlotCount) {
    Load(EveryCategory().Build());
    Open("0.1");
    ASSERT_EQ(W().Index, 0);
    // Counts and rates stand in category order, grass, water, trees, fishing, and so share the
    // index k with WildData.
    const int expected[] = {12, 5, 5, 10};
    const int rates[] = {20, 4, 1, 30};
    for (int k = 0; k < WildCategory::Count; ++k) {
        Show(k);
        EXPECT_EQ(W().ShownSlotCount(), expected[k]) << k;
        EXPECT_EQ(W().Shown()->Rate(), rates[k]) << k;
        EXPECT_EQ(W().Shown()->Info, Rom.Map(0, 1).WildData[size_t(k)]) << k;
    }
    Show(0);
    EXPECT_EQ(W().Shown()->Slots[1].MaxLevel, 5);
    EXPECT_EQ(W().Shown()->Slots[1].Species, 2);
}

TEST_F(WildEditingTest, AMapWithoutAnEntryHasNoneAndAnAbsentCategoryNoRows) {
    RomBuilder b = EveryCategory();
    // Map 0.0 now has an entry in the table but no grass, which differs from 1.0 without an entry:
    // there Shown() is null, here the category has zero rows and a rate edit is ignored.
    b.Map(0, 0).Wild.Water = {.Rate = 3, .Slots = {{1, 2, 3}}};
    Load(b.Build());
    Open("1.0");
    EXPECT_EQ(W().Index, -1);
    EXPECT_EQ(W().Shown(), nullptr);
    Open("0.0");
    Show(WildCategory::Grass);
    EXPECT_EQ(W().ShownSlotCount(), 0);
    EXPECT_EQ(WildEditing::SetRate(S(), "10"), WildEditing::Edit::Ignored);
}

// The game stops at the first entry of bank 0xFF: an entry behind such an
// end entry is not the map's.
TEST_F(WildEditingTest, TheTableEndsAtBank0xFFWhateverTheMapByte) {
    // The two reserved slots leave room behind the end entry, so a further entry fits there
    // without running into other data.
    BuiltRom rom = EveryCategory().SetReservedWildSlots(2).Build();
    const RomOffset end = rom.WildTable + 20 * rom.WildCount;
    // Just the map byte of the end entry changes and its bank byte stays 0xFF. A reader that
    // wanted both bytes to be 0xFF would run on to the entry planted for 1.0.
    rom.PutU8(end + 1, 0x00);
    QByteArray entry = rom.Image.mid(rom.WildTable, 20);
    entry[0] = 1;
    entry[1] = 0;
    rom.PutBytes(end + 20, entry);
    Load(rom);
    Open("1.0");
    EXPECT_EQ(W().Index, -1);
    EXPECT_EQ(S().WildCount, 1);
}

TEST_F(WildEditingTest, SeveralEntriesOfOneMapAreCountedAndTheFirstIsShown) {
    BuiltRom rom = EveryCategory().SetReservedWildSlots(2).Build();
    const RomOffset end = rom.WildTable + 20 * rom.WildCount;
    // The end entry has to move back by one entry of 20 bytes before its old place is overwritten
    // with the copy of the first entry; the other way round the table would lose its end.
    rom.PutBytes(end + 20, rom.Image.mid(end, 20));
    rom.PutBytes(end, rom.Image.mid(rom.WildTable, 20));
    Load(rom);
    Open("0.1");
    EXPECT_EQ(W().SetCount, 2);
    EXPECT_EQ(W().Index, 0);
}

struct LevelCase {
    const char* Text;
    WildEditing::Edit Result;
    int Level; // the minimum level of slot 0 afterwards
};

TEST_F(WildEditingTest, LevelsAreWholeNumbersFrom1To100) {
    Load(EveryCategory().Build());
    Open("0.1");
    Show(WildCategory::Grass);
    // The cases build on each other: Level is what the slot holds after the whole sequence so far,
    // so the refused and ignored inputs after "100" must leave 100. A leading $ means hexadecimal,
    // $0A being 10, and a lone $ counts as no input, like the empty text.
    const LevelCase cases[] = {
        {"3", WildEditing::Edit::Taken, 3},     {"$0A", WildEditing::Edit::Taken, 10},
        {"100", WildEditing::Edit::Taken, 100}, {"101", WildEditing::Edit::Refused, 100},
        {"0", WildEditing::Edit::Refused, 100}, {"abc", WildEditing::Edit::Refused, 100},
        {"", WildEditing::Edit::Ignored, 100},  {"$", WildEditing::Edit::Ignored, 100},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.Text);
        F.Msg.Clear();
        EXPECT_EQ(WildEditing::SetLevel(S(), 0, false, c.Text), c.Result);
        EXPECT_EQ(W().Shown()->Slots[0].MinLevel, c.Level);
        // Errors are checked apart from other messages, because 10 and 100 exceed the slot's
        // maximum of 4 and such a minimum is taken with a warning.
        EXPECT_EQ(F.Msg.Errors().isEmpty(), c.Result != WildEditing::Edit::Refused);
    }
    // The log was cleared before each case, so this looks at the last one: an ignored input says
    // nothing.
    EXPECT_EQ(F.Msg.Texts(), QStringList{});
    EXPECT_EQ(WildEditing::SetLevel(S(), 0, false, "abc"), WildEditing::Edit::Refused);
    EXPECT_EQ(F.Msg.Errors(), QStringList{"'abc' ist keine gültige Zahl."});
}

TEST_F(WildEditingTest, AMinimumAboveTheMaximumIsTakenWithAWarning) {
    Load(EveryCategory().Build());
    Open("0.1");
    Show(WildCategory::Grass);
    // Slot 1 has levels 3 to 5, so a minimum of 9 lies above its maximum.
    EXPECT_EQ(WildEditing::SetLevel(S(), 1, false, "9"), WildEditing::Edit::Taken);
    EXPECT_EQ(
        F.Msg.Texts(),
        QStringList{"Das minimale Level ist größer als das maximale. Das Spiel vertauscht die beiden."});
}

// The rate is one byte: the three bytes behind it are kept as they were.
TEST_F(WildEditingTest, SavingWritesTheRateByteAndTheSlotsOnly) {
    BuiltRom rom = EveryCategory().Build();
    // The category's data starts with the rate byte, and the pointer to the slot list follows at
    // offset 4.
    const RomOffset grass = rom.Map(0, 1).WildData[0];
    rom.PutBytes(grass + 1, QByteArray::fromHex("ABCDEF"));
    Load(rom);
    Open("0.1");
    Show(WildCategory::Grass);
    // 255 is the largest rate a byte can hold; 256 is refused instead of being cut to 0.
    EXPECT_EQ(WildEditing::SetRate(S(), "256"), WildEditing::Edit::Refused);
    EXPECT_EQ(WildEditing::SetRate(S(), "255"), WildEditing::Edit::Taken);
    EXPECT_EQ(WildEditing::SetSpecies(S(), 11, 7), WildEditing::Edit::Taken);
    EXPECT_TRUE(S().WildPokemonChanged);
    WildEditing::Save(S());
    EXPECT_FALSE(S().WildPokemonChanged);
    EXPECT_EQ(Bytes(grass, 4), QByteArray::fromHex("FFABCDEF"));
    const RomOffset slotList = rom.PointerAt(grass + 4);
    // Slot 11 starts at byte 44, as each slot takes 4 bytes: two levels and a species of two
    // bytes, low byte first. 01 01 are its untouched levels and 07 00 is species 7.
    EXPECT_EQ(Bytes(slotList + 44, 4), QByteArray::fromHex("01010700"));
}

// Every category edited and saved, then the ROM opened again: the edits are
// there.
TEST_F(WildEditingTest, EditsOfEveryCategorySurviveAReload) {
    Load(EveryCategory().Build());
    Open("0.1");
    for (int k = 0; k < WildCategory::Count; ++k) {
        Show(k);
        // The values differ per category (50 to 53, 100 to 103, 40 to 43), so data written to the
        // wrong category would show after the reload.
        ASSERT_EQ(WildEditing::SetLevel(S(), 0, true, QString::number(50 + k)), WildEditing::Edit::Taken);
        ASSERT_EQ(WildEditing::SetSpecies(S(), 0, 100 + k), WildEditing::Edit::Taken);
        ASSERT_EQ(WildEditing::SetRate(S(), QString::number(40 + k)), WildEditing::Edit::Taken);
        // Saving before the next round keeps Show from meeting pending edits, which would bring up
        // the save question.
        WildEditing::Save(S());
    }
    Reload();
    Open("0.1");
    for (int k = 0; k < WildCategory::Count; ++k) {
        Show(k);
        EXPECT_EQ(W().Shown()->Slots[0].MaxLevel, 50 + k);
        EXPECT_EQ(W().Shown()->Slots[0].Species, 100 + k);
        EXPECT_EQ(W().Shown()->Rate(), 40 + k);
    }
}

// Showing another category asks about pending edits: Yes saves, No drops
// them, Cancel keeps the category shown.
TEST_F(WildEditingTest, ChangingTheCategoryAsksAboutPendingEdits) {
    Load(EveryCategory().Build());
    Open("0.1");
    Show(WildCategory::Grass);
    // The place is kept because Shown() changes with the category, while the later checks read
    // this grass list in the ROM.
    const RomOffset slotList = W().Shown()->SlotList;
    ASSERT_EQ(WildEditing::SetLevel(S(), 0, false, "4"), WildEditing::Edit::Taken);

    F.Msg.Queue(Answer::Cancel);
    EXPECT_FALSE(WildEditing::ChooseCategory(S(), WildCategory::Water));
    EXPECT_EQ(W().Chosen, WildCategory::Grass);
    EXPECT_EQ(F.Msg.Texts(), QStringList{"WildePokemon Speichern?"});

    F.Msg.Queue(Answer::No);
    EXPECT_TRUE(WildEditing::ChooseCategory(S(), WildCategory::Water));
    EXPECT_EQ(uint8_t(Bytes(slotList, 1)[0]), 2);
    Show(WildCategory::Grass);
    EXPECT_EQ(W().Shown()->Slots[0].MinLevel, 2) << "the dropped edit is gone";

    ASSERT_EQ(WildEditing::SetLevel(S(), 0, false, "4"), WildEditing::Edit::Taken);
    F.Msg.Queue(Answer::Yes);
    EXPECT_TRUE(WildEditing::ChooseCategory(S(), WildCategory::Fishing));
    EXPECT_EQ(uint8_t(Bytes(slotList, 1)[0]), 4);
}

TEST_F(WildEditingTest, TheLastChoiceIsKeptAcrossMapsWhenTheSettingSaysSo) {
    RomBuilder b = EveryCategory();
    // Map 0.0 gets the same four categories, so that fishing can stay chosen there.
    b.Map(0, 0).Wild = b.Map(0, 1).Wild;
    Load(b.Build());
    Open("0.1");
    Show(WildCategory::Fishing);
    Open("0.0");
    EXPECT_EQ(W().Chosen, WildCategory::Fishing);
    S().Profile.WriteSetting("LetzteAuswahl", false);
    Open("0.1");
    EXPECT_EQ(W().Chosen, WildCategory::Grass);
}

// Emerald's Battle Pike and Battle Pyramid maps (their secondary tilesets)
// take their wild Pokémon from the game's own tables.
TEST_F(WildEditingTest, BattleFacilityMapsAreRecognised) {
    // Tileset 65 appears for both families, as the same number marks a facility in Emerald and an
    // ordinary map in FRLG.
    for (const auto& [family, tileset, facility] :
         {std::tuple{GameFamily::E, 63, true}, std::tuple{GameFamily::E, 65, true},
          std::tuple{GameFamily::E, 64, false}, std::tuple{GameFamily::FRLG, 65, false}}) {
        SCOPED_TRACE(tileset);
        F.Reset();
        RomBuilder b = BanksOf(family, {1});
        b.Map(0, 0).SecondaryTileset = tileset;
        Load(b.Build());
        Open("0.0");
        EXPECT_EQ(WildEditing::UsesFacilityTables(S()), facility);
    }
}

// The chances are shares of 100 within one encounter method. Fishing holds three methods in its
// ten slots, so its chances are summed per rod: slots 0-1, 2-4 and 5-9.
TEST(WildCategoryTest, SlotChancesAddUpPerMethod) {
    int land = 0;
    for (int i = 0; i < 12; ++i)
        land += WildCategory::SlotChance(WildCategory::Grass, i);
    EXPECT_EQ(land, 100);
    int water = 0;
    for (int i = 0; i < 5; ++i)
        water += WildCategory::SlotChance(WildCategory::Water, i);
    EXPECT_EQ(water, 100);
    // Three rods: 2, 3 and 5 slots.
    int rods[3] = {0, 0, 0};
    for (int i = 0; i < 10; ++i)
        rods[i < 2 ? 0 : i < 5 ? 1 : 2] += WildCategory::SlotChance(WildCategory::Fishing, i);
    EXPECT_EQ(rods[0], 100);
    EXPECT_EQ(rods[1], 100);
    EXPECT_EQ(rods[2], 100);
    // The percentages fit rate * 100 / 255 rounded down: 20 gives 7.8 and so 7, 255 gives 100.
    EXPECT_EQ(WildEditing::RatePercent(20), 7);
    EXPECT_EQ(WildEditing::RatePercent(255), 100);
}

} // namespace
