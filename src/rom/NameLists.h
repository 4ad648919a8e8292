#pragma once

#include "rom/RomTypes.h"

#include <QStringList>

class CharTable;
class ProfileReader;
class Session;
class TRom;
class UiText;

// The species and item names that the pages offer for choice, read from the
// ROM's name tables through the character table.

// Entry 0 is the "please choose" text, entries 1 to 411 the species names of
// "Namenlänge" bytes each. Without a name table (offset 0) only entry 0.
QStringList BuildPokemonNameList(TRom& rom, ProfileReader& profile, const CharTable& chars,
                                 const UiText& texts, RomOffset namesTable);

// Entry 0 is "???????? (0000)", entries 1 to "AnzItems" are "name (XXXX)"
// with the item number in hex. Without an item table (offset 0) only entry 0.
QStringList BuildItemNameList(TRom& rom, ProfileReader& profile, const CharTable& chars, RomOffset itemTable);

// Both lists of the session, from the tables found at ROM load.
void BuildNameLists(Session& session);
