#include "rom/Registry.h"

#include <QSettings>
#include <QStringList>

namespace {
const QString OwnKey = "Software/Ulvex/Tolbrek";

// Backslashes to slashes, no empty parts (so no leading, trailing or doubled
// separators reach the settings store, where they would mean nothing).
QString NormalisedPath(const QString& path) {
    QString slashed = path;
    slashed.replace('\\', '/');
    return slashed.split('/', Qt::SkipEmptyParts).join('/');
}
} // namespace

QString RegistrySettingsKey(const QString& keyPath, const QString& valueName) {
    QString group = NormalisedPath(keyPath);
    // The slash in the prefix test keeps a sibling such as "Software/Ulvex/Tolbrek2" from being
    // cut.
    if (group.compare(OwnKey, Qt::CaseInsensitive) == 0)
        group.clear();
    else if (group.startsWith(OwnKey + "/", Qt::CaseInsensitive))
        group = group.mid(OwnKey.size() + 1);
    QString name = NormalisedPath(valueName);
    if (name.isEmpty())
        name = "Default";
    return group.isEmpty() ? name : group + "/" + name;
}

bool RegWriteString(const QString& keyPath, const QString& valueName, const QString& text) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Ulvex", "Tolbrek");
    const QString key = RegistrySettingsKey(keyPath, valueName);
    // The program writes the same values at every start: a value already
    // stored costs no rewrite (and no wait for the disk).
    if (const QVariant stored = store.value(key); stored.isValid() && stored.toString() == text)
        return true;
    store.setValue(key, text);
    store.sync();
    return store.status() == QSettings::NoError;
}

QString RegReadString(const QString& keyPath, const QString& valueName) {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Ulvex", "Tolbrek");
    return store.value(RegistrySettingsKey(keyPath, valueName)).toString();
}
