#include "sample/CornerBlend.h"
#include "sample/MapCanvas.h"
#include "sample/RomBuilder.h"
#include "sample/SampleArt.h"
#include "sample/SampleScripts.h"

#include <algorithm>

// The demo image that ships as TolbrekDemo.gba: a little town with two
// houses, a route north of it leading to a cave. Every page of the editor has
// something to show: people, warps both ways, signs, a hidden item, script
// triggers, map scripts, connections, wild encounters, fly positions.

namespace {

// Secondary below and `furniture` in Interior are written out as 512 to fit this family, so a
// change of family means checking both.
constexpr GameFamily SampleFamily = GameFamily::E;
constexpr int Secondary = 512; // first block of the secondary tileset (Emerald: 512 primary blocks)

namespace Name {
// These numbers are keys shared by a map's NameNumber and by SetMapName and SetRegionPosition in
// SampleRom. The two houses have none of their own and use the town's.
constexpr int TolbrekTown = 0;
constexpr int Route1 = 1;
constexpr int QuietCave = 2;
} // namespace Name

namespace Song {
constexpr int Town = 0x0195;
constexpr int Route = 0x0167;
constexpr int Cave = 0x0182;
} // namespace Song

using namespace Permission;
using namespace SampleScripts::Label;

// A house three blocks wide whose door is at (x + 1, y + 2); `first` is the
// first of its nine blocks (TownBlock::RoofTopL, BlueHouse, GreenHouse).
void House(MapCanvas& c, int x, int y, int first = TownBlock::RoofTopL) {
    // The nine blocks are read row by row, so the door is `first` + 7, the one cell that is not
    // Wall. House(c, 4, 6) puts it at (5, 8), where the town's first warp is.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            c.Set(x + i, y + j, Secondary + first + j * 3 + i, (i == 1 && j == 2) ? Any : Wall);
}

// A patch of ground drawn with its blend blocks: the corners of the block
// grid from (x0, y0) to (x1, y1) lie in it. Cells with all four corners in
// it get `full`; cells mostly in it the front permission, the others the back one.
void Patch(MapCanvas& c, int blend, int full, int x0, int y0, int x1, int y1, int front, int back) {
    // Tests a corner of the grid, not a cell, and counts both ends as inside.
    const auto in = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    // A cell has its corners at x and x + 1, so the blend starts one cell left of x0 and above y0.
    // Pond(c, 4, 15, 8, 17) touches columns 3 to 8 and rows 14 to 17, with full water in columns 4
    // to 7 of rows 15 and 16.
    for (int y = y0 - 1; y <= y1; ++y)
        for (int x = x0 - 1; x <= x1; ++x) {
            const int corners = (in(x, y) ? ArtKit::CornerTL : 0) | (in(x + 1, y) ? ArtKit::CornerTR : 0) |
                                (in(x, y + 1) ? ArtKit::CornerBL : 0) |
                                (in(x + 1, y + 1) ? ArtKit::CornerBR : 0);
            if (corners == 15) {
                c.Set(x, y, full, front);
            } else if (corners != 0) {
                // The position in BlendOrder is the offset within the blend set, so the tileset
                // must hold its blends in that order. A mask not listed there would give the
                // number just past the set.
                const auto at = std::find(ArtKit::BlendOrder.begin(), ArtKit::BlendOrder.end(), corners);
                c.Set(x, y, blend + static_cast<int>(at - ArtKit::BlendOrder.begin()),
                      ArtKit::CornerCount(corners) >= 3 ? front : back);
            }
        }
}

// Water whose shore runs through the cells around the corners (x0, y0) to (x1, y1).
void Pond(MapCanvas& c, int x0, int y0, int x1, int y1) {
    // A straight shore has two corners in the water and an outer bend one, so these cells get
    // Ground and the player can walk right up to the full water.
    Patch(c, GeneralBlock::PondBlend, GeneralBlock::Water, x0, y0, x1, y1, Water, Ground);
}
void TallGrass(MapCanvas& c, int x0, int y0, int x1, int y1) {
    Patch(c, GeneralBlock::TallGrassBlend, GeneralBlock::TallGrass, x0, y0, x1, y1, Ground, Ground);
}

// Something two blocks high: the top is passed behind, the foot is in the way.
void Tall(MapCanvas& c, int x, int y, int top, int foot) {
    c.Set(x, y, top, Ground);
    c.Set(x, y + 1, foot, Wall);
}
void BigTree(MapCanvas& c, int x, int y) {
    c.Set(x, y, GeneralBlock::BigTreeTop, Wall);
    c.Set(x + 1, y, GeneralBlock::BigTreeTop + 1, Wall);
    c.Set(x, y + 1, GeneralBlock::BigTreeFoot, Wall);
    c.Set(x + 1, y + 1, GeneralBlock::BigTreeFoot + 1, Wall);
}

// A path two blocks wide, with grass edges along its sides.
void PathDown(MapCanvas& c, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
        c.Set(x, y, GeneralBlock::PathEdgeW, Ground);
        c.Set(x + 1, y, GeneralBlock::PathEdgeE, Ground);
    }
}
void PathAcross(MapCanvas& c, int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        c.Set(x, y, GeneralBlock::PathEdgeN, Ground);
        c.Set(x, y + 1, GeneralBlock::PathEdgeS, Ground);
    }
}

MapCanvas TownCanvas() {
    MapCanvas c(24, 20, GeneralBlock::GrassPlain, Ground);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            if ((x * 7 + y * 3) % 5 == 0)
                c.Set(x, y, GeneralBlock::Grass, Ground);
    c.Edge(2, GeneralBlock::Tree, Wall);
    PathDown(c, 11, 0, 11);
    PathAcross(c, 12, 3, 20);
    c.Rect(11, 12, 2, 1, GeneralBlock::Path, Ground);
    House(c, 4, 6);
    House(c, 15, 6, TownBlock::BlueHouse);
    c.Rect(5, 9, 1, 3, GeneralBlock::Path, Ground);
    c.Rect(16, 9, 1, 3, GeneralBlock::Path, Ground);
    c.Rect(14, 10, 1, 1, Secondary + TownBlock::Fence, Wall);
    c.Rect(18, 10, 2, 1, Secondary + TownBlock::Fence, Wall);
    c.Set(9, 9, Secondary + TownBlock::Sign, Wall);
    Pond(c, 4, 15, 8, 17);
    for (const auto& [x, y] : {std::pair{14, 15}, {15, 15}, {14, 16}, {19, 14}, {20, 15}, {8, 4}, {9, 4}})
        c.Set(x, y, GeneralBlock::GrassFlowers, Ground);
    c.Set(20, 4, GeneralBlock::Rock, Wall);
    c.Set(13, 4, GeneralBlock::Rock, Wall);
    c.Set(4, 9, GeneralBlock::Mailbox, Wall);
    c.Set(17, 9, GeneralBlock::Mailbox, Wall);
    c.Set(6, 9, GeneralBlock::FlowerBed, Ground);
    c.Set(7, 9, GeneralBlock::FlowerBed + 1, Ground);
    Tall(c, 13, 10, GeneralBlock::LampTop, GeneralBlock::LampFoot);
    Tall(c, 10, 10, GeneralBlock::LampTop, GeneralBlock::LampFoot);
    BigTree(c, 18, 2);
    Tall(c, 3, 2, GeneralBlock::PineTop, GeneralBlock::PineFoot);
    Tall(c, 5, 2, GeneralBlock::PineTop, GeneralBlock::PineFoot);
    c.Set(2, 13, GeneralBlock::Bush, Wall);
    c.Set(21, 13, GeneralBlock::Bush, Wall);
    return c;
}

// The town's layout and tilesets, without anything of a map header.
MapPlan TownLayout(const MapCanvas& c) {
    MapPlan m;
    c.Into(m);
    // Border cells hold plain block numbers, as in the games: the game makes
    // every border cell impassable itself.
    m.Border = {GeneralBlock::Tree, GeneralBlock::Tree, GeneralBlock::Tree, GeneralBlock::Tree};
    m.PrimaryTileset = 0;
    m.SecondaryTileset = 1;
    return m;
}

// The town after the pond has flooded its south: a layout that no map
// header names, as the games keep the layouts their scripts swap in.
MapPlan FloodedTownLayout() {
    MapCanvas c = TownCanvas();
    Pond(c, 3, 14, 20, 17);
    return TownLayout(c);
}

MapPlan TolbrekTown() {
    MapPlan m = TownLayout(TownCanvas());
    m.Music = Song::Town;
    m.NameNumber = Name::TolbrekTown;
    m.Weather = 2;
    m.MapType = 1;
    m.People = {
        {.X = 8,
         .Y = 10,
         .Picture = 2,
         .MovementType = 8,
         .Text = "Welcome to TOLBREK TOWN.\nIt's a quiet place.",
         .Script = TownWelcome},
        {.X = 14,
         .Y = 13,
         .Picture = 1,
         .MovementType = 2,
         .Movement = 0x22,
         .Text = "The cave up north is\nsaid to be very quiet.",
         .Script = TownWalker},
        {.X = 9,
         .Y = 16,
         .Picture = 3,
         .MovementType = 9,
         .Text = "I'm watching the water.",
         .Script = TownWater},
    };
    m.Warps = {
        {.X = 5, .Y = 8, .TargetWarp = 0, .TargetBank = 1, .TargetMap = 0},
        {.X = 16, .Y = 8, .TargetWarp = 0, .TargetBank = 1, .TargetMap = 1},
    };
    m.ScriptTriggers = {{.X = 11,
                         .Y = 2,
                         .Var = 0x4050,
                         .Value = 0,
                         .Text = "ROUTE 1 lies to the north.",
                         .Script = TownTrigger}};
    m.Signposts = {
        {.X = 9,
         .Y = 9,
         .Type = 0,
         .Text = "TOLBREK TOWN\nA town for trying things out.",
         .Script = TownSign},
        {.X = 20, .Y = 16, .Type = 7, .Payload = 0x00010001}, // hidden item 1, hidden id 1
    };
    m.Connections = {{.Direction = 2, .Offset = 2, .Bank = 0, .Map = 1}};
    m.MapScripts = {{.Type = 3, .Script = TownTransition}};
    m.FlyPositions = {{.X = 5, .Y = 9}};
    return m;
}

MapPlan Route1() {
    MapCanvas c(20, 30, GeneralBlock::GrassPlain, Ground);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x * 5 + y * 7) % 6 == 0)
                c.Set(x, y, GeneralBlock::Grass, Ground);
    c.Edge(2, GeneralBlock::Tree, Wall);
    // The mountain with the cave at the top.
    c.Rect(0, 0, 20, 1, Secondary + TownBlock::CliffTop, Wall);
    c.Rect(0, 1, 20, 2, Secondary + TownBlock::CliffFace, Wall);
    c.Set(10, 2, Secondary + TownBlock::CaveMouth, Any);
    // The path: up from the town, a bend to the left, back to the cave.
    PathDown(c, 9, 20, 29);
    PathAcross(c, 18, 5, 10);
    PathDown(c, 5, 9, 17);
    PathAcross(c, 7, 5, 10);
    PathDown(c, 9, 3, 6);
    c.Rect(9, 18, 2, 2, GeneralBlock::Path, Ground);
    c.Rect(5, 7, 2, 2, GeneralBlock::Path, Ground);
    c.Rect(5, 18, 2, 1, GeneralBlock::Path, Ground);
    c.Rect(9, 7, 2, 1, GeneralBlock::Path, Ground);
    TallGrass(c, 13, 21, 16, 24);
    TallGrass(c, 3, 12, 4, 16);
    TallGrass(c, 13, 5, 16, 6);
    c.Rect(2, 22, 5, 1, GeneralBlock::Ledge, Ground);
    c.Set(7, 22, GeneralBlock::LedgeEndRight, Ground);
    Pond(c, 13, 12, 16, 15);
    Tall(c, 17, 9, GeneralBlock::PineTop, GeneralBlock::PineFoot);
    Tall(c, 12, 17, GeneralBlock::PineTop, GeneralBlock::PineFoot);
    Tall(c, 2, 7, GeneralBlock::PineTop, GeneralBlock::PineFoot);
    BigTree(c, 3, 25);
    c.Set(11, 26, GeneralBlock::Bush, Wall);
    c.Set(8, 14, GeneralBlock::Bush + 1, Wall);
    c.Set(7, 26, Secondary + TownBlock::Sign, Wall);
    c.Set(3, 5, GeneralBlock::Rock, Wall);
    c.Set(16, 17, GeneralBlock::GrassFlowers, Ground);
    c.Set(17, 26, GeneralBlock::GrassFlowers, Ground);

    MapPlan m;
    c.Into(m);
    // Border cells hold plain block numbers, as in the games: the game makes
    // every border cell impassable itself.
    m.Border = {GeneralBlock::Tree, GeneralBlock::Tree, GeneralBlock::Tree, GeneralBlock::Tree};
    m.PrimaryTileset = 0;
    m.SecondaryTileset = 1;
    m.Music = Song::Route;
    m.NameNumber = Name::Route1;
    m.Weather = 2;
    m.MapType = 3;
    m.People = {
        {.X = 14,
         .Y = 19,
         .Picture = 4,
         .MovementType = 9,
         .Trainer = 1,
         .ViewRange = 4,
         .Text = "Hikers never get lost!",
         .Script = RouteHiker},
        {.X = 7,
         .Y = 12,
         .Picture = 0,
         .MovementType = 10,
         .Trainer = 1,
         .ViewRange = 3,
         .Text = "You walked right into\nmy line of sight!",
         .Script = RouteYoungster},
        {.X = 11,
         .Y = 8,
         .Picture = 5,
         .MovementType = 2,
         .Movement = 0x11,
         .Text = "The cave is just ahead.",
         .Script = RouteMerchant},
    };
    m.Warps = {{.X = 10, .Y = 2, .TargetWarp = 0, .TargetBank = 2, .TargetMap = 0}};
    m.Signposts = {
        {.X = 7, .Y = 26, .Type = 0, .Text = "ROUTE 1\nTOLBREK TOWN - QUIET CAVE", .Script = RouteSign}};
    m.Connections = {{.Direction = 1, .Offset = -2, .Bank = 0, .Map = 0}};
    m.Wild.Grass = {.Rate = 20,
                    .Slots = {{2, 2, 1},
                              {2, 3, 2},
                              {2, 3, 1},
                              {3, 3, 3},
                              {3, 4, 2},
                              {3, 4, 3},
                              {4, 4, 7},
                              {4, 5, 8},
                              {4, 5, 1},
                              {5, 5, 11},
                              {5, 6, 7},
                              {6, 6, 12}}};
    m.Wild.Water = {.Rate = 4, .Slots = {{5, 10, 4}, {5, 10, 4}, {10, 15, 5}, {10, 15, 9}, {15, 20, 9}}};
    m.Wild.Fishing = {.Rate = 30,
                      .Slots = {{5, 10, 5},
                                {5, 10, 4},
                                {10, 15, 5},
                                {10, 15, 9},
                                {10, 15, 4},
                                {20, 25, 9},
                                {20, 25, 5},
                                {20, 25, 9},
                                {25, 30, 9},
                                {30, 35, 9}}};
    m.FlyPositions = {};
    return m;
}

MapPlan QuietCave() {
    MapCanvas c(18, 16, Secondary + CaveBlock::Floor, Ground);
    c.Edge(1, Secondary + CaveBlock::Void, Wall);
    c.Rect(1, 1, 16, 2, Secondary + CaveBlock::Wall, Wall);
    c.Rect(1, 3, 16, 1, Secondary + CaveBlock::WallBase, Wall);
    c.Rect(1, 3, 2, 12, Secondary + CaveBlock::Wall, Wall);
    c.Rect(15, 3, 2, 12, Secondary + CaveBlock::Wall, Wall);
    // Two outcrops of rock in the floor.
    Patch(c, Secondary + CaveBlock::WallEdges, Secondary + CaveBlock::Wall, 4, 8, 6, 10, Wall, Ground);
    Patch(c, Secondary + CaveBlock::WallEdges, Secondary + CaveBlock::Wall, 12, 5, 13, 6, Wall, Ground);
    for (const auto& [x, y] : {std::pair{4, 5}, {8, 7}, {12, 9}, {6, 12}, {13, 13}, {9, 4}})
        c.Set(x, y, Secondary + CaveBlock::FloorPebbles, Ground);
    c.Set(8, 11, Secondary + CaveBlock::Boulder, Wall);
    c.Set(12, 12, Secondary + CaveBlock::Boulder, Wall);
    c.Set(9, 14, Secondary + CaveBlock::Ladder, Any);

    MapPlan m;
    c.Into(m);
    m.Border = {Secondary + CaveBlock::Void, Secondary + CaveBlock::Void, Secondary + CaveBlock::Void,
                Secondary + CaveBlock::Void};
    m.PrimaryTileset = 0;
    m.SecondaryTileset = 2;
    m.Music = Song::Cave;
    m.NameNumber = Name::QuietCave;
    m.MapType = 4;
    m.Byte1A = 0x0A; // no bike in here; the name is shown
    m.People = {{.X = 13,
                 .Y = 10,
                 .Picture = 4,
                 .MovementType = 9,
                 .Text = "Shh... listen to the quiet.",
                 .Script = CaveListener}};
    m.Warps = {{.X = 9, .Y = 14, .TargetWarp = 0, .TargetBank = 0, .TargetMap = 1}};
    m.ScriptTriggers = {
        {.X = 8, .Y = 5, .Var = 0x4051, .Value = 0, .Text = "It is very quiet here.", .Script = CaveTrigger}};
    m.Signposts = {{.X = 4, .Y = 13, .Type = 7, .Payload = 0x00020002}};
    m.Wild.Grass = {.Rate = 10,
                    .Slots = {{6, 7, 7},
                              {6, 8, 7},
                              {7, 8, 10},
                              {7, 9, 10},
                              {8, 9, 7},
                              {8, 10, 2},
                              {9, 10, 10},
                              {9, 11, 7},
                              {10, 11, 8},
                              {10, 12, 10},
                              {11, 12, 8},
                              {12, 13, 12}}};
    m.MapScripts = {{.Type = 1}, {.Type = 2, .Flag = 0x4051, .Value = 0, .Script = CaveFrame}};
    m.FlyPositions = {};
    return m;
}

// `gadget`: what stands in the corner (InteriorBlock::Television, Computer).
MapPlan Interior(const QString& host, const QString& line, int picture, int gadget) {
    using namespace BuildingBlock;
    // Furniture names count from the start of the secondary tileset and need this added; wall,
    // floor and mat are primary blocks and go in as they are.
    const int furniture = 512;
    MapCanvas c(10, 8, Floor, Ground);
    c.Rect(0, 0, 10, 1, WallUpper, Wall);
    c.Rect(0, 1, 10, 1, WallLower, Wall);
    c.Set(3, 0, WallWindow, Wall);
    c.Set(6, 0, WallWindow, Wall);
    // Laid before the gadget, cupboard and bed, which stand in this same row and replace the
    // shadow in their cells.
    c.Rect(0, 2, 10, 1, FloorShadow, Ground);
    c.Set(1, 0, furniture + InteriorBlock::ShelfTop, Wall);
    c.Set(1, 1, furniture + InteriorBlock::ShelfBottom, Wall);
    c.Set(8, 2, furniture + InteriorBlock::BedTop, Wall);
    c.Set(8, 3, furniture + InteriorBlock::BedBottom, Wall);
    c.Set(4, 4, furniture + InteriorBlock::Table, Wall);
    c.Set(3, 4, furniture + InteriorBlock::Stool, Wall);
    c.Set(5, 4, furniture + InteriorBlock::Stool, Wall);
    c.Set(0, 6, furniture + InteriorBlock::Plant, Wall);
    c.Set(9, 6, furniture + InteriorBlock::Plant, Wall);
    c.Rect(3, 6, 3, 1, furniture + InteriorBlock::Rug, Ground);
    c.Set(4, 7, DoorMat, Any);
    c.Set(2, 2, furniture + gadget, Wall);
    c.Set(5, 2, furniture + InteriorBlock::Cupboard, Wall);
    c.Set(9, 4, furniture + InteriorBlock::Vase, Wall);

    // Warps stay empty here because each house leads to a door of its own; SampleRom fills them in
    // for the mat at (4, 7) before it adds the map.
    MapPlan m;
    c.Into(m);
    m.Border = {Void, Void, Void, Void};
    m.PrimaryTileset = RomBuilder::BuildingTileset(SampleFamily);
    m.SecondaryTileset = RomBuilder::BuildingTileset(SampleFamily) + 1;
    m.Music = Song::Town;
    m.NameNumber = Name::TolbrekTown;
    m.MapType = 8;
    m.Byte1A = 0x04; // running only; no name when entering
    m.People = {{.X = 6, .Y = 3, .Picture = picture, .MovementType = 8, .Text = host + "\n" + line}};
    m.Signposts = {{.X = 1, .Y = 1, .Type = 0, .Text = "Books about tiles and\nblocks fill the shelf."}};
    m.MapScripts = {{.Type = 3}};
    return m;
}

} // namespace

RomBuilder RomBuilder::SampleRom() {
    RomBuilder b(SampleFamily);
    b.SetGameCode("BPE", 'Z')
        .SetTitle("TOLBREK DEMO")
        .SetRevision(0)
        .SetImageSize(16 * 1024 * 1024)
        .SetReservedBankSlots(2)
        .SetReservedFooterSlots(8)
        .SetReservedWildSlots(4)
        .SetSecretBaseBank(1)
        .SetMapName(Name::TolbrekTown, "TOLBREK TOWN")
        .SetMapName(Name::Route1, "ROUTE 1")
        .SetMapName(Name::QuietCave, "QUIET CAVE")
        .SetRegionPosition(Name::TolbrekTown, 6, 10)
        .SetRegionPosition(Name::Route1, 6, 8)
        .SetRegionPosition(Name::QuietCave, 6, 6);
    const char* species[] = {"LEAFLING", "PEBBLET", "MOSSMOUSE", "DRIPLET",  "FINNOW",   "SKIPPEN",
                             "DUSKWING", "GLOWBUG", "RIVERUN",   "STONEKIN", "BRAMBLET", "PUFFLIT"};
    for (int i = 0; i < 12; ++i)
        b.SetSpeciesName(i + 1, species[i]);
    const char* items[] = {"TONIC", "SUPER TONIC", "TRAIL MIX", "ROPE", "LANTERN", "MAP CASE"};
    for (int i = 0; i < 6; ++i)
        b.SetItemName(i + 1, items[i]);

    SampleScripts::Add(b);

    b.ClearBanks();
    b.AddBank();
    b.AddMap(0, TolbrekTown());
    b.AddMap(0, Route1());
    b.AddBank(4);
    MapPlan home = Interior("MOM:", "Go and look around!", 1, InteriorBlock::Television);
    home.Warps = {{.X = 4, .Y = 7, .TargetWarp = 0, .TargetBank = 0, .TargetMap = 0}};
    b.AddMap(1, home);
    MapPlan neighbour =
        Interior("OLD MAN:", "I painted every tile of\nthis town myself.", 2, InteriorBlock::Computer);
    neighbour.Warps = {{.X = 4, .Y = 7, .TargetWarp = 1, .TargetBank = 0, .TargetMap = 0}};
    b.AddMap(1, neighbour);
    b.AddBank(2);
    b.AddMap(2, QuietCave());
    // The layout table holds more than the maps name: a removed layout left
    // as a null entry, and the flooded town that only a script would load.
    b.AddEmptyLayoutEntry();
    b.AddLayout(FloodedTownLayout());
    return b;
}
