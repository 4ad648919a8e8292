#include "maps/MapOpening.h"

#include "app/SavePrompts.h"
#include "app/Session.h"
#include "maps/LayoutTable.h"
#include "maps/MapLayout.h"
#include "maps/MapListBuilder.h"
#include "maps/MapLoading.h"
#include "maps/MapRef.h"

#include <QFileInfo>

namespace Maps {

namespace {
QString OpenMapCaption(Session& s) {
    return s.Texts("Allgemein", "42", "Map öffnen");
}

void SelectNode(Session& s, int node) {
    MapHooks::Call(s.MapUi.SelectListNode, node);
}

// What opening a map or a layout begins with, once the save prompt let it.
void BeginOpening(Session& s) {
    s.FillingControls = true;
    MapHooks::Call(s.MapUi.InvalidateMapPicture);
    s.MapFileMode = false;
    s.History.Clear();
}
} // namespace

bool MapExists(Session& s, int bank, int map) {
    return bank >= 0 && bank < s.BankCount && map >= 0 && map < s.MapCount[size_t(bank)];
}

// In a bank with 10 maps and 2 reserved entries, maps 0 to 11 pass here, while MapExists stops at
// 9.
bool SlotExists(Session& s, int bank, int map) {
    return bank >= 0 && bank < s.BankCount && map >= 0 &&
           map < s.MapCount[size_t(bank)] + s.ReservedMapSlots[size_t(bank)];
}

namespace {
// A list or combo text whose reference the ROM has no slot for (a hand-made
// list written for another ROM): said at once, and the open map stays.
bool RefusedMissingSlot(Session& s, const QString& text) {
    const MapRef ref = MapRef::Parse(RefOfNodeText(text));
    // Text without a valid reference is not refused here, and neither is any reference while the
    // tables are unmeasured; LoadMap deals with those.
    if (!ref.Valid || !s.MapTablesMeasured || SlotExists(s, ref.Bank, ref.Map))
        return false;
    s.Msg.ShowError(s.Texts("Allgemein", "100", "Diese Map existiert nicht!"));
    return true;
}

// A childless group node stands for a reserved bank entry only in bank
// order; an empty section of the hand-made list is no bank.
bool OffersNewBank(Session& s, const MapListNode& n) {
    return n.Kind == MapNodeKind::ReservedBank && MapListBuilder::SortModeSetting(s) == MapSortMode::BankMap;
}
} // namespace

void MapOeffnen(Session& s, const QString& text, bool hasText, QObject* owner) {
    if (!SavePrompts::AskSaveMap(s, nullptr, false))
        return;
    QString r = text;
    if (!hasText) {
        r = s.CurrentMapRef;
        QString value = s.CurrentMapRef;
        if (s.Ask.InputText(
                OpenMapCaption(s),
                s.Texts("Allgemein", "43",
                        "Bitte geben Sie die zu öffnente Map an. Und zwar im Format \"<Bank>.<Map>\""),
                value, owner))
            r = value;
    }
    const MapRef ref = MapRef::Parse(r);
    if (!ref.Valid) {
        if (!hasText)
            s.Msg.ShowError(s.Texts("Allgemein", "44", "Ungültige Eingabe"), owner);
        return;
    }
    if (!MapExists(s, ref.Bank, ref.Map)) {
        s.Msg.ShowError(s.Texts("Allgemein", "100", "Diese Map existiert nicht!"), owner);
        return;
    }
    OpenMap(s, r);
}

bool OpenMap(Session& s, const QString& r) {
    const MapRef ref = MapRef::Parse(r);
    if (!ref.Valid || !MapExists(s, ref.Bank, ref.Map))
        return false;
    s.PreviousMapRef = s.CurrentMapRef;
    s.CurrentMapRef = r;
    MapListTree& tree = s.MapList;
    const int node = tree.FindMapNode("(" + r + ")");
    tree.OpenMapNode = node;
    SelectNode(s, node);
    s.CurrentMapTitle = node >= 0 ? tree.Node(node).Text : OpenMapCaption(s) + " (" + r + ")";
    LoadOpenMap(s);
    return true;
}

void OpenMap1Click(Session& s, OpenSender sender) {
    MapListTree& tree = s.MapList;
    if (sender != OpenSender::MapList)
        tree.OpenMapNode = -1;
    SelectNode(s, tree.OpenMapNode);
    if (!SavePrompts::AskSaveMap(s, nullptr, false))
        return;
    LoadOpenMap(s);
}

void LoadOpenMap(Session& s) {
    LoadedMap& m = s.LoadedMap;
    const MapHooks& ui = s.MapUi;
    BeginOpening(s);
    if (!LoadMap(s)) {
        MapHooks::Call(ui.ShowSlot, MapSlotState::Missing);
        s.FillingControls = false;
        return;
    }
    if (m.StoredHeader.Footer != 0 && m.FooterValid) {
        MapHooks::Call(ui.ShowSlot, MapSlotState::Map);
        ReadCells(s);
    }
    s.FillingControls = false;
    MapHooks::Call(ui.LoadEvents);
    MapHooks::Call(ui.ReloadConnections);
    s.FillingControls = true;
    if (m.HeaderOffset != 0) {
        MapHooks::Call(ui.MapOpened);
        MapHooks::Call(ui.LoadWildPokemon);
        MapHooks::Call(ui.ShowWorldMapPosition);
        MapHooks::Call(ui.SetStatus, 0, OpenMapStatus(s));
    } else {
        MapHooks::Call(ui.ShowSlot, MapSlotState::NewMap);
    }
    s.FillingControls = false;
    s.History.ResyncAll();
}

QString LayoutTitle(Session& s, const LayoutTable::Entry& entry) {
    return s.Texts("Allgemein", "64", "Layout") + " " + LayoutTable::NodeText(s, entry);
}

namespace {
// An entry that holds no layout cannot be opened: said, and false.
bool RefusedLayoutEntry(Session& s, int number, LayoutTable::Entry& entry) {
    entry = LayoutTable::Read(s, number);
    if (entry.Kind == LayoutTable::EntryKind::Layout)
        return false;
    s.Msg.ShowError(s.Texts("Allgemein", "963", "Dieser Eintrag der Layout-Tabelle hat kein Layout:") + " " +
                    QString::number(number));
    return true;
}
} // namespace

bool AskOpenLayout(Session& s, int number) {
    LayoutTable::Entry entry;
    if (RefusedLayoutEntry(s, number, entry) || !SavePrompts::AskSaveMap(s, nullptr, false))
        return false;
    return OpenLayout(s, number);
}

bool OpenLayout(Session& s, int number) {
    LayoutTable::Entry entry;
    if (RefusedLayoutEntry(s, number, entry))
        return false;
    MapListTree& tree = s.MapList;
    tree.OpenMapNode = tree.FindLayoutNode(number);
    SelectNode(s, tree.OpenMapNode);
    // "Vorherige Map öffnen" goes back to the map the layout was opened from.
    if (s.LoadedMap.HeaderOffset != 0)
        s.PreviousMapRef = s.CurrentMapRef;
    LoadedMap& m = s.LoadedMap;
    const MapHooks& ui = s.MapUi;
    BeginOpening(s);
    // The title of what is open (the caption, a map file's name).
    s.CurrentMapTitle = LayoutTitle(s, entry);
    LoadLayout(s, number, entry.Footer, s.CurrentMapTitle);
    // A record that cannot be read (its message shown) offers nothing.
    MapHooks::Call(ui.ShowSlot, m.FooterValid ? MapSlotState::Layout : MapSlotState::Missing);
    if (m.FooterValid)
        ReadCells(s);
    // A layout has no events, connections or wild Pokémon: the pages empty
    // themselves as for a slot without a header.
    s.FillingControls = false;
    MapHooks::Call(ui.LoadEvents);
    MapHooks::Call(ui.ReloadConnections);
    s.FillingControls = true;
    MapHooks::Call(ui.MapOpened);
    MapHooks::Call(ui.SetStatus, 0,
                   s.Texts("Allgemein", "39", "Layout geladen:") + " " + QString::number(number));
    s.FillingControls = false;
    s.History.ResyncAll();
    return true;
}

void ReopenMapOrLayout(Session& s) {
    if (s.LoadedMap.LayoutNumber != 0)
        AskOpenLayout(s, s.LoadedMap.LayoutNumber);
    else
        OpenMap1Click(s, OpenSender::MapList);
}

void VorherigeMapffnen1Click(Session& s) {
    MapOeffnen(s, s.PreviousMapRef, true, nullptr);
}

void MapListDblClick(Session& s, int node) {
    MapListTree& tree = s.MapList;
    if (!tree.IsLive(node))
        return;
    const MapListNode& n = tree.Node(node);
    if (n.Kind == MapNodeKind::Layout) {
        AskOpenLayout(s, n.Layout);
        return;
    }
    if (n.Level == 1) {
        if (n.Parent == tree.MapFilesNode) {
            OpenListMapFile(s, node);
            return;
        }
        if (n.Children.empty()) {
            if (OffersNewBank(s, n))
                MapHooks::Call(s.MapUi.ShowSlot, MapSlotState::NewBank);
            return;
        }
    }
    if (n.Level <= 1 || RefusedMissingSlot(s, n.Text))
        return;
    if (!SavePrompts::AskSaveMap(s, nullptr, false))
        return;
    s.PreviousMapRef = s.CurrentMapRef;
    s.CurrentMapRef = RefOfNodeText(n.Text);
    s.CurrentMapTitle = n.Text;
    tree.OpenMapNode = node;
    OpenMap1Click(s, OpenSender::MapList);
}

EnterResult MapListEnter(Session& s, int node) {
    MapListTree& tree = s.MapList;
    if (!tree.IsLive(node))
        return EnterResult::Done;
    const MapListNode& n = tree.Node(node);
    if (n.Level >= 2) {
        MapListDblClick(s, node);
        return EnterResult::Done;
    }
    if (n.Parent >= 0 && n.Parent == tree.MapFilesNode) {
        OpenListMapFile(s, node);
        return EnterResult::Done;
    }
    if (n.Kind == MapNodeKind::Layout) {
        AskOpenLayout(s, n.Layout);
        return EnterResult::Done;
    }
    if (!n.Children.empty())
        return EnterResult::ToggleExpand;
    if (OffersNewBank(s, n))
        MapHooks::Call(s.MapUi.ShowSlot, MapSlotState::NewBank);
    return EnterResult::Done;
}

void OpenListMapFile(Session& s, int node) {
    const MapListTree& tree = s.MapList;
    if (!tree.IsLive(node))
        return;
    QString path = s.MapFilesIni.ReadString(tree.Node(node).Text, "Datei");
    if (path.isEmpty())
        return;
    // Paths written on the other platform use backslashes.
    path.replace('\\', '/');
    // The first existing file wins: the path as given, then below the program directory, then in
    // its Maps folder.
    const QStringList tries = {path, s.ProgramDir + path, s.ProgramDir + "Maps/" + path};
    for (const QString& candidate : tries) {
        if (!QFileInfo(candidate).isFile())
            continue;
        // The events file sits beside the map file, with the last four characters replaced:
        // Test.Map leads to Test.Evt.
        MapHooks::Call(s.MapUi.LoadMapFile, candidate, candidate.left(candidate.size() - 4) + ".Evt");
        return;
    }
    s.Msg.ShowError(s.Texts("Allgemein", "41", "Die eingestellte MapDatei existiert nicht..."));
}

void ComboMapChosen(Session& s, const QString& text) {
    if (RefusedMissingSlot(s, text) || !SavePrompts::AskSaveMap(s, nullptr, false))
        return;
    s.PreviousMapRef = s.CurrentMapRef;
    s.CurrentMapRef = RefOfNodeText(text);
    s.CurrentMapTitle = text;
    MapListTree& tree = s.MapList;
    const int node = tree.FindMapNode("(" + s.CurrentMapRef + ")");
    // A map the list does not show can still be opened; the ComboBox sender then leaves no node
    // selected.
    if (node >= 0) {
        tree.OpenMapNode = node;
        OpenMap1Click(s, OpenSender::MapList);
    } else {
        OpenMap1Click(s, OpenSender::ComboBox);
    }
}

QString OpenMapStatus(Session& s) {
    if (s.MapFileMode)
        return s.Texts("Allgemein", "2170", "Map-Datei geladen:") + " " + s.MapFile.MapName;
    return s.Texts("Allgemein", "32", "Map geladen.  Index:") + " " + s.CurrentMapRef;
}

void ReselectOpenMap(Session& s) {
    MapListTree& tree = s.MapList;
    // Before the first map of a ROM is opened no node is the open map's.
    const LoadedMap& m = s.LoadedMap;
    tree.OpenMapNode = m.LayoutNumber != 0   ? tree.FindLayoutNode(m.LayoutNumber)
                       : m.HeaderOffset != 0 ? tree.FindMapNode("(" + s.CurrentMapRef + ")")
                                             : -1;
    SelectNode(s, tree.OpenMapNode);
}

void RetitleOpenMap(Session& s) {
    ReselectOpenMap(s);
    const int node = s.MapList.OpenMapNode;
    if (node < 0)
        return;
    s.CurrentMapTitle = s.MapList.Node(node).Text;
    MapHooks::Call(s.MapUi.SetCaption, "Tolbrek - " + s.CurrentMapTitle);
}

void SetSortMode(Session& s, MapSortMode mode) {
    s.Profile.WriteSetting("MapListSortierung", int(mode));
    // The rebuild follows the stored setting, and node numbers from the old list are not relied on
    // afterwards: ReselectOpenMap searches by reference.
    MapListBuilder::BuildMapList(s);
    ReselectOpenMap(s);
}

void SetListSource(Session& s, bool onlyHeader, bool onlyIni) {
    // onlyHeader wins if both are set; with neither, the setting is removed instead of being given
    // a third value.
    if (onlyHeader)
        s.Profile.WriteSetting("Maps", "NurAusHeader");
    else if (onlyIni)
        s.Profile.WriteSetting("Maps", "NurAusIni");
    else
        s.Profile.DeleteSetting("Maps");
    MapListBuilder::BuildMapList(s);
    ReselectOpenMap(s);
}

} // namespace Maps
