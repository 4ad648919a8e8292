#include "maps/LoadedMap.h"

#include "maps/MapCell.h"

#include <algorithm>

uint16_t LoadedMap::Cell(int index) const {
    return MapCell::Pack(CellBlocks[size_t(index)], CellPermissions[size_t(index)]);
}

void LoadedMap::SetCell(int index, uint16_t cell) {
    CellBlocks[size_t(index)] = uint16_t(MapCell::BlockOf(cell));
    CellPermissions[size_t(index)] = uint8_t(MapCell::PermissionOf(cell));
}

void LoadedMap::EnsureCellRoom(int cells) {
    const size_t room = size_t(std::max(cells, MinCellRoom));
    if (CellBlocks.size() < room)
        CellBlocks.resize(room, 0);
    if (CellPermissions.size() < room)
        CellPermissions.resize(room, 0);
}

void LoadedMap::ResetLayout() {
    MapWidth = 1;
    MapHeight = 1;
    BorderBytes = 8;
    CellsRead = false;
    FooterValid = false;
    StoredFooter = MapFooter{};
    EditedFooter = MapFooter{};
}
