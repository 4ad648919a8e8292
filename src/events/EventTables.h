#pragma once

#include "events/MapEvents.h"

#include <QByteArray>
#include <array>

class QObject;
class Session;

// Reading, writing, resizing and deleting the events of the open map
// (Session::LoadedMap.Events). Nothing here opens a window: questions go
// through the session's seams.
namespace Events {

// Whether the open map lives in the ROM (not a new map or one read from a
// map file): only then do count changes and saving reach the ROM.
bool MapInRom(Session& session);

// Reads the event header, the four tables and the map's fly positions into
// LoadedMap.Events and clears EventsChanged.
void ReadEvents(Session& session);

// Writes the records in place, the fly positions at their own places and the
// event header; clears EventsChanged.
void SaveEvents(Session& session);

// Writes WorkingEventHeader at offset and, unless the map header points
// there already, makes it point there. With all four counts 0 the map keeps
// a header of its own with zero counts (the games copy the people from the
// event pointer without looking, so it is never made 0); with erasing
// allowed the old tables are freed first, unless another map uses them.
void WriteEventHeader(Session& session, RomOffset offset, bool eraseAllowed);

// Gives the kinds new counts (people, warps, script triggers, signposts).
// For a map in the ROM the whole event data moves to a block the repoint
// service chooses, and the old place is freed unless another map uses it.
// False when the user cancelled; ROM and memory are then unchanged.
bool ChangeEventCounts(Session& session, const std::array<int, 4>& counts, QObject* owner = nullptr);

// Removes record n of a kind (the records behind it move down). Gives the
// record to select afterwards, or -1 when the selection stays as it is.
int DeleteEvent(Session& session, EventKind kind, int n);

// The first count records of a table (MapEvents::PeopleTable ..) in ROM
// form, and read back from that form.
QByteArray TableBytes(const MapEvents& events, int table, int count);
void ParseTable(MapEvents& events, int table, const QByteArray& bytes, int count);

// Size of an event block: the four tables and the header behind them.
int EventBlockSize(const std::array<int, 4>& counts);

} // namespace Events
