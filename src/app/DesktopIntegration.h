#pragma once

#include <QString>

// Where Tolbrek meets the Linux desktop: the "Open with" entry that file
// managers offer for .gba files, the program's own shortcut on the desktop,
// the link to the last ROM and the desktop's list of recently used files.
// Every file written here carries a marker line, so that a file of the same
// name that someone else wrote is never replaced or removed.
namespace DesktopIntegration {

// $XDG_DATA_HOME (or ~/.local/share) and $XDG_CONFIG_HOME (or ~/.config),
// each ending without "/".
QString UserDataFolder();
QString UserConfigFolder();

// Whether the desktop entry at path was written by this program.
bool IsOwnEntry(const QString& path);

// $XDG_DATA_HOME/applications/tolbrek-open.desktop
QString OpenWithEntryPath();
// Writes the "Open with" entry for ROM files, starting program with the
// file; title and info are its name and comment. Tolbrek never makes itself
// the default application. Gives an empty text, or why it failed.
QString WriteOpenWithEntry(const QString& program, const QString& title, const QString& info);
// Removes the entry (an entry that is not ours is kept and named as the reason).
QString RemoveOpenWithEntry();

// tolbrek.desktop in the desktop folder the user's settings name, starting
// program; a file of that name that is not ours is left alone.
QString CreateProgramShortcut(const QString& program);

// The folder for the link to the last ROM: the program folder when it is
// writable, else $XDG_DATA_HOME/tolbrek (created).
QString LastRomLinkFolder(const QString& programDir);
// The link's name. It is the same in every language: a name taken from the
// language left one more link behind with each language the user tried.
inline constexpr char LastRomLinkName[] = "Zuletzt geöffnetes ROM.gba";

// Adds path to the desktop's recently used files
// ($XDG_DATA_HOME/recently-used.xbel), or updates its entry.
bool AddToRecentlyUsed(const QString& path);

} // namespace DesktopIntegration
