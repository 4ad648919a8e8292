#pragma once

#include "maps/MapHeaderScan.h"
#include "rom/RomTypes.h"

#include <QString>
#include <vector>

class Session;

// The entries of the layout (footer) table as the measured count gives them
// (its rule: MapTables::CountFooterTable), with the maps that use each. The
// games hold more layouts than their maps name: the ones scripts swap in.
namespace LayoutTable {

enum class EntryKind {
    Layout,  // a pointer to a layout record
    Empty,   // a null entry: the games leave removed layouts so
    Damaged, // neither, inside the part of the table that headers name
};

struct Entry {
    int Number = 0; // 1-based, as headers name it
    EntryKind Kind = EntryKind::Empty;
    RomOffset Footer = 0;
    // The maps that use it: the game loads a map's layout by its number,
    // and draws a neighbour by the header's layout pointer, so a map whose
    // header holds either is one of them.
    std::vector<MapHeaderScan::Place> Users;
};

// Entry number of the measured table; Kind Damaged with Number 0 when
// there is no such entry.
Entry Read(Session& session, int number);
// Every entry, 1 .. FooterCount (one scan of the map headers for all).
std::vector<Entry> All(Session& session);
// How many entries that hold a layout no map uses.
int UnusedCount(const std::vector<Entry>& entries);

// "3.1, 3.2" for the maps given (in bank, map order).
QString MapList(const std::vector<MapHeaderScan::Place>& maps);
// The text of the entry in the map list: its number and the names of the
// maps that use it ("12 PETALBURG CITY"), "(keine Map)" for a layout no map
// uses, "(leer)" for an empty entry.
QString NodeText(Session& session, const Entry& entry);

// The maps that use layout number at footer, other than the map whose
// header lies at ownHeader (0: every one).
std::vector<MapHeaderScan::Place> UsersOf(Session& session, int number, RomOffset footer,
                                          RomOffset ownHeader = 0);

// Whether an entry other than number leads to the record at footer, or to a
// record whose cells lie at cells.
bool OtherEntryLeadsTo(Session& session, int number, RomOffset footer, RomOffset cells);

} // namespace LayoutTable
