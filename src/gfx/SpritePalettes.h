#pragma once

#include "gfx/TPalette.h"

#include <array>
#include <cstdint>
#include <vector>

class Session;
class TRom;

// The palettes of the overworld people, read when a ROM is opened.
//
// A picture is drawn with the palette the game loads for it: the entry of
// the sprite palette list whose tag is the palette tag of the picture's
// graphics record (ForTag). Only a tag the list lacks falls back to the
// rows of the slots:
//
// SpritePaletteSet row i (0-9) holds the sprite palette that slot i's tag
// names; rows 10-15 start as copies of rows 0-5, and row 10 is replaced for
// each sprite that uses slot 10 (see LoadSlot10).
struct SpritePalettes {
    // As many palettes as the profile says the game has ("SpritePalettenAnz"),
    // up to this many (a count beyond it is a damaged profile entry).
    static constexpr int MaxPalettes = 256;
    static constexpr int SpecialCount = 26;
    static constexpr int SlotCount = 10;

    struct SpecialEntry {
        uint32_t Key = 0;     // compared with a sprite's palette tag
        uint32_t Pointer = 0; // as stored: leads to a 16-bit palette tag
    };

    TPalette SpritePaletteSet;
    // Entry i of the sprite palette table: its colours in palette 0.
    std::vector<TPalette> Palettes;
    std::vector<uint32_t> Tags;
    int Count = 0;
    std::array<uint16_t, SlotCount> SlotTags{};
    std::array<SpecialEntry, SpecialCount> Special{};

    // The special palette of a sprite drawn with slot 10: the first special
    // entry whose key is the sprite's tag and whose pointer is a ROM pointer
    // names a tag; the first loaded palette with that tag becomes row 10.
    // False when there is none (row 10 then stays as it is).
    bool LoadSlot10(TRom& rom, uint32_t spriteTag);

    // The colours of the first list entry whose tag is `tag` (the game
    // compares the 16-bit tag), or nullptr when no entry has it.
    const RgbColor* ForTag(uint16_t tag) const;
};

// Reads the special palette table, the "SpritePalettenAnz" entries of the
// sprite palette table and the ten slot tags, and fills SpritePaletteSet.
void BuildSpritePaletteSet(Session& session);
