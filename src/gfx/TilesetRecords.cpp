/*
 * Converts tileset headers, block records and behaviour records between the ROM's little-endian
 * bytes and the structs the editor works with. Reading a header or behaviour pulls its raw bytes
 * into a small local buffer and decodes them from there; writing encodes into such a buffer and
 * stores it with one WriteBlock call. Header pointers become ROM offsets on the way in and
 * pointers again on the way out, so code holding a header works with offsets only.
 */
#include "gfx/TilesetRecords.h"

#include "rom/TRom.h"

namespace {
uint32_t U32(const uint8_t* b) {
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}
void PutU32(uint8_t* b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * i));
}
// The optional pointers keep a 0 as 0 in both directions.
RomOffset OptionalOffset(uint32_t value) {
    return value == 0 ? 0 : ToRomOffset(value);
}
uint32_t OptionalPointer(RomOffset offset) {
    return offset == 0 ? 0 : ToRomPointer(offset);
}
} // namespace

TilesetHeader TilesetHeader::FromBytes(const uint8_t* b) {
    TilesetHeader h;
    h.Compressed = b[0];
    h.Byte1 = b[1];
    h.Word2 = static_cast<uint16_t>(b[2] | (b[3] << 8));
    h.TilesPointer = ToRomOffset(U32(b + 4));
    h.PalettesPointer = ToRomOffset(U32(b + 8));
    h.BlocksPointer = ToRomOffset(U32(b + 12));
    h.Field16 = OptionalOffset(U32(b + 16));
    h.Field20 = OptionalOffset(U32(b + 20));
    return h;
}

void TilesetHeader::ToBytes(uint8_t* b) const {
    b[0] = Compressed;
    b[1] = Byte1;
    b[2] = static_cast<uint8_t>(Word2 & 0xFF);
    b[3] = static_cast<uint8_t>(Word2 >> 8);
    PutU32(b + 4, ToRomPointer(TilesPointer));
    PutU32(b + 8, ToRomPointer(PalettesPointer));
    PutU32(b + 12, ToRomPointer(BlocksPointer));
    PutU32(b + 16, OptionalPointer(Field16));
    PutU32(b + 20, OptionalPointer(Field20));
}

TilesetHeader TilesetHeader::Read(TRom& rom, RomOffset offset) {
    // Zeroed first, so any byte ReadBlock leaves unfilled decodes as 0.
    uint8_t raw[Size] = {};
    rom.ReadBlock(offset, raw, Size);
    return FromBytes(raw);
}

void TilesetHeader::Write(TRom& rom, RomOffset offset) const {
    uint8_t raw[Size];
    ToBytes(raw);
    rom.WriteBlock(raw, offset, Size);
}

Block Block::FromBytes(const uint8_t* b) {
    Block block;
    // Low byte first: bytes 05 24 give 0x2405, which is tile 5, mirrored left-right, palette 2.
    for (int i = 0; i < 8; ++i)
        block.Entries[i].Value = static_cast<uint16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    return block;
}

void Block::ToBytes(uint8_t* b) const {
    for (int i = 0; i < 8; ++i) {
        b[2 * i] = static_cast<uint8_t>(Entries[i].Value & 0xFF);
        b[2 * i + 1] = static_cast<uint8_t>(Entries[i].Value >> 8);
    }
}

BlockBehaviour BlockBehaviour::Read(TRom& rom, GameFamily family, RomOffset behaviours, int block) {
    const int size = Size(family);
    uint8_t raw[4] = {};
    // block counts from the start of the behaviours passed in, so block 3 lies 12 bytes in for
    // FRLG and 6 otherwise.
    rom.ReadBlock(behaviours + size * block, raw, size);
    BlockBehaviour b;
    b.Aufgaben = raw[0];
    if (family == GameFamily::FRLG) {
        b.Aufgaben2 = raw[1];
        b.Hintergrund2 = raw[2];
        b.Hintergrund = raw[3];
    } else {
        b.Hintergrund = raw[1];
    }
    return b;
}

void BlockBehaviour::Write(TRom& rom, GameFamily family, RomOffset behaviours, int block) const {
    const int size = Size(family);
    // Starts in the two-byte order; FRLG then overwrites byte 1 and moves Hintergrund to byte 3.
    // For the other families size is 2, so the trailing zeros stay out of the ROM.
    uint8_t raw[4] = {Aufgaben, Hintergrund, 0, 0};
    if (family == GameFamily::FRLG) {
        raw[1] = Aufgaben2;
        raw[2] = Hintergrund2;
        raw[3] = Hintergrund;
    }
    rom.WriteBlock(raw, behaviours + size * block, size);
}
