#pragma once

#include "rom/RomTypes.h"

#include <QString>

class Session;

// The names of the map-name table, as the header page and the map list show them.
namespace MapNames {
// A name is read (and its stored length measured) up to this many bytes.
constexpr int MaxNameBytes = 40;

// Name number i (0 = the first name; FRLG's header byte minus 0x58). Empty
// when the ROM has no name table or the entry does not lead to a name.
QString MapNameText(Session& session, int index);
// Where name-table entry index keeps the pointer to its text: 4-byte
// entries in FRLG, the second word of 8-byte entries in RS and E (0 without
// a table).
RomOffset NameEntryOffset(Session& session, int index);
// Fills the session's MapNameList with names 0 to n - 1, n being
// "AnzMapNamen" of the ROM's own ini file (section "Allgemeines"), else of
// the profile's version section.
void LoadMapNames(Session& session);
// Subtracted from header byte 0x14 to give the name number.
int FirstNameNumber(Session& session);
} // namespace MapNames
