/*
 * Turns map names and chosen paths into file names, working on the text alone except where
 * ExistingEventFile looks on the disk.
 */
#include "exchange/MapFileNames.h"

#include <QFileInfo>

namespace MapFileNames {

QString Sanitized(const QString& name) {
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            continue;
        clean.append(c);
    }
    // Removing one ".." can bring two other dots together.
    while (clean.contains(".."))
        clean.remove("..");
    // Trimmed after the removals, which may have bared spaces at either end.
    clean = clean.trimmed();
    // A lone dot would still name a folder.
    if (clean == ".")
        clean.clear();
    return clean;
}

QString EventFileOf(const QString& mapFile) {
    // "Route.map" becomes "Route.evt"; the path must end in a dot and three characters.
    return mapFile.left(mapFile.size() - 4) + ".evt";
}

QString ExistingEventFile(const QString& mapFile, const QString& named) {
    if (QFileInfo(named).isFile())
        return named;
    const QString stem = mapFile.left(mapFile.size() - 4);
    for (const char* extension : {".evt", ".Evt", ".EVT"})
        if (QFileInfo(stem + extension).isFile())
            return stem + extension;
    // None was found, so the path returned here need not exist.
    return EventFileOf(mapFile);
}

QString WithMapExtension(const QString& chosen) {
    // "a.MAP" stays as it is, "a.bin" becomes "a.bin.map".
    return chosen.toLower().endsWith(".map") ? chosen : chosen + ".map";
}

} // namespace MapFileNames
