#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <sys/types.h>

struct IniFileData;

// Ini files parsed once per process: every IniFile that opens a file which
// has not changed since it was read shares that parse, read-only. A file is
// known as unchanged by its identity, size and times; one written within the
// last moments is never kept, as a second write in the same tick of the
// file system's clock would leave its times as they were.
namespace IniFileCache {
struct Stamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    int64_t ChangedNs = 0;
    bool operator==(const Stamp&) const = default;
};
// What a regular file at path is now; none when there is no such file.
std::optional<Stamp> StampOf(const QString& path);

struct Contents {
    QByteArray Bytes;                          // the file as it was read
    std::shared_ptr<const IniFileData> Parsed; // null: not kept
};
// The file's contents when they were kept for this stamp.
Contents Find(const QString& path, const Stamp& stamp);
// Whether the file was last written far enough back for its contents to be kept.
bool Settled(const Stamp& stamp);
// Keeps what was read from the file with this (settled) stamp.
void Keep(const QString& path, const Stamp& stamp, const Contents& contents);
// Drops what is kept of the file: it has just been written.
void Forget(const QString& path);
} // namespace IniFileCache
