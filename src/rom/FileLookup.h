#pragma once

#include <QString>

// Files named in the ini files were written on a file system that ignores
// case ("ini/table_western.ini" for Ini/Table_Western.ini) and often with
// backslashes. Gives the existing file that folder + name means, each part
// of the name matched exactly or else ignoring case; when nothing matches,
// folder + name as written (with forward slashes), so that the caller's
// "missing file" handling applies.
QString FindFileIgnoringCase(const QString& folder, const QString& name);
