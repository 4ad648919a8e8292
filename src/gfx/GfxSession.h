#pragma once

class Session;

// Where the graphics join the rest of the program.
namespace GfxSession {
// The map loading's hooks for the tilesets, the map picture and the border
// (installed with the session, so every session draws the maps it opens).
void InstallHooks(Session& session);
// Opening a ROM: no tileset pair counts as loaded, the tile rows follow the
// profile's TilesetHeight, the block selection starts at block 0, and the
// sprite palettes are read.
void LoadForRom(Session& session);
} // namespace GfxSession
