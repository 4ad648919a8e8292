#include "events/EventTables.h"

#include "app/Session.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapLoading.h"
#include "maps/MapTables.h"
#include "repoint/FreeSpace.h"
#include "rom/Conversions.h"
#include "undo/StepNames.h"
#include "rom/RomTransaction.h"

#include <algorithm>
#include <vector>

namespace Events {

namespace {
constexpr int EventPointerField = 4;
constexpr int MaxFlyEntries = 255;

bool IsEventPointer(RomOffset place) {
    return place != 0 && place != 0xFFFFFF;
}

void ReadFlyPositions(Session& s) {
    MapEvents& e = s.LoadedMap.Events;
    e.FlugPos.clear();
    const RomOffset start = s.Tables.FlugPosTable;
    if (start == 0)
        return;
    // The table has no count: it ends at the first entry whose last word is
    // not 0. A damaged one is cut at the end of the file and at 255 entries.
    for (int index = 0; index < MaxFlyEntries; ++index) {
        const RomOffset at = start + FlugPosEntry::Size * index;
        if (int64_t(at) + FlugPosEntry::Size > s.Rom.FileSize)
            break;
        const QByteArray bytes = MapTables::QuietRead(s.Rom, at, FlugPosEntry::Size);
        const FlugPosEntry entry =
            FlugPosEntry::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()));
        if (entry.Unknown != 0)
            break;
        if (entry.Bank == s.LoadedMap.BankNumber && entry.Map == s.LoadedMap.MapNumber)
            e.FlugPos.push_back({entry, index, at});
    }
}

// Who else uses the open map's event data: maps whose header points to the
// same event header, and tables other maps' event headers point to.
struct OtherUsers {
    bool HeaderShared = false;
    std::vector<RomOffset> Tables;

    bool UsesTable(RomOffset table) const {
        return std::find(Tables.begin(), Tables.end(), table) != Tables.end();
    }
};

OtherUsers FindOtherUsers(Session& s, RomOffset eventHeader) {
    const RomOffset own = s.LoadedMap.HeaderOffset;
    return {MapHeaderScan::SharedWithAnotherMap(s, own, EventPointerField, eventHeader),
            MapHeaderScan::EventTablesOfOtherMaps(s, own, eventHeader)};
}

// Frees the tables StoredEventHeader names (and the header at place, when
// freeHeader), leaving everything that another map still reads.
void FreeStoredEvents(Session& s, RomOffset place, bool freeHeader) {
    MapEvents& e = s.LoadedMap.Events;
    const OtherUsers others = FindOtherUsers(s, place);
    if (others.HeaderShared)
        return;
    const uint8_t free = s.Rom.FreeSpaceByte;
    for (int t = 0; t < 4; ++t) {
        const int bytes = e.StoredEventHeader.Counts[size_t(t)] * MapEvents::RecordSizes[size_t(t)];
        const RomOffset table = e.StoredEventHeader.Tables[size_t(t)];
        if (bytes > 0 && table != 0 && !others.UsesTable(table))
            s.Rom.FillBlock(table, free, bytes);
    }
    if (freeHeader)
        s.Rom.FillBlock(place, free, EventHeader::Size);
}

// Working counts := counts; added records are zeros, an added person at
// index i gets person number i + 1.
void ResizeInMemory(MapEvents& e, const std::array<int, 4>& counts) {
    for (int t = 0; t < 4; ++t) {
        const int from = e.WorkingEventHeader.Counts[size_t(t)];
        for (int i = from; i < counts[size_t(t)]; ++i) {
            switch (t) {
            case MapEvents::PeopleTable:
                e.People[size_t(i)] = PeopleEvent{};
                e.People[size_t(i)].Number = static_cast<uint8_t>(i + 1);
                break;
            case MapEvents::WarpTable:
                e.Warps[size_t(i)] = WarpEvent{};
                break;
            case MapEvents::ScriptTable:
                e.Scripts[size_t(i)] = ScriptEvent{};
                break;
            default:
                e.Signposts[size_t(i)] = SignpostEvent{};
            }
        }
        e.WorkingEventHeader.Counts[size_t(t)] = static_cast<uint8_t>(counts[size_t(t)]);
    }
}

// Writes header bytes at offset and takes what was written as the stored
// state, so that saving again writes the same bytes.
void CommitHeader(Session& s, RomOffset offset, bool pointMap) {
    MapEvents& e = s.LoadedMap.Events;
    const QByteArray bytes = e.WorkingEventHeader.ToBytes();
    s.Rom.WriteBytes(offset, bytes);
    e.StoredEventHeader = e.WorkingEventHeader = EventHeader::FromBytes(bytes);
    e.HeaderPlace = offset;
    if (pointMap && s.LoadedMap.StoredHeader.Events != offset)
        Maps::SetHeaderPointer(s, 1, offset);
}

void WriteHeaderAt(Session& s, RomOffset offset, bool eraseAllowed, bool pointMap) {
    MapEvents& e = s.LoadedMap.Events;
    if (!IsEventPointer(offset))
        return;
    // A header whose last records went gives its tables back; one that had
    // none keeps its bytes as they were.
    if (e.WorkingEventHeader.Sum() == 0 && e.StoredEventHeader.Sum() != 0) {
        if (eraseAllowed && e.HeaderPlace == offset)
            FreeStoredEvents(s, offset, false);
        e.WorkingEventHeader.Tables.fill(0);
    }
    CommitHeader(s, offset, pointMap);
}

// A place for event data: the repoint service's answer, which must lie on
// a multiple of 4 (the game reads the header and tables with word loads).
bool AskForEventPlace(Session& s, int bytes, RomOffset& offset, QObject* owner) {
    const QString cancel = s.Texts("EventMenge", "20", "Eventmenge ändern abgebrochen!");
    if (!AskForOffset(s, bytes, offset, s.Texts("Header", "21", "Events"), cancel, owner))
        return false;
    if (offset % 4 == 0)
        return true;
    s.Msg.ShowError(s.Texts("EventMenge", "21", "Events brauchen einen Offset, der durch 4 teilbar ist:") +
                        " $" + Hex6(offset) + "\n" + cancel,
                    owner);
    return false;
}
} // namespace

// The records of one table, in ROM form.
QByteArray TableBytes(const MapEvents& e, int table, int count) {
    QByteArray bytes(count * MapEvents::RecordSizes[size_t(table)], '\0');
    auto* b = reinterpret_cast<uint8_t*>(bytes.data());
    for (int i = 0; i < count; ++i) {
        uint8_t* at = b + i * MapEvents::RecordSizes[size_t(table)];
        switch (table) {
        case MapEvents::PeopleTable:
            e.People[size_t(i)].ToBytes(at);
            break;
        case MapEvents::WarpTable:
            e.Warps[size_t(i)].ToBytes(at);
            break;
        case MapEvents::ScriptTable:
            e.Scripts[size_t(i)].ToBytes(at);
            break;
        default:
            e.Signposts[size_t(i)].ToBytes(at);
        }
    }
    return bytes;
}

void ParseTable(MapEvents& e, int table, const QByteArray& bytes, int count) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int i = 0; i < count; ++i) {
        const uint8_t* at = b + i * MapEvents::RecordSizes[size_t(table)];
        switch (table) {
        case MapEvents::PeopleTable:
            e.People[size_t(i)] = PeopleEvent::FromBytes(at);
            break;
        case MapEvents::WarpTable:
            e.Warps[size_t(i)] = WarpEvent::FromBytes(at);
            break;
        case MapEvents::ScriptTable:
            e.Scripts[size_t(i)] = ScriptEvent::FromBytes(at);
            break;
        default:
            e.Signposts[size_t(i)] = SignpostEvent::FromBytes(at);
        }
    }
}

bool MapInRom(Session& s) {
    return s.LoadedMap.HeaderOffset != 0 && !s.MapFileMode;
}

int EventBlockSize(const std::array<int, 4>& counts) {
    int size = EventHeader::Size;
    for (int t = 0; t < 4; ++t)
        size += counts[size_t(t)] * MapEvents::RecordSizes[size_t(t)];
    return size;
}

void ReadEvents(Session& s) {
    LoadedMap& m = s.LoadedMap;
    MapEvents& e = m.Events;
    // A map held as files has the events of its event file, not the ROM's.
    if (s.MapFileMode) {
        e.AreaShown = e.WorkingEventHeader.Sum() != 0;
        s.EventsChanged = false;
        return;
    }
    const RomOffset place = m.StoredHeader.Events;
    e.StoredEventHeader = EventHeader{};
    e.HeaderPlace = 0;
    if (m.HeaderOffset != 0 && IsEventPointer(place)) {
        e.StoredEventHeader = EventHeader::FromBytes(s.Rom.ReadBytes(place, EventHeader::Size));
        e.HeaderPlace = place;
    }
    e.WorkingEventHeader = e.StoredEventHeader;
    for (int t = 0; t < 4; ++t) {
        const int count = e.StoredEventHeader.Counts[size_t(t)];
        if (count == 0)
            continue;
        // A refused read leaves the buffer, and so the records, as they were.
        QByteArray bytes = TableBytes(e, t, count);
        s.Rom.ReadBlock(e.StoredEventHeader.Tables[size_t(t)], bytes.data(), bytes.size());
        ParseTable(e, t, bytes, count);
    }
    ReadFlyPositions(s);
    int pointers = 0;
    for (RomOffset table : e.StoredEventHeader.Tables)
        pointers += table;
    e.AreaShown = pointers != 0 && e.StoredEventHeader.Sum() != 0;
    s.EventsChanged = false;
}

void SaveEvents(Session& s) {
    RomTransaction action(s.Rom);
    if (!MapInRom(s))
        return;
    LoadedMap& m = s.LoadedMap;
    MapEvents& e = m.Events;
    // The records removed from the end of a table give their bytes back,
    // unless another map's events still lie there.
    bool shrunk = false;
    for (int t = 0; t < 4; ++t)
        shrunk |= e.WorkingEventHeader.Counts[size_t(t)] < e.StoredEventHeader.Counts[size_t(t)];
    if (shrunk) {
        const std::vector<RomOffset> others =
            MapHeaderScan::EventTablesOfOtherMaps(s, m.HeaderOffset, e.HeaderPlace);
        for (int t = 0; t < 4; ++t) {
            const int w = e.WorkingEventHeader.Counts[size_t(t)];
            const int c = e.StoredEventHeader.Counts[size_t(t)];
            const RomOffset table = e.StoredEventHeader.Tables[size_t(t)];
            const int size = MapEvents::RecordSizes[size_t(t)];
            if (w < c && table != 0 && std::find(others.begin(), others.end(), table) == others.end())
                s.Rom.FillBlock(table + w * size, s.Rom.FreeSpaceByte, (c - w) * size);
        }
    }
    for (int t = 0; t < 4; ++t) {
        const int w = e.WorkingEventHeader.Counts[size_t(t)];
        if (w > 0)
            s.Rom.WriteBytes(e.WorkingEventHeader.Tables[size_t(t)], TableBytes(e, t, w));
    }
    for (const FlugPosItem& item : e.FlugPos) {
        uint8_t bytes[FlugPosEntry::Size];
        item.Entry.ToBytes(bytes);
        s.Rom.WriteBlock(bytes, item.Offset, FlugPosEntry::Size);
    }
    // The header goes back where the events were read from. When the header
    // page has meanwhile pointed the map elsewhere, these events are no
    // longer the map's, and whatever lies at the new place is not ours.
    WriteHeaderAt(s, e.HeaderPlace != 0 ? e.HeaderPlace : m.StoredHeader.Events, true, false);
    s.EventsChanged = false;
}

void WriteEventHeader(Session& s, RomOffset offset, bool eraseAllowed) {
    WriteHeaderAt(s, offset, eraseAllowed, true);
}

namespace {
// The ROM took the new counts at once: what was edited before can no longer
// be undone in memory alone, and the events now are the history's start.
void CountsWritten(Session& s) {
    s.History.Barrier();
    s.History.Resync(EditArea::Events);
}
} // namespace

bool ChangeEventCounts(Session& s, const std::array<int, 4>& wanted, QObject* owner) {
    RomTransaction action(s.Rom);
    LoadedMap& m = s.LoadedMap;
    MapEvents& e = m.Events;
    std::array<int, 4> counts{};
    for (int t = 0; t < 4; ++t)
        counts[size_t(t)] = std::clamp(wanted[size_t(t)], 0, MapEvents::MaxRecords - 1);
    if (counts[0] > 64 && counts[0] != e.WorkingEventHeader.Counts[0])
        s.Msg.ShowInfo(
            s.Texts("EventMenge", "22",
                    "Das Spiel lädt höchstens 64 Personen einer Map; die weiteren erscheinen nicht."),
            owner);
    const int sum = counts[0] + counts[1] + counts[2] + counts[3];

    if (!MapInRom(s)) {
        ResizeInMemory(e, counts);
        e.AreaShown = sum > 0;
        s.History.Edited(EditArea::Events, StepNames::EventCounts(s));
        return true;
    }


    const RomOffset old = m.StoredHeader.Events;
    if (sum == 0) {
        // The map keeps an event header with zero counts: its own old one in
        // place, or, when that is shared or missing, a new one.
        const bool reuse = IsEventPointer(old) && e.HeaderPlace == old &&
                           !MapHeaderScan::SharedWithAnotherMap(s, m.HeaderOffset, EventPointerField, old);
        RomOffset place = old;
        if (!reuse && !AskForEventPlace(s, EventHeader::Size, place, owner))
            return false;
        if (reuse)
            FreeStoredEvents(s, old, false);
        ResizeInMemory(e, counts);
        e.WorkingEventHeader.Tables.fill(0);
        CommitHeader(s, place, true);
        e.AreaShown = false;
        CountsWritten(s);
        return true;
    }

    RomOffset block = 0;
    if (!AskForEventPlace(s, EventBlockSize(counts), block, owner))
        return false;
    if (IsEventPointer(old) && e.HeaderPlace == old)
        FreeStoredEvents(s, old, true);
    ResizeInMemory(e, counts);
    RomOffset at = block;
    for (int t = 0; t < 4; ++t) {
        const QByteArray bytes = TableBytes(e, t, counts[size_t(t)]);
        if (!bytes.isEmpty())
            s.Rom.WriteBytes(at, bytes);
        e.WorkingEventHeader.Tables[size_t(t)] = at;
        at += bytes.size();
    }
    WriteEventHeader(s, at, false);
    e.AreaShown = true;
    CountsWritten(s);
    return true;
}

int DeleteEvent(Session& s, EventKind kind, int n) {
    RomTransaction action(s.Rom);
    MapEvents& e = s.LoadedMap.Events;
    const int table = MapEvents::TableOf(kind);
    if (table < 0)
        return -1;
    const int c = e.WorkingEventHeader.Counts[size_t(table)];
    if (n < 0 || n >= c)
        return -1;
    const auto removeFrom = [n, c](auto& records) {
        std::move(records.begin() + n + 1, records.begin() + c, records.begin() + n);
    };
    int select = n;
    if (n + 1 == c) {
        select = c - 2;
    } else {
        switch (kind) {
        case EventKind::Person:
            removeFrom(e.People);
            break;
        case EventKind::Warp:
            removeFrom(e.Warps);
            break;
        case EventKind::Script:
            removeFrom(e.Scripts);
            break;
        default:
            removeFrom(e.Signposts);
        }
    }
    e.WorkingEventHeader.Counts[size_t(table)] = static_cast<uint8_t>(c - 1);
    s.EventsChanged = true;
    s.History.Edited(EditArea::Events, StepNames::DeleteEvent(s));
    return select;
}

} // namespace Events
