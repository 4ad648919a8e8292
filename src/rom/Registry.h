#pragma once

#include <QString>

// A few text values that belong to the user rather than to the program
// folder: the program's version, texts for the file manager entry and, when
// the user wants it, the path of the script editor.
//
// They live in the user's native settings store of organisation "Ulvex",
// application "Tolbrek". A key path is written as on the registry, with
// backslashes (forward slashes are accepted too):
//   "Software\Ulvex\Tolbrek"          the root of the store
//   "Software\Ulvex\Tolbrek\Sub\Key"  the group "Sub/Key"
//   any other path, e.g. "Software\X"  the group "Software/X"
// Case is ignored when the program's own path is recognised. An empty value
// name stands for the key's default value and is stored as "Default".

// Writes text (a value stored already is left as it is); false when the
// store could not be written.
bool RegWriteString(const QString& keyPath, const QString& valueName, const QString& text);
// The text, or the empty text when the value is missing.
QString RegReadString(const QString& keyPath, const QString& valueName);

// The settings key that a registry key path and value name map to
// ("Sub/Key/Name", or "Name" at the root).
QString RegistrySettingsKey(const QString& keyPath, const QString& valueName);
