#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

class Session;

// Writes a map back from the JSON object that the dump prints for it: every
// field that differs from what the ROM holds is changed through the code the
// pages use, then the map is saved as the save prompt saves it. Fields not
// given stay as they are. Places in the ROM (offsets, pointers, table
// indexes) say where data is and cannot be changed; bad input is refused
// with a message naming the map and the field, and nothing of that map is
// written. A layout object (as the dump prints a layout of the layout table)
// is written the same way: its size, tilesets, border and cells.
namespace MapApply {

struct FieldChange {
    QString Field; // "header.music", "cells[12]"
    QString Old;
    QString New;
};

struct Outcome {
    QString Ref;        // "3.1", or "layout:12"
    QStringList Errors; // "0.3 header.music: ..."; nothing was written when not empty
    std::vector<FieldChange> Changes;
};

// With dryRun the changes are only listed. Needs a session whose map list
// has been built; requests for new places go to the session's chooser.
Outcome ApplyMap(Session& session, const QJsonObject& wanted, bool dryRun);

} // namespace MapApply
