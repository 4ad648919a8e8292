#include "maps/MapListBuilder.h"

#include "app/Session.h"
#include "maps/IniMapList.h"
#include "maps/LayoutTable.h"
#include "mapedit/UsualPermissions.h"
#include "maps/MapRef.h"
#include "maps/MapTables.h"
#include "maps/TilesetNumbers.h"
#include "rom/FileLookup.h"

#include <QFileInfo>
#include <algorithm>

namespace MapListBuilder {

using namespace MapTables;

namespace {
constexpr int MaxReservedMapNodes = 10;

// The level-1 nodes of one sort mode and how a map finds its node.
struct Grouping {
    MapSortMode Mode = MapSortMode::BankMap;
    std::vector<int> Nodes; // by name number, tileset number or "Sortierung" key
    int EmptyNode = -1;     // the node with empty text at the end (modes 1 to 4)
    QStringList SortKeys;   // "Sortierung" keys and their key=value lines
    QStringList SortLines;

    // Finds the first line that lists the tileset between bars. The bars keep numbers apart: in
    // "Key=|3|12|" 12 is found, but 1 is not. The result indexes SortKeys as well, since both
    // lists are filled in the same order.
    int GroupOfTileset(int number) const {
        const QString needle = "|" + QString::number(number) + "|";
        for (int i = 0; i < SortLines.size(); ++i)
            if (SortLines[i].contains(needle))
                return i;
        return -1;
    }
};

// Name "A" in bank 3 as map 19 gives "A (3.19)". NeuesIniAusHeadererstellen takes the name and the
// reference back out of this text, so a change of form must be made there too.
QString MapText(const QString& name, int bank, int map) {
    return name + " (" + QString::number(bank) + "." + QString::number(map) + ")";
}

// The node a map goes under, and its text, for the sort modes 1 to 4.
int ChooseGroup(const Grouping& g, int nameNumber, int primary, int secondary, QString& text,
                const QString& name, int bank, int map) {
    // A number outside the node list, such as -1 for an unknown tileset, leads to the empty node,
    // so that the map is still listed.
    auto byIndex = [&](int i) {
        return i >= 0 && i < int(g.Nodes.size()) ? g.Nodes[size_t(i)] : g.EmptyNode;
    };
    switch (g.Mode) {
    case MapSortMode::MapName:
        return byIndex(nameNumber);
    case MapSortMode::TilesetNumber:
        return byIndex(secondary);
    // The secondary tileset decides; the primary one is asked only when the secondary belongs to
    // no group.
    case MapSortMode::TilesetGroup: {
        int group = g.GroupOfTileset(secondary);
        if (group < 0)
            group = g.GroupOfTileset(primary);
        return byIndex(group);
    }
    // Sorted by name alone; the group only goes into the text. Name "A" with the group key "Cave"
    // becomes "A Cave (3.19)".
    case MapSortMode::NameAndGroup: {
        const int group = g.GroupOfTileset(secondary);
        text = name + (group >= 0 ? " " + g.SortKeys[group] : QString()) + " (" + QString::number(bank) +
               "." + QString::number(map) + ")";
        return byIndex(nameNumber);
    }
    case MapSortMode::BankMap:
        break;
    }
    return g.EmptyNode;
}
} // namespace

MapSortMode SortModeSetting(Session& s) {
    const int v = s.Profile.ReadProfileInt("MapListSortierung", ProfileSectionKind::Settings, 0);
    // Tested before the cast, so that a setting outside 1 to 4 falls back to the bank order
    // instead of giving an enum value no case handles.
    return v >= 1 && v <= 4 ? MapSortMode(v) : MapSortMode::BankMap;
}

bool OnlyFromHeader(Session& s) {
    return s.Profile.ReadProfileString("Maps", ProfileSectionKind::Settings) == "NurAusHeader";
}

bool OnlyFromIni(Session& s) {
    return s.Profile.ReadProfileString("Maps", ProfileSectionKind::Settings) == "NurAusIni";
}

namespace {
// An unset key gives an empty path without a file lookup. For the main file, BuildMapList then
// finds no file and uses the header part.
QString ProfileFile(Session& s, const QString& key) {
    const QString name = s.Profile.ReadProfileString(key, ProfileSectionKind::Version);
    if (name.isEmpty())
        return {};
    return FindFileIgnoringCase(s.ProgramDir, name);
}
} // namespace

QString MainFilePath(Session& s) {
    return ProfileFile(s, "Mainfile");
}
QString MapsFilePath(Session& s) {
    return ProfileFile(s, "mapsfile");
}

void BuildHeaderTree(Session& s, int parent, MapSortMode mode) {
    MapListTree& tree = s.MapList;
    const bool keep = parent >= 0;
    auto add = [&](int under, const QString& text, MapNodeKind kind, int bank = -1, int map = -1) {
        return keep ? tree.Add(under, text, kind, bank, map) : -1;
    };
    TRom& rom = s.Rom;
    const RomOffset bankTable = s.Tables.MapBankTable;
    const RomOffset footerTable = FooterTableStart(s);
    const RomOffset tilesetTable = s.Tables.TilesetTable;

    Grouping g;
    g.Mode = mode;
    if (mode == MapSortMode::TilesetGroup || mode == MapSortMode::NameAndGroup) {
        g.SortKeys = s.TilesetIniFile.Keys("Sortierung");
        for (const QString& key : g.SortKeys)
            g.SortLines << key + "=" + s.TilesetIniFile.ReadString("Sortierung", key);
    }
    if (keep) {
        switch (mode) {
        case MapSortMode::MapName:
        case MapSortMode::NameAndGroup:
            for (const QString& name : s.MapNameList)
                g.Nodes.push_back(add(parent, name, MapNodeKind::Group));
            break;
        case MapSortMode::TilesetNumber: {
            const int last = s.Profile.ReadProfileInt("AnzTilesets", ProfileSectionKind::Version, 0);
            for (int n = 0; n <= last; ++n)
                g.Nodes.push_back(add(parent, "Tileset " + QString::number(n), MapNodeKind::Group));
            break;
        }
        case MapSortMode::TilesetGroup:
            for (const QString& key : g.SortKeys)
                g.Nodes.push_back(add(parent, key, MapNodeKind::Group));
            break;
        case MapSortMode::BankMap:
            break;
        }
        if (mode != MapSortMode::BankMap)
            g.EmptyNode = add(parent, QString(), MapNodeKind::Group);
    }

    const bool needTilesets = mode == MapSortMode::TilesetNumber || mode == MapSortMode::TilesetGroup ||
                              mode == MapSortMode::NameAndGroup;
    const int firstName = s.Rom.Family == GameFamily::FRLG ? 0x58 : 0;
    int lastBank = -1;
    for (int b = 0; b < MaxBanks && bankTable != 0; ++b) {
        const RomOffset entry = bankTable + 4 * b;
        // Bank 0 is always taken; a later bank only when its entry is a
        // pointer (checked before the loop went on).
        const RomOffset list = rom.ReadPointer(entry);
        s.MapListOffset[size_t(b)] = list;
        const bool hasNext = IsPointerAt(rom, entry + 4);
        const RomOffset nextStart = hasNext ? ToRomOffset(QuietLong(rom, entry + 4)) : -1;
        const int bankNode =
            mode == MapSortMode::BankMap ? add(parent, QString::number(b), MapNodeKind::Group, b) : -1;
        int m = 0;
        RomOffset p = list;
        for (;; ++m) {
            p = list + 4 * m;
            if (list == 0 || p == nextStart || p == bankTable || p == footerTable)
                break;
            const uint32_t slot = QuietLong(rom, p);
            if ((slot >> 24) != 0x08)
                break;
            const RomOffset header = ToRomOffset(slot);
            const QByteArray h = QuietRead(rom, header, 0x15);
            if (uint8_t(h[3]) != 0x08 || int64_t(header) + 4 > rom.FileSize)
                break;
            if (!keep)
                continue;
            // The open map is listed under the name its edited header names,
            // so that the list and the title follow a name chosen but not saved.
            const bool open = !s.MapFileMode && header == s.LoadedMap.HeaderOffset;
            const int nameNumber =
                (open ? s.LoadedMap.EditedHeader.NameNumber : uint8_t(h[0x14])) - firstName;
            const QString name =
                nameNumber >= 0 && nameNumber < s.MapNameList.size() ? s.MapNameList[nameNumber] : QString();
            QString text = MapText(name, b, m);
            int group = bankNode;
            if (mode != MapSortMode::BankMap) {
                int primary = -1;
                int secondary = -1;
                if (needTilesets) {
                    const RomOffset footer =
                        ToRomOffset(uint32_t(uint8_t(h[0])) | (uint32_t(uint8_t(h[1])) << 8) |
                                    (uint32_t(uint8_t(h[2])) << 16));
                    const QByteArray f = QuietRead(rom, footer + 0x10, 8);
                    if (uint8_t(f[3]) == 0x08)
                        primary = TilesetNumbers::NumberOf(tilesetTable,
                                                           ToRomOffset(QuietLong(rom, footer + 0x10)));
                    if (uint8_t(f[7]) == 0x08)
                        secondary = TilesetNumbers::NumberOf(tilesetTable,
                                                             ToRomOffset(QuietLong(rom, footer + 0x14)));
                }
                group = ChooseGroup(g, nameNumber, primary, secondary, text, name, b, m);
            }
            add(group, text, MapNodeKind::Map, b, m);
        }
        s.MapCount[size_t(b)] = m;
        const int reserved = CountReservedBytes(rom, p, ListReserveWindow) / 4;
        s.ReservedMapSlots[size_t(b)] = reserved;
        if (bankNode >= 0) {
            const QString bankText = QString::number(b) + ".";
            for (int i = 0; i < std::min(reserved, MaxReservedMapNodes); ++i)
                add(bankNode,
                    s.Texts("Allgemein", "10", "Reservierter Leerer MapPlatz") + " (" + bankText +
                        QString::number(m + i) + ")",
                    MapNodeKind::ReservedMap, b, m + i);
            if (reserved > MaxReservedMapNodes)
                add(bankNode,
                    s.Texts("Allgemein", "11", "11. Reservierter Leerer MapPlatz, mit F5 aktualisieren") +
                        " (" + bankText + QString::number(m + MaxReservedMapNodes) + ")",
                    MapNodeKind::ReservedMap, b, m + MaxReservedMapNodes);
        }
        // A bank with neither maps nor reserved entries is no bank: the table
        // has ended (whatever the sort mode, so the counters never depend on it).
        if (m == 0 && reserved == 0) {
            if (bankNode >= 0)
                tree.RemoveLeaf(bankNode);
            s.MapListOffset[size_t(b)] = 0;
            break;
        }
        lastBank = b;
        if (!hasNext)
            break;
    }

    s.BankCount = lastBank + 1;
    s.ReservedBankSlots =
        bankTable != 0 ? CountReservedBytes(rom, bankTable + 4 * s.BankCount, ListReserveWindow) / 4 : 0;
    if (keep && mode == MapSortMode::BankMap) {
        // Every reserved entry is a bank the user can create: all are listed.
        for (int i = 0; i < s.ReservedBankSlots; ++i) {
            const int n = s.BankCount + i;
            add(parent,
                s.Texts("Allgemein", "12", "Reservierte Leere MapBank") + " [BankNr " + QString::number(n) +
                    "]",
                MapNodeKind::ReservedBank, n);
        }
    }
    for (int b = s.BankCount; b < MaxBanks; ++b) {
        s.MapCount[size_t(b)] = 0;
        s.ReservedMapSlots[size_t(b)] = 0;
        s.MapListOffset[size_t(b)] = 0;
    }
    CountFooterTable(s);
    CountWildTable(s);
    s.MapTablesMeasured = true;
}

void BuildIniTree(Session& s) {
    MapListTree& tree = s.MapList;
    const std::shared_ptr<const IniMapList> list = IniMapList::Read(
        IniFile(MainFilePath(s)), IniFile(MapsFilePath(s)), s.Texts("Allgemein", "63", "Kein Name"));
    tree.IniTreeNode = tree.Add(-1, s.Texts("Allgemein", "61", "Aus Ini"), MapNodeKind::Category);
    tree.MainComboItems = list->SectionNames();
    for (const IniMapList::Section& section : list->Sections) {
        const int node = tree.Add(tree.IniTreeNode, section.Name, MapNodeKind::Group);
        for (const IniMapList::Map& map : section.Maps)
            tree.Add(node, map.Text, MapNodeKind::Map, map.Bank, map.Map);
    }
}

void BuildLayoutsNode(Session& s) {
    MapListTree& tree = s.MapList;
    if (s.FooterCount <= 0)
        return;
    tree.LayoutsNode = tree.Add(-1, s.Texts("Allgemein", "65", "Layouts"), MapNodeKind::Category);
    for (const LayoutTable::Entry& e : LayoutTable::All(s))
        tree.AddLayout(tree.LayoutsNode, LayoutTable::NodeText(s, e),
                       e.Kind == LayoutTable::EntryKind::Layout ? MapNodeKind::Layout
                                                                : MapNodeKind::EmptyLayout,
                       e.Number);
}

// An existing node is kept and only its children are replaced, so the map files can be refreshed
// without rebuilding the rest of the list.
void BuildMapFilesNode(Session& s) {
    MapListTree& tree = s.MapList;
    if (tree.IsLive(tree.MapFilesNode))
        tree.ClearChildren(tree.MapFilesNode);
    else
        tree.MapFilesNode = tree.Add(-1, s.Texts("Allgemein", "62", "Map Dateien"), MapNodeKind::Category);
    for (const QString& section : s.MapFilesIni.Sections())
        tree.Add(tree.MapFilesNode, section, MapNodeKind::MapFile);
}

void BuildMapList(Session& s) {
    MapListTree& tree = s.MapList;
    tree.Clear();
    if (!s.Rom.IsOpen || s.Tables.MapBankTable == 0) {
        MapHooks::Call(s.MapUi.ListRebuilt);
        return;
    }
    const bool mainExists = QFileInfo(MainFilePath(s)).isFile();
    const bool onlyIni = OnlyFromIni(s);
    const bool onlyHeader = OnlyFromHeader(s);
    const MapSortMode mode = SortModeSetting(s);
    if (onlyIni && mainExists) {
        // The list shows no header part; the counters are still needed (to
        // check typed references, to grow tables), so a ROM whose tables were
        // not measured yet is measured without adding nodes.
        if (!s.MapTablesMeasured)
            BuildHeaderTree(s, -1, mode);
    } else {
        tree.HeaderTreeNode = tree.Add(-1, s.Texts("Allgemein", "60", "Aus Header"), MapNodeKind::Category);
        BuildHeaderTree(s, tree.HeaderTreeNode, mode);
    }
    if (!mainExists || onlyHeader)
        tree.MainComboItems = tree.ChildTexts(tree.HeaderTreeNode);
    else
        BuildIniTree(s);
    BuildLayoutsNode(s);
    BuildMapFilesNode(s);
    UsualPermissions::CountOnce(s);
    MapHooks::Call(s.MapUi.ListRebuilt);
}

bool NeuesIniAusHeadererstellen(Session& s) {
    const MapListTree& tree = s.MapList;
    // The export reads node texts rather than the ROM, so it cannot run when the header part was
    // left out.
    if (!tree.IsLive(tree.HeaderTreeNode)) {
        s.Msg.ShowError(
            s.Texts("Allgemein", "944",
                    "Sorry, das exportieren ist nur möglich, wenn der MapHeaderBereich in der Liste "
                    "angezeigt wird. (Einstellungen->\"Nur aus Header\" oder keines ausgewählt.)"));
        return false;
    }
    IniFile main(s.WritableDir + "NewMain.ini");
    IniFile maps(s.WritableDir + "NewMaps.ini");
    // Each group below the header node becomes a section of NewMain.ini, so the sections follow
    // the sort mode the list was built with.
    for (int c : tree.Node(tree.HeaderTreeNode).Children) {
        const MapListNode& category = tree.Node(c);
        // Starts again at 0 for each section, which gives the unbroken keys that BuildIniTree
        // expects when it reads such a file.
        int k = 0;
        for (int child : category.Children) {
            const QString text = tree.Node(child).Text;
            const QString ref = RefOfNodeText(text);
            main.WriteString(category.Text, QString::number(k), ref);
            maps.WriteString(ref, "Name", NameOfNodeText(text));
            ++k;
        }
    }
    return true;
}

} // namespace MapListBuilder
