#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class CliSession;

// How the writing commands reach their file: the ROM itself, or with
// "--to COPY" a copy of it that is made and written as a temporary file in
// COPY's folder and takes COPY's name only when all of it went well, so an
// existing COPY is never lost to a failure on the way. Only a ROM is ever
// copied or written: a missing, empty or unknown file is refused before
// anything is written, and so is a COPY that is the ROM under another name.
namespace RomWriteTarget {
// work gets the path to write and the bytes of the ROM before; its result
// is the exit status. copy empty: the ROM itself. keepFailed: the copy takes
// COPY's name also when work failed (otherwise COPY stays as it was).
int Run(CliSession& cli, const QString& source, const QString& copy,
        const std::function<int(const QString& path, const QByteArray& before)>& work,
        bool keepFailed = true);
} // namespace RomWriteTarget
