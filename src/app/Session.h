#pragma once

#include "app/RomTables.h"
#include "app/SaveHandlers.h"
#include "exchange/MapFileState.h"
#include "connections/ConnectionList.h"
#include "gfx/GfxState.h"
#include "mapedit/MapEditState.h"
#include "mapedit/UsualPermissions.h"
#include "maps/LoadedMap.h"
#include "maps/MapHooks.h"
#include "maps/MapListTree.h"
#include "repoint/OwnedRange.h"
#include "rom/CharTable.h"
#include "rom/IniFile.h"
#include "rom/Messages.h"
#include "rom/PatternSearch.h"
#include "rom/ProfileReader.h"
#include "rom/Prompts.h"
#include "rom/TRom.h"
#include "rom/UiText.h"
#include "selection/CellSelectionState.h"
#include "undo/EditHistory.h"
#include "wild/WildState.h"
#include "worldmap/WorldMapData.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class OffsetChooser;

// The running program's one ROM, one open map and one set of change flags.
// main() makes exactly one; a test makes as many as it likes. Every core
// function takes the session (or the parts it needs) instead of a global.
class Session {
public:
    // programDir is the folder holding the Ini folder, ending in "/".
    // iniWritable says whether that Ini folder takes the files the program
    // writes; unset, the folder itself is asked (an installed copy's is not).
    Session(const QString& programDir, Messages& messages, Prompts& prompts,
            std::optional<bool> iniWritable = std::nullopt);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString ProgramDir;
    // Where the files the program writes go, ending in "/": the Ini folder
    // beside the program, or, when that cannot be written (an installed
    // copy), $XDG_CONFIG_HOME/tolbrek/.
    const QString WritableDir;
    Messages& Msg;
    Prompts& Ask;

    IniFile ProfileIni; // Ini/Tolbrek.ini: the game profile and the settings
    // The user's own settings file when the Ini folder cannot be written;
    // the profile's settings are then its defaults. Unused otherwise.
    IniFile UserSettingsIni;
    IniFile MapFilesIni; // MapDateien.ini in WritableDir
    TRom Rom;
    UiText Texts;
    PatternSearch Search;
    ProfileReader Profile;

    RomTables Tables;
    CharTable Chars;
    QStringList PokemonNameList;
    QStringList ItemNameList;
    IniFile TilesetIniFile;
    IniFile MusicIniFile;
    IniFile RomIniFile;

    // Pending edits, consumed by the save prompts.
    bool MapChanged = false;
    bool FooterChanged = false;
    bool HeaderChanged = false;
    bool EventsChanged = false;
    bool MapScriptsChanged = false;
    bool ConnectionsChanged = false;
    bool WildPokemonChanged = false;
    bool WorldMapChanged = false;
    bool MapFileMode = false;
    MapFileState MapFile; // the open map's files in map-file mode
    // Set while a page is being filled from data: change handlers then
    // neither write back nor mark anything as changed.
    bool FillingControls = false;

    // Writers the save prompts call, installed by the subsystems.
    SaveHandlers Writers;

    // Reads the open ROM again from its file, as "Neu Laden" does: set by the
    // desktop program, for a commit that found the file changed by another
    // program. Called after the action that found it has ended.
    std::function<void()> ReloadRom;

    // The repoint dialog behind AskForOffset, set by the desktop program.
    // Without one (command line, most tests) a request that is not
    // answered by the automatic search is cancelled.
    OffsetChooser* Chooser = nullptr;
    // Who knows of data the editor owns that looks like free space; the
    // free-space search asks them all.
    std::vector<OwnedRangeFinder> OwnedSpace;

    QString CurrentMapRef = "0.0";
    QString PreviousMapRef = "0.0";

    // The open map, the map list and where opening a map reaches the pages.
    ::LoadedMap LoadedMap;
    QString CurrentMapTitle;
    MapListTree MapList;
    MapHooks MapUi;
    QStringList MapNameList; // map names 0 .. "AnzMapNamen" - 1, read at ROM load

    // The tileset pair with its block pictures, the map's pictures and the
    // sprite palettes.
    GfxState Gfx;

    // The open map's connections as the connection window edits them.
    ConnectionList Connections;

    // The brush, the selected permission and the hooks of the map pages.
    MapEditState MapEdit;
    // The selected cells of the map pages and the piece being pasted.
    CellSelectionState CellSelection;
    // The permission each block has most often on the ROM's maps.
    UsualPermissionTable UsualPermissions;

    // The open map's wild Pokémon as the page edits them.
    WildState Wild;
    // The world map editor's working copy of the region map.
    WorldMapState WorldMap;

    // What can be undone of the edits of the open map.
    EditHistory History{*this};

    // Master-table counters: measured when the map list is built, kept
    // current by whatever adds banks, maps or entries. Banks 0 to 150.
    int BankCount = 0;
    std::array<int, 151> MapCount{};
    std::array<int, 151> ReservedMapSlots{};
    std::array<RomOffset, 151> MapListOffset{};
    int ReservedBankSlots = 0;
    int FooterCount = 0;
    int ReservedFooterSlots = 0;
    int WildCount = 0;
    int ReservedWildSlots = 0;
    bool MapTablesMeasured = false; // for the ROM now open

    // The block the latest table move, bank creation or wild entry change
    // placed: callers that place several blocks one behind the other read
    // these to compute the next place.
    int32_t LastPlacedOffset = -1;
    int32_t LastPlacedSize = 0;
};
