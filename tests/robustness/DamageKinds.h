#pragma once

#include "sample/RomBuilder.h"

#include <ostream>
#include <span>

// The ways a user's file gets damaged (a pointer written wrong, a size typed
// wrong, a copy cut short, a tool that filled the wrong range), each as a
// patch of a family's default image (robustness/DamagedRomSupport.h).
struct Damage {
    const char* Name;
    void (*Apply)(BuiltRom&);
    // How many of the three maps must still open with their cells: damage
    // to one map must not take the others with it (the end rules of the
    // tables decide where a damaged table ends).
    int IntactMaps;
};

std::span<const Damage> DamageKinds();
// The kind of that name (a test failure and the first kind when there is none).
const Damage& DamageNamed(const char* name);

inline void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.Name;
}
