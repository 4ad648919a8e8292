#pragma once

#include "gfx/TilesetRecords.h"

#include <array>

class QObject;
class Session;
class TilesetSide;

// Which palettes a tileset's blocks use, rewritten: every tile entry with
// palette p (0-14) gets palette Targets[p] (its low four bits). Entries that
// are empty (palette 0, tile 0) stay as they are, and so do entries with
// palette 15, which the window has no field for.
namespace PaletteRemap {

using Targets = std::array<int, 15>;

Targets Unchanged();
TileEntry Remapped(TileEntry entry, const Targets& targets);

// Rewrites the tileset's block records in place (saying which other
// tilesets share them) and draws the blocks again.
void Apply(Session& session, const TilesetSide& side, const Targets& targets, QObject* owner = nullptr);

} // namespace PaletteRemap
