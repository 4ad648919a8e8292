#pragma once

#include "connections/ConnectionList.h"

#include <QString>

class QObject;
class Session;
class TRom;

// Reading, editing and saving the open map's connection list, and the
// buttons that jump to the connected maps.
namespace Connections {
// Reads the list with every map opened and writes it from the save prompts.
void InstallHooks(Session& session);
// What opening a map does: reads the list the stored header points to.
void Load(Session& session);
// The header at offset and its records as the ROM holds them; records only
// for a count of 1 .. MaxRecords whose list lies in the file.
bool ReadList(TRom& rom, RomOffset headerOffset, ConnectionHeader& header, std::vector<Connection>& records);

// "Hinzufügen": a cleared record at the end; -1 when the store is full, the
// list is damaged or the map is not in the ROM.
int Add(Session& session);
// "Entfernen" of record index (0-based), after the question was answered.
void Remove(Session& session, int index);
// The edits of record index; a text that is no number raises
// ConversionError. Empty texts (and "-" alone for the offset) are ignored.
void SetDirection(Session& session, int index, int direction);
void SetOffset(Session& session, int index, const QString& text);
void SetBank(Session& session, int index, const QString& text);
void SetMap(Session& session, int index, const QString& text);
void SetZeros(Session& session, int index, const QString& text);
// Moves record index up (delta -1) or down (+1): where two connections of a
// side overlap, the game takes the one that comes first in the list.
void Move(Session& session, int index, int delta);
// The other records of the same direction whose stretch of the shared edge
// overlaps that of record index (dive and surface: every other one).
std::vector<int> Overlapping(Session& session, int index);
// "1: 0.1 überschneidet sich ... mit 2: 0.57 ...": the warning for a pair.
QString OverlapText(Session& session, int index, int other);

// "Speichern": writes the list when ConnectionsChanged is set; false when a
// needed move was cancelled (the flag stays set).
bool Save(Session& session, QObject* owner = nullptr);
// What saving would warn about (one line each), empty when nothing.
QStringList Warnings(Session& session);

// The button slots of the side box.
ConnectionButtons Buttons(const std::vector<Connection>& records);
// Where side button number (0-based) lies along the box's inner 180 pixels
// when count buttons of that side are in use: {start, length}.
std::pair<int, int> SideButtonSpan(int count, int number);

// What names a jump of a direction (1-6) in the window title: "Unterhalb
// von" and the like.
QString JumpText(Session& session, int direction);
// Opens the map of record (0-based) after the save prompt; text names the
// button for the window title when the map has no node in the list.
void OpenConnectedMap(Session& session, int record, const QString& text, QObject* owner = nullptr);
} // namespace Connections
