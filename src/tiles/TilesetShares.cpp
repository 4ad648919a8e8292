/*
 * Walks the table of tileset headers and compares one pointer of each with a byte range, to find
 * which other tilesets use the same data. OthersUsing gathers the headers through
 * AllTilesetHeaders, picks the field for the wanted part with PointerOf and returns tileset
 * numbers, which NumberList joins into text. No list is kept between calls, so the headers are
 * read again each time.
 */
#include "tiles/TilesetShares.h"

#include "app/Session.h"
#include "maps/MapTables.h"
#include "maps/TilesetNumbers.h"
#include "rom/ProfileReader.h"

#include <QStringList>

namespace TilesetShares {

namespace {
// No game has more; a damaged profile value must not make the scan endless.
constexpr int MaxTilesets = 256;

RomOffset PointerOf(const TilesetHeader& h, Part part, GameFamily family) {
    switch (part) {
    case Part::Tiles:
        return h.TilesPointer;
    case Part::Palettes:
        return h.PalettesPointer;
    case Part::Blocks:
        return h.BlocksPointer;
    case Part::Behaviours:
        return h.BehavioursPointer(family);
    }
    return 0;
}
} // namespace

std::vector<Entry> AllTilesetHeaders(Session& s) {
    std::vector<Entry> entries;
    const RomOffset table = s.Tables.TilesetTable;
    if (table == 0)
        return entries;
    const int last = s.Profile.ReadProfileInt("AnzTilesets", ProfileSectionKind::Version, -1);
    // The profile value is the last number, not a count: 5 gives six headers, 0 to 5. A negative
    // value means there is none, and the scan then runs until a header fails the pointer test or
    // MaxTilesets is reached.
    const int count = last >= 0 ? std::min(last + 1, MaxTilesets) : MaxTilesets;
    for (int n = 0; n < count; ++n) {
        const RomOffset at = TilesetNumbers::OffsetOf(table, s.Rom.Family, n);
        const QByteArray raw = MapTables::QuietRead(s.Rom, at, TilesetHeader::Size);
        const TilesetHeader h = TilesetHeader::FromBytes(reinterpret_cast<const uint8_t*>(raw.constData()));
        // Without a profile count the table ends where the headers do.
        const bool looksLikeHeader = IsRomPointer(MapTables::QuietLong(s.Rom, at + 4)) &&
                                     IsRomPointer(MapTables::QuietLong(s.Rom, at + 12));
        if (last < 0 && !looksLikeHeader)
            break;
        entries.push_back({n, at, h});
    }
    return entries;
}

std::vector<int> OthersUsing(Session& s, RomOffset ownHeader, Part part, RomOffset start, int length) {
    std::vector<int> others;
    if (start == 0)
        return others;
    // Widened to 64 bits so that start plus length cannot overflow. The end is exclusive: start
    // $1000 with length $20 matches $101F but not $1020.
    const int64_t end = int64_t(start) + std::max(length, 1);
    for (const Entry& e : AllTilesetHeaders(s)) {
        if (e.Offset == ownHeader)
            continue;
        const RomOffset p = PointerOf(e.Header, part, s.Rom.Family);
        if (p != 0 && p >= start && p < end)
            others.push_back(e.Number);
    }
    return others;
}

QString NumberList(const std::vector<int>& numbers) {
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(", ");
}

} // namespace TilesetShares
