/*
 * Puts together status bar lines from the loaded map, the tileset pair and the session's label
 * texts, and returns them for the caller to show.
 */
#include "mapedit/CanvasStatus.h"

#include "app/Session.h"
#include "mapedit/PermissionTexts.h"
#include "rom/Conversions.h"

namespace CanvasStatus {

namespace {
QString BlockWord(Session& s) {
    return s.Texts("Allgemein", "33", "Block:");
}

QString Position(int x, int y) {
    return "X: " + Hex(x, 2) + " Y: " + Hex(y, 2) + QString(8, ' ');
}

// Cells lie row by row: on a map 20 wide, (3, 2) is 2 * 20 + 3 = 43. Nothing is checked here, so
// MapCell and PermissionCell need a cell on the map; MapMouseMove asks Contains first.
size_t IndexOf(const Session& s, int x, int y) {
    return size_t(y) * s.LoadedMap.MapWidth + size_t(x);
}
} // namespace

QString MapCell(Session& s, int x, int y) {
    return Position(x, y) + BlockWord(s) + " " + Hex(s.LoadedMap.CellBlocks[IndexOf(s, x, y)], 4);
}

QString PaletteBlock(Session& s, int block) {
    const TilesetPair& pair = s.Gfx.Tilesets;
    if (block < 0 || block >= pair.BlockCount)
        return {};
    return BlockWord(s) + " " + Hex(block, 2) + " " + s.Texts("Allgemein", "34", "Offset:") + " " +
           Hex(pair.BlockRecordOffset(block), 1);
}

QString PickedBlock(Session& s, int block) {
    return BlockWord(s) + " " + Hex(block, 4);
}

QString PermissionCell(Session& s, int x, int y) {
    return Position(x, y) + BlockWord(s) + " " +
           PermissionTexts::Of(s, s.LoadedMap.CellPermissions[IndexOf(s, x, y)]);
}

QString PermissionValue(Session& s, int value) {
    return s.Texts("Allgemein", "35", "GehBlock:") + " " + Hex(value, 2) + " " +
           PermissionTexts::Of(s, value);
}

} // namespace CanvasStatus
