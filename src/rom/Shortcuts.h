#pragma once

#include <QString>

// Links that lead the user to a file: a symbolic link in a folder (the last
// opened ROM in the program folder) and a desktop entry that starts a program.

// Makes folder/name a symbolic link to target. An existing link of that name
// is replaced; any other file of that name is left alone and the call fails.
bool CreateShortcut(const QString& target, const QString& name, const QString& folder);

// Desktop entries this program writes end in this line; only such an entry
// is ever replaced or removed by it.
inline constexpr char DesktopEntryMarker[] = "X-Tolbrek-Entry=true";
bool IsOwnDesktopEntry(const QString& path);
// Writes "[Desktop Entry]", the fields (lines ending in a line break) and the
// marker to path, unless a file there is not ours; executable marks it so.
bool WriteOwnDesktopEntry(const QString& path, const QString& fields, bool executable);
// text as a string value of a desktop entry (one line, escaped).
QString DesktopEntryValue(const QString& text);

// Writes folder/name.desktop (".desktop" is not doubled when name has it),
// an application entry that starts target in target's folder. An existing
// entry of ours is replaced; any other file of that name is left alone.
bool CreateDesktopEntry(const QString& target, const QString& name, const QString& folder);

// CreateDesktopEntry on the user's desktop.
bool CreateDesktopShortcut(const QString& target, const QString& name);

// target as one argument of an Exec line: quoted and escaped as the desktop
// entry format asks, so that blanks and special characters stay part of it.
QString DesktopExecArgument(const QString& target);
