#include "rom/IniFileCache.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace IniFileCache {
namespace {
// Files written more recently than this are read every time: longer than
// any file system's clock tick, so that a later write always moves the time.
constexpr int64_t SettleNs = 2'000'000'000;

struct Kept {
    Stamp At;
    Contents Data;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::map<QString, Kept>& Files() {
    static std::map<QString, Kept> files;
    return files;
}
QString Key(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

int64_t Ns(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }
} // namespace

std::optional<Stamp> StampOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, int64_t(st.st_size), Ns(st.st_mtim), Ns(st.st_ctim)};
}

Contents Find(const QString& path, const Stamp& stamp) {
    const std::lock_guard<std::mutex> guard(Lock());
    const auto it = Files().find(Key(path));
    return it != Files().end() && it->second.At == stamp ? it->second.Data : Contents{};
}

bool Settled(const Stamp& stamp) {
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return stamp.ModifiedNs < now - SettleNs;
}

void Keep(const QString& path, const Stamp& stamp, const Contents& contents) {
    const std::lock_guard<std::mutex> guard(Lock());
    Files()[Key(path)] = Kept{stamp, contents};
}

void Forget(const QString& path) {
    const std::lock_guard<std::mutex> guard(Lock());
    Files().erase(Key(path));
}
} // namespace IniFileCache
