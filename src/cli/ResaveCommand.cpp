/*
 * Opens every map of a ROM, saves it again and reports how many bytes that changed.
 * RunResaveCommand checks the call and lets RomWriteTarget::Run choose between the ROM and a copy;
 * ResaveFile does the work on the path it is given.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/RomWriteTarget.h"
#include "maps/MapListBuilder.h"
#include "maps/MapResave.h"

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
    // Closing comes before the count, which compares the file at path with the earlier bytes.
    s.Rom.Close();
    const int64_t changed = MapResave::CountChangedBytes(before, path);
    QTextStream(stdout) << result.Saved << " maps saved, " << changed << " bytes changed\n";
    cli.ReportUnreadable(result.Unreadable, result.Total);
    return result.Unreadable == 0 ? 0 : 1;
}
} // namespace

int RunResaveCommand(const QStringList& args) {
    // The option is accepted in this one place, after the ROM and with a value.
    const bool withCopy = args.size() == 3 && args[1] == "--to";
    if (args.size() != 1 && !withCopy) {
        std::fprintf(stderr, "usage: tolbrek-cli resave ROM [--to COPY]\n"
                             "  opens every map and saves it unchanged; with --to the maps are saved\n"
                             "  into a copy of the ROM that replaces COPY once it is complete\n");
        return 2;
    }
    CliSession cli;
    // A failed copy is kept by default, so COPY is replaced even when unreadable maps make the
    // status 1.
    return RomWriteTarget::Run(
        cli, args[0], withCopy ? args[2] : QString(),
        [&cli](const QString& path, const QByteArray& before) { return ResaveFile(cli, path, before); });
}
