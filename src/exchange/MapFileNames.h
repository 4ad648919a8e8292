#pragma once

#include <QString>

// A map's name becomes a file name in the Maps folder and a section of
// Ini/MapDateien.ini, so it must not be able to lead anywhere else.
namespace MapFileNames {
// The name without path separators, "..", control characters and the
// characters < > : " / \ | ? *, trimmed. Empty when nothing is left.
QString Sanitized(const QString& name);
// The event file beside a map file: its last four characters become ".evt".
QString EventFileOf(const QString& mapFile);
// The event file to read for a map file: named is used when it exists,
// otherwise the event file beside the map file in whatever case the other
// platform wrote its extension (".evt", ".Evt", ".EVT").
QString ExistingEventFile(const QString& mapFile, const QString& named);
// A chosen save name: ".map" is appended unless it ends in it (any case).
QString WithMapExtension(const QString& chosen);
} // namespace MapFileNames
