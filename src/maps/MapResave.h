#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class Session;

// Opens every map through the editor's own load path and writes it back
// through its own save path: for an unedited ROM nothing may change.
namespace MapResave {
// Opens and saves every map of the open ROM; gives the number of maps.
int ResaveAllMaps(Session& session);
// Opens one map and writes back the parts that were loaded (header, footer
// and border, cells, map scripts, connections); false when the map could
// not be opened.
bool ResaveMap(Session& session, int bank, int map);
// The number of byte positions in which the file at path differs from
// before (a different length counts every missing or extra byte).
int64_t CountChangedBytes(const QByteArray& before, const QString& path);
} // namespace MapResave
