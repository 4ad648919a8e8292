#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/LayoutTable.h"
#include "maps/MapListBuilder.h"
#include "maps/MapRef.h"

#include <QTextStream>
#include <algorithm>
#include <cstdio>

int RunListCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tolbrek-cli list ROM\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRom(args[0], true))
        return 1;
    Session& s = cli.S();
    // Bank order whatever the user's sort setting says.
    MapListTree& tree = s.MapList;
    tree.Clear();
    const int root = tree.Add(-1, QString(), MapNodeKind::Category);
    MapListBuilder::BuildHeaderTree(s, root, MapSortMode::BankMap);

    QTextStream out(stdout);
    for (int bank : tree.Node(root).Children)
        for (int node : tree.Node(bank).Children) {
            const MapListNode& n = tree.Node(node);
            if (n.Kind == MapNodeKind::Map)
                out << n.Bank << "." << n.Map << " " << NameOfNodeText(n.Text) << "\n";
        }
    out << "banks: " << s.BankCount << ", reserved bank slots: " << s.ReservedBankSlots << "\n";
    for (int b = 0; b < s.BankCount; ++b)
        out << "bank " << b << ": " << s.MapCount[size_t(b)] << " maps, " << s.ReservedMapSlots[size_t(b)]
            << " reserved map slots\n";
    out << "footer table: " << s.FooterCount << " entries, " << s.ReservedFooterSlots << " reserved\n";
    const std::vector<LayoutTable::Entry> layouts = LayoutTable::All(s);
    const auto count = [&](LayoutTable::EntryKind kind) {
        return std::count_if(layouts.begin(), layouts.end(),
                             [kind](const LayoutTable::Entry& e) { return e.Kind == kind; });
    };
    out << "layouts: " << count(LayoutTable::EntryKind::Layout) << ", " << LayoutTable::UnusedCount(layouts)
        << " used by no map, " << count(LayoutTable::EntryKind::Empty) << " empty entries";
    if (const auto damaged = count(LayoutTable::EntryKind::Damaged))
        out << ", " << damaged << " entries that are no layout";
    out << "\n";
    out << "wild table: " << s.WildCount << " entries, " << s.ReservedWildSlots << " reserved\n";
    return 0;
}
