#include "app/RecentFiles.h"

#include "rom/ProfileReader.h"

namespace RecentFiles {
namespace {
QString Key(int i) { return "LetzteDatei" + QString::number(i); }
} // namespace

QStringList Read(ProfileReader& profile) {
    const int n = profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0);
    QStringList files;
    for (int i = 1; i <= n; ++i)
        files << profile.ReadProfileString(Key(i), ProfileSectionKind::Settings);
    return files;
}

void Add(ProfileReader& profile, const QString& fileName) {
    int n = profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0);
    const int max = profile.ReadProfileInt("AnzLetzteDateienMax", ProfileSectionKind::Settings, 5);
    int k = 0;
    for (int i = 1; i <= n && k == 0; ++i)
        if (profile.ReadProfileString(Key(i), ProfileSectionKind::Settings) == fileName)
            k = i;
    if (k == 0) {
        n = std::min(n + 1, std::max(1, max));
        k = n;
    }
    profile.WriteSetting("AnzLetzteDateien", n);
    for (int j = k; j >= 2; --j)
        profile.WriteSetting(Key(j), profile.ReadProfileString(Key(j - 1), ProfileSectionKind::Settings));
    profile.WriteSetting(Key(1), fileName);
}
} // namespace RecentFiles
