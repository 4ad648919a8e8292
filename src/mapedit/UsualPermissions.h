#pragma once

#include "rom/RomTypes.h"

#include <cstdint>
#include <unordered_map>

class Session;

// "Bewegungsdaten mitmalen": painting a block also paints the movement
// permission the ROM's maps give that block most often. A block is a block
// of one tileset (its header offset and its number in that tileset), so the
// same number in two secondaries counts apart. The counts are taken once per
// ROM, when its map list is built with the setting on, or when the setting
// is switched on.
struct UsualPermissionTable {
    bool Counted = false;
    // (tileset header offset << 11 | block in that tileset) -> permission.
    std::unordered_map<uint64_t, uint8_t> Permission;
};

namespace UsualPermissions {
// The setting (settings key "BewegungsdatenMitmalen", default off).
bool Enabled(Session& session);

// Counts the permissions of every block on every layout the bank table
// reaches (a layout that several maps share counts once).
void Count(Session& session);
// Counts unless the ROM's counts were taken already (and the setting is on).
void CountOnce(Session& session);

// The usual permission of a global block number of the open map's tileset
// pair; -1 when no map of the ROM uses the block.
int Of(Session& session, int block);
// The permission a cell gets when block is painted on it: with the setting
// on the block's usual one; -1 (the cell keeps its own) with the setting off
// or for a block no map uses.
int ForPainting(Session& session, int block);
} // namespace UsualPermissions
