#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <sys/types.h>

// Replacing a user's file so that a kill or a power cut at any moment leaves
// either the old file or the new one, never a mixture: the new contents go
// to a temporary file in the same folder, are flushed, renamed over the old
// name, and the folder is flushed. The new file keeps the old one's
// permissions (and its owner where the system lets us).
namespace AtomicFile {

// The calls the replacement makes, so that a test can make any of them fail
// as a full disk or a broken file system would. Each behaves as its system
// call: -1 with errno set on failure.
struct SystemCalls {
    ssize_t (*Write)(int fd, const void* buffer, size_t count, off_t offset);
    ssize_t (*Read)(int fd, void* buffer, size_t count, off_t offset);
    int (*Sync)(int fd);
    int (*Rename)(const char* from, const char* to);
};
const SystemCalls& RealCalls();

// The file a name stands for: a symbolic link (or a chain of them) is
// followed, so that replacing it replaces the file it points to and the
// link stays a link. A name that does not exist yet stands for itself.
QString ResolvedTarget(const QString& path);

// The temporary files this program names after target ("." + name +
// ".tolbrek-" + six characters, in target's folder), as a kill may leave
// them; removed when that file is opened next.
QString TemporaryPattern(const QString& target);
void RemoveLeftovers(const QString& target);

// Fills the new file: gets its descriptor and writes all of it through the
// calls given. On failure it gives false with the reason in error.
using Filler = std::function<bool(int fd, const SystemCalls& calls, QString& error)>;

// Replaces target (resolved as above) with what fill writes. modeFrom names
// the file whose permissions and owner the new one takes when target does
// not exist yet (empty: rw-r--r--). On failure target is as it was, no
// temporary file is left, and error says why.
bool Replace(const QString& target, const QString& modeFrom, const Filler& fill, QString& error,
             const SystemCalls& calls = RealCalls());

// Writes count bytes through calls.Write at offset, all or nothing reported.
bool WriteAll(const SystemCalls& calls, int fd, const void* buffer, int64_t count, off_t offset,
              QString& error);

} // namespace AtomicFile
