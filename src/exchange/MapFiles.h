#pragma once

#include "exchange/EventFile.h"
#include "exchange/MapFile.h"

#include <QString>

class QObject;
class Session;

// Maps outside the ROM: new maps made in memory, and the open map saved to
// or loaded from a map file and its event file. A map held so is in
// map-file mode: every page edits it, and saving writes its files.
namespace MapFiles {
inline const QString Filter = "Tolbrek MapDatei (*.map)|*.map";

// The program version as a number, its point removed ("1.92" gives 192).
int ProgramVersionNumber();

// The open map as a map file and as an event file.
MapFileData CurrentMapData(Session& session);
EventFileData CurrentEventData(Session& session);

// "Erstellen" of the new-map form, after its fields were checked: the
// pending-changes prompt, the size rule, then a map of block 1 with
// permission 0x0C everywhere. Its header values and border are those of map
// headerFrom ("bank.map"; empty: a zero header and a border of block 0).
// False when nothing was created.
bool CreateMap(Session& session, const QString& name, int width, int height, int primary, int secondary,
               const QString& headerFrom = {}, QObject* owner = nullptr);

// Reads a map file and makes it the open map. A file that cannot be held
// (damaged, too large, tilesets the ROM lacks) is refused with a message and
// the open map stays as it was. False when nothing was loaded.
bool LoadMapFile(Session& session, const QString& path);
// Reads the event file of the open map file; a missing file gives no events.
// Without a file at path the map has no events. False (with the reason
// shown, and no events) when path names a folder, a file that cannot be
// read or is too large, or a damaged event file.
bool LoadEventFile(Session& session, const QString& path);
// Both, after the pending-changes prompt: what opening a map file does.
bool OpenMapFiles(Session& session, const QString& mapPath, const QString& eventPath);

// Writes the map file and its event file at path and, unless told not to,
// registers path under the map's name. False (after a message) when it
// could not be written.
enum class Registering { Register, Quiet };
bool SaveMapFiles(Session& session, const QString& path, QObject* owner = nullptr,
                  Registering registering = Registering::Register);
// "Map Speichern unter": asks for a name; false when cancelled or refused.
bool SaveMapAs(Session& session, QObject* owner = nullptr);
// The save of the pending-changes prompt in map-file mode.
void SaveInMapFileMode(Session& session);
// "Map Offnen": asks for a map file and opens it with its event file.
void OpenMapFileDialog(Session& session, QObject* owner = nullptr);
} // namespace MapFiles
