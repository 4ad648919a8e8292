#pragma once

#include <QString>

class Session;

// "layout:N" on the command line names entry N of the layout table, counted
// from 1 as map headers count it.
namespace LayoutArgument {
bool Given(const QString& text);
// Opens the layout text names; false, with the reason on stderr, when text
// is no such argument (status 2) or names no layout that could be opened
// (status 1).
bool Open(Session& session, const QString& text, int& status);
// Whether the layout just opened was read whole: a valid record and its cells.
bool OpenedWhole(const Session& session);
} // namespace LayoutArgument
