#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CopyOption.h"
#include "cli/RomWriteTarget.h"
#include "exchange/MapFileNames.h"
#include "exchange/MapFiles.h"
#include "exchange/MapInsertion.h"
#include "maps/MapListBuilder.h"
#include "maps/MapRef.h"
#include "maps/MapResave.h"

#include <QTextStream>
#include <cstdio>

namespace {
int Usage() {
    std::fprintf(
        stderr,
        "usage: tolbrek-cli insert ROM IN.map BANK[.MAP] [--replace] [--header-from B.M] [--to COPY]\n"
        "  writes IN.map with the events of IN.evt into the ROM (or into COPY): as the\n"
        "  next map of BANK (room is made when it has none; BANK may be the next bank),\n"
        "  or with --replace in place of BANK.MAP. Music, weather, type, name, flags and\n"
        "  battle type come from map B.M: by default the first map of BANK (of bank 0 for\n"
        "  a new bank), with --replace the replaced map itself\n");
    return 2;
}

// BANK or BANK.MAP as typed.
bool ParseTarget(const QString& text, int& bank, int& map) {
    // A map of -1 means that none was typed: "3" gives bank 3 and map -1, "3.7" gives bank 3 and
    // map 7. "3." fails because its empty second part is not a number.
    bool okBank = false, okMap = true;
    const QStringList parts = text.split('.');
    if (parts.size() > 2)
        return false;
    bank = parts[0].toInt(&okBank);
    map = parts.size() == 2 ? parts[1].toInt(&okMap) : -1;
    // A typed negative map is refused here, since "3.-1" would otherwise look like a plain BANK.
    return okBank && okMap && bank >= 0 && (parts.size() == 1 || map >= 0);
}

// Where a map file's header values come from when --header-from is not given.
QString DefaultHeaderSource(const Session& s, int bank, bool replace) {
    if (replace)
        return {};
    return bank < s.BankCount && s.MapCount[size_t(bank)] > 0 ? QString::number(bank) + ".0" : QString("0.0");
}

int Insert(Session& s, const QString& mapFile, int bank, int map, bool replace, QString headerFrom) {
    if (bank > s.BankCount || (replace && bank == s.BankCount)) {
        s.Msg.ShowError(
            s.Texts("Allgemein", "2152", "Die Bank %1 gibt es nicht (Banken 0–%2; %3 wäre die nächste neue).")
                .arg(bank)
                .arg(s.BankCount - 1)
                .arg(s.BankCount));
        return 1;
    }
    if (headerFrom.isEmpty())
        headerFrom = DefaultHeaderSource(s, bank, replace);
    if (!MapFiles::LoadMapFile(s, mapFile))
        return 1;
    if (!MapFiles::LoadEventFile(
            s, MapFileNames::ExistingEventFile(mapFile, MapFileNames::EventFileOf(mapFile))))
        return 1;
    if (!headerFrom.isEmpty() && !MapInsertion::TakeHeaderFrom(s, headerFrom))
        return 1;
    bool done = false;
    if (replace) {
        done = MapInsertion::ReplaceMap(s, bank, map);
    } else if (map >= 0 && map != (bank < s.BankCount ? s.MapCount[size_t(bank)] : 0)) {
        std::fprintf(stderr, "A new map of bank %d is map %d.%d\n", bank, bank,
                     bank < s.BankCount ? s.MapCount[size_t(bank)] : 0);
    } else if (bank == s.BankCount || s.ReservedMapSlots[size_t(bank)] <= 0) {
        // A new bank, or a full one: room for this map is made first.
        done = MapInsertion::CreateAndInsert(s, bank, 1);
    } else {
        done = MapInsertion::InsertIntoReserve(s, bank);
    }
    if (!done)
        return 1;
    QTextStream(stdout) << mapFile << " inserted as " << s.CurrentMapRef << "\n";
    return 0;
}
} // namespace

int RunInsertCommand(const QStringList& args) {
    QStringList rest = args;
    const bool replace = rest.removeAll("--replace") > 0;
    QString headerFrom;
    const int headerOption = rest.indexOf("--header-from");
    if (headerOption >= 0) {
        if (headerOption + 1 >= rest.size() || !MapRef::Parse(rest[headerOption + 1]).Valid)
            return Usage();
        headerFrom = rest[headerOption + 1];
        rest.remove(headerOption, 2);
    }
    QString copy;
    int bank = 0, map = -1;
    if (!TakeCopyOption(rest, copy) || rest.size() != 3 || !ParseTarget(rest[2], bank, map) ||
        (replace && map < 0))
        return Usage();
    CliSession cli;
    return RomWriteTarget::Run(cli, rest[0], copy, [&] {
        Session& s = cli.S();
        const int status = Insert(s, rest[1], bank, map, replace, headerFrom);
        if (status == 0)
            QTextStream(stdout) << s.Rom.PendingChangedBytes() << " bytes changed\n";
        return status;
    });
}
