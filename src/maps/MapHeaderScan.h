#pragma once

#include "maps/MapRef.h"
#include "rom/RomTypes.h"

#include <vector>

class Session;

// Every map header the bank table reaches, for the questions a writer must
// ask before it frees or rewrites data: the games share event tables,
// map-script lists, layouts and connection lists between maps, and what one
// map uses must stay where it is while another still points to it.
namespace MapHeaderScan {

struct Place {
    int Bank = 0;
    int Map = 0;
    RomOffset Header = 0;
};

// Bank 0 .. BankCount - 1, map 0 .. MapCount - 1 of each, as the map list
// measured them. Slots that hold no pointer are left out. Reads are quiet:
// nothing here shows an error box.
std::vector<Place> AllMapHeaders(Session& session);

// The header of map bank.map of the measured tables; 0 when there is no
// such map or its slot holds no pointer.
RomOffset HeaderOf(Session& session, int bank, int map);

// The maps other than the one whose header lies at ownHeader whose header
// holds a pointer to target at byte fieldOffset (0 footer, 4 events,
// 8 map scripts, 12 connections). target 0 matches nothing.
std::vector<Place> OtherMapsPointingTo(Session& session, RomOffset ownHeader, int fieldOffset,
                                       RomOffset target);

// The maps other than the one at ownHeader whose header names the same
// 1-based entry of the footer table (header byte 0x12); index 0 matches
// nothing.
std::vector<Place> OtherMapsWithFooterIndex(Session& session, RomOffset ownHeader, int footerIndex);

// Whether any other map's header points to target through that field.
bool SharedWithAnotherMap(Session& session, RomOffset ownHeader, int fieldOffset, RomOffset target);

// The maps other than ownHeader's whose map-script list has an entry of type
// 2 or 4 that leads to the table at table (the games share such tables
// between Pokémon Centers, for instance).
std::vector<Place> OtherMapsUsingScriptTable(Session& session, RomOffset ownHeader, RomOffset table);

// The maps other than the one at ownHeader whose header names map name
// number nameNumber (header byte 0x14, as the game stores it).
std::vector<Place> OtherMapsWithName(Session& session, RomOffset ownHeader, int nameNumber);

// The map-name numbers (0-based entries of the name table, as many as the
// ROM has names) other than ownIndex whose entry points to the name at name.
std::vector<int> OtherNamesPointingTo(Session& session, int ownIndex, RomOffset name);

// The tables (people, warps, script triggers, signposts) that the event
// headers of the maps other than the one at ownHeader point to, leaving out
// the event header at ownEvents itself (maps that share it share its tables
// with it, counts included). Pointers of 0 are left out.
std::vector<RomOffset> EventTablesOfOtherMaps(Session& session, RomOffset ownHeader, RomOffset ownEvents);

} // namespace MapHeaderScan
