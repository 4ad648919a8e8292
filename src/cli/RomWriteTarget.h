#pragma once

#include <QString>
#include <functional>

class CliSession;

// How the writing commands reach their file: the ROM itself, or with
// "--to COPY" a copy of it. A command is one action on the ROM: the ROM is
// opened, backed up first when it is written in place, and the command's
// work collects its writes in memory; only when all of it went well are
// they committed, as one atomic replacement of the ROM or of COPY. A failed
// or refused command writes nothing, and an existing COPY stays as it was.
// Only a ROM is ever written: a missing, empty or unknown file is refused
// before anything is done, and so is a COPY that is the ROM under another
// name, a folder, or a disk without room for the new file.
namespace RomWriteTarget {
// work runs on cli's open ROM with its map list built and free space found
// automatically; its result is the exit status (0: commit).
int Run(CliSession& cli, const QString& source, const QString& copy, const std::function<int()>& work);
} // namespace RomWriteTarget
