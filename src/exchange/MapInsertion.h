#pragma once

#include <QString>

class QObject;
class Session;

// Writing the open map (a map-file map, or a copy of a map of the ROM) into
// the ROM: into a reserved entry of a bank's map list, or in place of a map.
// Every part of the map goes into one block of free space and is written
// before the one pointer that makes it reachable (the map list entry, or the
// replaced map's header), so a refusal at any step leaves the ROM as it was
// and a failure part-way never leaves a reachable half-written map.
namespace MapInsertion {
// Map number 127 means a dynamic warp, and bank and map numbers are signed
// bytes in the game's warps.
constexpr int MaxMapNumber = 126;
constexpr int MaxBankNumber = 127;

// Whether map number number of bank can be reached by the game; says why
// not when it cannot.
bool CheckTargetNumbers(Session& session, int bank, int number, QObject* owner = nullptr);

// "Einfügen": the open map becomes map MapCount of bank, in its first
// reserved entry. True when it was inserted (and is then open).
bool InsertIntoReserve(Session& session, int bank, QObject* owner = nullptr);

// "Erstellen und Einfügen": bank's map list moves with count reserved
// entries (bank = BankCount: a new bank with count reserved entries), then
// the open map goes into its first reserved entry. One block holds the moved
// tables and the map; nothing is written before it is chosen.
bool CreateAndInsert(Session& session, int bank, int count, QObject* owner = nullptr);

// "Ersetzen": the open map takes the place of map of bank. What only the
// replaced map used is freed; what it shares with other maps stays.
bool ReplaceMap(Session& session, int bank, int map, QObject* owner = nullptr);

// A map file brings no header: its header values (HeaderSource::TakeValues)
// are taken from map ref of the ROM, and the insertion says so. False
// (after a message) when the ROM has no such map.
bool TakeHeaderFrom(Session& session, const QString& ref, QObject* owner = nullptr);

// The size of the block an insertion asks for (header included when
// withHeader), for the open map.
int BlockSize(Session& session, bool withHeader);
} // namespace MapInsertion
