#include "app/RecentFiles.h"

#include "rom/ProfileReader.h"

#include <QFileInfo>
#include <algorithm>

namespace RecentFiles {
namespace {
QString Key(int i) { return "LetzteDatei" + QString::number(i); }
} // namespace

int Maximum(ProfileReader& profile) {
    return std::clamp(profile.ReadProfileInt("AnzLetzteDateienMax", ProfileSectionKind::Settings, 5), 0,
                      LargestMaximum);
}

QStringList Read(ProfileReader& profile) {
    // A count edited by hand never lists more than the maximum allows.
    const int n = std::clamp(profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0), 0,
                             Maximum(profile));
    QStringList files;
    for (int i = 1; i <= n; ++i)
        files << profile.ReadProfileString(Key(i), ProfileSectionKind::Settings);
    return files;
}

void Add(ProfileReader& profile, const QString& name) {
    // Stored as an absolute path: the list is used from any folder, and from
    // the desktop entry.
    const QString fileName = QFileInfo(name).absoluteFilePath();
    const int max = Maximum(profile);
    if (max == 0)
        return;
    const int stored = profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0);
    int n = std::clamp(stored, 0, max);
    int k = 0;
    for (int i = 1; i <= n && k == 0; ++i)
        if (profile.ReadProfileString(Key(i), ProfileSectionKind::Settings) == fileName)
            k = i;
    // The ROM at the top already (opened again, the usual start) changes
    // nothing: the settings file is not rewritten.
    if (k == 1 && stored == n)
        return;
    if (k == 0) {
        n = std::min(n + 1, max);
        k = n;
    }
    profile.WriteSetting("AnzLetzteDateien", n);
    for (int j = k; j >= 2; --j)
        profile.WriteSetting(Key(j), profile.ReadProfileString(Key(j - 1), ProfileSectionKind::Settings));
    profile.WriteSetting(Key(1), fileName);
}
} // namespace RecentFiles
