#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/RomWriteTarget.h"
#include "repoint/TableMoveCommands.h"
#include "repoint/TableRelocation.h"
#include "rom/Conversions.h"

#include <QTextStream>
#include <cstdio>
#include <optional>

using TableRelocation::Table;

namespace {
int Usage() {
    std::fprintf(stderr, "usage: tolbrek-cli relocate ROM TABLE --reserve N [--to COPY]\n"
                         "  TABLE is banks, maps:BANK, footers or wild; the table moves to free space\n"
                         "  with N reserved entries behind it. With --to the ROM stays as it is and the\n"
                         "  moved copy replaces COPY once the move is done.\n");
    return 2;
}

// Bank has a meaning for Table::MapList alone; the other tables leave it at 0.
struct TableChoice {
    Table Which = Table::Banks;
    int Bank = 0;
};

std::optional<TableChoice> ParseTable(const QString& text) {
    if (text == "banks")
        return TableChoice{Table::Banks, 0};
    if (text == "footers")
        return TableChoice{Table::Footers, 0};
    if (text == "wild")
        return TableChoice{Table::Wild, 0};
    if (text.startsWith("maps:")) {
        // The prefix "maps:" is five characters long, so "maps:12" leaves "12" and gives bank 12.
        const std::optional<int64_t> bank = TableMoveCommands::ParseWholeNumber(text.mid(5));
        // The limit is tested on the 64-bit value, before the cast to int could cut it. Whether
        // the ROM has this bank is checked in Relocate, once the ROM is open.
        if (bank && *bank < TableRelocation::MaxBanks)
            return TableChoice{Table::MapList, int(*bank)};
    }
    return std::nullopt;
}

// Moves the table of the open ROM.
int Relocate(Session& s, const TableChoice& table, int64_t reserve) {
    if (table.Which == Table::MapList && !TableRelocation::CheckBank(s, table.Bank))
        return 1;
    const RomOffset oldPlace = TableRelocation::TableOffset(s, table.Which, table.Bank);
    const int oldReserve = TableRelocation::TableReserve(s, table.Which, table.Bank);
    if (!TableRelocation::MoveTable(s, table.Which, table.Bank, -1, reserve))
        return 1;
    QTextStream(stdout) << "old: $" << Hex6(oldPlace) << "\n"
                        << "old reserve: " << oldReserve << "\n"
                        << "new: $" << Hex6(TableRelocation::TableOffset(s, table.Which, table.Bank)) << "\n"
                        << "reserve: " << TableRelocation::TableReserve(s, table.Which, table.Bank) << "\n"
                        << "size: " << s.LastPlacedSize << "\n";
    return 0;
}
} // namespace

int RunRelocateCommand(const QStringList& args) {
    if (args.size() < 4)
        return Usage();
    const QString source = args[0];
    const std::optional<TableChoice> table = ParseTable(args[1]);
    std::optional<int64_t> reserve;
    QString copy;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--reserve")
            reserve = TableMoveCommands::ParseWholeNumber(args[i + 1]);
        else if (args[i] == "--to")
            copy = args[i + 1];
        else
            return Usage();
    }
    if (!table || !reserve || args.size() % 2 != 0)
        return Usage();
    CliSession cli;
    // Nobody answers a dialog here: the free-space search picks the place.
    return RomWriteTarget::Run(cli, source, copy, [&] { return Relocate(cli.S(), *table, *reserve); });
}
