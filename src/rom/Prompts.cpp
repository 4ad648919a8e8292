/*
 * Turns pipe-separated pairs of name and patterns into a dialog filter: "Roms|*.a;*.b" becomes
 * "Roms (*.a *.b)", and an unpaired last part is dropped.
 */
#include "rom/Prompts.h"

#include <QStringList>

QString DialogFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        if (!name.contains('('))
            name += " (" + patterns + ")";
        filters << name;
    }
    return filters.join(";;");
}
