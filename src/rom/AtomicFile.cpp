#include "rom/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {
QString SystemError(const QString& what, int code) {
    return what + ": " + QString::fromLocal8Bit(std::strerror(code));
}

const QString TemporaryInfix = QStringLiteral(".tolbrek-");
} // namespace

const SystemCalls& RealCalls() {
    static const SystemCalls calls{
        [](int fd, const void* buffer, size_t count, off_t offset) {
            return ::pwrite(fd, buffer, count, offset);
        },
        [](int fd, void* buffer, size_t count, off_t offset) { return ::pread(fd, buffer, count, offset); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return calls;
}

QString ResolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    // A dangling link or a new file: replace what the name itself stands for.
    if (info.isSymLink())
        return QFileInfo(info.symLinkTarget()).absoluteFilePath();
    return info.absoluteFilePath();
}

QString TemporaryPattern(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + "/." + info.fileName() + TemporaryInfix + "XXXXXX";
}

void RemoveLeftovers(const QString& target) {
    const QFileInfo info(ResolvedTarget(target));
    QDir folder(info.absolutePath());
    const QString prefix = "." + info.fileName() + TemporaryInfix;
    const QStringList found = folder.entryList({prefix + "*"}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : found)
        if (name.size() == prefix.size() + 6)
            folder.remove(name);
}

bool WriteAll(const SystemCalls& calls, int fd, const void* buffer, int64_t count, off_t offset,
              QString& error) {
    const auto* in = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = calls.Write(fd, in + done, size_t(count - done), offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = SystemError("Write failed", n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
    }
    return true;
}

bool Replace(const QString& target, const QString& modeFrom, const Filler& fill, QString& error,
             const SystemCalls& calls) {
    const QString resolved = ResolvedTarget(target);
    const QString folder = QFileInfo(resolved).absolutePath();
    QByteArray pattern = QFile::encodeName(TemporaryPattern(resolved));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("Cannot create a temporary file in " + folder, errno);
        return false;
    }
    auto giveUp = [&](const QString& why) {
        ::close(fd);
        ::unlink(pattern.constData());
        error = why;
        return false;
    };

    // The permissions and owner of the file being replaced (or of the file
    // it is made from), set before anything is written: the new file is
    // never readable by more people than the old one.
    struct stat like {};
    const QByteArray existing = QFile::encodeName(resolved);
    const QByteArray model = QFile::encodeName(modeFrom);
    const bool haveModel = ::stat(existing.constData(), &like) == 0 ||
                           (!modeFrom.isEmpty() && ::stat(model.constData(), &like) == 0);
    if (haveModel) {
        // Taking the owner back only works for the owner's own files and
        // root; otherwise the new file is ours, as a copy would be.
        if (::fchown(fd, like.st_uid, like.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(-1), like.st_gid);
        }
        ::fchmod(fd, like.st_mode & 07777);
    } else {
        ::fchmod(fd, 0644);
    }

    QString why;
    if (!fill(fd, calls, why))
        return giveUp(why);
    if (calls.Sync(fd) != 0)
        return giveUp(SystemError("Flushing the new file failed", errno));
    if (::close(fd) != 0) {
        ::unlink(pattern.constData());
        error = SystemError("Closing the new file failed", errno);
        return false;
    }
    if (calls.Rename(pattern.constData(), existing.constData()) != 0) {
        error = SystemError("Cannot rename the new file to " + resolved, errno);
        ::unlink(pattern.constData());
        return false;
    }
    // The rename itself must reach the disk, or a power cut could bring the
    // old name back over the new file.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        calls.Sync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace AtomicFile
