#pragma once

#include "repoint/OwnedRange.h"
#include "rom/RomTypes.h"

#include <QString>
#include <vector>

class QObject;
class Session;
class TRom;

// Requests outside these bounds (both inclusive) never find space.
constexpr int32_t MinFreeSpaceRequest = 2;
constexpr int32_t MaxFreeSpaceRequest = 20000;
// Where the search begins when the game's profile does not say.
constexpr RomOffset DefaultSearchStart = 0x6B0000;

// The first block of byteCount bytes that all hold freeByte, beginning at a
// multiple of 4 somewhere in [start, end]; -1 when there is none. Apart from
// start itself, a block only begins where a run of at least 12 free bytes
// begins (or inside one, after sliding to a multiple of 4), so that the short
// gaps inside the game's own data are never handed out.
// Bytes inside an owned range never count as free.
RomOffset FindFreeSpace(TRom& rom, RomOffset start, RomOffset end, int32_t byteCount, uint8_t freeByte,
                        const std::vector<OwnedRange>& owned = {});

// The same rule, collecting up to maxResults blocks (0: no limit). After a
// block the search goes on right behind it. stoppedAtLimit tells whether it
// ended because the list was full rather than because the range was done.
std::vector<RomOffset> FindFreeBlocks(TRom& rom, RomOffset start, RomOffset end, int32_t byteCount,
                                      uint8_t freeByte, int maxResults, bool* stoppedAtLimit = nullptr,
                                      const std::vector<OwnedRange>& owned = {});

// The longest run of free bytes from start to end, owned ranges left out:
// what a failed search can tell the user.
int64_t LargestFreeRun(TRom& rom, RomOffset start, RomOffset end, uint8_t freeByte,
                       const std::vector<OwnedRange>& owned = {});

// The ranges the editor's subsystems own in the open ROM (Session::OwnedSpace).
std::vector<OwnedRange> OwnedRanges(Session& session);

// The game's free-space byte for the search: profile key "SuchByte", where 0
// means 0x00 and anything else 0xFF.
uint8_t SearchFreeByte(Session& session);
// Where the game's free space begins: profile key "SuchBeginn".
RomOffset SearchStart(Session& session);

// The first offset the ROM lets the editor write to (below it lies the
// cartridge header).
constexpr RomOffset WritableStart = 1025;
// Whether byteCount bytes at offset lie where the ROM accepts writes.
bool BlockFitsInRom(const TRom& rom, RomOffset offset, int32_t byteCount);

// The one entry point for every edit that needs a new place for a block of
// byteCount bytes (terminators and headers included). Sets offset to the
// chosen place and returns true, or sets it to -1, shows cancelText and
// returns false; it never writes to the ROM. A chosen place where the block
// would not lie wholly inside the writable part of the file counts as none.
// With the setting "AutomatischeSuche" the free-space search decides;
// otherwise the session's OffsetChooser asks the user. An empty caption gets the default one; owner
// (none: the main window) owns the dialog and the message boxes.
bool AskForOffset(Session& session, int32_t byteCount, RomOffset& offset, const QString& caption,
                  const QString& cancelText, QObject* owner = nullptr);
