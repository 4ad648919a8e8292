#pragma once

#include <QString>

class Session;

// The names of the map-name table, as the header page and the map list show them.
namespace MapNames {
// Name number i (0 = the first name; FRLG's header byte minus 0x58). Empty
// when the ROM has no name table or the entry does not lead to a name.
QString MapNameText(Session& session, int index);
// Fills the session's MapNameList with names 0 to n - 1, n being
// "AnzMapNamen" of the ROM's own ini file (section "Allgemeines"), else of
// the profile's version section.
void LoadMapNames(Session& session);
// Subtracted from header byte 0x14 to give the name number.
int FirstNameNumber(Session& session);
} // namespace MapNames
