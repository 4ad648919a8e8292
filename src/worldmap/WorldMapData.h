#pragma once

#include "worldmap/WorldMapGeometry.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class Session;

// Where the region map's data lies in the open ROM, as the profile finds it.
// 0 means not found: nothing is read or written through such an entry.
struct WorldMapPlaces {
    RomOffset NameLayerPlace = 0; // where the pointer to the layer bytes is
    RomOffset NameLayers = 0;     // the layer bytes
    RomOffset TileMap = 0;        // LZ77 stream of the tile map
    RomOffset Tiles = 0;          // LZ77 stream of the tiles
    RomOffset Palettes = 0;
    RomOffset SizeCode = 0;      // RS, E: the code the grid is read from
    RomOffset NamePositions = 0; // FRLG: x, y (16 bits each) per name
    RomOffset MapChooser = 0;    // FRLG: the code that picks the world map of a name
};

// The game routines and tables behind the fly and show flags.
struct FlyPlaces {
    RomOffset LowerRoutine = 0;    // "FlugShowFlag" (RS: the read-only flag code)
    RomOffset UpperRoutine = 0;    // FRLG "FlugShowFlagBlau"
    RomOffset PositionRoutine = 0; // FRLG "WeltkarteSetIconLocation"
    RomOffset CurrentLocation = 0; // FRLG "WeltkarteGetCurrentLocation"
    RomOffset ScriptCommandsPlace = 0;
    RomOffset FlyValues = 0;
    RomOffset TargetCode = 0;       // "FlugWertZuordnung"
    RomOffset ScriptFlagsPlace = 0; // FRLG: the pointer to the script flag list
};

// The world map editor's working copy, kept by the session so that the save
// prompts can write it.
struct WorldMapState {
    bool Loaded = false;
    WorldMapGeometry Geometry;
    int MapCount = 1; // FRLG: the region and the island maps
    int Map = 1;      // the world map shown, from 1
    WorldMapPlaces Places;
    FlyPlaces Fly;
    // Width x height bytes per layer, row by row; FRLG's upper layer follows
    // the lower one.
    std::vector<uint8_t> Layers;
    // FRLG: the last name number of world map 1, and the names of maps 2-4.
    int LastMap1Name = -1;
    std::array<std::vector<uint8_t>, 3> IslandLists;

    int Value(int layer, int x, int y) const;
};

// A name's entry in the name tables: where its label or cursor sits, and
// where its name is.
struct WorldMapName {
    bool Valid = false;                      // the value has an entry
    int Index = 0;                           // value - first name number
    int X = 0, Y = 0, Width = 0, Height = 0; // width and height: RS and E only
    RomOffset NameOffset = 0;
    QString Name;
};

namespace WorldMap {
// Locates everything for the open ROM and loads world map 1 (FormShow).
void Open(Session& session);
// Locates the entries of world map n (FRLG) and loads its layers.
void SwitchMap(Session& session, int map);
// Reads the layer bytes of the shown world map again.
void LoadLayers(Session& session);
// "Map Speichern": writes the layers and clears WorldMapChanged.
bool SaveLayers(Session& session);
// A typed or chosen value for a square; marks the layers as changed.
void SetValue(Session& session, int layer, int x, int y, int value);
// The value a field may hold: above the empty value it becomes the empty value.
int ClampValue(const WorldMapGeometry& geometry, int value);

// The name entry of a value; FRLG's upper layer uses the same table (its own
// positions are in the upper position table, see FlyRoutines).
WorldMapName LowerName(Session& session, int value);
// "Position Speichern" of the lower layer. False when the table was not found.
bool SaveLowerPosition(Session& session, int value, int x, int y, int width, int height);

// Where the open map's name is on the world map shown.
struct OpenMapSquare {
    enum class Kind { None, Square, Switch } What = Kind::None;
    int X = 0, Y = 0;
    int SwitchTo = 0; // the world map to show first
};
// allowSwitch: FRLG may ask to show another world map first. upperPositions:
// "Pos Obere Ebene auslesen" is on.
OpenMapSquare FindOpenMap(Session& session, bool allowSwitch, bool upperPositions);
// The world map that holds a name number among the FRLG lists (1-4), 0: none.
int WorldMapOfName(const WorldMapState& state, int value);
} // namespace WorldMap
