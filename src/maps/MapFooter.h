#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <cstdint>

// A map's layout record: size, border, cells and its two tilesets. 24 bytes
// in RS and E; FRLG adds the border size and two bytes kept as read.
struct MapFooter {
    static constexpr int SizeRSE = 24;
    static constexpr int SizeFRLG = 28;
    static int SizeFor(GameFamily family) { return family == GameFamily::FRLG ? SizeFRLG : SizeRSE; }

    uint32_t Width = 0;             // 0x00, cells
    uint32_t Height = 0;            // 0x04
    RomOffset Border = 0;           // 0x08
    RomOffset MapData = 0;          // 0x0C
    RomOffset PrimaryTileset = 0;   // 0x10
    RomOffset SecondaryTileset = 0; // 0x14
    uint8_t BorderWidth = 2;        // 0x18, FRLG only
    uint8_t BorderHeight = 2;       // 0x19, FRLG only
    uint16_t Extra = 0;             // 0x1A, FRLG only, kept as read

    // Pointer field by number: 0 border, 1 map data, 2 primary, 3 secondary.
    RomOffset& Pointer(int which);
    RomOffset Pointer(int which) const;

    // Border cells times 2; RS and E always have a 2 x 2 border.
    int BorderByteCount() const { return int(BorderWidth) * int(BorderHeight) * 2; }

    // Reads size bytes (24 or 28); pointers low 24 bits. RS and E get 2 x 2.
    static MapFooter FromBytes(const QByteArray& bytes, GameFamily family);
    // The ROM form, size bytes: non-zero pointers as RomPointer.
    QByteArray ToBytes(GameFamily family) const;
    // Width and height at most 0xFFFF and byte 3 of every pointer 0x08.
    static bool IsValid(const QByteArray& bytes);

    bool operator==(const MapFooter&) const = default;
};
