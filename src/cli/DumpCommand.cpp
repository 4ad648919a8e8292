#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/MapJson.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"

#include <QTextStream>
#include <cstdio>

namespace {
bool DumpMap(Session& s, int bank, int map, QTextStream& out) {
    const QString ref = QString::number(bank) + "." + QString::number(map);
    Maps::MapOeffnen(s, ref, true);
    if (s.CurrentMapRef != ref || s.LoadedMap.HeaderOffset == 0)
        return false;
    out << MapJson::OpenMapJson(s) << "\n";
    out.flush();
    return true;
}
} // namespace

int RunDumpCommand(const QStringList& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tolbrek-cli dump ROM BANK.MAP|all\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    Session& s = cli.S();
    QTextStream out(stdout);

    if (args[1] == "all") {
        int failed = 0;
        for (int b = 0; b < s.BankCount; ++b)
            for (int m = 0; m < s.MapCount[size_t(b)]; ++m)
                if (!DumpMap(s, b, m, out))
                    ++failed;
        return failed == 0 ? 0 : 1;
    }
    MapRef ref;
    int status = 0;
    if (!cli.ExistingMap(args[1], ref, status))
        return status;
    return DumpMap(s, ref.Bank, ref.Map, out) ? 0 : 1;
}
