#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <array>
#include <vector>

class Session;
class TRom;

// One entry of the game's wild Pokémon table (20 bytes): the map it belongs
// to and a pointer per category to that category's encounter data.
struct WildPokemonHeader {
    static constexpr int Size = 20;
    uint8_t Bank = 0xFF;
    uint8_t Map = 0xFF;
    uint16_t Zero = 0;
    std::array<uint32_t, 4> Pointers{}; // grass, water, trees (rock smash), fishing

    static WildPokemonHeader FromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;
    // A category is there when its pointer, read as a signed number, is at
    // least 0x08000000.
    bool Present(int category) const { return int32_t(Pointers[size_t(category)]) >= 0x08000000; }
    RomOffset InfoOffset(int category) const { return RomOffset(Pointers[size_t(category)] - 0x08000000u); }
    bool IsEnd() const; // the entry that ends the table
};

// The four categories in their fixed order, and what each holds.
namespace WildCategory {
constexpr int Count = 4;
constexpr int Grass = 0, Water = 1, Trees = 2, Fishing = 3;
constexpr int MaxSlots = 12;
constexpr std::array<int, Count> SlotCounts = {12, 5, 5, 10};
constexpr int InfoSize = 8; // rate word, pointer to the slots
constexpr int SlotBytes(int category) {
    return SlotCounts[size_t(category)] * 4;
}
// A category laid out anew: its slots, then its 8-byte info.
constexpr int BlockSize(int category) {
    return SlotBytes(category) + InfoSize;
}
// The chance of each slot in percent, as the game rolls them (fishing:
// old rod slots 0-1, good rod 2-4, super rod 5-9).
int SlotChance(int category, int slot);
} // namespace WildCategory

// One encounter slot (4 bytes).
struct EncounterSlot {
    uint8_t MinLevel = 1;
    uint8_t MaxLevel = 1;
    uint16_t Species = 0;

    bool operator==(const EncounterSlot&) const = default;
};

// A category of one entry as read from the ROM.
struct EncounterCategory {
    bool Present = false;  // the entry points to it
    bool Readable = false; // its info and slots lie inside the file
    RomOffset Info = 0;
    RomOffset SlotList = 0;
    uint32_t RateWord = 0; // the info's first word; the game reads its low byte
    int SlotCount = 0;
    std::array<EncounterSlot, WildCategory::MaxSlots> Slots{};

    uint8_t Rate() const { return uint8_t(RateWord & 0xFF); }
};

// An entry of the table and where it lies.
struct WildTableEntry {
    int Index = 0;
    RomOffset Offset = 0;
    WildPokemonHeader Header;
};

namespace WildTable {
// The table's entries in order. The walk ends, as the game's does, at the
// first entry of bank 0xFF; also at the end of the file, and after
// MapTables::MaxWildEntries entries (a table that long is damaged).
std::vector<WildTableEntry> Entries(Session& session);
// The entries that belong to bank.map, in table order (the Altering Caves
// have nine in a row; the game picks one by a variable).
std::vector<WildTableEntry> EntriesOf(Session& session, int bank, int map);

EncounterCategory ReadCategory(TRom& rom, const WildPokemonHeader& header, int category);
QByteArray SlotBytes(const EncounterCategory& category);
} // namespace WildTable
