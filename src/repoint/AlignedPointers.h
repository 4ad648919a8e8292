#pragma once

#include "rom/RomTypes.h"

#include <map>
#include <vector>

class TRom;

// References to a place, as the game's code and data hold them: 4-aligned
// 32-bit words that equal the place's RomPointer. Unaligned matches are
// chance bytes (inside sound samples, say) and never count.
namespace AlignedPointers {

// For each target, the offsets of every aligned word in the file that points
// to it. One pass over the file, however many targets.
std::map<RomOffset, std::vector<RomOffset>> FindReferences(TRom& rom, const std::vector<RomOffset>& targets);
std::vector<RomOffset> ReferencesTo(TRom& rom, RomOffset target);

// Points every aligned word that points to oldTarget at newTarget; gives
// how many were changed.
int Replace(TRom& rom, RomOffset oldTarget, RomOffset newTarget);

} // namespace AlignedPointers
