#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "exchange/MapFileNames.h"
#include "exchange/MapFiles.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"

#include <QTextStream>
#include <cstdio>

int RunExportCommand(const QStringList& args) {
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tolbrek-cli export ROM BANK.MAP OUT.map\n"
                             "  writes the map as OUT.map and its events as OUT.evt\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    Session& s = cli.S();
    MapRef ref;
    int status = 0;
    if (!cli.ExistingMap(args[1], ref, status))
        return status;
    Maps::OpenMap(s, ref.Text());
    if (s.CurrentMapRef != ref.Text() || s.LoadedMap.HeaderOffset == 0 || !s.LoadedMap.CellsRead) {
        std::fprintf(stderr, "The map %s could not be read.\n", qPrintable(ref.Text()));
        return 1;
    }
    const QString path = MapFileNames::WithMapExtension(args[2]);
    // The command line leaves the editor's list of map files alone.
    if (!MapFiles::SaveMapFiles(s, path, nullptr, MapFiles::Registering::Quiet))
        return 1;
    QTextStream(stdout) << ref.Text() << " written to " << path << " and " << MapFileNames::EventFileOf(path)
                        << "\n";
    return 0;
}
