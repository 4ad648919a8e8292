#pragma once

#include "maps/MapHeader.h"

#include <QString>
#include <cstdint>
#include <vector>

class Session;

// A map file holds no header and a new map has none of its own: both take
// the header values (and a new map its border) from a map of the ROM that
// the user chooses, by default the map open when the new map was made.
namespace HeaderSource {
// The values a map takes: music, name, cave, weather, map type, the flag
// and show-name bytes 0x18 to 0x1A and the battle type. Pointers and the
// footer-table entry stay those of into.
void TakeValues(MapHeader& into, const MapHeader& from);

// The header of map ref ("bank.map") of the ROM; false when the ROM has no
// such map.
bool ReadHeader(Session& session, const QString& ref, MapHeader& header);

// The border of map ref's layout: its size (always 2 x 2 in RS and E) and
// cells. False when its layout cannot be read.
bool ReadBorder(Session& session, const QString& ref, int& width, int& height, std::vector<uint16_t>& cells);

// How messages name map ref: "0.1 LITTLEROOT TOWN".
QString Describe(Session& session, const QString& ref);

// The map a file's header values come from when nobody chose one: the map
// the new map was made from, else the open map of the ROM.
QString DefaultFor(Session& session);
} // namespace HeaderSource
