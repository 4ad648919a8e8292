#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/MapJson.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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
    // Opening a map may write (a border too large for the editor is made
    // 2 x 2 as it is loaded); a dump never changes the file, so it reads a copy.
    QTemporaryDir temp;
    const QString copy = temp.path() + "/" + QFileInfo(args[0]).fileName();
    if (!QFileInfo(args[0]).isFile() || !temp.isValid() || !QFile::copy(args[0], copy)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    CliSession cli;
    if (!cli.OpenRom(copy))
        return 1;
    Session& s = cli.S();
    MapListBuilder::BuildMapList(s);
    QTextStream out(stdout);

    if (args[1] == "all") {
        int failed = 0;
        for (int b = 0; b < s.BankCount; ++b)
            for (int m = 0; m < s.MapCount[size_t(b)]; ++m)
                if (!DumpMap(s, b, m, out))
                    ++failed;
        return failed == 0 ? 0 : 1;
    }
    const MapRef ref = MapRef::Parse(args[1]);
    if (!ref.Valid) {
        s.Msg.ShowError(s.Texts("Allgemein", "44", "Ungültige Eingabe"));
        return 2;
    }
    if (!Maps::MapExists(s, ref.Bank, ref.Map)) {
        s.Msg.ShowError(s.Texts("Allgemein", "100", "Diese Map existiert nicht!"));
        return 1;
    }
    return DumpMap(s, ref.Bank, ref.Map, out) ? 0 : 1;
}
