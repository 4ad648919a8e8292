#pragma once

#include "rom/RomTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// One record of a map's connection list (12 bytes).
struct Connection {
    static constexpr int Size = 12;
    uint32_t Direction = 0; // 1 below, 2 above, 3 left, 4 right, 5 dive, 6 surface
    int32_t Offset = 0;     // blocks along the shared edge
    uint8_t Bank = 0;
    uint8_t Map = 0;
    uint16_t Zeros = 0; // kept as a raw value

    bool operator==(const Connection&) const = default;
};

// Where the map header's connection pointer leads: the number of records
// and the pointer to them (8 bytes).
struct ConnectionHeader {
    static constexpr int Size = 8;
    uint32_t Count = 0;
    RomOffset List = 0;
};

// The open map's connections as the connection window edits them.
struct ConnectionList {
    // The record store; the real games use at most 5.
    static constexpr int MaxRecords = 14;

    RomOffset HeaderOffset = 0; // the header as loaded (0: none)
    uint32_t StoredCount = 0;
    RomOffset ListOffset = 0;
    std::vector<Connection> Records;
    // The header's count is outside 1 .. MaxRecords, or its list lies
    // outside the file: nothing is shown and this map's list is not saved.
    bool Damaged = false;
    // The open map is a map of the ROM (not a new map or one from a map file).
    bool InRom = false;

    int Count() const { return static_cast<int>(Records.size()); }
};

// Which record each button of the side box jumps to (1-based, 0: none):
// up to three per side, ordered by offset, one for dive and one for surface.
struct ConnectionButtons {
    std::array<int, 3> Below{};
    std::array<int, 3> Above{};
    std::array<int, 3> Left{};
    std::array<int, 3> Right{};
    int Dive = 0;
    int Surface = 0;

    std::array<int, 3>& Side(int direction);
    int SideCount(int direction) const;
};
