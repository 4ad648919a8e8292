#pragma once

class QObject;
class Session;

// Writing the pair's colours back to the tilesets.
namespace TilesetPalettes {

// "Paletten Änderungen ins ROM speichern": each tileset's share of the
// colours in memory goes back to its own palettes (saying which other
// tilesets share them), and the blocks and the map are drawn in them.
void WriteToRom(Session& session, QObject* owner = nullptr);

} // namespace TilesetPalettes
