#pragma once

#include <QString>
#include <cstdint>

// File operations that never lose a user's file: copies are written to a
// temporary file beside the target and renamed into place only when they are
// complete, and a file is compared with another by what it is, not by how
// its name is spelled.
namespace SafeFiles {

// Both names lead to the same file (the same device and inode): a symbolic
// link, a folder reached through a link, a hard link or another spelling of
// the path. False when either does not exist.
bool SameFile(const QString& a, const QString& b);

// Copies source to target. An existing target is replaced only once the
// whole copy has been written; on failure target is as it was and no
// temporary file is left. Refuses to copy a file onto itself.
bool CopyFile(const QString& source, const QString& target);

// The bytes that an ordinary user may still write in folder; -1 when the
// file system does not say.
int64_t FreeBytes(const QString& folder);

} // namespace SafeFiles
