#include "rom/SafeFiles.h"

#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace SafeFiles {

bool SameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool CopyFile(const QString& source, const QString& target) {
    if (SameFile(source, target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(Chunk);
        // An empty read without an error passes: writing zero bytes succeeds and atEnd() is asked
        // again.
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // Until this rename the target is untouched, so its result decides whether the copy exists.
    return out.commit();
}

int64_t FreeBytes(const QString& folder) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    return int64_t(info.f_bavail) * int64_t(info.f_frsize);
}

} // namespace SafeFiles
