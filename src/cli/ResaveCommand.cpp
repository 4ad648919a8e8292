#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/RomWriteTarget.h"
#include "maps/MapResave.h"

#include <QTextStream>
#include <cstdio>

namespace {
// Saves every map of the open ROM and reports the bytes that changed.
int ResaveAll(CliSession& cli) {
    Session& s = cli.S();
    const MapResave::ResaveResult result = MapResave::ResaveAllMaps(s);
    QTextStream(stdout) << result.Saved << " maps saved, " << s.Rom.PendingChangedBytes() << " bytes changed\n";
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
    CliSession cli;
    return RomWriteTarget::Run(cli, args[0], withCopy ? args[2] : QString(), [&cli] { return ResaveAll(cli); });
}
