/*
 * Resolves a path one part at a time, so that each folder and file name on the way may differ in
 * case from what is on the disk. The path as written is tried first, which spares the folder
 * listings when it already fits.
 */
#include "rom/FileLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString FindFileIgnoringCase(const QString& folder, const QString& name) {
    QString relative = name;
    relative.replace('\\', '/');
    const QString written = QDir(folder).filePath(relative);
    if (relative.isEmpty() || QFileInfo::exists(written))
        return written;
    // A name that starts with "/" is walked from the root and leaves folder out.
    QString current = relative.startsWith('/') ? QString("/") : folder;
    for (const QString& part : relative.split('/', Qt::SkipEmptyParts)) {
        const QDir dir(current);
        if (QFileInfo::exists(dir.filePath(part))) {
            current = dir.filePath(part);
            continue;
        }
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return written;
        current = dir.filePath(*match);
    }
    return current;
}
