#pragma once

#include <QString>

class Session;

// The region map as one JSON document, for scripts: every world map and
// layer with its squares row by row as stored, and every map name with its
// label position, flag, fly value and fly target.
namespace WorldMapJson {
// Loads every world map in turn (the shown one is restored).
QString Document(Session& session);
} // namespace WorldMapJson
