/*
 * Writes the program's desktop entries and its line in the list of recently used files. The entry
 * functions build their fields from the same Exec helper and look for a foreign file before they
 * write or remove; they return an empty text on success and the reason otherwise.
 * AddToRecentlyUsed streams the old XML list through a reader into a writer and replaces the file
 * only once the whole result stands in memory. The data folder comes from UserDataFolder on each
 * call, so a changed environment variable takes effect at once.
 */
#include "app/DesktopIntegration.h"

#include "rom/Shortcuts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace DesktopIntegration {

namespace {
// An empty variable counts as unset. cleanPath drops a trailing slash, so "/data/" gives "/data"
// and callers can append "/applications" without doubling it.
QString XdgFolder(const char* variable, const QString& fallback) {
    const QString set = qEnvironmentVariable(variable);
    // The base directory rules ignore relative paths in these variables.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::homePath() + "/" + fallback;
}

// The value is built in two layers: the path becomes one Exec argument first, then the whole line
// is turned into an entry value. The field code is added between them, because the desktop entry
// rules do not allow it inside a quoted argument.
QString Exec(const QString& program, const char* fieldCode) {
    return DesktopEntryValue(DesktopExecArgument(QFileInfo(program).absoluteFilePath()) + " " + fieldCode);
}
} // namespace

QString UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}
QString UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

bool IsOwnEntry(const QString& path) {
    return IsOwnDesktopEntry(path);
}

QString OpenWithEntryPath() {
    return UserDataFolder() + "/applications/tolbrek-open.desktop";
}

// The folder is created first, since it may be missing in a fresh home. Title and info come from
// the language file and pass through DesktopEntryValue, so that a line break in them cannot start
// a field of its own.
QString WriteOpenWithEntry(const QString& program, const QString& title, const QString& info) {
    const QString path = OpenWithEntryPath();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return "cannot create " + QFileInfo(path).path();
    // NoDisplay keeps it out of the application menus; listing the type is
    // all "Open with" needs, and no default is set anywhere.
    const QString fields = "Type=Application\n"
                           "Version=1.0\n"
                           "Name=" +
                           DesktopEntryValue(title) +
                           "\n"
                           "Comment=" +
                           DesktopEntryValue(info) +
                           "\n"
                           "Exec=" +
                           Exec(program, "%f") +
                           "\n"
                           "Icon=tolbrek\n"
                           "MimeType=application/x-gba-rom;\n"
                           "NoDisplay=true\n"
                           "Terminal=false\n";
    // The write gives only yes or no; the reason is worked out afterwards from what stands at the
    // path.
    if (!WriteOwnDesktopEntry(path, fields, false))
        return QFileInfo::exists(path) && !IsOwnEntry(path) ? path + " belongs to another program"
                                                            : "cannot write " + path;
    return {};
}

QString RemoveOpenWithEntry() {
    const QString path = OpenWithEntryPath();
    // exists() follows links and is false for a dangling one, so the link is tested separately:
    // only a path with nothing at all on it counts as already removed.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    // A link is refused even when it leads to an entry of ours, since the link itself was not
    // written here.
    if (!IsOwnEntry(path) || QFileInfo(path).isSymLink())
        return path + " belongs to another program";
    return QFile::remove(path) ? QString() : "cannot remove " + path;
}

// Unlike the "Open with" entry this one has a fixed name and no NoDisplay or MimeType line. A
// foreign file is detected before the fields are built.
QString CreateProgramShortcut(const QString& program) {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !QDir().mkpath(desktop))
        return "no desktop folder";
    const QString path = QDir(desktop).filePath("tolbrek.desktop");
    if (QFileInfo::exists(path) && !IsOwnEntry(path))
        return path + " belongs to another program";
    QString fields = "Type=Application\n"
                     "Version=1.0\n"
                     "Name=Tolbrek\n"
                     "Exec=" +
                     Exec(program, "%f") +
                     "\n"
                     "Icon=tolbrek\n"
                     "Terminal=false\n";
    return WriteOwnDesktopEntry(path, fields, true) ? QString() : "cannot write " + path;
}

QString LastRomLinkFolder(const QString& programDir) {
    const QFileInfo folder(programDir);
    // isWritable asks for the current user's rights, so a program installed system-wide falls
    // through to the folder in the user's data.
    if (folder.isDir() && folder.isWritable())
        return QDir::cleanPath(programDir);
    const QString own = UserDataFolder() + "/tolbrek";
    QDir().mkpath(own);
    return own;
}

// Returns false with the list untouched when it cannot be parsed, has another root than "xbel" or
// cannot be written.
bool AddToRecentlyUsed(const QString& path) {
    const QString list = UserDataFolder() + "/recently-used.xbel";
    // Fully encoded, as the list stores its addresses: a space becomes %20. The comparison with
    // the old entries is by this exact text.
    const QString href = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    QDir().mkpath(UserDataFolder());

    // The list is rewritten element by element: every other program's
    // entries pass through unchanged, ours is dropped and written anew.
    QByteArray old;
    if (QFile in(list); in.open(QIODevice::ReadOnly))
        old = in.readAll();
    QByteArray out;
    QXmlStreamWriter w(&out);
    // The writer sets its own indentation, which is why the loop passes over text that is only
    // whitespace.
    w.setAutoFormatting(true);
    w.writeStartDocument();
    QXmlStreamReader r(old);
    int depth = 0;
    int skipping = 0; // depth of our old bookmark while it is skipped
    bool rootWritten = false;
    while (!old.isEmpty() && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (skipping)
                continue;
            // Depth 1 is the root, so bookmarks of the top level have depth 2. Elements inside the
            // skipped one still raise and lower depth, and skipping ends only when its own end tag
            // comes at the same depth.
            if (depth == 2 && r.name() == QLatin1String("bookmark") && r.attributes().value("href") == href) {
                skipping = depth;
                continue;
            }
            if (depth == 1) {
                if (r.name() != QLatin1String("xbel"))
                    return false; // not a list we know how to keep intact
                rootWritten = true;
            }
            w.writeStartElement(r.namespaceUri().toString(), r.name().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : r.namespaceDeclarations())
                w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            w.writeAttributes(r.attributes());
        } else if (r.isEndElement()) {
            if (skipping) {
                if (depth == skipping)
                    skipping = 0;
                --depth;
                continue;
            }
            if (depth == 1)
                break; // our entry goes in before the root closes
            w.writeEndElement();
            --depth;
        } else if (r.isCharacters() && !r.isWhitespace() && !skipping) {
            w.writeCharacters(r.text().toString());
        }
    }
    // Leaving at the root's end tag gives no error; a list cut off or malformed before it does,
    // and writing it back would lose entries. An empty or absent list is no error.
    if (r.hasError() && !old.isEmpty())
        return false;
    const QString bookmarkNs = "http://www.freedesktop.org/standards/desktop-bookmarks";
    const QString mimeNs = "http://www.freedesktop.org/standards/shared-mime-info";
    // No old list: the root is opened here. Otherwise it is still open in the writer, because the
    // loop left before closing it, so the last writeEndElement fits both cases.
    if (!rootWritten) {
        w.writeStartElement("xbel");
        w.writeAttribute("version", "1.0");
        w.writeNamespace(bookmarkNs, "bookmark");
        w.writeNamespace(mimeNs, "mime");
    }
    w.writeStartElement("bookmark");
    w.writeAttribute("href", href);
    w.writeAttribute("added", now);
    w.writeAttribute("modified", now);
    w.writeAttribute("visited", now);
    w.writeStartElement("info");
    w.writeStartElement("metadata");
    w.writeAttribute("owner", "http://freedesktop.org");
    // Attributes written after an empty element belong to it until the next element starts, and it
    // needs no writeEndElement of its own.
    w.writeEmptyElement(mimeNs, "mime-type");
    w.writeAttribute("type", "application/x-gba-rom");
    w.writeStartElement(bookmarkNs, "applications");
    w.writeEmptyElement(bookmarkNs, "application");
    w.writeAttribute("name", "Tolbrek");
    w.writeAttribute("exec", "'tolbrek %u'");
    w.writeAttribute("modified", now);
    w.writeAttribute("count", "1");
    w.writeEndElement(); // applications
    w.writeEndElement(); // metadata
    w.writeEndElement(); // info
    w.writeEndElement(); // bookmark
    w.writeEndElement(); // xbel
    w.writeEndDocument();
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // old list whole.
    QSaveFile file(list);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
}

} // namespace DesktopIntegration
