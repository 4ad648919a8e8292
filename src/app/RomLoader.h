#pragma once

#include <QString>

class QObject;
class Session;

// The data side of opening a ROM: every profile lookup, the tables and lists
// built from the ROM, the ini objects of this ROM. The main window and the
// command-line tool share it, so both see a ROM the same way.
namespace RomLoader {
// Resets the per-ROM state and fills RomTables; false when no map bank
// table was found (the caller then reports it and closes the ROM).
bool FindTables(Session& session);
// Tells the user that no map bank table was found (the caller then closes
// the ROM); gives the message's first line for the status bar.
QString ReportNoMapTable(Session& session, QObject* owner = nullptr);
// Everything that is read once the tables are known: names, ini files of
// this ROM, the free-space byte.
void LoadRomData(Session& session);
// The first tileset header of the unbroken run that holds map 0.0's
// primary tileset.
int FindTilesetTable(Session& session);
} // namespace RomLoader
