#pragma once

#include "rom/RomTypes.h"

#include <functional>
#include <vector>

// A range of the ROM the editor itself owns although its bytes may read as
// free space (the tables of routines it installed hold runs of 0xFFFF): the
// free-space search never hands it out.
struct OwnedRange {
    RomOffset Start = 0;
    int32_t Length = 0;
};

// Adds the ranges a subsystem owns in the open ROM.
using OwnedRangeFinder = std::function<void(std::vector<OwnedRange>&)>;
