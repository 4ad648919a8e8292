#pragma once

#include "rom/RomTypes.h"

#include <QString>

class Session;

// Reading and writing the open map's header, and the load sequence of a
// map. The open map lives in the session's LoadedMap.
namespace Maps {
// Reads header, footer, border and tilesets of CurrentMapRef (the cells are
// read by the opening, after it: ReadCells). False when CurrentMapRef names
// no slot of the tables at all (neither a map nor a reserved entry).
bool LoadMap(Session& session);
// Reads layout number (1-based entry of the layout table, its record at
// footer) without a map: footer, border and tilesets, as a map's load reads
// them; the header part stays empty. title goes into the caption.
void LoadLayout(Session& session, int number, RomOffset footer, const QString& title);
// StoredHeader and EditedHeader from the 28 bytes at HeaderOffset.
void ReadHeader(Session& session);
// Writes EditedHeader; the footer table entry follows its footer pointer.
// reopen opens the map again afterwards; keepView leaves the stored copy
// and the header page as they are.
void SaveHeader(Session& session, bool reopen, bool keepView);
// Writes one pointer field (kind 0 footer, 1 events, 2 map scripts,
// 3 connections) in the ROM and in both copies; offset 0 means none.
void SetHeaderPointer(Session& session, int kind, RomOffset offset);
// The open layout record moved to footer: the map's header field and the
// layout table entry (SetHeaderPointer kind 0), or, for a layout opened
// without a map, its table entry alone.
void SetLayoutPointer(Session& session, RomOffset footer);
// Writes footer table entry footerIndex - 1 := footer, when that entry lies
// inside the measured table (an index beyond it would overwrite whatever
// follows the table).
void WriteFooterTableEntry(Session& session, int footerIndex, RomOffset footer);
} // namespace Maps
