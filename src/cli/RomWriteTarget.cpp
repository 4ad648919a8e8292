/*
 * Runs a command's work either on the ROM itself or on a temporary copy that is renamed to COPY
 * afterwards. The checks of source and target come first, so that a refused call leaves the disk
 * as it was.
 */
#include "cli/RomWriteTarget.h"

#include "cli/CliSession.h"
#include "rom/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace RomWriteTarget {

int Run(CliSession& cli, const QString& source, const QString& copy,
        const std::function<int(const QString& path, const QByteArray& before)>& work, bool keepFailed) {
    if (!cli.CheckRom(source))
        return 1;
    QFile original(source);
    if (!original.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(source));
        return 1;
    }
    // These bytes are both the content of the temporary file and the state that work compares its
    // result with.
    const QByteArray before = original.readAll();
    original.close();
    if (copy.isEmpty())
        return work(source, before);

    if (SafeFiles::SameFile(source, copy)) {
        std::fprintf(stderr, "%s is the ROM %s itself; nothing was written\n", qPrintable(copy),
                     qPrintable(source));
        return 1;
    }
    if (QFileInfo(copy).isDir()) {
        std::fprintf(stderr, "%s is a folder; nothing was written\n", qPrintable(copy));
        return 1;
    }
    // The temporary file is in COPY's own folder because a rename cannot cross file systems.
    QTemporaryFile temporary(QFileInfo(copy).absolutePath() + "/.tolbrek-write-XXXXXX.gba");
    if (!temporary.open() || temporary.write(before) != before.size() || !temporary.flush()) {
        std::fprintf(stderr, "Cannot write a temporary copy in %s\n",
                     qPrintable(QFileInfo(copy).absolutePath()));
        return 1;
    }
    // Closing keeps the file on disk, so work can open it by name; it is removed when this object
    // goes out of scope.
    temporary.close();
    const int status = work(temporary.fileName(), before);
    if (status != 0 && !keepFailed)
        return status;
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(copy).constData()) !=
        0) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(copy));
        return 1;
    }
    temporary.setAutoRemove(false);
    // QTemporaryFile creates files for the owner alone, so reading is opened to group and others
    // here.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return status;
}

} // namespace RomWriteTarget
