#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/MapListBuilder.h"
#include "maps/MapResave.h"
#include "rom/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <cstdio>

namespace {
// Opens the ROM file at path, saves every map and reports the changes
// against before.
int ResaveFile(CliSession& cli, const QString& path, const QByteArray& before) {
    if (!cli.OpenRom(path))
        return 1;
    Session& s = cli.S();
    MapListBuilder::BuildMapList(s);
    const MapResave::ResaveResult result = MapResave::ResaveAllMaps(s);
    s.Rom.Close();
    const int64_t changed = MapResave::CountChangedBytes(before, path);
    QTextStream(stdout) << result.Saved << " maps saved, " << changed << " bytes changed\n";
    cli.ReportUnreadable(result.Unreadable, result.Total);
    return result.Unreadable == 0 ? 0 : 1;
}
} // namespace

int RunResaveCommand(const QStringList& args) {
    const bool withCopy = args.size() == 3 && args[1] == "--to";
    if (args.size() != 1 && !withCopy) {
        std::fprintf(stderr, "usage: tolbrek-cli resave ROM [--to COPY]\n"
                             "  opens every map and saves it unchanged; with --to the maps are saved\n"
                             "  into a copy of the ROM that replaces COPY once it is complete\n");
        return 2;
    }
    const QString source = args[0];
    CliSession cli;
    // Only a ROM is ever copied or saved: a missing, empty or unknown file
    // is refused before anything is written.
    if (!cli.CheckRom(source))
        return 1;
    QFile original(source);
    if (!original.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(source));
        return 1;
    }
    const QByteArray before = original.readAll();
    original.close();
    if (!withCopy)
        return ResaveFile(cli, source, before);

    const QString target = args[2];
    if (SafeFiles::SameFile(source, target)) {
        std::fprintf(stderr, "%s is the ROM %s itself; nothing was written\n", qPrintable(target),
                     qPrintable(source));
        return 1;
    }
    if (QFileInfo(target).isDir()) {
        std::fprintf(stderr, "%s is a folder; nothing was written\n", qPrintable(target));
        return 1;
    }
    // The copy is made and saved as a temporary file in the target's folder
    // and takes the target's name only when all of it went well, so an
    // existing COPY is never lost to a failure on the way.
    QTemporaryFile work(QFileInfo(target).absolutePath() + "/.tolbrek-resave-XXXXXX.gba");
    if (!work.open() || work.write(before) != before.size() || !work.flush()) {
        std::fprintf(stderr, "Cannot write a temporary copy in %s\n",
                     qPrintable(QFileInfo(target).absolutePath()));
        return 1;
    }
    work.close();
    const int status = ResaveFile(cli, work.fileName(), before);
    if (::rename(QFile::encodeName(work.fileName()).constData(), QFile::encodeName(target).constData()) !=
        0) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(target));
        return 1;
    }
    work.setAutoRemove(false);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return status;
}
