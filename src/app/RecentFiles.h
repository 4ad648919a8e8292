#pragma once

#include <QStringList>

class ProfileReader;

// The recently opened ROMs, kept in the settings: most recent first, no
// duplicates, at most "AnzLetzteDateienMax" entries.
namespace RecentFiles {
// The maximum is a whole number from 0 (no list) to this.
inline constexpr int LargestMaximum = 20;
int Maximum(ProfileReader& profile);
QStringList Read(ProfileReader& profile);
// ZuletztGeoeffneteRomsAktualisieren with adding: puts fileName on top.
void Add(ProfileReader& profile, const QString& fileName);
} // namespace RecentFiles
