#include "cli/RomWriteTarget.h"

#include "cli/CliSession.h"
#include "rom/AtomicFile.h"
#include "rom/RomTransaction.h"
#include "rom/SafeFiles.h"

#include <QFileInfo>
#include <cstdio>

namespace RomWriteTarget {
namespace {
// Whether the folder of target has room for a new file of size bytes (and
// for the backup as well when the ROM is written in place).
bool RoomFor(const QString& target, int64_t size, bool withBackup) {
    const QString folder = QFileInfo(AtomicFile::ResolvedTarget(target)).absolutePath();
    const int64_t needed = size * (withBackup ? 2 : 1);
    const int64_t free = SafeFiles::FreeBytes(folder);
    if (free < 0 || free >= needed)
        return true;
    std::fprintf(stderr,
                 "No room on the disk of %s: %lld bytes are needed, %lld are free; nothing was written\n",
                 qPrintable(folder), static_cast<long long>(needed), static_cast<long long>(free));
    return false;
}
} // namespace

int Run(CliSession& cli, const QString& source, const QString& copy, const std::function<int()>& work) {
    if (!cli.CheckRom(source))
        return 1;
    if (!copy.isEmpty()) {
        if (SafeFiles::SameFile(source, copy)) {
            std::fprintf(stderr, "%s is the ROM %s itself; nothing was written\n", qPrintable(copy),
                         qPrintable(source));
            return 1;
        }
        if (QFileInfo(copy).isDir()) {
            std::fprintf(stderr, "%s is a folder; nothing was written\n", qPrintable(copy));
            return 1;
        }
    }
    const bool inPlace = copy.isEmpty();
    if (!RoomFor(inPlace ? source : copy, QFileInfo(source).size(), inPlace))
        return 1;
    if (!cli.OpenRomForEditing(source, inPlace))
        return 1;
    cli.SearchFreeSpaceAutomatically();
    TRom& rom = cli.S().Rom;
    RomTransaction command(rom);
    const int status = work();
    // The commit below is the command's own; the transaction only makes sure
    // that nothing inside the work wrote the file on its own.
    command.Abandon();
    if (status != 0) {
        std::fprintf(stderr, "Nothing was written.\n");
        return status;
    }
    switch (rom.Commit(copy)) {
    case TRom::CommitResult::Written:
        return 0;
    case TRom::CommitResult::ChangedOnDisk:
        std::fprintf(stderr, "%s was changed by another program while the command ran; nothing was written\n",
                     qPrintable(source));
        return 1;
    case TRom::CommitResult::Failed:
        break;
    }
    std::fprintf(stderr, "Nothing was written: %s\n", qPrintable(rom.CommitError));
    return 1;
}

} // namespace RomWriteTarget
