#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class QObject;
class Session;

// Moving the game's master tables to free space with reserved entries behind
// their last entry, and creating a bank in a reserved bank-table entry. New
// banks, maps, layouts and wild entries then take reserved entries without
// another move.
//
// Every move goes the same way, so that a failure part-way leaves the old
// table intact and in use: the old table is checked (its pointer still where
// the profile says), a place is asked for (target -1) or checked (a given
// target), the table and its reserve are written there, every reference is
// pointed there, and only then is the old place given up.
//
// Each operation returns true when it has written, false when it was
// cancelled or refused (the user has been told why); on false the ROM is
// unchanged. Each sets the session's LastPlacedOffset and LastPlacedSize to
// the block it placed.
namespace TableRelocation {

// Behind the reserved entries of a moved table (bank table, map lists,
// footer table: four bytes 0x77 each; wild table: twenty). The game never
// reads it; the reserve scan stops at it.
constexpr uint32_t TableEndMarker = 0xF7F7F7F7u;
constexpr uint32_t ReservedEntry = 0x77777777u;
// Bank and map numbers are signed bytes in the game's warps, and map number
// 127 means a dynamic warp: a bank holds at most 127 maps, the bank table at
// most 127 banks (reserves included).
constexpr int MaxMapsPerBank = 127;
constexpr int MaxBanks = 127;

// The tables a user can move.
enum class Table { Banks, MapList, Footers, Wild };

// Bytes of the placed block, in 64 bits so that no typed reserve can wrap.
int64_t BankTableSize(Session& session, int64_t reserve);
int64_t MapListSize(Session& session, int bank, int64_t reserve);
int64_t FooterTableSize(Session& session, int64_t reserve);
int64_t WildTableSize(Session& session, int64_t reserve);
// A new bank with mapReserve reserved map entries; when no reserved bank
// entry is left, the bank table moves first with bankReserve.
int64_t CreateBankSize(Session& session, int64_t mapReserve, int64_t bankReserve);

// The largest reserve a table may be given: what the game can number and
// what the reserve scan finds again when the ROM is loaded.
int MaxReserve(Session& session, Table table, int bank = 0);

// Whether bank is one of the ROM's banks; says so when it is not.
bool CheckBank(Session& session, int64_t bank, QObject* owner = nullptr);

bool MoveBankTable(Session& session, RomOffset target, int64_t reserve, QObject* owner = nullptr);
bool MoveMapList(Session& session, int bank, RomOffset target, int64_t reserve, QObject* owner = nullptr);
bool MoveFooterTable(Session& session, RomOffset target, int64_t reserve, QObject* owner = nullptr);
bool MoveWildTable(Session& session, RomOffset target, int64_t reserve, QObject* owner = nullptr);
bool MoveTable(Session& session, Table table, int bank, RomOffset target, int64_t reserve,
               QObject* owner = nullptr);

// A new bank numbered BankCount in the first reserved bank-table entry, with
// no maps and reserve reserved map entries (at least one: a bank with
// neither maps nor reserve is not found again at the next load). Moves the
// bank table first (10 reserved entries) when no reserved entry is left.
bool CreateBank(Session& session, RomOffset target, int64_t reserve, QObject* owner = nullptr);

// A place for a block of size bytes that the game reads with 32-bit loads:
// asked for (target -1) or the given one, which must lie in the writable
// part of the file; either must be a multiple of 4. On false the user has
// been told (with cancel) and target is not to be used.
bool AskForTablePlace(Session& session, int64_t size, RomOffset& target, const QString& caption,
                      const QString& cancel, QObject* owner = nullptr);
// Writes block at target and reads it back: references may only be
// changed to lead to a copy that is really there. False after telling the
// user.
bool WriteBlockChecked(Session& session, RomOffset target, const QByteArray& block, QObject* owner = nullptr);
// Fills count bytes at old with the free-space byte, except where the block
// of size bytes at keep lies (a typed place may overlap the old one).
void FreeOutside(Session& session, RomOffset old, int64_t count, RomOffset keep, int64_t size);

// Where a table lies now (0 when the ROM has none).
RomOffset TableOffset(Session& session, Table table, int bank = 0);
// Its reserved entries now.
int TableReserve(Session& session, Table table, int bank = 0);

} // namespace TableRelocation
