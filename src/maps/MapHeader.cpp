#include "maps/MapHeader.h"

#include "rom/ByteFields.h"

#include <cstring>

namespace {
using ByteFields::Put16;
using ByteFields::Put32;
using ByteFields::U16;
using ByteFields::U32;
} // namespace

RomOffset& MapHeader::Pointer(int kind) {
    switch (kind) {
    case 1:
        return Events;
    case 2:
        return MapScripts;
    case 3:
        return Connections;
    default:
        return Footer;
    }
}

RomOffset MapHeader::Pointer(int kind) const {
    return const_cast<MapHeader*>(this)->Pointer(kind);
}

void MapHeader::SetShowName(GameFamily family, uint8_t value) {
    if (family == GameFamily::FRLG)
        Byte19 = value;
    else
        Byte1A = value;
}

MapHeader MapHeader::FromBytes(const QByteArray& raw) {
    QByteArray b = raw;
    if (b.size() < Size)
        b.append(QByteArray(Size - b.size(), '\0'));
    MapHeader h;
    for (int k = 0; k < 4; ++k)
        h.Pointer(k) = ToRomOffset(U32(b, 4 * k));
    h.Music = U16(b, 0x10);
    h.FooterIndex = U16(b, 0x12);
    h.NameNumber = uint8_t(b[0x14]);
    h.Cave = uint8_t(b[0x15]);
    h.Weather = uint8_t(b[0x16]);
    h.MapType = uint8_t(b[0x17]);
    h.Byte18 = uint8_t(b[0x18]);
    h.Byte19 = uint8_t(b[0x19]);
    h.Byte1A = uint8_t(b[0x1A]);
    h.BattleType = uint8_t(b[0x1B]);
    return h;
}

QByteArray MapHeader::ToBytes() const {
    QByteArray b(Size, '\0');
    for (int k = 0; k < 4; ++k) {
        const RomOffset p = Pointer(k);
        Put32(b, 4 * k, p != 0 ? ToRomPointer(p) : 0u);
    }
    Put16(b, 0x10, Music);
    Put16(b, 0x12, FooterIndex);
    b[0x14] = char(NameNumber);
    b[0x15] = char(Cave);
    b[0x16] = char(Weather);
    b[0x17] = char(MapType);
    b[0x18] = char(Byte18);
    b[0x19] = char(Byte19);
    b[0x1A] = char(Byte1A);
    b[0x1B] = char(BattleType);
    return b;
}

QByteArray HeaderBytesForWrite(const MapHeader& edited, const MapHeader& read, const QByteArray& rawRead) {
    QByteArray b = edited.ToBytes();
    if (rawRead.size() < MapHeader::Size)
        return b;
    for (int k = 0; k < 4; ++k)
        if (edited.Pointer(k) == read.Pointer(k))
            std::memcpy(b.data() + 4 * k, rawRead.constData() + 4 * k, 4);
    return b;
}
