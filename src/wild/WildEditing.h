#pragma once

#include <QString>

class QObject;
class Session;

// The wild Pokémon of the open map: finding its entry when the map opens,
// choosing the category the page shows, the edits of rate, levels and
// species, and writing them back in place. The page only shows this state
// and turns clicks into these calls.
namespace WildEditing {

// Finds the open map's entry and reads its categories; shows category 0, or
// with "Letzte Auswahl Merken" the category chosen before.
void Load(Session& session);
// A new entry was just made: the page shows the first category it has,
// not a remembered one the entry lacks.
void ShowFirstPresentCategory(Session& session);
// No map (or a slot without one) is open: nothing is shown.
void Reset(Session& session);

// Shows a category (-1: none). When it differs from the one shown and there
// are pending edits, the wild save question comes first; false when the
// user cancelled it (the category shown stays).
bool ChooseCategory(Session& session, int category, QObject* owner = nullptr);

enum class Edit {
    Taken,   // the slot or rate holds the new value; the change flag is set
    Ignored, // an empty text (or "$" alone) while typing
    Refused  // not a number, or out of range: the user was told, the value stays
};
// Level of a slot: decimal, or hex after "$"; 1 to 100. A minimum above the
// maximum is taken with a warning (the game swaps them).
Edit SetLevel(Session& session, int slot, bool maximum, const QString& text, QObject* owner = nullptr);
Edit SetRate(Session& session, const QString& text, QObject* owner = nullptr);
// species is an index into the session's PokemonNameList.
Edit SetSpecies(Session& session, int slot, int species);

// Writes every category of the entry in place: the rate byte (the three
// bytes behind it stay) and the slots; clears the change flag.
void Save(Session& session);
// Says so when a slot of the map has no species: rods and Sweet Scent
// ignore the rate and would start battles with no Pokémon.
void WarnAboutEmptySlots(Session& session, QObject* owner = nullptr);

// The percentage shown beside the rate: rate * 100 / 255, cut.
int RatePercent(int rate);
// Whether the menu item "Letzte Auswahl Merken" is checked.
bool RemembersLastChoice(Session& session);
// Emerald's Battle Pyramid floors and Battle Pike rooms draw their wild
// Pokémon from tables of their own as long as the map has no entry.
bool UsesFacilityTables(Session& session);

} // namespace WildEditing
