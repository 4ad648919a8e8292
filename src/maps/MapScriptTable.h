#pragma once

#include "rom/RomTypes.h"

#include <cstdint>
#include <vector>

// One entry of a map's script list: a type byte and a pointer, 5 bytes
// packed without alignment. The list ends with a type byte 0.
struct MapScriptEntry {
    uint8_t Type = 0;
    uint32_t Pointer = 0; // the 32 bits as stored (a RomPointer, or 0)

    bool operator==(const MapScriptEntry&) const = default;
};

// The first record of the table an entry of type 2 or 4 leads to: a
// variable, the value it is compared with, and the script. The game walks
// such tables to a variable 0, so a table always ends with 00 00.
struct MapScriptFlagRecord {
    static constexpr int Size = 8;
    uint16_t Flag = 0;
    uint16_t Value = 0;
    uint32_t Script = 0; // as stored

    bool operator==(const MapScriptFlagRecord&) const = default;
};

// One entry being edited. Origin* say where the entry's record was read
// from, so that only the entry that came from a table ever writes it again,
// however entries are added or removed in between.
struct MapScriptItem {
    MapScriptEntry Entry;
    MapScriptFlagRecord Record;
    RomOffset OriginTable = 0; // the type-2/4 table it was loaded from; 0: none
    MapScriptFlagRecord OriginRecord;
    uint32_t OriginPointer = 0; // the entry's pointer as loaded; 0: a new entry

    static bool UsesRecord(int type) { return type == 2 || type == 4; }
    bool UsesRecord() const { return UsesRecord(Entry.Type); }

    bool operator==(const MapScriptItem&) const = default;
};

// The open map's script list.
struct MapScriptList {
    // The editor holds this many entries; the walk of the ROM stops there.
    static constexpr int MaxEntries = 17;
    static constexpr int EntrySize = 5;

    std::vector<MapScriptItem> Items;
    RomOffset LoadedFrom = 0; // where the list was read (0: the map had none)
    int LoadedCount = 0;
    // No end byte within MaxEntries entries (or the file ended): the list is
    // shown, but never written or freed by a count taken from it.
    bool Damaged = false;

    int Count() const { return static_cast<int>(Items.size()); }
};
