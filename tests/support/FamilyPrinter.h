#pragma once

#include "rom/RomTypes.h"

#include <ostream>

// Parameterised tests over game families print the family's name, not the
// bytes of the enum.
inline void PrintTo(GameFamily family, std::ostream* os) {
    *os << FamilyName(family);
}
