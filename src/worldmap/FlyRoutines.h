#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <vector>

class QObject;
class Session;
struct OwnedRange;

// The routines the editor installs into the game code ("Routinen ändern")
// and the tables they read.
namespace FlyRoutines {

enum class Kind { EmeraldFlags, FrlgLowerFlags, FrlgUpperFlags, FrlgPositions };

// What the routine of a kind replaces and how much room it has.
struct RoutineLayout {
    Kind What;
    const char* GameStart; // hex: the first bytes of the game's own function
    const char* Signature; // hex: our routine, 8 bytes at SignatureAt
    int SignatureAt;
    int Room;           // bytes from the place to the next function
    int WrittenEnd;     // the installer writes up to here (exclusive)
    int AnchorAt;       // where the function the profile is anchored on starts
    const char* Anchor; // hex: its first bytes
    int CountByte;      // the routine's compare with the table size
    int TablePointer;   // where the routine keeps its table's pointer
    int FirstValue;     // the name value of table entry 0
    int EntryBytes;     // 2 for flags and for (x, y)
    bool EndWords;      // the table is followed by 0x0000 0x7777
};
const RoutineLayout& RoutineLayoutOf(Kind kind);

// The place of the kind's routine in the open ROM (0: not located).
RomOffset PlaceOf(Session& session, Kind kind);
bool IsInstalled(Session& session, Kind kind);

// The table an installed routine reads: Count entries at Offset; Offset 0
// when the routine is not installed or its table lies outside the file.
struct Table {
    RomOffset Offset = 0;
    int Count = 0;
    int First = 0;
    int StoredBytes = 0; // the entries and what ends them
    // Entry index of a name value, -1 outside the table.
    int IndexOf(int value) const;
};
Table InstalledTable(Session& session, Kind kind);

// The game's flag check, found through the script command table (command
// 43 calls it with a BL 12 bytes in); 0 when that call is not a BL into the
// file.
RomOffset CheckFlagFunction(Session& session);

enum class Result { Installed, Skipped, Refused, Cancelled };
// Installs every routine of the open ROM's family in order (E: the flag
// routine; FRLG: lower flags, upper flags, upper positions), after checking
// all places first: when one is refused nothing is written.
Result InstallAll(Session& session, QObject* owner = nullptr);

// Ranges the installed routines' tables take outside the game code (the
// Emerald table sits in free space and looks like it: 0xFFFF entries). Found
// without messages, for the free-space search.
void AddOwnedRanges(Session& session, std::vector<OwnedRange>& ranges);

} // namespace FlyRoutines
