#pragma once

#include "events/EventRecords.h"

#include <array>
#include <vector>

// One entry of the fly-position table that belongs to the open map.
struct FlugPosItem {
    FlugPosEntry Entry;
    int TableIndex = 0; // 255 once the entry was given another bank or map
    RomOffset Offset = 0;
};

// The events of the open map, the part of LoadedMap the events page edits.
struct MapEvents {
    static constexpr int MaxRecords = 256;
    // Index of each kind in the header's counts and tables.
    static constexpr int PeopleTable = 0, WarpTable = 1, ScriptTable = 2, SignpostTable = 3;
    static constexpr std::array<int, 4> RecordSizes = {PeopleEvent::Size, WarpEvent::Size, ScriptEvent::Size,
                                                       SignpostEvent::Size};

    EventHeader StoredEventHeader;  // as last read from or written to the ROM
    EventHeader WorkingEventHeader; // counts are the current numbers of records
    // Where StoredEventHeader was read from or last written to; 0: nowhere.
    RomOffset HeaderPlace = 0;

    std::array<PeopleEvent, MaxRecords> People{};
    std::array<WarpEvent, MaxRecords> Warps{};
    std::array<ScriptEvent, MaxRecords> Scripts{};
    std::array<SignpostEvent, MaxRecords> Signposts{};
    // Every entry of the fly-position table that names the open map.
    std::vector<FlugPosItem> FlugPos;

    EventKind SelectedKind = EventKind::Person;
    int SelectedRecord = 0;
    // The drawing area is shown (the map has events, or is given some).
    bool AreaShown = false;

    // The table index of a kind that has one (-1 for fly positions and none).
    static int TableOf(EventKind kind);
    // The number of records of a kind now (fly positions: the list's size).
    int Count(EventKind kind) const;
    // X and Y of record n of a kind; false when there is no such record.
    bool Position(EventKind kind, int n, int& x, int& y) const;
    void SetPosition(EventKind kind, int n, int x, int y);
    // Where record n of a kind lies in the ROM (working table offset +
    // n x record size; a fly position's own offset).
    RomOffset RecordOffset(EventKind kind, int n) const;
};
