/*
 * Reads and writes the show-name value and the three flags inside header bytes whose layout
 * depends on the game family. Private helpers decide the place of each field, so getters and
 * setters agree on it.
 */
#include "maps/HeaderFields.h"

#include "maps/MapHeader.h"

namespace HeaderFields {

namespace {
// The number of low bits below the show-name value, which a write must keep.
int Shift(GameFamily family) {
    switch (family) {
    case GameFamily::E:
        return 3;
    case GameFamily::FRLG:
        return 2;
    default:
        return 0;
    }
}

uint8_t& ShowNameField(MapHeader& header, GameFamily family) {
    return family == GameFamily::FRLG ? header.Byte19 : header.Byte1A;
}

// The byte and bit of a flag; bit -1 means the whole byte.
std::pair<uint8_t*, int> FlagPlace(MapHeader& header, GameFamily family, Flag flag) {
    // The enum value is the bit number here, so the order of Flag must not change.
    if (family == GameFamily::E)
        return {&header.Byte1A, int(flag)};
    if (flag == Flag::Bike)
        return {&header.Byte18, -1};
    return {&header.Byte19, flag == Flag::Escape ? 0 : 1};
}
} // namespace

int ShowNameByte(GameFamily family) {
    return family == GameFamily::FRLG ? 0x19 : 0x1A;
}

int MaxShowName(GameFamily family) {
    return 0xFF >> Shift(family);
}

int ShowName(const MapHeader& header, GameFamily family) {
    return ShowNameField(const_cast<MapHeader&>(header), family) >> Shift(family);
}

void SetShowName(MapHeader& header, GameFamily family, int value) {
    uint8_t& byte = ShowNameField(header, family);
    const int shift = Shift(family);
    const int low = (1 << shift) - 1;
    // In E, byte 0x0D with value 2 keeps the low bits 5, adds 0x10 and becomes 0x15. A value above
    // MaxShowName loses its upper bits: 33 is stored as 1.
    byte = uint8_t((byte & low) | ((value << shift) & 0xFF & ~low));
}

bool HasFlags(GameFamily family) {
    return family != GameFamily::RS;
}

bool FlagSet(const MapHeader& header, GameFamily family, Flag flag) {
    if (!HasFlags(family))
        return false;
    const auto [byte, bit] = FlagPlace(const_cast<MapHeader&>(header), family, flag);
    return bit < 0 ? *byte != 0 : (*byte >> bit) & 1;
}

void SetFlag(MapHeader& header, GameFamily family, Flag flag, bool on) {
    if (!HasFlags(family))
        return;
    const auto [byte, bit] = FlagPlace(header, family, flag);
    if (bit < 0)
        *byte = on ? 1 : 0;
    else
        *byte = uint8_t(on ? (*byte | (1 << bit)) : (*byte & ~(1 << bit)));
}

} // namespace HeaderFields
