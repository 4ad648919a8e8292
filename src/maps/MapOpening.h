#pragma once

#include "maps/MapListTree.h"

#include <QString>

class QObject;
class Session;

// Opening maps: by typed reference, from the map list or the combo boxes,
// and the previous one; and the list's commands that change what it shows.
namespace Maps {
enum class OpenSender { MapList, MainWindow, ComboBox };

// Whether bank.map names a map of the measured tables (reserved entries do not).
bool MapExists(Session& session, int bank, int map);
// A map or a reserved entry of a measured bank: a slot that can be opened.
bool SlotExists(Session& session, int bank, int map);

// Opens the map named by text ("Bank.Map"), or asks for one when text is
// empty (hasText false).
void MapOeffnen(Session& session, const QString& text, bool hasText, QObject* owner = nullptr);
inline void MapOeffnen(Session& session, QObject* owner = nullptr) {
    MapOeffnen(session, {}, false, owner);
}
// Opens the map named by text ("Bank.Map") and fills the pages, asking
// nothing: whatever is pending of the map open before is dropped. False
// (and nothing changed) when no such map exists. MapOeffnen is this behind
// the save prompt; the command line calls it directly.
bool OpenMap(Session& session, const QString& text);
// After the save prompt, loads the map of CurrentMapRef and fills the pages.
void OpenMap1Click(Session& session, OpenSender sender);
// Loads the map of CurrentMapRef and fills the pages, asking nothing:
// whatever is pending of the map open now is dropped.
void LoadOpenMap(Session& session);
// Opens entry number of the layout table without a map, on the map and
// movement pages as a map with that layout would be shown, asking nothing;
// false (after a message) when the entry holds no layout.
bool OpenLayout(Session& session, int number);
// The same behind the save prompt; false also when it was cancelled.
bool AskOpenLayout(Session& session, int number);
// Opens again what is open: the layout without a map, or the map.
void ReopenMapOrLayout(Session& session);
// "Vorherige Map öffnen".
void VorherigeMapffnen1Click(Session& session);

// A double click (or Enter on level 2) on a list node.
void MapListDblClick(Session& session, int node);
// Enter on a node: what the widget has to do besides what this did.
enum class EnterResult { Done, ToggleExpand };
EnterResult MapListEnter(Session& session, int node);
// The map file of a node under "Map Dateien".
void OpenListMapFile(Session& session, int node);
// A map chosen in Cbo_Map (its text, "name (bank.map)").
void ComboMapChosen(Session& session, const QString& text);

// Sort order and source of the list: store the setting, rebuild, select
// the open map's node again.
void SetSortMode(Session& session, MapSortMode mode);
// onlyHeader / onlyIni: the two "Nur aus" items (at most one is set).
void SetListSource(Session& session, bool onlyHeader, bool onlyIni);
// Selects the node of CurrentMapRef as the open map's node (-1 when none).
void ReselectOpenMap(Session& session);

// Status panel 0 for the open map: its index, or the name of a map file.
QString OpenMapStatus(Session& session);
// After the list was rebuilt with a new name for the open map: the list
// selects its node again and the window title takes the node's text.
void RetitleOpenMap(Session& session);
} // namespace Maps
