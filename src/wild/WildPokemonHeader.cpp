/*
 * Decodes and encodes the little-endian bytes of the game's wild Pokémon data. Entries walks the
 * table block by block and EntriesOf keeps the entries of one map; ReadCategory then follows an
 * entry's pointer to the 8-byte info, and the pointer in there to the slots. Failure comes back as
 * data: an empty list, or a category whose Readable is still false. SlotBytes turns slots back
 * into the layout that ReadCategory takes apart.
 */
#include "wild/WildPokemonHeader.h"

#include "app/Session.h"
#include "maps/MapTables.h"

namespace {
// The casts to uint8_t matter because char may be signed: a byte such as 0x80 would otherwise
// widen to a negative number and set the upper bits. The caller must make sure that four bytes are
// there.
uint32_t Word(const QByteArray& b, int at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}

void PutWord(QByteArray& b, int at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((value >> (8 * i)) & 0xFF);
}
} // namespace

WildPokemonHeader WildPokemonHeader::FromBytes(const QByteArray& bytes) {
    WildPokemonHeader h;
    // A short input gives the default entry, whose bank 0xFF ends the table walk in Entries.
    if (bytes.size() < Size)
        return h;
    h.Bank = uint8_t(bytes[0]);
    h.Map = uint8_t(bytes[1]);
    h.Zero = uint16_t(uint8_t(bytes[2]) | (uint8_t(bytes[3]) << 8));
    for (int k = 0; k < WildCategory::Count; ++k)
        h.Pointers[size_t(k)] = Word(bytes, 4 + 4 * k);
    return h;
}

QByteArray WildPokemonHeader::ToBytes() const {
    QByteArray b(Size, '\0');
    b[0] = char(Bank);
    b[1] = char(Map);
    b[2] = char(Zero & 0xFF);
    b[3] = char(Zero >> 8);
    for (int k = 0; k < WildCategory::Count; ++k)
        PutWord(b, 4 + 4 * k, Pointers[size_t(k)]);
    return b;
}

bool WildPokemonHeader::IsEnd() const {
    return Bank == MapTables::WildTableEndBank;
}

namespace WildCategory {
int SlotChance(int category, int slot) {
    // Land and Water each add up to 100; Rods does so per rod: 70+30, 60+20+20 and 40+40+15+4+1.
    // Trees take the Water row through the default case.
    static constexpr int Land[12] = {20, 20, 10, 10, 10, 10, 5, 5, 4, 4, 1, 1};
    static constexpr int Water[5] = {60, 30, 5, 4, 1};
    static constexpr int Rods[10] = {70, 30, 60, 20, 20, 40, 40, 15, 4, 1};
    if (category < 0 || category >= Count || slot < 0 || slot >= SlotCounts[size_t(category)])
        return 0;
    switch (category) {
    case Grass:
        return Land[slot];
    case Fishing:
        return Rods[slot];
    default:
        return Water[slot];
    }
}
} // namespace WildCategory

namespace WildTable {

std::vector<WildTableEntry> Entries(Session& s) {
    std::vector<WildTableEntry> entries;
    const RomOffset table = s.Tables.WildePokemonTable;
    if (table == 0)
        return entries;
    // Read in blocks: a map opening walks the whole table.
    constexpr int PerRead = 128;
    QByteArray block;
    for (int i = 0; i < MapTables::MaxWildEntries; ++i) {
        const RomOffset at = table + i * WildPokemonHeader::Size;
        if (int64_t(at) + WildPokemonHeader::Size > s.Rom.FileSize)
            break;
        // Entries 0, 128, 256 and so on fetch a new block. Entry 130 then lies at byte 2 * 20 = 40
        // of the second block.
        if (i % PerRead == 0)
            block = MapTables::QuietRead(s.Rom, at, PerRead * WildPokemonHeader::Size);
        const WildPokemonHeader h = WildPokemonHeader::FromBytes(
            block.mid((i % PerRead) * WildPokemonHeader::Size, WildPokemonHeader::Size));
        if (h.IsEnd())
            break;
        entries.push_back({i, at, h});
    }
    return entries;
}

std::vector<WildTableEntry> EntriesOf(Session& s, int bank, int map) {
    std::vector<WildTableEntry> mine;
    for (const WildTableEntry& e : Entries(s))
        if (e.Header.Bank == bank && e.Header.Map == map)
            mine.push_back(e);
    return mine;
}

EncounterCategory ReadCategory(TRom& rom, const WildPokemonHeader& header, int category) {
    EncounterCategory c;
    c.Present = header.Present(category);
    if (!c.Present)
        return c;
    // Set before the checks below, so a caller must look at Readable, not at SlotCount, before
    // using the slots.
    c.Info = header.InfoOffset(category);
    c.SlotCount = WildCategory::SlotCounts[size_t(category)];
    if (c.Info < 0 || int64_t(c.Info) + WildCategory::InfoSize > rom.FileSize)
        return c;
    const QByteArray info = MapTables::QuietRead(rom, c.Info, WildCategory::InfoSize);
    c.RateWord = Word(info, 0);
    const uint32_t slotPointer = Word(info, 4);
    if ((slotPointer >> 24) != 0x08)
        return c;
    c.SlotList = ToRomOffset(slotPointer);
    const int bytes = WildCategory::SlotBytes(category);
    if (int64_t(c.SlotList) + bytes > rom.FileSize || c.SlotList <= 256)
        return c;
    const QByteArray list = MapTables::QuietRead(rom, c.SlotList, bytes);
    for (int i = 0; i < c.SlotCount; ++i) {
        EncounterSlot& slot = c.Slots[size_t(i)];
        slot.MinLevel = uint8_t(list[4 * i]);
        slot.MaxLevel = uint8_t(list[4 * i + 1]);
        // Low byte first: the bytes 05 07 19 01 are levels 5 to 7 and species 0x0119, which is
        // 281.
        slot.Species = uint16_t(uint8_t(list[4 * i + 2]) | (uint8_t(list[4 * i + 3]) << 8));
    }
    c.Readable = c.Info > 256;
    return c;
}

QByteArray SlotBytes(const EncounterCategory& c) {
    QByteArray b(c.SlotCount * 4, '\0');
    for (int i = 0; i < c.SlotCount; ++i) {
        const EncounterSlot& slot = c.Slots[size_t(i)];
        b[4 * i] = char(slot.MinLevel);
        b[4 * i + 1] = char(slot.MaxLevel);
        b[4 * i + 2] = char(slot.Species & 0xFF);
        b[4 * i + 3] = char(slot.Species >> 8);
    }
    return b;
}

} // namespace WildTable
