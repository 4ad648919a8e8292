#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <cstdint>

class Session;
class TRom;

// The end rules of the master tables and the reserve format behind them:
// reserved entries are 0x77 bytes, counted from the first byte after a
// table's last entry.
namespace MapTables {
constexpr int MaxBanks = 151; // banks 0 to 150
constexpr uint8_t ReservedByte = 0x77;
constexpr int ListReserveWindow = 1024;  // bank table and map lists
constexpr int TableReserveWindow = 2048; // footer and wild tables
constexpr int WildEntrySize = 20;
// The wild table ends at the first entry of this bank; a walk that finds
// none within this many entries takes the table as damaged.
constexpr uint8_t WildTableEndBank = 0xFF;
constexpr int MaxWildEntries = 1000;

// Reads without the ROM layer's error boxes: bytes outside the readable
// part of the file (the first 257 bytes, or beyond its end) come back as
// zero and do not count.
QByteArray QuietRead(TRom& rom, RomOffset offset, int count);
uint32_t QuietLong(TRom& rom, RomOffset offset);
// Whether count bytes at offset lie wholly in the readable part of the file.
bool InFile(const TRom& rom, RomOffset offset, int64_t count);
// Whether byte 3 of the word at offset is 0x08 (the word is a RomPointer).
bool IsPointerAt(TRom& rom, RomOffset offset);

// The number of consecutive 0x77 bytes from offset, at most maxBytes.
int CountReservedBytes(TRom& rom, RomOffset offset, int maxBytes);

// The map footer table's start (0 when the profile does not locate it).
RomOffset FooterTableStart(Session& session);
// Header offset of map 0.0 (0 when there is none).
RomOffset FirstHeader(Session& session);

// Whether a layout record lies at footer: width and height at most 0xFFFF,
// border and cells pointers (a tileset pointer may be null: one real layout
// has no primary tileset). Quiet.
bool IsLayoutRecordAt(TRom& rom, RomOffset footer);
// The largest layout number (header byte 0x12) that a map header of the
// measured banks holds and whose entry of the table at table leads to a
// layout record; 0 when none.
int LargestNamedLayout(Session& session, RomOffset table);

// FooterCount and ReservedFooterSlots of the session: the length of the
// layout (footer) table. It holds every entry up to the largest number a map
// header names for a layout, and then every entry that leads to a layout
// record or is null, up to the first that is neither; null entries at its
// end are left out, unless the table runs into map 0.0's header.
void CountFooterTable(Session& session);
// WildCount and ReservedWildSlots of the session.
void CountWildTable(Session& session);
} // namespace MapTables
