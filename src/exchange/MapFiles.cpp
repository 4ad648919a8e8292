#include "exchange/MapFiles.h"

#include "app/SavePrompts.h"
#include "app/Session.h"
#include "events/EventTables.h"
#include "exchange/HeaderSource.h"
#include "exchange/MapFileFit.h"
#include "exchange/MapFileNames.h"
#include "maps/MapCell.h"
#include "maps/MapLayout.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/TilesetNumbers.h"
#include "rom/RomTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace MapFiles {

namespace {
constexpr const char* Section = "NewMapForm";
constexpr int FrlgFirstName = 88;
constexpr int NewMapBlock = 1;
constexpr int NewMapPermission = 0x0C;

int LastTileset(Session& s) {
    return s.Profile.ReadProfileInt("AnzTilesets", ProfileSectionKind::Version, 0);
}

// A tileset number the ROM has a header for.
bool TilesetExists(Session& s, uint32_t number) {
    // A negative profile value is raised to 0 before the cast, which would otherwise make it a
    // huge limit. A table offset of 0 means there is no table to look in.
    if (number > uint32_t(std::max(0, LastTileset(s))) || s.Tables.TilesetTable == 0)
        return false;
    const RomOffset at = TilesetNumbers::OffsetOf(s.Tables.TilesetTable, s.Rom.Family, int(number));
    // The whole header must lie inside the ROM, not just its first byte; the sum is made in 64
    // bits so that it cannot wrap.
    return int64_t(at) + TilesetNumbers::HeaderSize <= int64_t(s.Rom.FileSize);
}

QString ProblemText(Session& s, MapFileProblem problem) {
    switch (problem) {
    case MapFileProblem::Truncated:
        return s.Texts(Section, "40", "Die MapDatei ist unvollständig:");
    case MapFileProblem::TrailingBytes:
        return s.Texts(Section, "41", "Die MapDatei ist länger, als ihre Größe angibt:");
    case MapFileProblem::EmptySize:
        return s.Texts(Section, "42", "Die Map der MapDatei hat die Breite oder Höhe 0:");
    case MapFileProblem::TooLarge:
        return s.Texts(Section, "43", "Die Map der MapDatei ist für das Spiel zu groß:");
    case MapFileProblem::TilesetNumber:
        // Leaves the switch for the return at the end, which also serves any value the switch does
        // not name.
        break;
    case MapFileProblem::None:
        return {};
    }
    return s.Texts(Section, "44", "Die MapDatei nennt ein Tileset, das dieses Rom nicht hat:");
}

// No valid map file or event file comes near this size (the largest map
// with the largest border is about 150 KiB): a larger file is not read.
constexpr qint64 LargestExchangeFile = 1024 * 1024;

QByteArray ReadWholeFile(Session& s, const QString& path, bool& ok) {
    const QFileInfo info(path);
    ok = false;
    if (info.isDir()) {
        s.Msg.ShowError(s.Texts(Section, "2150", "Das ist ein Ordner, keine Datei:") + " " + path);
        return {};
    }
    if (info.size() > LargestExchangeFile) {
        s.Msg.ShowError(s.Texts(Section, "2151",
                                "Die Datei ist größer als jede gültige Datei dieser Art und wird nicht gelesen:") +
                        " " + path);
        return {};
    }
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    if (!ok) {
        s.Msg.ShowError(s.Texts(Section, "50", "Die Datei konnte nicht gelesen werden:") + " " + path);
        return {};
    }
    return file.readAll();
}

bool WriteWholeFile(Session& s, const QString& path, const QByteArray& bytes, QObject* owner) {
    QFile file(path);
    // Opening with Truncate discards the former contents. The byte count and the flush are both
    // checked, because buffered data may fail only when it is flushed, for instance on a full
    // disk.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
        file.flush())
        return true;
    s.Msg.ShowError(s.Texts(Section, "51", "Die Datei konnte nicht geschrieben werden:") + " " + path, owner);
    return false;
}

// The open map becomes a map without a place in the ROM: no header, no
// events, connections or wild Pokémon, a zero header (FRLG names it with its
// first map name).
void ResetToFileMap(Session& s) {
    // Works on the open map in place, so it must come after every check that can still refuse the
    // new map, and before SetLayout, which fills what is reset here.
    LoadedMap& m = s.LoadedMap;
    m.ResetLayout();
    m.HeaderOffset = 0;
    m.EventsOffset = 0;
    m.HeaderRead.clear();
    m.StoredHeader = MapHeader{};
    if (s.Rom.Family == GameFamily::FRLG)
        m.StoredHeader.NameNumber = FrlgFirstName;
    // Stored and edited header start out equal, so that the new map shows no header change.
    m.EditedHeader = m.StoredHeader;
    m.BankNumber = m.MapNumber = 255;
    m.FooterSize = MapFooter::SizeFor(s.Rom.Family);
    // Header, footer and tileset have no place in the ROM to be saved to.
    m.HeaderSaveEnabled = m.FooterSaveEnabled = m.TilesetSaveEnabled = false;
    // No events and no fly positions until an event file brings some.
    m.Events = MapEvents{};
    // The recorded steps belong to the map that was just replaced.
    s.History.Clear();
}

// Width x height cells, the border and both tilesets into the open map.
void SetLayout(Session& s, int width, int height, int primary, int secondary, int borderWidth,
               int borderHeight, const std::vector<uint16_t>& border, const std::vector<uint16_t>& cells) {
    // The cells vector must hold width * height entries. The border may be shorter than the store
    // or longer; the rest is then zero or cut off.
    LoadedMap& m = s.LoadedMap;
    MapFooter footer;
    footer.Width = uint32_t(width);
    footer.Height = uint32_t(height);
    // Files and callers name tilesets by number, while the footer holds ROM offsets; both forms
    // are kept, the numbers further down.
    footer.PrimaryTileset = TilesetNumbers::OffsetOf(s.Tables.TilesetTable, s.Rom.Family, primary);
    footer.SecondaryTileset = TilesetNumbers::OffsetOf(s.Tables.TilesetTable, s.Rom.Family, secondary);
    footer.BorderWidth = uint8_t(borderWidth);
    footer.BorderHeight = uint8_t(borderHeight);
    m.StoredFooter = m.EditedFooter = footer;
    m.FooterValid = true;
    // Two bytes per cell: a 2 x 2 border takes 8.
    m.BorderBytes = borderWidth * borderHeight * 2;
    // Cleared first, since a smaller border would leave cells of the former map behind it.
    m.BorderCells.fill(0);
    std::copy_n(border.begin(), std::min(border.size(), m.BorderCells.size()), m.BorderCells.begin());
    m.MapWidth = uint16_t(width);
    m.MapHeight = uint16_t(height);
    // Room must be made before SetCell writes the first cell.
    m.EnsureCellRoom(width * height);
    for (int i = 0; i < width * height; ++i)
        m.SetCell(i, cells[size_t(i)]);
    m.CellsRead = true;
    m.PrimaryTilesetNumber = primary;
    m.SecondaryTilesetNumber = secondary;
}

// After the map changed wholesale: tilesets, pictures and the pages.
void ShowFileMap(Session& s) {
    const MapHooks& ui = s.MapUi;
    const LoadedMap& m = s.LoadedMap;
    s.FillingControls = true;
    MapHooks::Call(ui.InvalidateMapPicture);
    MapHooks::Call(ui.ShowSlot, MapSlotState::Map);
    MapHooks::Call(ui.SetHeaderViewsVisible, true);
    MapHooks::Call(ui.LoadTilesets, m.EditedFooter.PrimaryTileset, m.EditedFooter.SecondaryTileset);
    MapHooks::Call(ui.DrawMap);
    s.FillingControls = false;
    MapHooks::Call(ui.LoadEvents);
    MapHooks::Call(ui.ReloadConnections);
    MapHooks::Call(ui.LoadWildPokemon);
    MapHooks::Call(ui.ShowHeaderPage);
    MapHooks::Call(ui.MapOpened);
    MapHooks::Call(ui.SelectListNode, -1);
    MapHooks::Call(ui.SetStatus, 0, Maps::OpenMapStatus(s));
}

// The border of a map file as this family holds it: RS and E always use
// 2 x 2, FRLG the file's size while the store holds it. A larger border keeps
// its top-left 2 x 2 cells.
void BorderFor(Session& s, const MapFileData& d, int& width, int& height, std::vector<uint16_t>& cells) {
    const int count = int(d.BorderWidth) * d.BorderHeight;
    // A 5 x 5 border has 25 cells and a long narrow one may have as many; it is the product that
    // counts, not the single sides.
    if (s.Rom.Family == GameFamily::FRLG && count <= LoadedMap::MaxBorderCells) {
        width = d.BorderWidth;
        height = d.BorderHeight;
        cells = d.BorderCells;
        return;
    }
    width = height = 2;
    // Starts from zeros, so a border narrower or lower than 2 leaves the missing cells 0.
    cells.assign(4, 0);
    // The source index uses the file's own border width: from a 3 x 3 border the cells 0, 1, 3 and
    // 4 become 0, 1, 2 and 3.
    for (int y = 0; y < 2 && y < d.BorderHeight; ++y)
        for (int x = 0; x < 2 && x < d.BorderWidth; ++x)
            cells[size_t(2 * y + x)] = d.BorderCells[size_t(y * d.BorderWidth + x)];
}

// A map file records nothing about the game it was made for; a border or a
// tileset pair that this family would not have hints at another one.
void WarnOfOtherFamily(Session& s, const MapFileData& d, const QString& path) {
    const bool frlg = s.Rom.Family == GameFamily::FRLG;
    if (!frlg && (d.BorderWidth != 2 || d.BorderHeight != 2))
        s.Msg.ShowInfo(s.Texts(Section, "45",
                               "Die Randgröße der MapDatei passt nicht zu diesem Spiel; der Rand wird 2 x 2 "
                               "Blöcke groß:") +
                       " " + path);
    else if (frlg && int(d.BorderWidth) * d.BorderHeight > LoadedMap::MaxBorderCells)
        s.Msg.ShowInfo(s.Texts(Section, "46",
                               "Der Rand der MapDatei ist größer als 25 Blöcke; er wird 2 x 2 "
                               "Blöcke groß:") +
                       " " + path);
    if (MapFileFit::IsSecondaryTileset(s, int(d.PrimaryTileset)) ||
        !MapFileFit::IsSecondaryTileset(s, int(d.SecondaryTileset)))
        s.Msg.ShowInfo(s.Texts(Section, "47",
                               "Die Tilesets der MapDatei passen nicht zu diesem Spiel (Tileset1 muss ein "
                               "primäres, Tileset2 ein sekundäres sein):") +
                       " " + path);
}
} // namespace

int ProgramVersionNumber() {
    // The dots are dropped and the digits read as one number, so "1.2.3" would give 123; text that
    // is no number gives 0. It is worked out once, at the first call.
    static const int number = QString(TOLBREK_VERSION).remove('.').toInt();
    return number;
}

// Collects the open map as it stands, with unsaved edits, and leaves the session unchanged.
MapFileData CurrentMapData(Session& s) {
    const LoadedMap& m = s.LoadedMap;
    MapFileData d;
    d.Width = m.MapWidth;
    d.Height = m.MapHeight;
    // A negative number stands for no known tileset and is written as 0; SaveMapFiles refuses such
    // a map before it gets here.
    d.PrimaryTileset = uint32_t(std::max(0, m.PrimaryTilesetNumber));
    d.SecondaryTileset = uint32_t(std::max(0, m.SecondaryTilesetNumber));
    const bool frlg = s.Rom.Family == GameFamily::FRLG;
    // Outside FRLG the footer's border size is not consulted, as these games always have 2 x 2.
    d.BorderWidth = frlg ? m.EditedFooter.BorderWidth : 2;
    d.BorderHeight = frlg ? m.EditedFooter.BorderHeight : 2;
    d.Version = uint16_t(ProgramVersionNumber());
    const int borderCells = int(d.BorderWidth) * d.BorderHeight;
    // The vector gets exactly the announced count, because Parse refuses a file whose length
    // differs. Cells beyond what the store can hold remain 0.
    d.BorderCells.assign(size_t(borderCells), 0);
    std::copy_n(m.BorderCells.begin(), std::min(borderCells, int(LoadedMap::MaxBorderCells)),
                d.BorderCells.begin());
    d.Cells.resize(size_t(m.CellCount()));
    for (int i = 0; i < m.CellCount(); ++i)
        d.Cells[size_t(i)] = m.Cell(i);
    return d;
}

EventFileData CurrentEventData(Session& s) {
    const MapEvents& e = s.LoadedMap.Events;
    EventFileData d;
    // The working header supplies the counts, so events added or removed since loading are
    // included.
    for (int t = 0; t < 4; ++t)
        d.Tables[size_t(t)] = Events::TableBytes(e, t, e.WorkingEventHeader.Counts[size_t(t)]);
    return d;
}

bool CreateMap(Session& s, const QString& name, int width, int height, int primary, int secondary,
               const QString& headerFrom, QObject* owner) {
    RomTransaction action(s.Rom);
    if (!SavePrompts::AskSaveMap(s, owner, false))
        return false;
    if (!Maps::CheckMapSize(s, width, height, owner))
        return false;
    const QString clean = MapFileNames::Sanitized(name);
    if (clean.isEmpty()) {
        s.Msg.ShowInfo(s.Texts(Section, "48", "Der Name enthält kein Zeichen, das ein Dateiname haben darf."),
                       owner);
        return false;
    }
    MapHeader source;
    int borderWidth = 2, borderHeight = 2;
    std::vector<uint16_t> border(4, 0);
    if (!headerFrom.isEmpty() &&
        (!HeaderSource::ReadHeader(s, headerFrom, source) ||
         !HeaderSource::ReadBorder(s, headerFrom, borderWidth, borderHeight, border))) {
        s.Msg.ShowError(
            s.Texts(Section, "55", "Von dieser Map können Header und Rand nicht genommen werden:") + " " +
                headerFrom,
            owner);
        return false;
    }
    ResetToFileMap(s);
    if (!headerFrom.isEmpty()) {
        HeaderSource::TakeValues(s.LoadedMap.StoredHeader, source);
        s.LoadedMap.EditedHeader = s.LoadedMap.StoredHeader;
    }
    const std::vector<uint16_t> cells(size_t(width) * size_t(height),
                                      MapCell::Pack(NewMapBlock, NewMapPermission));
    SetLayout(s, width, height, primary, secondary, borderWidth, borderHeight, border, cells);
    s.MapFileMode = true;
    s.MapFile.HeaderSource = headerFrom;
    s.MapFile.FileBorderWidth = s.MapFile.FileBorderHeight = 0;
    s.MapFile.MapName = clean;
    QDir().mkpath(s.ProgramDir + "Maps");
    const QString path = s.ProgramDir + "Maps/" + clean + ".map";
    s.MapFile.CurrentPath = QFileInfo::exists(path) ? QString() : path;
    s.CurrentMapTitle = clean;
    // Nothing of it is saved yet: the title says so at once.
    s.MapChanged = true;
    MapHooks::Call(s.MapUi.SetCaption, "Tolbrek - " + clean);
    ShowFileMap(s);
    return true;
}

bool LoadMapFile(Session& s, const QString& path) {
    bool ok = false;
    const QByteArray bytes = ReadWholeFile(s, path, ok);
    if (!ok)
        return false;
    const MapFileRead read = MapFile::Parse(bytes, LastTileset(s));
    MapFileProblem problem = read.Problem;
    const MapFileData& d = read.Data;
    if (problem == MapFileProblem::None &&
        (!TilesetExists(s, d.PrimaryTileset) || !TilesetExists(s, d.SecondaryTileset)))
        problem = MapFileProblem::TilesetNumber;
    if (problem != MapFileProblem::None) {
        s.Msg.ShowError(ProblemText(s, problem) + " " + path);
        return false;
    }
    WarnOfOtherFamily(s, d, path);

    int borderWidth = 2, borderHeight = 2;
    std::vector<uint16_t> border;
    BorderFor(s, d, borderWidth, borderHeight, border);
    ResetToFileMap(s);
    SetLayout(s, int(d.Width), int(d.Height), int(d.PrimaryTileset), int(d.SecondaryTileset), borderWidth,
              borderHeight, border, d.Cells);
    s.MapFileMode = true;
    s.MapFile.CurrentPath = path;
    s.MapFile.HeaderSource.clear();
    s.MapFile.FileBorderWidth = d.BorderWidth;
    s.MapFile.FileBorderHeight = d.BorderHeight;
    s.MapFile.MapName = QFileInfo(path).completeBaseName();
    s.CurrentMapTitle = s.MapFile.MapName;
    MapHooks::Call(s.MapUi.SetCaption, "Tolbrek - " + path.left(path.size() - 4));
    ShowFileMap(s);
    s.MapChanged = false;
    return true;
}

bool LoadEventFile(Session& s, const QString& path) {
    EventFileData events;
    bool read = true;
    if (QFileInfo::exists(path)) {
        const QByteArray bytes = ReadWholeFile(s, path, read);
        if (read && !EventFile::Parse(bytes, events)) {
            read = false;
            s.Msg.ShowError(
                s.Texts(Section, "52",
                        "Die EventDatei ist beschädigt (ihre Länge passt nicht zu ihren Anzahlen); "
                        "die Map hat keine Events:") +
                " " + path);
        }
    }
    if (events.Count(0) > EventFileData::GamePeopleLimit)
        s.Msg.ShowInfo(s.Texts(Section, "53",
                               "Die EventDatei enthält mehr als 64 Personen; das Spiel kennt nur "
                               "die ersten 64:") +
                       " " + path);
    MapEvents& e = s.LoadedMap.Events;
    e = MapEvents{};
    for (int t = 0; t < 4; ++t) {
        e.WorkingEventHeader.Counts[size_t(t)] = uint8_t(events.Count(t));
        Events::ParseTable(e, t, events.Tables[size_t(t)], events.Count(t));
    }
    e.StoredEventHeader = e.WorkingEventHeader;
    MapHooks::Call(s.MapUi.LoadEvents);
    s.EventsChanged = false;
    return read;
}

bool OpenMapFiles(Session& s, const QString& mapPath, const QString& eventPath) {
    // The file is looked for before the save prompt, so a missing one does not trouble the user
    // with a question.
    if (!QFileInfo(mapPath).isFile() || !SavePrompts::AskSaveMap(s, nullptr, false))
        return false;
    if (!LoadMapFile(s, mapPath))
        return false;
    // Must follow LoadMapFile, which empties the events. Trouble with the event file does not make
    // the opening fail, as the map itself is already open.
    LoadEventFile(s, eventPath);
    return true;
}

bool SaveMapFiles(Session& s, const QString& path, QObject* owner, Registering registering) {
    const LoadedMap& m = s.LoadedMap;
    if (m.PrimaryTilesetNumber < 0 || m.SecondaryTilesetNumber < 0 || !m.CellsRead) {
        s.Msg.ShowError(s.Texts(Section, "54", "Diese Map kann nicht als MapDatei gespeichert werden."),
                        owner);
        return false;
    }
    if (!WriteWholeFile(s, path, MapFile::ToBytes(CurrentMapData(s)), owner))
        return false;
    // A map of the ROM is registered under its own title: the name of a
    // new map made earlier belongs to that map's files.
    const QString name = s.MapFileMode && !s.MapFile.MapName.isEmpty()
                             ? s.MapFile.MapName
                             : MapFileNames::Sanitized(s.CurrentMapTitle);
    if (!name.isEmpty() && registering == Registering::Register) {
        s.MapFilesIni.WriteString(name, "Datei", path);
        MapListBuilder::BuildMapFilesNode(s);
        MapHooks::Call(s.MapUi.ListRebuilt);
    }
    if (!WriteWholeFile(s, MapFileNames::EventFileOf(path), EventFile::ToBytes(CurrentEventData(s)), owner))
        return false;
    if (s.MapFileMode) {
        s.MapChanged = s.FooterChanged = s.EventsChanged = false;
        s.MapFile.CurrentPath = path;
    }
    return true;
}

bool SaveMapAs(Session& s, QObject* owner) {
    // Proposes the file's own path if it has one, else the name of the new file map, else the
    // cleaned title of the ROM map.
    const QString preset =
        s.MapFileMode && !s.MapFile.CurrentPath.isEmpty()
            ? s.MapFile.CurrentPath
            : (s.MapFileMode ? s.MapFile.MapName : MapFileNames::Sanitized(s.CurrentMapTitle));
    const QString chosen = s.Ask.SaveFileName(preset, Filter, owner);
    // An empty answer means that the dialog was cancelled.
    if (chosen.isEmpty())
        return false;
    const QString path = MapFileNames::WithMapExtension(chosen);
    if (!SaveMapFiles(s, path, owner))
        return false;
    if (s.MapFileMode)
        s.MapFile.CurrentPath = path;
    return true;
}

void SaveInMapFileMode(Session& s) {
    // The path is empty after CreateMap met an existing file of that name, so such a map goes
    // through the dialog at its first save.
    if (s.MapFile.CurrentPath.isEmpty())
        SaveMapAs(s);
    else
        SaveMapFiles(s, s.MapFile.CurrentPath);
}

void OpenMapFileDialog(Session& s, QObject* owner) {
    const QString path = s.Ask.OpenFileName(s.MapFile.CurrentPath, Filter, owner);
    if (path.isEmpty())
        return;
    // The event file is derived from the chosen map path and looked for in the three spellings of
    // its extension; if none exists, the map opens without events.
    OpenMapFiles(s, path, MapFileNames::ExistingEventFile(path, MapFileNames::EventFileOf(path)));
}

} // namespace MapFiles
