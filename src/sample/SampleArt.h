#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

// Our own generated art for the synthetic images: tilesets (tiles, palettes,
// blocks, block attributes), overworld people and a region map picture.
// Everything is computed once per family and kept.

// A GBA colour (5 bits per channel, blue in the high bits) from 8-bit channels.
constexpr uint16_t ArtColor(int r, int g, int b) {
    return static_cast<uint16_t>((r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10));
}

struct TilesetArt {
    QByteArray Tiles;                            // 4-bit tiles, 32 bytes each; tile 0 is blank
    std::array<uint16_t, 256> Palettes{};        // 16 palettes of 16 colours, as the tileset stores them
    std::vector<std::array<uint16_t, 8>> Blocks; // tile entries, numbered as the game numbers the pair
    // Per block: RS, E behaviour | layer << 12 (2 bytes stored);
    // FRLG behaviour | terrain << 9 | encounter << 24 | layer << 29 (4 bytes stored).
    std::vector<uint32_t> Attributes;
};

enum class ArtSet {
    General,  // outdoor primary: grass, paths, water, trees, ledges, bridges, seasons
    Town,     // its secondary: houses, signs, fences, cliffs, cave mouth
    Cave,     // its secondary: cave floor, walls, ladder
    Building, // indoor primary: floors, walls, mats
    Interior, // its secondary: furniture
};

const TilesetArt& SampleTileset(GameFamily family, ArtSet set);

// Block numbers of the art, local to their tileset (a secondary block's map
// number is PrimaryBlocks(family) + the local number).
namespace GeneralBlock {
enum : int {
    ShortGrass,
    Grass,
    GrassFlowers,
    TallGrass,
    Path,
    PathEdgeN, // path with grass along its top
    PathEdgeS,
    PathEdgeW,
    PathEdgeE,
    Water,
    ShoreN, // water with the shore along its top
    ShoreS,
    ShoreW,
    ShoreE,
    Tree,
    Ledge,
    Rock,
    GrassPlain,
    Named,
    // Where two grounds meet, the first ground in front: fourteen blocks
    // each, in the order of ArtKit::BlendOrder (sample/CornerBlend.h).
    PathBlend = Named,
    TallGrassBlend = PathBlend + 14,
    SoilBlend = TallGrassBlend + 14,
    MeadowBlend = SoilBlend + 14,
    PavingBlend = MeadowBlend + 14,
    TallGrassOnPathBlend = PavingBlend + 14,
    PavingOnPathBlend = TallGrassOnPathBlend + 14,
    PondBlend = PavingOnPathBlend + 14, // water in grass
    BeachBlend = PondBlend + 14,        // water by sand
    DeepWaterBlend = BeachBlend + 14,   // deep water in water
    // Things standing on the ground, three blocks each: on plain grass, on
    // grass, on the path.
    Bush = DeepWaterBlend + 14,
    Stump = Bush + 3,
    Sapling = Stump + 3,
    Boulder = Sapling + 3,
    Mailbox = Boulder + 3,
    Barrel = Mailbox + 3,
    Crate = Barrel + 3,
    FlowerPot = Crate + 3,
    Signpost = FlowerPot + 3,
    FencePost = Signpost + 3,
    // Things two blocks high; each foot is eight blocks after its top, so
    // that it stands under it in the block palette. Lamps and pines come on
    // the three grounds.
    BigTreeTop = (FencePost + 3 + 7) / 8 * 8, // left and right half
    LampTop = BigTreeTop + 2,
    PineTop = LampTop + 3,
    BigTreeFoot = BigTreeTop + 8,
    LampFoot = LampTop + 8,
    PineFoot = PineTop + 8,
    Forest = BigTreeTop + 16, // a tree in front of the leaves of others
    Canopy,
    LedgeEast,
    LedgeWest,
    LedgeEndLeft, // of a ledge facing south
    LedgeEndRight,
    FenceRail,
    FenceRailDown,
    FenceRailOnPath,
    StoneSteps,
    FlowerBed, // red, yellow, white
    DeepWater = FlowerBed + 3,
    LilyPads, // two
    WaterRock = LilyPads + 2,
    BridgeWest, // a bridge from west to east: its ends and its middle
    BridgeAcross,
    BridgeEast,
    BridgeNorth,
    BridgeDown,
    BridgeSouth,
    Puddle,
    Drawn // the blocks after these are the drawn ones in other seasons
};
}
namespace TownBlock {
enum : int {
    RoofTopL,
    RoofTopM,
    RoofTopR,
    RoofLowL,
    RoofLowM,
    RoofLowR,
    WallWindowL,
    WallDoor,
    WallWindowR,
    Sign,
    Fence,
    CliffFace,
    CliffTop,
    CaveMouth,
    BlueHouse,                  // RoofTopL to WallWindowR again, with a blue roof
    GreenHouse = BlueHouse + 9, // and with a green one
    Count = GreenHouse + 9
};
}
namespace CaveBlock {
enum : int {
    Floor,
    FloorPebbles,
    Wall,
    WallBase,
    Void,
    Ladder,
    Boulder,
    WallEdges,                    // the fourteen blocks where rock meets the floor
    Count = 2 * (WallEdges + 14), // then all of them again as a colder cave
};
}
namespace BuildingBlock {
enum : int { TiledFloor, Floor, WallUpper, WallLower, DoorMat, Void, WallWindow, FloorShadow, Named };
}
namespace InteriorBlock {
enum : int {
    ShelfTop,
    ShelfBottom,
    Table,
    Plant,
    BedTop,
    BedBottom,
    Rug,
    Stool,
    Television,
    Computer,
    Vase,
    Bin,
    Cupboard,
    Chair,
    Count = 2 * (Chair + 1) // then the same furniture in other wood and cloth
};
}

// An overworld person: 16 x 32 pixels, 8 tiles in row-major order, colour 0
// transparent, with its own 16 colours.
struct SpriteArt {
    QByteArray Tiles;
    std::array<uint16_t, 16> Palette{};
};
const std::vector<SpriteArt>& SamplePeople();

// The region map picture: tiles (8 bits per pixel in RS and E, 4 in FRLG)
// and 16 palettes (RS, E paint with palettes 7 and 8, FRLG with palette 0).
struct RegionMapArt {
    QByteArray Tiles;
    std::array<uint16_t, 256> Palettes{};
};
const RegionMapArt& SampleRegionArt(GameFamily family);

// One named square of the region map and what it shows.
struct RegionSquare {
    enum Kind { Town, Route, Cave };
    int X = 0; // grid square
    int Y = 0;
    Kind Shows = Town;
};

// The region map's tile map for the given squares (grid squares, before the
// grid offset): RS, E 64 x 20 tile bytes; FRLG 30 x 20 16-bit entries.
// FRLG's maps 1-3 (variant) are small islands of their own.
QByteArray RegionTileMap(GameFamily family, const std::vector<RegionSquare>& squares, int variant = 0);
