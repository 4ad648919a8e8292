#include "maps/MapHeaderScan.h"

#include "app/Session.h"
#include "maps/MapNames.h"
#include "maps/MapScriptTable.h"
#include "maps/MapTables.h"
#include "rom/ByteFields.h"

namespace MapHeaderScan {

using MapTables::QuietLong;

std::vector<Place> AllMapHeaders(Session& s) {
    std::vector<Place> places;
    for (int b = 0; b < s.BankCount && b < MapTables::MaxBanks; ++b) {
        const RomOffset list = s.MapListOffset[size_t(b)];
        if (list == 0)
            continue;
        for (int m = 0; m < s.MapCount[size_t(b)]; ++m) {
            const uint32_t slot = QuietLong(s.Rom, list + 4 * m);
            if ((slot >> 24) == 0x08)
                places.push_back({b, m, ToRomOffset(slot)});
        }
    }
    return places;
}

RomOffset HeaderOf(Session& s, int bank, int map) {
    if (bank < 0 || bank >= s.BankCount || bank >= MapTables::MaxBanks || map < 0 ||
        map >= s.MapCount[size_t(bank)] || s.MapListOffset[size_t(bank)] == 0)
        return 0;
    const uint32_t slot = QuietLong(s.Rom, s.MapListOffset[size_t(bank)] + 4 * map);
    return (slot >> 24) == 0x08 ? ToRomOffset(slot) : 0;
}

std::vector<Place> OtherMapsPointingTo(Session& s, RomOffset ownHeader, int fieldOffset, RomOffset target) {
    std::vector<Place> others;
    if (target == 0)
        return others;
    const uint32_t wanted = ToRomPointer(target);
    for (const Place& p : AllMapHeaders(s))
        if (p.Header != ownHeader && QuietLong(s.Rom, p.Header + fieldOffset) == wanted)
            others.push_back(p);
    return others;
}

std::vector<Place> OtherMapsWithFooterIndex(Session& s, RomOffset ownHeader, int footerIndex) {
    std::vector<Place> others;
    if (footerIndex <= 0)
        return others;
    for (const Place& p : AllMapHeaders(s))
        if (p.Header != ownHeader && (QuietLong(s.Rom, p.Header + 0x10) >> 16) == uint32_t(footerIndex))
            others.push_back(p);
    return others;
}

std::vector<Place> OtherMapsWithName(Session& s, RomOffset ownHeader, int nameNumber) {
    std::vector<Place> others;
    for (const Place& p : AllMapHeaders(s))
        if (p.Header != ownHeader && int(QuietLong(s.Rom, p.Header + 0x14) & 0xFF) == nameNumber)
            others.push_back(p);
    return others;
}

bool SharedWithAnotherMap(Session& s, RomOffset ownHeader, int fieldOffset, RomOffset target) {
    return !OtherMapsPointingTo(s, ownHeader, fieldOffset, target).empty();
}

std::vector<Place> OtherMapsUsingScriptTable(Session& s, RomOffset ownHeader, RomOffset table) {
    std::vector<Place> others;
    if (table == 0)
        return others;
    constexpr int EntrySize = MapScriptList::EntrySize;
    for (const Place& p : AllMapHeaders(s)) {
        if (p.Header == ownHeader)
            continue;
        const uint32_t list = QuietLong(s.Rom, p.Header + 8);
        if ((list >> 24) != 0x08)
            continue;
        const QByteArray b =
            MapTables::QuietRead(s.Rom, ToRomOffset(list), MapScriptList::MaxEntries * EntrySize);
        for (int i = 0; i + EntrySize <= b.size(); i += EntrySize) {
            const int type = uint8_t(b[i]);
            if (type == 0)
                break;
            const uint32_t pointer = ByteFields::U32(b, i + 1);
            if (MapScriptItem::UsesRecord(type) && pointer == ToRomPointer(table)) {
                others.push_back(p);
                break;
            }
        }
    }
    return others;
}

std::vector<int> OtherNamesPointingTo(Session& s, int ownIndex, RomOffset name) {
    std::vector<int> others;
    if (name == 0)
        return others;
    const uint32_t wanted = ToRomPointer(name);
    for (int i = 0; i < s.MapNameList.size(); ++i)
        if (i != ownIndex && QuietLong(s.Rom, MapNames::NameEntryOffset(s, i)) == wanted)
            others.push_back(i);
    return others;
}

std::vector<RomOffset> EventTablesOfOtherMaps(Session& s, RomOffset ownHeader, RomOffset ownEvents) {
    std::vector<RomOffset> tables;
    for (const Place& p : AllMapHeaders(s)) {
        if (p.Header == ownHeader)
            continue;
        const uint32_t events = QuietLong(s.Rom, p.Header + 4);
        if ((events >> 24) != 0x08 || ToRomOffset(events) == ownEvents)
            continue;
        for (int t = 0; t < 4; ++t) {
            const uint32_t table = QuietLong(s.Rom, ToRomOffset(events) + 4 + 4 * t);
            if (ToRomOffset(table) != 0)
                tables.push_back(ToRomOffset(table));
        }
    }
    return tables;
}

} // namespace MapHeaderScan
