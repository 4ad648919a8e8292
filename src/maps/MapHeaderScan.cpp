#include "maps/MapHeaderScan.h"

#include "app/Session.h"
#include "maps/MapTables.h"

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

bool SharedWithAnotherMap(Session& s, RomOffset ownHeader, int fieldOffset, RomOffset target) {
    return !OtherMapsPointingTo(s, ownHeader, fieldOffset, target).empty();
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
