#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/MapListBuilder.h"
#include "maps/MapResave.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

int RunResaveCommand(const QStringList& args) {
    const bool withCopy = args.size() == 3 && args[1] == "--to";
    if (args.size() != 1 && !withCopy) {
        std::fprintf(stderr, "usage: tolbrek-cli resave ROM [--to COPY]\n"
                             "  opens every map and saves it unchanged; with --to the ROM is\n"
                             "  copied to COPY first (an existing COPY is replaced) and COPY is saved\n");
        return 2;
    }
    const QString source = args[0];
    QFile original(source);
    if (!original.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(source));
        return 1;
    }
    const QByteArray before = original.readAll();
    original.close();

    const QString target = WritableTarget(source, withCopy ? args[2] : QString());
    if (target.isEmpty())
        return 1;

    CliSession cli;
    if (!cli.OpenRom(target))
        return 1;
    Session& s = cli.S();
    MapListBuilder::BuildMapList(s);
    const int maps = MapResave::ResaveAllMaps(s);
    s.Rom.Close();
    const int64_t changed = MapResave::CountChangedBytes(before, target);
    QTextStream(stdout) << maps << " maps saved, " << changed << " bytes changed\n";
    return 0;
}
