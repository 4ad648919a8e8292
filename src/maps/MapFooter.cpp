#include "maps/MapFooter.h"

#include "rom/ByteFields.h"

namespace {
using ByteFields::Put32;
using ByteFields::U32;
} // namespace

RomOffset& MapFooter::Pointer(int which) {
    switch (which) {
    case 1:
        return MapData;
    case 2:
        return PrimaryTileset;
    case 3:
        return SecondaryTileset;
    default:
        return Border;
    }
}

RomOffset MapFooter::Pointer(int which) const {
    return const_cast<MapFooter*>(this)->Pointer(which);
}

MapFooter MapFooter::FromBytes(const QByteArray& raw, GameFamily family) {
    QByteArray b = raw;
    if (b.size() < SizeFRLG)
        b.append(QByteArray(SizeFRLG - b.size(), '\0'));
    MapFooter f;
    f.Width = U32(b, 0);
    f.Height = U32(b, 4);
    for (int i = 0; i < 4; ++i)
        f.Pointer(i) = ToRomOffset(U32(b, 8 + 4 * i));
    if (family == GameFamily::FRLG) {
        f.BorderWidth = uint8_t(b[0x18]);
        f.BorderHeight = uint8_t(b[0x19]);
        f.Extra = uint16_t(uint8_t(b[0x1A]) | (uint8_t(b[0x1B]) << 8));
    }
    return f;
}

QByteArray MapFooter::ToBytes(GameFamily family) const {
    QByteArray b(SizeFor(family), '\0');
    Put32(b, 0, Width);
    Put32(b, 4, Height);
    for (int i = 0; i < 4; ++i) {
        const RomOffset p = Pointer(i);
        Put32(b, 8 + 4 * i, p != 0 ? ToRomPointer(p) : 0u);
    }
    if (family == GameFamily::FRLG) {
        b[0x18] = char(BorderWidth);
        b[0x19] = char(BorderHeight);
        b[0x1A] = char(Extra);
        b[0x1B] = char(Extra >> 8);
    }
    return b;
}

bool MapFooter::IsValid(const QByteArray& b) {
    if (b.size() < SizeRSE)
        return false;
    if (U32(b, 0) > 0xFFFF || U32(b, 4) > 0xFFFF)
        return false;
    for (int i = 0; i < 4; ++i)
        if (uint8_t(b[8 + 4 * i + 3]) != 0x08)
            return false;
    return true;
}
