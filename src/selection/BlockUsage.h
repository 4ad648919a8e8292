#pragma once

#include "maps/MapRef.h"
#include "rom/RomTypes.h"

#include <QString>
#include <optional>
#include <vector>

class QObject;
class Session;

// Where a block of a tileset is used, over every map of every bank, and
// replacing it there. A block number below the primary tilesets' block count
// (Teil1Bloecke) is a block of a primary tileset and is found in every map of
// that primary; a higher one belongs to a secondary and is found in the maps
// of that secondary. The open map counts with its cells as the editor holds
// them.
namespace BlockUsage {

struct Use {
    int Bank = 0;
    int Map = 0;
    int PrimaryTileset = -1;
    int SecondaryTileset = -1;
    int Cells = 0;          // cells that hold the block
    RomOffset CellData = 0; // where the map's cells lie (maps may share them)
    bool OpenMap = false;   // the map the editor has open

    QString Ref() const { return QString::number(Bank) + "." + QString::number(Map); }
};

// Whether block of tileset number belongs to the primary tilesets.
bool IsPrimaryBlock(Session& session, int block);

// The number of the open map's tileset that block belongs to.
int TilesetOf(Session& session, int block);

// Marks the open map's cells that hold block (the search's jump to a map).
void MarkCells(Session& session, int block);

// The maps that use block of tileset (its number as the header page shows
// it), in bank order, with how many of their cells hold it.
std::vector<Use> Find(Session& session, int tileset, int block);

// What a replacement does: in the maps it lists, every cell holding From
// gets To; its permission stays, or becomes Permission when that is set.
struct Replacement {
    int Tileset = 0;
    int From = 0;
    int To = 0;
    std::optional<int> Permission;
    std::vector<Use> Maps;

    int CellCount() const;
    // Whether it reaches maps other than the open one (which it writes to
    // the ROM at once).
    bool WritesRom() const;
};

// Which of the maps using From a replacement reaches.
enum class Scope { OpenMap, OpenMapsPair, AllMaps };
Replacement Plan(Session& session, int tileset, int from, int to, std::optional<int> permission, Scope scope);
// The same for the maps listed ("Bank.Map"); maps that do not use From are
// left out.
Replacement PlanForMaps(Session& session, int tileset, int from, int to, std::optional<int> permission,
                        const std::vector<MapRef>& maps);

// Carries the replacement out, in one go: the cells of every listed map
// other than the open one are written to the ROM (cells that several maps
// share once), the open map's cells change in the editor as one undo step.
// Gives the number of cells changed.
int Apply(Session& session, const Replacement& replacement);

// "OK" of the replacement window: when the replacement writes other maps to
// the ROM, the user is told first that this ends the undo history and may
// say no. Gives whether it was carried out; the status bar says what it did.
bool ApplyAsked(Session& session, const Replacement& replacement, QObject* owner = nullptr);

} // namespace BlockUsage
