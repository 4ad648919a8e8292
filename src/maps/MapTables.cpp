#include "maps/MapTables.h"

#include "app/Session.h"
#include "maps/MapFooter.h"
#include "maps/MapHeaderScan.h"
#include "rom/ByteFields.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace MapTables {

QByteArray QuietRead(TRom& rom, RomOffset offset, int count) {
    // The result has count bytes even when fewer can be read, with zeros behind the end of the
    // file, so callers may index it without checking its size.
    QByteArray bytes(std::max(0, count), '\0');
    if (count <= 0 || offset <= 256 || offset >= rom.FileSize)
        return bytes;
    const int n = int(std::min<int64_t>(count, int64_t(rom.FileSize) - offset));
    rom.ReadBlock(offset, bytes.data(), n, false, true);
    return bytes;
}

uint32_t QuietLong(TRom& rom, RomOffset offset) {
    const QByteArray b = QuietRead(rom, offset, 4);
    // A word that straddles the end of the file is not a word.
    if (int64_t(offset) + 4 > rom.FileSize)
        return 0;
    // Lowest byte first: 56 34 12 08 gives 0x08123456. The uint8_t casts keep bytes from 0x80 up
    // from being sign-extended.
    return uint32_t(uint8_t(b[0])) | (uint32_t(uint8_t(b[1])) << 8) | (uint32_t(uint8_t(b[2])) << 16) |
           (uint32_t(uint8_t(b[3])) << 24);
}

bool InFile(const TRom& rom, RomOffset offset, int64_t count) {
    return offset > 256 && int64_t(offset) + count <= rom.FileSize;
}

bool IsPointerAt(TRom& rom, RomOffset offset) {
    // An unreadable offset yields the word 0 and so counts as no pointer.
    return (QuietLong(rom, offset) >> 24) == 0x08;
}

int CountReservedBytes(TRom& rom, RomOffset offset, int maxBytes) {
    const QByteArray b = QuietRead(rom, offset, maxBytes);
    int n = 0;
    // The zero padding of QuietRead ends the run at the end of the file.
    while (n < b.size() && uint8_t(b[n]) == ReservedByte)
        ++n;
    return n;
}

RomOffset FooterTableStart(Session& s) {
    const RomOffset place = s.Tables.AnbindungsListePlace;
    if (place == 0 || !IsPointerAt(s.Rom, place))
        return 0;
    return ToRomOffset(QuietLong(s.Rom, place));
}

RomOffset FirstHeader(Session& s) {
    if (s.Tables.MapBankTable == 0 || !IsPointerAt(s.Rom, s.Tables.MapBankTable))
        return 0;
    const RomOffset list = ToRomOffset(QuietLong(s.Rom, s.Tables.MapBankTable));
    // Two steps: the bank table's first word leads to the map list of bank 0, whose first word
    // leads to the header.
    return IsPointerAt(s.Rom, list) ? ToRomOffset(QuietLong(s.Rom, list)) : 0;
}

bool IsLayoutRecordAt(TRom& rom, RomOffset footer) {
    if (!InFile(rom, footer, MapFooter::SizeRSE))
        return false;
    const QByteArray b = QuietRead(rom, footer, MapFooter::SizeRSE);
    return ByteFields::U32(b, 0) <= 0xFFFF && ByteFields::U32(b, 4) <= 0xFFFF && uint8_t(b[0x0B]) == 0x08 &&
           uint8_t(b[0x0F]) == 0x08;
}

int LargestNamedLayout(Session& s, RomOffset table) {
    std::vector<int> named;
    for (const MapHeaderScan::Place& p : MapHeaderScan::AllMapHeaders(s))
        named.push_back(int(QuietLong(s.Rom, p.Header + 0x10) >> 16));
    std::sort(named.begin(), named.end(), std::greater<>());
    // A damaged header's number (0xFFFF, say) names no layout: it would make
    // whatever lies behind the table part of it.
    for (int n : named) {
        const uint32_t entry = n >= 1 ? QuietLong(s.Rom, table + 4 * (n - 1)) : 0;
        if ((entry >> 24) == 0x08 && IsLayoutRecordAt(s.Rom, ToRomOffset(entry)))
            return n;
    }
    return 0;
}

void CountFooterTable(Session& s) {
    s.FooterCount = 0;
    s.ReservedFooterSlots = 0;
    const RomOffset t = FooterTableStart(s);
    if (t == 0)
        return;
    TRom& rom = s.Rom;
    const RomOffset h = FirstHeader(s);
    // The game knows no length of the table: it reads the entry a header
    // names. So every entry up to the largest number a header names for a
    // layout belongs to it, whatever it holds (short of running into map
    // 0.0's header when the table lies before it, or past the end of the file).
    int64_t named = int64_t(t) + 4 * int64_t(LargestNamedLayout(s, t));
    if (h > t)
        named = std::min<int64_t>(named, h);
    named = std::min<int64_t>(named, int64_t(rom.FileSize) / 4 * 4);
    // Behind that come the layouts only scripts load: every entry that leads
    // to a layout record, or is null (a removed layout), up to the first that
    // is neither. Null entries at the end are not counted (unless the table
    // runs into map 0.0's header, which then ends it), and a zero run longer
    // than this is free space of zero bytes, not a gap between layouts.
    constexpr int MaxZeroRun = 20;
    RomOffset end = RomOffset(std::max<int64_t>(named, t));
    int zeroRun = 0;
    QByteArray window;
    RomOffset windowStart = 0;
    for (RomOffset p = end; int64_t(p) + 4 <= rom.FileSize; p += 4) {
        if (window.isEmpty() || p + 4 > windowStart + window.size()) {
            windowStart = p;
            window = QuietRead(rom, p, TableReserveWindow);
        }
        const uint32_t e = ByteFields::U32(window, p - windowStart);
        if (e == 0) {
            if (++zeroRun > MaxZeroRun)
                break;
        } else if ((e >> 24) == 0x08 && IsLayoutRecordAt(rom, ToRomOffset(e))) {
            end = p + 4;
            zeroRun = 0;
        } else {
            break;
        }
    }
    // In the games the table runs straight into the header of map 0.0, whose
    // first word is a layout pointer too: the walk then ends a few bytes inside it.
    if (h != 0 && end - h >= 1 && end - h <= 19)
        end = h;
    s.FooterCount = std::max(0, (end - t) / 4);
    s.ReservedFooterSlots = CountReservedBytes(rom, end, TableReserveWindow) / 4;
}

void CountWildTable(Session& s) {
    s.WildCount = 0;
    s.ReservedWildSlots = 0;
    const RomOffset table = s.Tables.WildePokemonTable;
    if (table == 0)
        return;
    TRom& rom = s.Rom;
    constexpr int EntriesPerWindow = TableReserveWindow / WildEntrySize;
    int count = 0;
    // The inner loop advances p. A window holds 2048 / 20 = 102 whole entries.
    for (RomOffset p = table; int64_t(p) + WildEntrySize <= rom.FileSize && count < MaxWildEntries;) {
        const QByteArray window = QuietRead(rom, p, EntriesPerWindow * WildEntrySize);
        for (int i = 0; i < EntriesPerWindow && count < MaxWildEntries; ++i, p += WildEntrySize) {
            // Behind the end of the file the window holds zeros, which would otherwise be counted
            // as entries of bank 0.
            if (int64_t(p) + WildEntrySize > rom.FileSize) {
                s.WildCount = count;
                return;
            }
            // The game stops at the first entry of bank 0xFF, whatever its map byte.
            if (uint8_t(window[i * WildEntrySize]) == WildTableEndBank) {
                s.WildCount = count;
                // The reserve starts behind the end entry, which is not counted itself. 70
                // reserved bytes give 3 slots; the remainder is dropped.
                s.ReservedWildSlots =
                    CountReservedBytes(rom, p + WildEntrySize, TableReserveWindow) / WildEntrySize;
                return;
            }
            ++count;
        }
    }
    // Reached without an end entry, for example at MaxWildEntries; the reserve then stays 0.
    s.WildCount = count;
}

} // namespace MapTables
