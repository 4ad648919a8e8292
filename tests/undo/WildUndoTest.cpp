/*
 * Checks that edits made through WildEditing are merged, undone and redone by the session's
 * history. The test compares the shown category with a copy taken before the first edit.
 */
#include "repoint/RelocationFixture.h"
#include "wild/WildEditing.h"

namespace {

class WildUndoTest : public RelocationTest {};

// Levels, rate and species of the wild page are steps; typing into one
// field is one; undoing them all leaves nothing to save.
TEST_F(WildUndoTest, SlotsAndRatesUndoAndRedo) {
    RomBuilder b = BanksOf(GameFamily::E, {2});
    b.Map(0, 1).Wild.Grass = {.Rate = 20, .Slots = {{2, 4, 1}, {3, 5, 2}}};
    Load(b.Build());
    Open("0.1");
    // Shown() is dereferenced below, so a category must be chosen first; 0 is grass, the one this
    // map has.
    ASSERT_TRUE(WildEditing::ChooseCategory(S(), 0));
    QUndoStack& stack = S().History.Stack();
    const EncounterCategory loaded = *S().Wild.Shown();

    // Typing 12 arrives as "1" and then "12". The two merge, so four calls leave three steps:
    // maximum level, rate and species.
    ASSERT_EQ(WildEditing::SetLevel(S(), 0, true, "1"), WildEditing::Edit::Taken);
    ASSERT_EQ(WildEditing::SetLevel(S(), 0, true, "12"), WildEditing::Edit::Taken);
    ASSERT_EQ(WildEditing::SetRate(S(), "40"), WildEditing::Edit::Taken);
    ASSERT_EQ(WildEditing::SetSpecies(S(), 1, 7), WildEditing::Edit::Taken);
    ASSERT_EQ(stack.count(), 3) << "typing into one field is one step";
    EXPECT_EQ(stack.undoText(), "WildePokemon ändern");

    // The steps come back in reverse order, species, rate, level, and the changed flag may drop
    // only after the last.
    stack.undo();
    EXPECT_EQ(S().Wild.Shown()->Slots[1].Species, loaded.Slots[1].Species);
    stack.undo();
    EXPECT_EQ(S().Wild.Shown()->Rate(), 20);
    stack.undo();
    EXPECT_EQ(S().Wild.Shown()->Slots[0].MaxLevel, loaded.Slots[0].MaxLevel);
    EXPECT_FALSE(S().WildPokemonChanged);

    stack.redo();
    stack.redo();
    stack.redo();
    EXPECT_EQ(S().Wild.Shown()->Slots[0].MaxLevel, 12);
    EXPECT_EQ(S().Wild.Shown()->Rate(), 40);
    EXPECT_EQ(S().Wild.Shown()->Slots[1].Species, 7);
    EXPECT_TRUE(S().WildPokemonChanged);
}

} // namespace
