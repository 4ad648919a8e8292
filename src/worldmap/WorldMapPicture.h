#pragma once

#include "gfx/TPalette.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

class Session;
struct WorldMapGeometry;
struct WorldMapState;

// The region map picture: 240 x 160 pixels of 8 x 8 tiles from the ROM, with
// the square grid, the upper-layer marks (FRLG) and the tint by name kind.
namespace WorldMapPicture {

constexpr int Width = 240;
constexpr int Height = 160;

// What the picture is drawn from, read once per world map.
struct Art {
    std::vector<uint8_t> Tiles;   // plain tile bytes
    std::vector<uint8_t> TileMap; // plain tile map
    TPalette Colors;
    std::array<bool, 16> PaletteRead{}; // palettes whose colours were in the file
    int BitsPerPixel = 4;
};
// Reads the tiles, palettes and the shown world map's tile map.
Art ReadArt(Session& session);

struct Options {
    bool Tint = true;
    int TintLayer = 0; // whose values choose the tint colour
    bool Grid = true;
};
QImage Draw(const Art& art, const WorldMapState& state, const Options& options);

// The tint of a square by its value (the kind of its name).
RgbColor OverlayColor(const WorldMapGeometry& geometry, int value);

// The selection picture (16 x 16), two of them for the blink.
QImage SelectionPicture(int phase);

} // namespace WorldMapPicture
