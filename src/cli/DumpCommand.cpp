#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/LayoutArgument.h"
#include "maps/LayoutTable.h"
#include "maps/MapJson.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "maps/MapResave.h"

#include <QTextStream>
#include <cstdio>

namespace {
enum class Dumped { Nothing, Partly, Whole };

// Dumps what could be read of the map.
Dumped DumpMap(Session& s, int bank, int map, QTextStream& out) {
    const QString ref = QString::number(bank) + "." + QString::number(map);
    Maps::OpenMap(s, ref);
    if (s.CurrentMapRef != ref || s.LoadedMap.HeaderOffset == 0)
        return Dumped::Nothing;
    out << MapJson::OpenMapJson(s) << "\n";
    out.flush();
    return MapResave::OpenedWhole(s) ? Dumped::Whole : Dumped::Partly;
}

// Dumps what could be read of an opened layout.
Dumped DumpOpenLayout(Session& s, QTextStream& out) {
    out << MapJson::OpenLayoutJson(s) << "\n";
    out.flush();
    return LayoutArgument::OpenedWhole(s) ? Dumped::Whole : Dumped::Partly;
}

// Every entry that holds a layout (empty entries have nothing to dump);
// gives the exit status.
int DumpAllLayouts(CliSession& cli, QTextStream& out) {
    Session& s = cli.S();
    int failed = 0;
    int total = 0;
    for (const LayoutTable::Entry& e : LayoutTable::All(s)) {
        if (e.Kind == LayoutTable::EntryKind::Empty)
            continue;
        ++total;
        int status = 0;
        const QString arg = "layout:" + QString::number(e.Number);
        if (!LayoutArgument::Open(s, arg, status) || DumpOpenLayout(s, out) != Dumped::Whole)
            ++failed;
    }
    if (failed > 0)
        std::fprintf(stderr, "%d of %d layouts could not be read\n", failed, total);
    return failed == 0 ? 0 : 1;
}
} // namespace

int RunDumpCommand(const QStringList& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tolbrek-cli dump ROM BANK.MAP|all|layout:N|layouts\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    Session& s = cli.S();
    QTextStream out(stdout);

    if (args[1] == "all") {
        int failed = 0;
        int total = 0;
        for (int b = 0; b < s.BankCount; ++b)
            for (int m = 0; m < s.MapCount[size_t(b)]; ++m, ++total)
                if (DumpMap(s, b, m, out) != Dumped::Whole)
                    ++failed;
        cli.ReportUnreadable(failed, total);
        return failed == 0 ? 0 : 1;
    }
    if (args[1] == "layouts")
        return DumpAllLayouts(cli, out);
    int status = 0;
    if (LayoutArgument::Given(args[1])) {
        if (!LayoutArgument::Open(s, args[1], status))
            return status;
        return DumpOpenLayout(s, out) == Dumped::Nothing ? 1 : 0;
    }
    MapRef ref;
    if (!cli.ExistingMap(args[1], ref, status))
        return status;
    // One map is dumped with what could be read of it.
    return DumpMap(s, ref.Bank, ref.Map, out) == Dumped::Nothing ? 1 : 0;
}
