#include "repoint/TableRelocation.h"

#include "app/Session.h"
#include "maps/MapTables.h"
#include "repoint/AlignedPointers.h"
#include "repoint/FreeSpace.h"
#include "rom/Conversions.h"
#include "rom/RomTransaction.h"

#include <QByteArray>
#include <algorithm>
#include <functional>

namespace TableRelocation {

using MapTables::QuietLong;
using MapTables::QuietRead;

namespace {
const QString Section = "HeaderVerschieben";
constexpr int WildEntry = MapTables::WildEntrySize;

QByteArray LittleEndian(uint32_t value) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((value >> (8 * i)) & 0xFF);
    return b;
}

void ShowError(Session& s, const QString& text, QObject* owner) {
    s.Msg.ShowError(text, owner);
}

// The reserve typed for a table must be one the game can number and the
// reserve scan finds again.
bool ReserveAllowed(Session& s, int64_t reserve, int max, QObject* owner, int min = 0) {
    if (reserve >= min && reserve <= max)
        return true;
    ShowError(s,
              s.Texts(Section, "13762",
                      "Die Anzahl der reservierten Einträge muss eine ganze Zahl von %1 bis %2 sein.")
                  .arg(min)
                  .arg(max),
              owner);
    return false;
}

bool PointerStillThere(Session& s, RomOffset place, RomOffset table, QObject* owner) {
    if (place != 0 && table != 0 && QuietLong(s.Rom, place) == ToRomPointer(table))
        return true;
    ShowError(
        s,
        s.Texts(Section, "13760",
                "Der Zeiger auf die Tabelle steht nicht mehr an seinem Platz. Es wurde nichts verschoben.") +
            " $" + Hex6(place),
        owner);
    return false;
}

// The old table's bytes to give up: its entries and reserve, and the end
// marker behind them when it is exactly that (only our own marker, never
// data that merely has those bits set).
int64_t OldTableBytes(Session& s, RomOffset old, int64_t entries, int64_t reserveBytes) {
    const int64_t used = entries + reserveBytes;
    return QuietLong(s.Rom, RomOffset(old + used)) == TableEndMarker ? used + 4 : used;
}

void SetPlaced(Session& s, RomOffset offset, int64_t size) {
    s.LastPlacedOffset = offset;
    s.LastPlacedSize = int32_t(size);
}

// What differs between the tables.
struct TableMove {
    RomOffset Old = 0;
    int64_t EntryBytes = 0; // the entries to copy
    int ReservedSize = 4;   // bytes of one reserved entry
    int64_t OldReserve = 0; // reserved entries behind them now
    int64_t Reserve = 0;    // reserved entries behind the copy
    QString Caption, Cancel;
    // Points the game at the copy.
    std::function<void(RomOffset)> Repoint;
    // Whether the old place may go: false while something still uses it.
    std::function<bool()> OldPlaceUnused = [] { return true; };
};

// Every table is written with its reserve and the end marker behind it:
// without a marker, the reserve scan of the next load would count the
// reserve of a block placed right behind as this table's reserve.
bool MoveTableTo(Session& s, const TableMove& move, RomOffset target, QObject* owner) {
    const int64_t size = move.EntryBytes + move.Reserve * move.ReservedSize + 4;
    if (!AskForTablePlace(s, size, target, move.Caption, move.Cancel, owner))
        return false;
    const int64_t oldBytes = OldTableBytes(s, move.Old, move.EntryBytes, move.OldReserve * move.ReservedSize);
    QByteArray block = QuietRead(s.Rom, move.Old, int(move.EntryBytes));
    block.append(QByteArray(int(move.Reserve * move.ReservedSize), char(MapTables::ReservedByte)));
    block.append(LittleEndian(TableEndMarker));
    if (!WriteBlockChecked(s, target, block, owner))
        return false;
    move.Repoint(target);
    if (move.OldPlaceUnused())
        FreeOutside(s, move.Old, oldBytes, target, size);
    SetPlaced(s, target, size);
    return true;
}

// Every aligned reference to the old table now leads to the copy, the
// profile's pointer place included (also when it is not aligned).
void RepointEverywhere(Session& s, RomOffset place, RomOffset old, RomOffset target) {
    AlignedPointers::Replace(s.Rom, old, target);
    if (place != 0 && QuietLong(s.Rom, place) == ToRomPointer(old))
        s.Rom.WritePointer(place, target);
}

// The footer table's length comes from a measurement, not from the ROM.
// When no end marker of ours stands behind it, the end is checked once more:
// a table that runs into map 0.0's header ends where the header begins, and
// a last entry that something points to is the start of other data.
int64_t TrimmedFooterBytes(Session& s, RomOffset old, int64_t entries, int64_t reserve) {
    if (QuietLong(s.Rom, RomOffset(old + entries + reserve * 4)) == TableEndMarker)
        return entries;
    const int64_t end = old + entries;
    const RomOffset header = MapTables::FirstHeader(s);
    if (header != 0 && end - header > 0 && end - header < 20)
        return std::max<int64_t>(0, header - old);
    // The table's own start is what its references point to: only a later
    // word that something points to is the start of other data.
    std::vector<RomOffset> lastWords;
    for (int back = 16; back >= 4; back -= 4)
        if (end - back > old)
            lastWords.push_back(RomOffset(end - back));
    const auto refs = AlignedPointers::FindReferences(s.Rom, lastWords);
    for (RomOffset word : lastWords)
        if (!refs.at(word).empty())
            return word - old;
    return entries;
}
} // namespace

bool AskForTablePlace(Session& s, int64_t size, RomOffset& target, const QString& caption,
                      const QString& cancel, QObject* owner) {
    if (target == -1) {
        if (size > MaxFreeSpaceRequest) {
            ShowError(
                s,
                s.Texts("UmpointenForm", "12", "Die automatische Suche hat keinen freien Platz gefunden..."),
                owner);
            s.Msg.ShowInfo(cancel, owner);
            return false;
        }
        if (!AskForOffset(s, int32_t(size), target, caption, cancel, owner))
            return false;
    } else if (target < 0 || !BlockFitsInRom(s.Rom, target, int32_t(std::min<int64_t>(size, INT32_MAX)))) {
        ShowError(s,
                  s.Texts("UmpointenForm", "14", "Die Daten passen an diesem Offset nicht in das Rom:") +
                      " $" + Hex6(target),
                  owner);
        s.Msg.ShowInfo(cancel, owner);
        return false;
    }
    if (target % 4 != 0) {
        ShowError(s,
                  s.Texts(Section, "13761",
                          "Tabellen müssen an einem Offset liegen, der ein Vielfaches von 4 ist:") +
                      " $" + Hex6(target),
                  owner);
        s.Msg.ShowInfo(cancel, owner);
        target = -1;
        return false;
    }
    return true;
}

// Writes block at target and reads it back: pointers are only changed to
// lead to a copy that is really there.
bool WriteBlockChecked(Session& s, RomOffset target, const QByteArray& block, QObject* owner) {
    s.Rom.WriteBytes(target, block);
    if (QuietRead(s.Rom, target, int(block.size())) == block)
        return true;
    ShowError(s,
              s.Texts(Section, "13763", "Die Tabelle konnte nicht an den neuen Platz geschrieben werden:") +
                  " $" + Hex6(target),
              owner);
    return false;
}

void FreeOutside(Session& s, RomOffset old, int64_t count, RomOffset target, int64_t size) {
    const int64_t end = old + count;
    const int64_t newEnd = int64_t(target) + size;
    const auto fill = [&](int64_t from, int64_t to) {
        if (to > from)
            s.Rom.FillBlock(RomOffset(from), s.Rom.FreeSpaceByte, int(to - from));
    };
    if (newEnd <= old || target >= end) {
        fill(old, end);
        return;
    }
    fill(old, std::max<int64_t>(old, target));
    fill(std::min<int64_t>(end, newEnd), end);
}

bool CheckBank(Session& s, int64_t bank, QObject* owner) {
    if (bank >= 0 && bank < s.BankCount && bank < MapTables::MaxBanks)
        return true;
    ShowError(s, s.Texts(Section, "13767", "Diese MapBank gibt es nicht:") + " " + QString::number(bank),
              owner);
    return false;
}

int64_t BankTableSize(Session& s, int64_t reserve) {
    return (int64_t(s.BankCount) + reserve) * 4 + 4;
}

int64_t MapListSize(Session& s, int bank, int64_t reserve) {
    const int maps = bank >= 0 && bank < MapTables::MaxBanks ? s.MapCount[size_t(bank)] : 0;
    return (int64_t(maps) + reserve) * 4 + 4;
}

int64_t FooterTableSize(Session& s, int64_t reserve) {
    return (int64_t(s.FooterCount) + reserve) * 4 + 4;
}

int64_t WildTableSize(Session& s, int64_t reserve) {
    return (int64_t(s.WildCount) + 1 + reserve) * WildEntry + 4;
}

int64_t CreateBankSize(Session& s, int64_t mapReserve, int64_t bankReserve) {
    const int64_t list = mapReserve * 4 + 4;
    return s.ReservedBankSlots > 0 ? list : BankTableSize(s, bankReserve) + list;
}

int MaxReserve(Session& s, Table table, int bank) {
    switch (table) {
    case Table::Banks:
        return std::max(0, MaxBanks - s.BankCount);
    case Table::MapList:
        return std::max(0, MaxMapsPerBank -
                               (bank >= 0 && bank < MapTables::MaxBanks ? s.MapCount[size_t(bank)] : 0));
    case Table::Footers:
        return MapTables::TableReserveWindow / 4;
    case Table::Wild:
        return MapTables::TableReserveWindow / WildEntry;
    }
    return 0;
}

RomOffset TableOffset(Session& s, Table table, int bank) {
    switch (table) {
    case Table::Banks:
        return s.Tables.MapBankTable;
    case Table::MapList:
        return bank >= 0 && bank < MapTables::MaxBanks ? s.MapListOffset[size_t(bank)] : 0;
    case Table::Footers:
        return MapTables::FooterTableStart(s);
    case Table::Wild:
        return s.Tables.WildePokemonTable;
    }
    return 0;
}

int TableReserve(Session& s, Table table, int bank) {
    switch (table) {
    case Table::Banks:
        return s.ReservedBankSlots;
    case Table::MapList:
        return bank >= 0 && bank < MapTables::MaxBanks ? s.ReservedMapSlots[size_t(bank)] : 0;
    case Table::Footers:
        return s.ReservedFooterSlots;
    case Table::Wild:
        return s.ReservedWildSlots;
    }
    return 0;
}

bool MoveBankTable(Session& s, RomOffset target, int64_t reserve, QObject* owner) {
    RomTransaction action(s.Rom);
    const RomOffset place = s.Tables.MapBankHeaderPlace;
    const RomOffset old = s.Tables.MapBankTable;
    if (!ReserveAllowed(s, reserve, MaxReserve(s, Table::Banks), owner) ||
        !PointerStillThere(s, place, old, owner))
        return false;
    TableMove move;
    move.Old = old;
    move.EntryBytes = int64_t(s.BankCount) * 4;
    move.OldReserve = s.ReservedBankSlots;
    move.Reserve = reserve;
    move.Caption = s.Texts(Section, "13700", "MapBankHeader");
    move.Cancel = s.Texts(Section, "13701", "MapBankHeader verschieben abgebrochen!");
    move.Repoint = [&](RomOffset at) { RepointEverywhere(s, place, old, at); };
    if (!MoveTableTo(s, move, target, owner))
        return false;
    s.Tables.MapBankTable = s.LastPlacedOffset;
    s.ReservedBankSlots = int(reserve);
    return true;
}

bool MoveMapList(Session& s, int bank, RomOffset target, int64_t reserve, QObject* owner) {
    RomTransaction action(s.Rom);
    if (!CheckBank(s, bank, owner))
        return false;
    const RomOffset entry = s.Tables.MapBankTable + 4 * bank;
    const RomOffset old = s.MapListOffset[size_t(bank)];
    // A bank without maps lives on its reserve alone: without one, the map
    // list scan would take it (and every bank behind it) for the table's end.
    const int minReserve = s.MapCount[size_t(bank)] == 0 ? 1 : 0;
    if (!ReserveAllowed(s, reserve, MaxReserve(s, Table::MapList, bank), owner, minReserve) ||
        !PointerStillThere(s, entry, old, owner))
        return false;
    TableMove move;
    move.Old = old;
    move.EntryBytes = int64_t(s.MapCount[size_t(bank)]) * 4;
    move.OldReserve = s.ReservedMapSlots[size_t(bank)];
    move.Reserve = reserve;
    move.Caption = s.Texts(Section, "13710", "MapBank");
    move.Cancel = s.Texts(Section, "13711", "MapBank verschieben abgebrochen!");
    move.Repoint = [&](RomOffset at) { s.Rom.WritePointer(entry, at); };
    // Only the bank's own entry is known to lead to a map list; should
    // anything else still point to the old one, it stays where it is.
    move.OldPlaceUnused = [&] { return AlignedPointers::ReferencesTo(s.Rom, old).empty(); };
    if (!MoveTableTo(s, move, target, owner))
        return false;
    s.MapListOffset[size_t(bank)] = s.LastPlacedOffset;
    s.ReservedMapSlots[size_t(bank)] = int(reserve);
    return true;
}

bool MoveFooterTable(Session& s, RomOffset target, int64_t reserve, QObject* owner) {
    RomTransaction action(s.Rom);
    const RomOffset place = s.Tables.AnbindungsListePlace;
    const RomOffset old = MapTables::FooterTableStart(s);
    if (!ReserveAllowed(s, reserve, MaxReserve(s, Table::Footers), owner) ||
        !PointerStillThere(s, place, old, owner))
        return false;
    TableMove move;
    move.Old = old;
    move.EntryBytes = TrimmedFooterBytes(s, old, int64_t(s.FooterCount) * 4, s.ReservedFooterSlots);
    move.OldReserve = move.EntryBytes == int64_t(s.FooterCount) * 4 ? s.ReservedFooterSlots : 0;
    move.Reserve = reserve;
    move.Caption = s.Texts(Section, "13720", "Anbindungsliste");
    move.Cancel = s.Texts(Section, "13721", "Anbindungsliste verschieben abgebrochen!");
    move.Repoint = [&](RomOffset at) { RepointEverywhere(s, place, old, at); };
    if (!MoveTableTo(s, move, target, owner))
        return false;
    s.FooterCount = int(move.EntryBytes / 4);
    s.ReservedFooterSlots = int(reserve);
    return true;
}

bool MoveWildTable(Session& s, RomOffset target, int64_t reserve, QObject* owner) {
    RomTransaction action(s.Rom);
    const RomOffset place = s.Tables.WildePokemonPlace;
    const RomOffset old = s.Tables.WildePokemonTable;
    if (!ReserveAllowed(s, reserve, MaxReserve(s, Table::Wild), owner) ||
        !PointerStillThere(s, place, old, owner))
        return false;
    const int64_t entries = (int64_t(s.WildCount) + 1) * WildEntry;
    // Without its end entry where it was measured the table is damaged, and
    // a copy would take along whatever lies behind it.
    if (uint8_t(QuietRead(s.Rom, RomOffset(old + entries - WildEntry), 1)[0]) != 0xFF) {
        ShowError(
            s,
            s.Texts(
                Section, "13764",
                "Das Ende der WildePokemon-Tabelle wurde nicht gefunden. Die Tabelle wird nicht verschoben."),
            owner);
        return false;
    }
    TableMove move;
    move.Old = old;
    move.EntryBytes = entries;
    move.ReservedSize = WildEntry;
    move.OldReserve = s.ReservedWildSlots;
    move.Reserve = reserve;
    move.Caption = s.Texts(Section, "13730", "WildePokemonHeader");
    move.Cancel = s.Texts(Section, "13731", "WildePokemonHeader verschieben abgebrochen!");
    move.Repoint = [&](RomOffset at) { RepointEverywhere(s, place, old, at); };
    if (!MoveTableTo(s, move, target, owner))
        return false;
    s.Tables.WildePokemonTable = s.LastPlacedOffset;
    s.ReservedWildSlots = int(reserve);
    return true;
}

bool MoveTable(Session& s, Table table, int bank, RomOffset target, int64_t reserve, QObject* owner) {
    switch (table) {
    case Table::Banks:
        return MoveBankTable(s, target, reserve, owner);
    case Table::MapList:
        return MoveMapList(s, bank, target, reserve, owner);
    case Table::Footers:
        return MoveFooterTable(s, target, reserve, owner);
    case Table::Wild:
        return MoveWildTable(s, target, reserve, owner);
    }
    return false;
}

bool CreateBank(Session& s, RomOffset target, int64_t reserve, QObject* owner) {
    RomTransaction action(s.Rom);
    const QString cancel = s.Texts(Section, "13741", "MapBank erstellen abgebrochen!");
    reserve = std::max<int64_t>(reserve, 1);
    if (!ReserveAllowed(s, reserve, MaxMapsPerBank, owner))
        return false;
    if (s.BankCount >= MaxBanks || s.Tables.MapBankTable == 0) {
        ShowError(s, s.Texts(Section, "13765", "Es kann keine weitere MapBank angelegt werden."), owner);
        return false;
    }
    if (s.ReservedBankSlots <= 0 && !MoveBankTable(s, -1, std::min(10, MaxReserve(s, Table::Banks)), owner))
        return false;
    const RomOffset entry = s.Tables.MapBankTable + 4 * s.BankCount;
    if (QuietLong(s.Rom, entry) != ReservedEntry) {
        ShowError(
            s,
            s.Texts(Section, "13766", "Der reservierte Eintrag der MapBank-Tabelle wurde nicht gefunden:") +
                " $" + Hex6(entry),
            owner);
        return false;
    }
    const int64_t size = reserve * 4 + 4;
    if (!AskForTablePlace(s, size, target, s.Texts(Section, "13740", "MapBank"), cancel, owner))
        return false;
    QByteArray block(int(reserve * 4), char(MapTables::ReservedByte));
    block.append(LittleEndian(TableEndMarker));
    if (!WriteBlockChecked(s, target, block, owner))
        return false;
    s.Rom.WritePointer(entry, target);
    const size_t bank = size_t(s.BankCount);
    s.MapCount[bank] = 0;
    s.ReservedMapSlots[bank] = int(reserve);
    s.MapListOffset[bank] = target;
    s.BankCount += 1;
    s.ReservedBankSlots -= 1;
    SetPlaced(s, target, size);
    return true;
}

} // namespace TableRelocation
