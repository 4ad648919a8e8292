/*
 * Reaches a record by kind and number in one way, though the four tables are fixed arrays and the
 * fly positions a list. Count is the base of the others: Position and SetPosition check the number
 * against it before they touch a record. TableOf links a kind to its slot in the header's counts
 * and tables.
 */
#include "events/MapEvents.h"

int MapEvents::TableOf(EventKind kind) {
    switch (kind) {
    case EventKind::Person:
        return PeopleTable;
    case EventKind::Warp:
        return WarpTable;
    case EventKind::Script:
        return ScriptTable;
    case EventKind::Signpost:
        return SignpostTable;
    default:
        return -1;
    }
}

int MapEvents::Count(EventKind kind) const {
    if (kind == EventKind::FlugPos)
        return static_cast<int>(FlugPos.size());
    const int table = TableOf(kind);
    // A count is one byte, so it is at most 255 and an index below it fits the 256 slots of each
    // table.
    return table < 0 ? 0 : WorkingEventHeader.Counts[size_t(table)];
}

// On failure x and y keep what the caller put in them.
bool MapEvents::Position(EventKind kind, int n, int& x, int& y) const {
    if (n < 0 || n >= Count(kind))
        return false;
    const size_t i = size_t(n);
    switch (kind) {
    case EventKind::Person:
        x = People[i].X, y = People[i].Y;
        return true;
    case EventKind::Warp:
        x = Warps[i].X, y = Warps[i].Y;
        return true;
    case EventKind::Script:
        x = Scripts[i].X, y = Scripts[i].Y;
        return true;
    case EventKind::Signpost:
        x = Signposts[i].X, y = Signposts[i].Y;
        return true;
    case EventKind::FlugPos:
        x = FlugPos[i].Entry.X, y = FlugPos[i].Entry.Y;
        return true;
    default:
        return false;
    }
}

void MapEvents::SetPosition(EventKind kind, int n, int x, int y) {
    if (n < 0 || n >= Count(kind))
        return;
    const size_t i = size_t(n);
    // Coordinates are stored as signed 16-bit values, so 0xFFFF becomes -1.
    const auto sx = static_cast<int16_t>(x);
    const auto sy = static_cast<int16_t>(y);
    switch (kind) {
    case EventKind::Person:
        People[i].X = sx, People[i].Y = sy;
        break;
    case EventKind::Warp:
        Warps[i].X = sx, Warps[i].Y = sy;
        break;
    case EventKind::Script:
        Scripts[i].X = sx, Scripts[i].Y = sy;
        break;
    case EventKind::Signpost:
        Signposts[i].X = sx, Signposts[i].Y = sy;
        break;
    case EventKind::FlugPos:
        FlugPos[i].Entry.X = sx, FlugPos[i].Entry.Y = sy;
        break;
    default:
        break;
    }
}

RomOffset MapEvents::RecordOffset(EventKind kind, int n) const {
    if (kind == EventKind::FlugPos)
        return n >= 0 && n < Count(kind) ? FlugPos[size_t(n)].Offset : 0;
    const int table = TableOf(kind);
    if (table < 0)
        return 0;
    // Nothing is compared with the count here, so n must already be known to name a record.
    return WorkingEventHeader.Tables[size_t(table)] + n * RecordSizes[size_t(table)];
}
