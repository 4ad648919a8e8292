#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CopyOption.h"
#include "cli/RomWriteTarget.h"
#include "maps/MapOpening.h"
#include "maps/MapResave.h"
#include "selection/BlockUsage.h"

#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
// A number as the editor writes block and tileset numbers: decimal, or hex
// with "0x" in front.
std::optional<int> Number(const QString& text, int high) {
    bool ok = false;
    const int value =
        text.startsWith("0x", Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok, 10);
    if (!ok || value < 0 || value > high)
        return std::nullopt;
    return value;
}

// Maps that share their cells with a listed map change with it: said, so a
// "--maps" list holds no surprise.
void NoteSharedCells(Session& s, const BlockUsage::Replacement& r) {
    for (const BlockUsage::Use& other : BlockUsage::Find(s, r.Tileset, r.From)) {
        const auto listed = [&](const BlockUsage::Use& use) {
            return use.Bank == other.Bank && use.Map == other.Map;
        };
        if (std::any_of(r.Maps.begin(), r.Maps.end(), listed))
            continue;
        for (const BlockUsage::Use& use : r.Maps)
            if (use.CellData != 0 && use.CellData == other.CellData) {
                std::fprintf(stderr, "%s shares its cells with %s and changes with it\n",
                             qPrintable(other.Ref()), qPrintable(use.Ref()));
                break;
            }
    }
}

void PrintUses(const std::vector<BlockUsage::Use>& uses) {
    QTextStream out(stdout);
    for (const BlockUsage::Use& use : uses)
        out << use.Ref() << " " << use.Cells << "\n";
}

// "--maps 0.1,3.4" as map references; false when one of them is not one.
bool TakeMaps(QStringList& args, std::optional<std::vector<MapRef>>& maps) {
    const qsizetype at = args.indexOf("--maps");
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    std::vector<MapRef> refs;
    for (const QString& text : args[at + 1].split(',', Qt::SkipEmptyParts)) {
        const MapRef ref = MapRef::Parse(text.trimmed());
        if (!ref.Valid) {
            std::fprintf(stderr, "Not a map: %s (BANK.MAP)\n", qPrintable(text));
            return false;
        }
        refs.push_back(ref);
    }
    args.remove(at, 2);
    maps = refs;
    return !args.contains("--maps");
}
} // namespace

int RunFindBlockCommand(const QStringList& args) {
    const std::optional<int> tileset = args.size() == 3 ? Number(args[1], 0xFFFF) : std::nullopt;
    const std::optional<int> block = args.size() == 3 ? Number(args[2], 0x3FF) : std::nullopt;
    if (!tileset || !block) {
        std::fprintf(stderr, "usage: tolbrek-cli find-block ROM TILESET BLOCK\n"
                             "  the maps that use BLOCK (0 to 1023 as on the map, decimal or 0x hex) of\n"
                             "  tileset TILESET (its number as the header page shows it),\n"
                             "  one line each: BANK.MAP CELLS\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    PrintUses(BlockUsage::Find(cli.S(), *tileset, *block));
    return 0;
}

int RunReplaceBlockCommand(const QStringList& args) {
    QStringList rest = args;
    const bool dryRun = rest.removeAll("--dry-run") > 0;
    QString copy;
    std::optional<std::vector<MapRef>> maps;
    const bool options = TakeCopyOption(rest, copy) && TakeMaps(rest, maps) && !(dryRun && !copy.isEmpty());
    const std::optional<int> tileset = rest.size() == 4 ? Number(rest[1], 0xFFFF) : std::nullopt;
    const std::optional<int> from = rest.size() == 4 ? Number(rest[2], 0x3FF) : std::nullopt;
    const std::optional<int> to = rest.size() == 4 ? Number(rest[3], 0x3FF) : std::nullopt;
    if (!options || !tileset || !from || !to) {
        std::fprintf(stderr,
                     "usage: tolbrek-cli replace-block ROM TILESET FROM TO [--maps BANK.MAP,...] [--to COPY] "
                     "[--dry-run]\n"
                     "  every cell holding block FROM of tileset TILESET gets block TO (its movement\n"
                     "  permission stays) in every map of that tileset, or in the maps listed;\n"
                     "  --dry-run lists the maps and counts and writes nothing\n");
        return 2;
    }
    // A listed map that does not exist is refused before anything is written.
    auto mapsExist = [&](Session& s) {
        for (const MapRef& ref : maps.value_or(std::vector<MapRef>{}))
            if (!Maps::MapExists(s, ref.Bank, ref.Map)) {
                std::fprintf(stderr, "There is no map %s; nothing was written\n", qPrintable(ref.Text()));
                return false;
            }
        return true;
    };
    auto plan = [&](Session& s) {
        return maps ? BlockUsage::PlanForMaps(s, *tileset, *from, *to, std::nullopt, *maps)
                    : BlockUsage::Plan(s, *tileset, *from, *to, std::nullopt, BlockUsage::Scope::AllMaps);
    };
    CliSession cli;
    if (dryRun) {
        if (!cli.OpenRomCopy(rest[0]) || !mapsExist(cli.S()))
            return 1;
        const BlockUsage::Replacement r = plan(cli.S());
        NoteSharedCells(cli.S(), r);
        PrintUses(r.Maps);
        QTextStream(stdout) << r.CellCount() << " cells in " << r.Maps.size()
                            << " maps would change; nothing was written\n";
        return 0;
    }
    return RomWriteTarget::Run(cli, rest[0], copy, [&] {
        Session& s = cli.S();
        if (!mapsExist(s))
            return 1;
        const BlockUsage::Replacement r = plan(s);
        NoteSharedCells(s, r);
        PrintUses(r.Maps);
        const int cells = BlockUsage::Apply(s, r);
        QTextStream(stdout) << cells << " cells in " << r.Maps.size() << " maps changed, "
                            << s.Rom.PendingChangedBytes() << " bytes changed\n";
        return 0;
    });
}
