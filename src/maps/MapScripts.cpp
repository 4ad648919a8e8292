#include "maps/MapScripts.h"
#include "maps/HeaderUndo.h"
#include "undo/StepNames.h"

#include "app/Session.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapLoading.h"
#include "maps/MapTables.h"
#include "repoint/FreeSpace.h"
#include "repoint/TypedNumber.h"
#include "rom/ByteFields.h"
#include "rom/Conversions.h"
#include "rom/Errors.h"
#include "rom/RomTransaction.h"

#include <algorithm>

namespace MapScripts {

namespace {
using ByteFields::Put16;
using ByteFields::Put32;
using ByteFields::U16;
using ByteFields::U32;
using MapTables::InFile;
constexpr int EntrySize = MapScriptList::EntrySize;
constexpr int RecordSize = MapScriptFlagRecord::Size;

MapScriptFlagRecord RecordFrom(const QByteArray& b, int at) {
    return {U16(b, at), U16(b, at + 2), U32(b, at + 4)};
}
QByteArray RecordBytes(const MapScriptFlagRecord& r) {
    QByteArray b(RecordSize, '\0');
    Put16(b, 0, r.Flag);
    Put16(b, 2, r.Value);
    Put32(b, 4, r.Script);
    return b;
}

// A typed offset as the entry stores it: low 24 bits with the bus bit.
uint32_t TypedPointer(const QString& text) {
    const std::optional<int32_t> n = ParseTypedNumber(text);
    if (!n)
        throw ConversionError(("'" + text + "' is not a valid integer value").toStdString());
    return ToRomPointer(*n);
}

MapScriptItem& Item(Session& s, int index) {
    return s.LoadedMap.MapScripts.Items.at(size_t(index));
}

// Edits of one entry's fields in a row are one step; adding and removing
// are steps of their own.
void Changed(Session& s, int entry = -1) {
    s.MapScriptsChanged = true;
    s.History.Edited(EditArea::MapScripts, StepNames::EditMapScripts(s),
                     entry < 0 ? -1 : HeaderUndo::MapScriptKey(entry));
}

// What saving does with the record of one type-2/4 entry.
struct RecordPlan {
    bool New = false;   // goes into the new block behind the list
    bool Write = false; // written in place at its pointer
    QByteArray Bytes;   // for a new record: the whole table, 00 00 included
};
} // namespace

std::vector<MapScriptFlagRecord> ReadScriptTable(TRom& rom, RomOffset offset) {
    std::vector<MapScriptFlagRecord> records;
    if (!InFile(rom, offset, 2))
        return records;
    const QByteArray b = MapTables::QuietRead(rom, offset, MaxTableRecords * RecordSize + 2);
    const int available = int(std::min<int64_t>(b.size(), int64_t(rom.FileSize) - offset));
    for (int at = 0; at + RecordSize <= available && int(records.size()) < MaxTableRecords;
         at += RecordSize) {
        if (U16(b, at) == 0)
            break;
        records.push_back(RecordFrom(b, at));
    }
    return records;
}

void LoadMapScripts(Session& s) {
    MapScriptList& list = s.LoadedMap.MapScripts;
    list = MapScriptList{};
    s.MapScriptsChanged = false;
    const RomOffset p = s.LoadedMap.StoredHeader.MapScripts;
    if (p <= 0)
        return;
    TRom& rom = s.Rom;
    list.LoadedFrom = p;
    const int room = MapScriptList::MaxEntries * EntrySize + 1;
    const QByteArray b = MapTables::QuietRead(rom, p, room);
    const int available = int(std::clamp<int64_t>(int64_t(rom.FileSize) - p, 0, room));
    int at = 0;
    list.Damaged = true;
    while (at < available) {
        if (uint8_t(b[at]) == 0) {
            list.Damaged = false;
            break;
        }
        if (list.Count() == MapScriptList::MaxEntries || at + EntrySize > available)
            break;
        MapScriptItem item;
        item.Entry = {uint8_t(b[at]), U32(b, at + 1)};
        item.OriginPointer = item.Entry.Pointer;
        if (item.UsesRecord()) {
            const RomOffset table = ToRomOffset(item.Entry.Pointer);
            if (InFile(rom, table, RecordSize)) {
                item.Record = RecordFrom(MapTables::QuietRead(rom, table, RecordSize), 0);
                item.OriginTable = table;
                item.OriginRecord = item.Record;
            }
        }
        list.Items.push_back(item);
        at += EntrySize;
    }
    list.LoadedCount = list.Count();
}

void SetEntryOffset(Session& s, int index, const QString& text) {
    Item(s, index).Entry.Pointer = TypedPointer(text);
    Changed(s, index);
}

void SetFlag(Session& s, int index, const QString& hexText) {
    Item(s, index).Record.Flag = uint16_t(HexToInt(hexText));
    Changed(s, index);
}

void SetValue(Session& s, int index, const QString& hexText) {
    Item(s, index).Record.Value = uint16_t(HexToInt(hexText));
    Changed(s, index);
}

void SetRecordScript(Session& s, int index, const QString& text) {
    Item(s, index).Record.Script = TypedPointer(text);
    Changed(s, index);
}

void SetType(Session& s, int index, int type) {
    MapScriptItem& item = Item(s, index);
    const bool had = item.UsesRecord();
    const bool wants = MapScriptItem::UsesRecord(type);
    if (had && !wants) {
        // The script becomes the entry's direct target.
        item.Entry.Pointer = item.Record.Script;
    } else if (!had && wants) {
        if (item.OriginTable != 0) {
            item.Entry.Pointer = item.OriginPointer;
            item.Record = item.OriginRecord;
        } else {
            item.Record.Script = item.Entry.Pointer;
            item.Entry.Pointer = 0; // saving gives it a record of its own
        }
    }
    item.Entry.Type = uint8_t(type);
    Changed(s, index);
}

int AddEntry(Session& s) {
    MapScriptList& list = s.LoadedMap.MapScripts;
    if (list.Damaged || list.Count() >= MapScriptList::MaxEntries)
        return -1;
    list.Items.push_back(MapScriptItem{});
    Changed(s);
    return list.Count() - 1;
}

void RemoveEntry(Session& s, int index) {
    MapScriptList& list = s.LoadedMap.MapScripts;
    if (index < 0 || index >= list.Count())
        return;
    list.Items.erase(list.Items.begin() + index);
    Changed(s);
}

bool SaveMapScripts(Session& s) {
    RomTransaction action(s.Rom);
    if (!s.MapScriptsChanged)
        return false;
    LoadedMap& m = s.LoadedMap;
    MapScriptList& list = m.MapScripts;
    TRom& rom = s.Rom;
    // A list read without its end is never written over, nor freed by a
    // count taken from it.
    if (list.Damaged || m.HeaderOffset == 0) {
        s.MapScriptsChanged = false;
        return true;
    }
    const int n = list.Count();
    const int L = list.LoadedCount;
    const RomOffset old = list.LoadedFrom;
    // The header may have been pointed elsewhere (professional view) since
    // the list was read; then the old place is no longer this map's.
    const bool headerAtOld = old != 0 && m.StoredHeader.MapScripts == old;
    auto oldShared = [&] { return MapHeaderScan::SharedWithAnotherMap(s, m.HeaderOffset, 8, old); };
    auto oldFreeable = [&] { return headerAtOld && !oldShared(); };

    if (n == 0) {
        if (old == 0 || !headerAtOld) {
            s.MapScriptsChanged = false;
            return true;
        }
        if (L == 0 || !oldShared()) {
            // The end mark alone; the entries behind it become free space.
            rom.WriteByte(old, 0);
            if (L > 0)
                rom.FillBlock(old + 1, rom.FreeSpaceByte, L * EntrySize);
        } else {
            // Other maps keep the shared list; this map simply has none.
            Maps::SetHeaderPointer(s, 2, 0);
        }
        LoadMapScripts(s);
        return true;
    }

    // The records of the type-2/4 entries.
    std::vector<RecordPlan> plans(static_cast<size_t>(n));
    int newBytes = 0;
    bool zeroVariable = false;
    for (int i = 0; i < n; ++i) {
        const MapScriptItem& item = list.Items[size_t(i)];
        if (!item.UsesRecord())
            continue;
        RecordPlan& plan = plans[size_t(i)];
        const RomOffset at = ToRomOffset(item.Entry.Pointer);
        const bool fits = at != 0 && InFile(rom, at, RecordSize + 2);
        const QByteArray inRom = fits ? MapTables::QuietRead(rom, at, RecordSize) : QByteArray();
        if (fits && RecordFrom(inRom, 0) == item.Record)
            continue; // unchanged
        // A record the ROM's pointer does not let us read, and that the user
        // gave no content: the entry stays as it was.
        if (!fits && item.OriginTable == 0 && item.OriginPointer != 0 &&
            item.Entry.Pointer == item.OriginPointer && item.Record == MapScriptFlagRecord{})
            continue;
        zeroVariable = zeroVariable || item.Record.Flag == 0;
        bool sharedRecord = false;
        if (fits) {
            for (int j = 0; j < n && !sharedRecord; ++j)
                sharedRecord = j != i && list.Items[size_t(j)].UsesRecord() &&
                               ToRomOffset(list.Items[size_t(j)].Entry.Pointer) == at;
            sharedRecord =
                sharedRecord || !MapHeaderScan::OtherMapsUsingScriptTable(s, m.HeaderOffset, at).empty();
        }
        // An empty table has only its 00 00: eight bytes written there would
        // cover whatever follows it.
        const bool emptyTable = fits && U16(inRom, 0) == 0;
        if (fits && !sharedRecord && !emptyTable) {
            plan.Write = true;
            continue;
        }
        // A table of its own: the edited first record, the rest of the
        // table the entry came from, and the end.
        plan.New = true;
        plan.Bytes = RecordBytes(item.Record);
        if (fits && !emptyTable) {
            const std::vector<MapScriptFlagRecord> rest = ReadScriptTable(rom, at);
            for (size_t r = 1; r < rest.size(); ++r)
                plan.Bytes += RecordBytes(rest[r]);
        }
        plan.Bytes += QByteArray(2, '\0');
        newBytes += int(plan.Bytes.size());
    }
    if (zeroVariable)
        s.Msg.ShowInfo(s.Texts("Header", "9552",
                               "Eine Variable 0 beendet die Tabelle: das Script dieses Eintrags wird nie "
                               "ausgeführt."));

    // The list's bytes, with the new records' places filled in below.
    const int listSize = n * EntrySize + 1;
    QByteArray bytes(listSize, '\0');
    for (int i = 0; i < n; ++i) {
        bytes[i * EntrySize] = char(list.Items[size_t(i)].Entry.Type);
        Put32(bytes, i * EntrySize + 1, list.Items[size_t(i)].Entry.Pointer);
    }
    const bool listChanged = n != L || MapTables::QuietRead(rom, old, listSize) != bytes;
    const bool move = newBytes > 0 || n > L || !headerAtOld || (listChanged && oldShared());

    RomOffset place = old;
    if (move) {
        RomOffset chosen = -1;
        if (!AskForOffset(s, listSize + newBytes, chosen, s.Texts("Header", "9550", "MapScripts umpointen"),
                          s.Texts("Header", "9551", "MapScripts ändern Abgebrochen!")))
            return false;
        place = chosen;
        if (oldFreeable())
            rom.FillBlock(old, rom.FreeSpaceByte, L * EntrySize + 1);
    } else if (n < L) {
        rom.FillBlock(old + listSize, rom.FreeSpaceByte, (L - n) * EntrySize);
    }

    RomOffset next = place + listSize;
    for (int i = 0; i < n; ++i) {
        const RecordPlan& plan = plans[size_t(i)];
        MapScriptItem& item = list.Items[size_t(i)];
        if (plan.New) {
            item.Entry.Pointer = ToRomPointer(next);
            Put32(bytes, i * EntrySize + 1, item.Entry.Pointer);
            rom.WriteBytes(next, plan.Bytes);
            next += int(plan.Bytes.size());
        } else if (plan.Write) {
            rom.WriteBytes(ToRomOffset(item.Entry.Pointer), RecordBytes(item.Record));
        }
    }
    if (listChanged || move)
        rom.WriteBytes(place, bytes);
    if (place != m.StoredHeader.MapScripts)
        Maps::SetHeaderPointer(s, 2, place);
    LoadMapScripts(s);
    return true;
}

} // namespace MapScripts
