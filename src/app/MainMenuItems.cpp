#include "app/MainMenuItems.h"

namespace {
// A menu that other entries can name as their parent; an empty parent makes it a top menu.
// "ZuletztGeoeffnete1", for example, has the parent "Datei1" and is itself the parent of
// "ListeLoeschen1".
MainMenuItem Menu(const QString& parent, const QString& name, int tag, const QString& caption) {
    MainMenuItem m;
    m.Parent = parent;
    m.ObjectName = name;
    m.Tag = tag;
    m.Caption = caption;
    // This flag is what tells a menu from a plain item; the other fields it sets are the same as
    // those of Item.
    m.IsMenu = true;
    return m;
}

// A plain command. Without a shortcut the field stays empty, and the setting fields and both flags
// keep their defaults.
MainMenuItem Item(const QString& parent, const QString& name, int tag, const QString& caption,
                  const QString& shortcut = {}) {
    MainMenuItem m;
    m.Parent = parent;
    m.ObjectName = name;
    m.Tag = tag;
    m.Caption = caption;
    m.Shortcut = shortcut;
    return m;
}

// An item with a tick. The setting key is separate from the object name: "LetzteAuswahlMerken1" is
// stored as "LetzteAuswahl". Changing a key would leave the user's stored choice behind under the
// old one, while the default counts only for a setting not yet stored.
MainMenuItem Check(const QString& parent, const QString& name, int tag, const QString& caption,
                   const QString& settingKey, bool settingDefault, const QString& shortcut = {}) {
    MainMenuItem m = Item(parent, name, tag, caption, shortcut);
    m.Checkable = true;
    // The key may be empty, as for the entries of "MapAufistung1" that choose the order and source
    // of the map list; such an item names no setting of its own.
    m.SettingKey = settingKey;
    m.SettingDefault = settingDefault;
    return m;
}

// A separator is an entry with no Tag, no caption and IsMenu false. It gets a name only when code
// has to find it again, as with "RecentSeparator" and "QuitSeparator", which enclose the recent
// ROMs.
MainMenuItem Separator(const QString& parent, const QString& name = {}) {
    MainMenuItem m;
    m.Parent = parent;
    m.ObjectName = name;
    return m;
}
} // namespace

const std::vector<MainMenuItem>& MainMenuItems() {
    static const std::vector<MainMenuItem> items = {
        Menu({}, "Datei1", 10, "Datei"),
        Item("Datei1", "Load1", 110, "Laden...", "Ctrl+O"),
        Item("Datei1", "NeuLaden1", 111, "Neu Laden", "F5"),
        Item("Datei1", "Save1", 112, "Speichern", "Ctrl+S"),
        Item("Datei1", "SaveAs1", 113, "Speichern Unter..."),
        Item("Datei1", "SpeichernundMapNeuLaden1", 114, "Speichern und Map Neu Laden"),
        Separator("Datei1"),
        Item("Datei1", "Backuperstellen1", 116, "Backup erstellen"),
        Menu("Datei1", "ZuletztGeoeffnete1", 117, "Zuletzt geöffnete Dateien"),
        Item("ZuletztGeoeffnete1", "AnzahlLetzteDateien1", 1216, "Anzahl zuletzt geöffnete Dateien"),
        Item("ZuletztGeoeffnete1", "ListeLoeschen1", 12180, "Liste löschen"),
        Check("ZuletztGeoeffnete1", "DateipathAnzeigen1", 12181, "Dateipath anzeigen", "LetzteDateienPathAnzeigen",
              false),
        Separator("Datei1", "RecentSeparator"),
        // The recent ROMs go between these two separators.
        Separator("Datei1", "QuitSeparator"),
        Item("Datei1", "Beenden1", 119, "Beenden"),

        Menu({}, "Bearbeiten1", 18, "Bearbeiten"),
        Item("Bearbeiten1", "Rueckgaengig1", 180, "Rückgängig", "Ctrl+Z"),
        Item("Bearbeiten1", "Wiederholen1", 181, "Wiederholen", "Ctrl+Y"),
        Separator("Bearbeiten1"),
        Item("Bearbeiten1", "Verlauf1", 182, "Verlauf..."),
        Separator("Bearbeiten1"),
        Check("Bearbeiten1", "Auswahlwerkzeug1", 183, "Auswählen", {}, false, "S"),
        Item("Bearbeiten1", "Ausschneiden1", 184, "Ausschneiden", "Ctrl+X"),
        Item("Bearbeiten1", "Kopieren1", 185, "Kopieren", "Ctrl+C"),
        Item("Bearbeiten1", "Einfuegen1", 186, "Einfügen", "Ctrl+V"),
        Item("Bearbeiten1", "AuswahlLoeschen1", 187, "Löschen", "Del"),
        Item("Bearbeiten1", "AllesAuswaehlen1", 188, "Alles auswählen", "Ctrl+A"),
        Item("Bearbeiten1", "HorizontalSpiegeln1", 189, "Horizontal spiegeln", "H"),
        Item("Bearbeiten1", "VertikalSpiegeln1", 1190, "Vertikal spiegeln", "V"),
        Menu("Bearbeiten1", "EinfuegenVon1", 1191, "Einfügen von"),
        Check("EinfuegenVon1", "EinfuegenAlles1", 1192, "Blöcken und Bewegungsdaten", {}, false),
        Check("EinfuegenVon1", "EinfuegenBloecke1", 1193, "Nur Blöcken", {}, false),
        Check("EinfuegenVon1", "EinfuegenGehDaten1", 1194, "Nur Bewegungsdaten", {}, false),
        Check("Bearbeiten1", "AusschneidenLeert1", 1195, "Ausschneiden leert Bewegungsdaten",
              "AusschneidenGehDatenLeeren", false),

        Menu({}, "Map1", 12, "Map"),
        Item("Map1", "OpenMap1", 120, "Map offnen", "Ctrl+M"),
        Item("Map1", "VorherigeMapffnen1", 121, "Vorherige Map öffnen", "Alt+Backspace"),
        Menu("Map1", "MapAufistung1", 122, "Map Aufistung"),
        Check("MapAufistung1", "NurausHeader1", 1220, "Nur aus Header", {}, false),
        Check("MapAufistung1", "NurAusIni1", 1221, "Nur aus Ini", {}, false),
        Separator("MapAufistung1"),
        Check("MapAufistung1", "NachBankMap1", 12720, "Nach Bank.Map", {}, false),
        Check("MapAufistung1", "NachMapName1", 12721, "Nach MapName", {}, false),
        Check("MapAufistung1", "NachTilesetNummer1", 12722, "Nach TilesetNummer", {}, false),
        Check("MapAufistung1", "NachTilesetGruppierung1", 12723, "Nach TilesetGruppierung", {}, false),
        Check("MapAufistung1", "MixMapNameTileset1", 12724, "Mix MapName + Tileset", {}, false),
        Separator("MapAufistung1"),
        Item("MapAufistung1", "NeuesIniAusHeadererstellen1", 1273, "Neue Inis Aus Header erstellen"),
        Separator("Map1"),
        Item("Map1", "NeueMap1", 1140, "Neue Map"),
        Item("Map1", "MapDateiOffnen1", 1141, "Map Offnen"),
        Item("Map1", "MapSpeichernUnter1", 1143, "Map Speichern unter"),
        Item("Map1", "MapEinfugen1", 1144, "Map Einfugen"),
        Separator("Map1"),
        Item("Map1", "SaveMapPic1", 1145, "Map Bild Speichern"),
        Item("Map1", "SaveBlockPalettePic1", 1146, "BlockPalette Bild Speichere"),
        Item("Map1", "SaveEventPic1", 1147, "Event Bild Speichern"),
        Separator("Map1"),
        // F5 stays with "Neu Laden".
        Item("Map1", "ImSpielTesten1", 1148, "Im Spiel testen", "Ctrl+F5"),

        Menu({}, "Extras1", 13, "Extras"),
        Item("Extras1", "BlockEditor1", 133, "Block Editor"),
        Item("Extras1", "Anbindungen1", 136, "Anbindungen"),
        Item("Extras1", "Weltkarte1", 138, "Weltkarte", "Ctrl+W"),
        Item("Extras1", "MapBankandern1", 135, "MapBank andern"),
        Menu("Extras1", "Tabellen1", 137, "Tabellen verschieben"),
        Item("Tabellen1", "MapBankHeaderverschieben1", 1370, "MapBankHeader verschieben"),
        Item("Tabellen1", "MapBankverschieben1", 1371, "MapBank verschieben"),
        Item("Tabellen1", "Anbindungslisteverschieben1", 1372, "Anbindungsliste verschieben"),
        Item("Tabellen1", "WildePokemonHeaderverschieben1", 1373, "WildePokemonHeader verschieben"),
        Item("Tabellen1", "MapBankHeaderManagen1", 1374, "MapBankHeader Managen"),

        Menu({}, "Einstellungen1", 15, "Einstellungen"),
        Check("Einstellungen1", "Gitter1", 1201, "Gitter", "Gitter", false),
        Check("Einstellungen1", "Comboboxen1", 1202, "Comboboxen", "Comboboxen", false),
        Check("Einstellungen1", "MapDoppelt1", 1203, "Map Doppelt", "MapDoppelt", false),
        Check("Einstellungen1", "NachbarMapsZeigen1", 1230, "Nachbarmaps zeigen", "NachbarMaps", true),
        Check("Einstellungen1", "NachbarnEigeneTilesets1", 1231, "Nachbarn mit eigenen Tilesets",
              "NachbarnEigeneTilesets", false),
        Check("Einstellungen1", "GehDoppelt1", 1204, "Geh Doppelt", "GehDoppelt", false),
        Check("Einstellungen1", "EventsDoppelt1", 1205, "Events Doppelt", "EventsDoppelt", false),
        Check("Einstellungen1", "PaletteDoppelt1", 1206, "Palette Doppelt", "PaletteDoppelt", false),
        Check("Einstellungen1", "GehPaletteDoppelt1", 1207, "GehPalette Doppelt", "GehPaletteDoppelt", false),
        Item("Einstellungen1", "BlockPaletteBreite1", 1208, "BlockPaletteBreite"),
        Check("Einstellungen1", "BewegungsdatenMitmalen1", 1236, "Bewegungsdaten mitmalen",
              "BewegungsdatenMitmalen", false),
        Item("Einstellungen1", "GehDatenTransparenz1", 1217, "Geh Daten Transparenz"),
        Separator("Einstellungen1"),
        Check("Einstellungen1", "ZeigeSprites1", 1209, "ZeigeSprites", "ZeigeSprites", true),
        Check("Einstellungen1", "andereausblenden1", 1218, "Andere Events ausblenden",
              "AndereEventsAusblenden", true),
        Check("Einstellungen1", "DeutlicheMarkierungen1", 1226, "Deutliche Markierungen",
              "DeutlicheMarkierungen", false),
        Check("Einstellungen1", "LetzteAuswahlMerken1", 1219, "Letzte Auswahl Merken", "LetzteAuswahl", true),
        Check("Einstellungen1", "ProfiHeaderAnsicht1", 129, "Profi Header Ansicht", "ProfiHeaderAnsicht",
              false, "Ctrl+H"),
        Check("Einstellungen1", "AutomatischeOffsetSuche1", 1210, "Automatische Offset Suche",
              "AutomatischeSuche", false),
        Separator("Einstellungen1"),
        Check("Einstellungen1", "ErstelleBackupvoroffnen1", 1212, "Erstelle Backup vor offnen", "Backup",
              true),
        Check("Einstellungen1", "VerknupfungzumletztenROMerstellen1", 1213,
              "Verknupfung zum letzten ROM erstellen", "LinkErstellen", true),
        Item("Einstellungen1", "VerknupfungaufdemDesktoperstellen1", 139,
             "Verknupfung auf dem Desktop erstellen"),
        Check("Einstellungen1", "TolbrekKontextverwenden1", 1214, "TolbrekKontext verwenden",
              "TolbrekKontextverwenden", false),
        Item("Einstellungen1", "ScriptEditorauswaehlen1", 1215, "Script Editor auswählen"),
        Check("Einstellungen1", "Toolbaranzeigen1", 1211, "Toolbar anzeigen", "Toolbar", true, "Ctrl+T"),
        Check("Einstellungen1", "SplashBeimStart1", 1225, "Splash beim Start", "SplashBeimStart", true),

        Menu({}, "Sprache1", 16, "Sprache"),

        Menu({}, "Hilfe1", 14, "Hilfe"),
        Item("Hilfe1", "Readme1", 140, "Readme"),
        Item("Hilfe1", "Info1", 141, "Info", "F1"),
    };
    return items;
}
