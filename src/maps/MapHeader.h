#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <cstdint>

// The 28-byte record every map starts from. In memory the four pointers are
// plain RomOffset values (0: none); the ROM holds them as RomPointer values.
struct MapHeader {
    static constexpr int Size = 28;

    RomOffset Footer = 0;      // 0x00 MapFooter
    RomOffset Events = 0;      // 0x04 EventHeader, or 0
    RomOffset MapScripts = 0;  // 0x08 map-script table, or 0
    RomOffset Connections = 0; // 0x0C ConnectionHeader, or 0
    uint16_t Music = 0;        // 0x10
    uint16_t FooterIndex = 0;  // 0x12, 1-based entry of the map footer table
    uint8_t NameNumber = 0;    // 0x14 (FRLG counts from 0x58)
    uint8_t Cave = 0;          // 0x15
    uint8_t Weather = 0;       // 0x16
    uint8_t MapType = 0;       // 0x17
    uint8_t Byte18 = 0;        // 0x18, kept as read
    uint8_t Byte19 = 0;        // 0x19, FRLG: show name; RS, E: kept as read
    uint8_t Byte1A = 0;        // 0x1A, RS, E: show name; FRLG: kept as read
    uint8_t BattleType = 0;    // 0x1B

    // Pointer field by kind: 0 footer, 1 events, 2 map scripts, 3 connections.
    RomOffset& Pointer(int kind);
    RomOffset Pointer(int kind) const;

    // The byte that says whether the name is shown on entering the map.
    uint8_t ShowName(GameFamily family) const { return family == GameFamily::FRLG ? Byte19 : Byte1A; }
    void SetShowName(GameFamily family, uint8_t value);

    // 28 bytes as the ROM holds them: pointers low 24 bits, 0 stays 0.
    static MapHeader FromBytes(const QByteArray& bytes);
    // The ROM form: every pointer that is not 0 becomes a RomPointer.
    QByteArray ToBytes() const;

    bool operator==(const MapHeader&) const = default;
};

// The ROM form of an edited header, keeping the exact 32 bits that were read
// for every pointer field the user did not change (a field written as 0, or
// one the ROM stores with other high bits, then survives a save unchanged).
QByteArray HeaderBytesForWrite(const MapHeader& edited, const MapHeader& read, const QByteArray& rawRead);
