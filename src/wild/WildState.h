#pragma once

#include "wild/WildPokemonHeader.h"

#include <array>

// The wild Pokémon of the open map as the page edits them: the map's entry
// of the table, its four categories with the slots as edited, and the
// category the page shows. Edits stay here until they are saved.
struct WildState {
    // The map's entry, or -1 when it has none (Header then holds the entry
    // that ended the search).
    int Index = -1;
    WildPokemonHeader Header;
    // Entries of this map in the table (the first is the one shown).
    int SetCount = 0;
    std::array<EncounterCategory, WildCategory::Count> Categories{};
    int Chosen = -1;     // the category shown, -1: none
    int LastChosen = -1; // kept across maps

    const EncounterCategory* Shown() const {
        return Chosen >= 0 && Chosen < WildCategory::Count ? &Categories[size_t(Chosen)] : nullptr;
    }
    // The shown category's slot count when it has data to show, else 0.
    int ShownSlotCount() const {
        const EncounterCategory* c = Shown();
        return c && c->Present && c->Readable ? c->SlotCount : 0;
    }
};
