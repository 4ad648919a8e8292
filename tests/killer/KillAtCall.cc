// Preloaded into the command-line tool by the kill tests: counts the calls
// that change files (writes, renames, flushes, removals) and kills the
// process with SIGKILL at the call whose number TOLBREK_KILL_AT gives, before
// that call happens, as a power cut or an out-of-memory kill would.
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
long Countdown() {
    static long left = [] {
        const char* at = std::getenv("TOLBREK_KILL_AT");
        return at ? std::atol(at) : -1;
    }();
    return left > 0 ? --left : -1;
}

void Step() {
    if (Countdown() == 0)
        ::kill(::getpid(), SIGKILL);
}

template <class F> F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {
ssize_t write(int fd, const void* buffer, size_t count) {
    Step();
    return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, count);
}
ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    Step();
    return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, buffer, count, offset);
}
ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    Step();
    return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, buffer, count, offset);
}
int rename(const char* from, const char* to) {
    Step();
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    Step();
    return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}
int fsync(int fd) {
    Step();
    return Next<int (*)(int)>("fsync")(fd);
}
int fdatasync(int fd) {
    Step();
    return Next<int (*)(int)>("fdatasync")(fd);
}
int unlink(const char* path) {
    Step();
    return Next<int (*)(const char*)>("unlink")(path);
}
int ftruncate(int fd, off_t length) {
    Step();
    return Next<int (*)(int, off_t)>("ftruncate")(fd, length);
}
int ftruncate64(int fd, off_t length) {
    Step();
    return Next<int (*)(int, off_t)>("ftruncate64")(fd, length);
}
}
