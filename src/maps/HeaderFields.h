#pragma once

#include "rom/RomTypes.h"

#include <cstdint>

struct MapHeader;

// The bits of the header bytes the normal view of the header page shows.
// "Show name on entering" is a field of its own inside a byte that also
// holds other flags in Emerald and FireRed/LeafGreen; an edit changes only
// its own bits.
namespace HeaderFields {
// The byte that holds the show-name field: 0x1A in RS and E, 0x19 in FRLG.
int ShowNameByte(GameFamily family);
// The field's value: the whole byte in RS, bits 3-7 in E, bits 2-7 in FRLG.
int ShowName(const MapHeader& header, GameFamily family);
void SetShowName(MapHeader& header, GameFamily family, int value);
// The largest value the field can hold (255, 31, 63).
int MaxShowName(GameFamily family);

// The flags beside it: bike (E: 0x1A bit 0; FRLG: byte 0x18), escape
// (E: 0x1A bit 1; FRLG: 0x19 bit 0) and running (E: 0x1A bit 2; FRLG: 0x19
// bit 1). RS has none of them.
enum class Flag { Bike, Escape, Running };
bool HasFlags(GameFamily family);
bool FlagSet(const MapHeader& header, GameFamily family, Flag flag);
void SetFlag(MapHeader& header, GameFamily family, Flag flag, bool on);
} // namespace HeaderFields
