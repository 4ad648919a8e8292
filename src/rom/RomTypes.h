#pragma once

#include <cstdint>

// A file offset into the ROM (counted from the start of the file) and the
// value the game stores for it.
using RomOffset = int32_t;
using RomPointer = uint32_t;

enum class GameFamily : int { RS = 0, E = 1, FRLG = 2 };

// "RS", "E" or "FRLG": how profile sections and value lists name a family.
constexpr const char* FamilyName(GameFamily family) {
    switch (family) {
    case GameFamily::RS:
        return "RS";
    case GameFamily::E:
        return "E";
    case GameFamily::FRLG:
        return "FRLG";
    }
    return "?";
}

constexpr RomPointer ToRomPointer(RomOffset offset) {
    return (static_cast<uint32_t>(offset) & 0xFFFFFFu) | 0x08000000u;
}

constexpr bool IsRomPointer(uint32_t value) {
    return (value & 0x08000000u) == 0x08000000u;
}

constexpr RomOffset ToRomOffset(uint32_t value) {
    return static_cast<RomOffset>(value & 0xFFFFFFu);
}
