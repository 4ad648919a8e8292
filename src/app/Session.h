#pragma once

#include "app/RomTables.h"
#include "rom/IniFile.h"
#include "rom/Messages.h"
#include "rom/PatternSearch.h"
#include "rom/ProfileReader.h"
#include "rom/Prompts.h"
#include "rom/TRom.h"
#include "rom/UiText.h"

#include <QString>
#include <QStringList>

// The running program's one ROM, one open map and one set of change flags.
// main() makes exactly one; a test makes as many as it likes. Every core
// function takes the session (or the parts it needs) instead of a global.
class Session {
public:
    // programDir is the folder holding the Ini folder, ending in "/".
    Session(const QString& programDir, Messages& messages, Prompts& prompts);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString ProgramDir;
    Messages& Msg;
    Prompts& Ask;

    IniFile ProfileIni;  // Ini/Tolbrek.ini: the game profile and the settings
    IniFile MapFilesIni; // Ini/MapDateien.ini
    TRom Rom;
    UiText Texts;
    PatternSearch Search;
    ProfileReader Profile;

    RomTables Tables;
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
    // Set while a page is being filled from data: change handlers then
    // neither write back nor mark anything as changed.
    bool FillingControls = false;

    QString CurrentMapRef = "0.0";
    QString PreviousMapRef = "0.0";
};
