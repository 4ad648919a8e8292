#pragma once

#include <QString>
#include <cstdint>

class Session;
struct LoadedMap;

// Which half of the map cells an edit works on.
enum class CellLayer { Blocks, Permissions };

// The one place through which the editor changes the open map's cells and
// border. Each operation updates LoadedMap, sets MapChanged, brings the
// pictures up to date and announces the change on MapEdit.Signals (the
// changing signal before, the changed signal after), so that whatever has
// to follow edits hooks in here.
namespace MapEdits {
bool Contains(const Session& session, int x, int y);

// Painting a single block: the cell's block becomes block, its movement
// permission stays (with "Bewegungsdaten mitmalen" on it becomes the block's
// usual one, UsualPermissions; so in StampBrush for a palette brush and in
// the block fills). The cell is redrawn in place.
void SetCellBlock(Session& session, int x, int y, int block);
// Painting a single movement permission; the overlay cell is redrawn.
void SetCellPermission(Session& session, int x, int y, int permission);

// Stamps MapEdit.Brush with its top-left corner on (x, y): block and
// permission of every brush cell that holds a block; cells right of or
// below the map are cut off. Gives the number of cells written.
int StampBrush(Session& session, int x, int y);

// The middle click: every cell of the 4-connected region around (x, y)
// that holds the same value as (x, y) gets value (FillCells), or every cell
// of the map that holds it (ReplaceCells). When (x, y) holds value already
// nothing changes and the map is not marked changed. Gives the number of
// cells that got the new value.
int FillCells(Session& session, CellLayer layer, int x, int y, int value);
int ReplaceCells(Session& session, CellLayer layer, int x, int y, int value);

// Border cell (x, y) := value (its 16-bit cell); false outside the border.
// The cells of one stroke (the same stroke number) are one step.
bool SetBorderCell(Session& session, int x, int y, uint16_t value, int stroke = -1);
// The 16-bit value of border cell (x, y), -1 outside the border.
int BorderValue(const Session& session, int x, int y);
// The border bytes as two hex digits per byte, in memory order (the
// header page's border text).
QString BorderText(const LoadedMap& map);
} // namespace MapEdits
