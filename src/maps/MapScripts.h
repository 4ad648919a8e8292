#pragma once

#include "maps/MapScriptTable.h"

#include <QString>
#include <vector>

class Session;
class TRom;

// The open map's script list: reading it with the header, the edits of the
// header page, and writing it back (moved through AskForOffset when it
// grows or needs new records).
namespace MapScripts {
// A type-2/4 table holds at most this many records before its 00 00 as far
// as the editor walks it.
constexpr int MaxTableRecords = 64;

// Reads the list the stored header points to (the walk stops at
// MapScriptList::MaxEntries entries and at the end of the file) and clears
// MapScriptsChanged.
void LoadMapScripts(Session& session);

// The records of the type-2/4 table at offset up to its variable 0, at most
// MaxTableRecords; empty outside the file.
std::vector<MapScriptFlagRecord> ReadScriptTable(TRom& rom, RomOffset offset);

// The edits of entry index (a valid index of the list). Numbers are "$" hex
// or decimal for offsets, hex for the variable and the value; a text that
// is no number raises ConversionError and changes nothing.
void SetEntryOffset(Session& session, int index, const QString& text);
void SetFlag(Session& session, int index, const QString& hexText);
void SetValue(Session& session, int index, const QString& hexText);
void SetRecordScript(Session& session, int index, const QString& text);
// A new type: a record of a type-2/4 entry comes back only to the entry it
// was loaded for; any other entry that becomes type 2 or 4 gets a record of
// its own when saved (its script pointer moves into that record).
void SetType(Session& session, int index, int type);
// A new, empty entry at the end; -1 when the list is full or read-only.
int AddEntry(Session& session);
void RemoveEntry(Session& session, int index);

// Writes the list when MapScriptsChanged is set. False when nothing was
// written because the flag was clear or the user cancelled a needed move.
bool SaveMapScripts(Session& session);
} // namespace MapScripts
