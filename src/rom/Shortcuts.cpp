/*
 * Creates symbolic links and desktop entry files without overwriting files that belong to someone
 * else. CreateDesktopShortcut finds the desktop folder and passes on to CreateDesktopEntry, which
 * builds the escaped fields and leaves the write to WriteOwnDesktopEntry. That function looks for
 * the marker line before it replaces a file and adds the marker to what it writes, so a later call
 * recognises the entry.
 */
#include "rom/Shortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Escapes of a string value in a desktop entry: a value is one line.
QString EscapeValue(const QString& text) {
    QString out;
    for (const QChar c : text) {
        // One pass over the source text, so the backslashes added here are not escaped a second
        // time.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}
} // namespace

bool CreateShortcut(const QString& target, const QString& name, const QString& folder) {
    if (target.isEmpty() || name.isEmpty() || name.contains('/'))
        return false;
    const QString link = QDir(folder).filePath(name);
    const QFileInfo existing(link);
    // The link test comes first because exists() follows links and is false for a dangling one,
    // which would then block the new link.
    if (existing.isSymLink()) {
        if (!QFile::remove(link))
            return false;
    } else if (existing.exists()) {
        return false;
    }
    return QFile::link(QFileInfo(target).absoluteFilePath(), link);
}

QString DesktopExecArgument(const QString& target) {
    // Inside the quotes the Exec rules want ", `, $ and \ escaped with a
    // backslash, and a literal % is written %%.
    QString quoted = "\"";
    for (const QChar c : target) {
        // The added character goes in front of the original, so a$b becomes "a\$b" and 5% becomes
        // "5%%", quotes included.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool IsOwnDesktopEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The marker must be a whole line; text around it or a carriage return at its end makes the
    // entry count as foreign.
    return file.readAll().split('\n').contains(QByteArray(DesktopEntryMarker));
}

bool WriteOwnDesktopEntry(const QString& path, const QString& fields, bool executable) {
    const QFileInfo existing(path);
    // A link is refused even when it leads to an entry with the marker.
    if (existing.isSymLink() || existing.isDir() || (existing.exists() && !IsOwnDesktopEntry(path)))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The fields must end in a line break, or the marker would join the last field and the entry
    // would no longer be recognised.
    file.write(("[Desktop Entry]\n" + fields + DesktopEntryMarker + "\n").toUtf8());
    if (!file.commit())
        return false;
    if (!executable)
        return true;
    // Desktops start only entries that their owner marked as executable.
    return QFile::setPermissions(path,
                                 QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

QString DesktopEntryValue(const QString& text) {
    return EscapeValue(text);
}

bool CreateDesktopEntry(const QString& target, const QString& name, const QString& folder) {
    if (target.isEmpty() || name.isEmpty() || name.contains('/'))
        return false;
    QString title = name;
    // The 8 characters are ".desktop"; a name of nothing else leaves an empty title and is refused
    // below.
    if (title.endsWith(".desktop"))
        title.chop(8);
    if (title.isEmpty())
        return false;
    const QFileInfo program(target);
    QString entry = "Type=Application\n"
                    "Version=1.0\n";
    entry += "Name=" + EscapeValue(title) + "\n";
    // The Exec line is a string value first, so its escapes are doubled.
    entry += "Exec=" + EscapeValue(DesktopExecArgument(program.absoluteFilePath())) + "\n";
    entry += "Path=" + EscapeValue(program.absolutePath()) + "\n";
    entry += "Terminal=false\n";
    return WriteOwnDesktopEntry(QDir(folder).filePath(title + ".desktop"), entry, true);
}

bool CreateDesktopShortcut(const QString& target, const QString& name) {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        return false;
    QDir().mkpath(desktop);
    return CreateDesktopEntry(target, name, desktop);
}
