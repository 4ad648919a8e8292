#pragma once

#include "rom/RomTypes.h"

#include <array>
#include <cstdint>

class TRom;

// The 24-byte header of a tileset. Pointers are kept as offsets; the two
// fields at 16 and 20 may be 0, which stays 0. In RS and E the block
// behaviours are at 16 (20 is the animation routine); FRLG swaps the two.
struct TilesetHeader {
    static constexpr int Size = 24;

    uint8_t Compressed = 0; // 1: the tiles are an LZ77 stream
    uint8_t Byte1 = 0;      // not interpreted, written back as read
    uint16_t Word2 = 0;     // not interpreted, written back as read
    RomOffset TilesPointer = 0;
    RomOffset PalettesPointer = 0;
    RomOffset BlocksPointer = 0;
    RomOffset Field16 = 0;
    RomOffset Field20 = 0;

    bool IsCompressed() const { return Compressed == 1; }
    RomOffset BehavioursPointer(GameFamily family) const {
        return family == GameFamily::FRLG ? Field20 : Field16;
    }

    static TilesetHeader FromBytes(const uint8_t* bytes);
    void ToBytes(uint8_t* bytes) const;
    static TilesetHeader Read(TRom& rom, RomOffset offset);
    void Write(TRom& rom, RomOffset offset) const;
};

// One 8x8 quarter of a block: bits 0-9 tile, 10 mirror left-right, 11 mirror
// top-bottom, 12-15 palette.
struct TileEntry {
    uint16_t Value = 0;

    int TileNumber() const { return Value & 0x3FF; }
    bool HFlip() const { return (Value & 0x400) != 0; }
    bool VFlip() const { return (Value & 0x800) != 0; }
    int PaletteNumber() const { return Value >> 12; }

    static TileEntry Make(int tile, int palette, bool hFlip = false, bool vFlip = false) {
        return {static_cast<uint16_t>((tile & 0x3FF) | (hFlip ? 0x400 : 0) | (vFlip ? 0x800 : 0) |
                                      ((palette & 15) << 12))};
    }
};

// A 16x16 block: entries 0-3 the bottom layer, 4-7 the top layer, each in the
// order top-left, top-right, bottom-left, bottom-right.
struct Block {
    static constexpr int Size = 16;
    std::array<TileEntry, 8> Entries{};

    static Block FromBytes(const uint8_t* bytes);
    void ToBytes(uint8_t* bytes) const;
};

// What the game knows about a block beyond its picture: 2 bytes in RS and E,
// 4 in FRLG (stored in the order Aufgaben, Aufgaben2, Hintergrund2,
// Hintergrund). Aufgaben2 and Hintergrund2 exist only in FRLG.
struct BlockBehaviour {
    uint8_t Aufgaben = 0;
    uint8_t Hintergrund = 0;
    uint8_t Aufgaben2 = 0;
    uint8_t Hintergrund2 = 0;

    static int Size(GameFamily family) { return family == GameFamily::FRLG ? 4 : 2; }
    static BlockBehaviour Read(TRom& rom, GameFamily family, RomOffset behaviours, int block);
    void Write(TRom& rom, GameFamily family, RomOffset behaviours, int block) const;

    bool operator==(const BlockBehaviour&) const = default;
};
