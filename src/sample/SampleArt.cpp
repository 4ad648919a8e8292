#include "sample/SampleArt.h"

#include "sample/TilesetArtKit.h"

#include <mutex>
#include <utility>

// The outdoor art: grass, paths, water, trees and ledges, the town's houses
// and cliffs, the cave.
namespace ArtKit {
namespace {
// ---- outdoor ground (palette 0 of the primary) ----------------------------
// 1-4 greens dark to light, 5-7 sand light to dark, 8-10 flower red, yellow,
// white, 11 shadow green, 12-13 ledge browns, 14-15 stone.
ArtCanvas Grass(uint32_t seed = 1) {
    ArtCanvas c(16, 16, 2);
    c.Speckle(seed, 3, 110);
    c.Speckle(seed + 7, 1, 60);
    c.Speckle(seed + 13, 4, 25);
    // A few blades: a light tip over a dark root.
    for (int y = 1; y < 16; y += 5)
        for (int x = (y * 3) % 5; x < 16; x += 6) {
            c.Set(x, y, 4);
            c.Set(x, y + 1, 3);
            c.Set(x + 1, y + 2, 1);
        }
    return c;
}

ArtCanvas PlainGrass() {
    ArtCanvas c(16, 16, 2);
    c.Speckle(41, 3, 60);
    c.Speckle(43, 1, 25);
    return c;
}

ArtCanvas Flowers() {
    ArtCanvas c = Grass(5);
    const int spots[3][3] = {{4, 4, 8}, {11, 7, 9}, {5, 12, 10}};
    for (const auto& s : spots) {
        const int x = s[0], y = s[1], petal = s[2];
        c.Set(x - 1, y, petal);
        c.Set(x + 1, y, petal);
        c.Set(x, y - 1, petal);
        c.Set(x, y + 1, petal);
        c.Set(x, y, petal == 9 ? 8 : 9);
        c.Set(x, y + 2, 1);
    }
    return c;
}

ArtCanvas TallGrass() {
    ArtCanvas c(16, 16, 1);
    c.Speckle(17, 11, 150);
    // Tufts of three blades on a staggered grid; wrapping keeps the block seamless.
    const auto put = [&](int x, int y, int color) { c.Set(x & 15, y & 15, color); };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const int x = col * 4 + (row % 2) * 2, y = row * 4;
            put(x, y + 1, 4);
            put(x, y + 2, 3);
            put(x + 1, y, 4);
            put(x + 1, y + 1, 3);
            put(x + 1, y + 2, 3);
            put(x + 2, y + 1, 4);
            put(x + 2, y + 2, 3);
            put(x, y + 3, 2);
            put(x + 1, y + 3, 11);
            put(x + 2, y + 3, 2);
        }
    return c;
}

ArtCanvas Sand() {
    ArtCanvas c(16, 16, 6);
    c.Speckle(23, 5, 140);
    c.Speckle(29, 7, 70);
    return c;
}

// Sand with grass running along its top edge.
ArtCanvas SandEdge() {
    ArtCanvas c = Sand();
    const ArtCanvas g = Grass(9);
    for (int x = 0; x < 16; ++x) {
        const int edge = 3 + static_cast<int>(ArtCanvas::Noise(x / 2, 0, 31) % 2);
        for (int y = 0; y < edge; ++y)
            c.Set(x, y, g.Get(x, y));
        c.Set(x, edge, 11);
        c.Set(x, edge + 1, 7);
    }
    return c;
}

// ---- water (palette 1 of the primary) -------------------------------------
// 1-3 blues deep to light, 4 foam, 5 sand, 6-7 greens.
ArtCanvas Water() {
    ArtCanvas c(16, 16, 2);
    c.Speckle(37, 1, 80);
    for (int y = 2; y < 16; y += 4) {
        const int x0 = ((y / 4) % 2) * 8 + 1;
        for (int x : {x0, (x0 + 8) % 16}) {
            c.Set(x, y, 3);
            c.Set(x + 1, y - 1, 3);
            c.Set(x + 2, y - 1, 4);
            c.Set(x + 3, y, 3);
            c.Set(x + 1, y + 1, 1);
            c.Set(x + 2, y + 1, 1);
        }
    }
    return c;
}

ArtCanvas Shore() {
    ArtCanvas c = Water();
    for (int x = 0; x < 16; ++x) {
        const int wobble = static_cast<int>(ArtCanvas::Noise(x / 3, 1, 53) % 2);
        c.Set(x, 0, 6);
        c.Set(x, 1, (x % 5 == 0) ? 7 : 6);
        c.Rect(x, 2, 1, 2 + wobble, 5);
        c.Set(x, 4 + wobble, 4);
        c.Set(x, 5 + wobble, 3);
    }
    return c;
}

// ---- trees and rocks (palette 2 of the primary, upper layer) --------------
// 1 outline, 2-5 leaves dark to light, 6-7 bark, 8-11 stone.
ArtCanvas TreeTop() {
    ArtCanvas c(16, 16, 0);
    c.Disc(8.0, 7.0, 7.2, [&](int x, int y, double dx, double dy, double) {
        const double light = -(dx + dy) * 0.7;
        c.Set(x, y, light > 3.6 ? 5 : light > 1.2 ? 4 : light > -2.5 ? 3 : 2);
    });
    // Leaf clusters break up the round shape.
    const double clusters[4][2] = {{4.5, 5.0}, {10.5, 4.0}, {7.5, 9.5}, {11.5, 9.0}};
    for (const auto& k : clusters)
        c.Disc(k[0], k[1], 1.6, [&](int x, int y, double dx, double dy, double) {
            if (c.Get(x, y) != 0)
                c.Set(x, y, dx + dy < 0 ? 5 : 3);
        });
    c.Rect(6, 13, 4, 3, 7);
    c.Rect(6, 13, 1, 3, 6);
    c.Rect(9, 14, 1, 2, 6);
    c.Outline(1);
    return c;
}

ArtCanvas GrassWithShadow() {
    ArtCanvas c = Grass(3);
    for (int x = 3; x < 13; ++x)
        c.Set(x, 15, 1);
    for (int x = 5; x < 11; ++x)
        c.Set(x, 14, 11);
    return c;
}

ArtCanvas RockTop() {
    ArtCanvas c(16, 16, 0);
    c.Disc(8.0, 9.0, 6.3, [&](int x, int y, double dx, double dy, double) {
        const double light = -(dx + dy * 1.2);
        c.Set(x, y, light > 4.0 ? 10 : light > -3.0 ? 8 : 9);
    });
    c.Set(6, 7, 10);
    c.Set(10, 11, 9);
    c.Set(11, 10, 9);
    c.Outline(11);
    return c;
}

ArtCanvas LedgeGround() {
    ArtCanvas c = Grass(11);
    c.Rect(0, 10, 16, 1, 4);
    c.Rect(0, 11, 16, 2, 12);
    c.Rect(0, 13, 16, 1, 13);
    for (int x = 1; x < 16; x += 4)
        c.Set(x, 12, 13);
    c.Rect(0, 14, 16, 2, 1);
    return c;
}

} // namespace

TilesetArt MakeGeneral(GameFamily f) {
    TilesetAssembler a(f, 0, nullptr);
    a.AddBlank();
    a.Add(Grass(), 0, Attribute(f, Normal, LayerCovered));
    a.Add(Flowers(), 0, Attribute(f, Normal, LayerCovered));
    a.Add(TallGrass(), 0, Attribute(f, TallGrassBehaviour, LayerCovered, TerrainGrass, EncounterLand));
    a.Add(Sand(), 0, Attribute(f, Normal, LayerCovered));
    const ArtCanvas edge = SandEdge();
    a.Add(edge, 0, Attribute(f, Normal, LayerCovered));
    a.Add(edge.FlippedV(), 0, Attribute(f, Normal, LayerCovered));
    a.Add(edge.Transposed(), 0, Attribute(f, Normal, LayerCovered));
    a.Add(edge.Transposed().FlippedH(), 0, Attribute(f, Normal, LayerCovered));
    const uint32_t water = Attribute(f, PondWater, LayerCovered, TerrainWater, EncounterWater);
    a.Add(Water(), 1, water);
    const ArtCanvas shore = Shore();
    a.Add(shore, 1, water);
    a.Add(shore.FlippedV(), 1, water);
    a.Add(shore.Transposed(), 1, water);
    a.Add(shore.Transposed().FlippedH(), 1, water);
    a.Add(GrassWithShadow(), 0, TreeTop(), 2, Attribute(f, Normal, LayerNormal));
    a.Add(LedgeGround(), 0, Attribute(f, JumpSouth, LayerCovered));
    a.Add(GrassWithShadow(), 0, RockTop(), 2, Attribute(f, Normal, LayerCovered));
    a.Add(PlainGrass(), 0, Attribute(f, Normal, LayerCovered));

    TilesetArt& art = a.Result();
    SetPalette(art.Palettes, 0,
               {{0, 0, 0},
                {48, 112, 48},
                {80, 160, 64},
                {112, 192, 80},
                {168, 224, 112},
                {240, 216, 160},
                {216, 184, 120},
                {176, 144, 88},
                {224, 64, 64},
                {248, 216, 72},
                {248, 248, 248},
                {32, 80, 40},
                {160, 112, 64},
                {112, 72, 40},
                {144, 144, 152},
                {96, 96, 104}});
    SetPalette(art.Palettes, 1,
               {Key,
                {40, 88, 184},
                {64, 128, 216},
                {120, 176, 240},
                {224, 240, 248},
                {240, 216, 160},
                {80, 160, 64},
                {48, 112, 48}});
    SetPalette(art.Palettes, 2,
               {Key,
                {24, 48, 24},
                {40, 96, 48},
                {64, 136, 56},
                {104, 176, 72},
                {152, 208, 96},
                {88, 56, 32},
                {136, 96, 56},
                {152, 152, 160},
                {104, 104, 112},
                {208, 208, 216},
                {56, 56, 64}});
    return art;
}

namespace {

// ---- town (palettes 7 and 8 of the secondary) ------------------------------
// 7: 1-4 roof dark to light, 5-7 wall light to dark, 8-10 window, 11-13 door
//    and knob, 14 outline, 15 shadow.
// 8: 1-3 wood dark to light, 4 outline, 5-8 cliff, 9 cave darkness.
ArtCanvas RoofShingles(uint32_t seed) {
    ArtCanvas c(16, 16, 2);
    for (int band = 0; band < 4; ++band) {
        const int y = band * 4;
        c.Rect(0, y, 16, 1, 3);
        c.Rect(0, y + 3, 16, 1, 1);
        for (int x = (band % 2) * 2; x < 16; x += 4)
            c.Rect(x, y + 1, 1, 2, 1);
    }
    c.Speckle(seed, 4, 20);
    return c;
}

ArtCanvas RoofTop() {
    ArtCanvas c = RoofShingles(61);
    c.Rect(0, 0, 16, 1, 14);
    c.Rect(0, 1, 16, 2, 4);
    c.Rect(0, 3, 16, 1, 1);
    return c;
}

ArtCanvas RoofLow() {
    ArtCanvas c = RoofShingles(67);
    c.Rect(0, 12, 16, 1, 4);
    c.Rect(0, 13, 16, 1, 3);
    c.Rect(0, 14, 16, 1, 1);
    c.Rect(0, 15, 16, 1, 14);
    return c;
}

// Left end of a roof row: the gable edge.
ArtCanvas RoofLeft(ArtCanvas c) {
    c.Rect(0, 0, 1, 16, 14);
    c.Rect(1, 0, 1, 16, 1);
    return c;
}

ArtCanvas WallBase() {
    ArtCanvas c(16, 16, 5);
    for (int y = 3; y < 14; y += 4)
        c.Rect(0, y, 16, 1, 6);
    c.Rect(0, 0, 16, 1, 15);
    c.Rect(0, 14, 16, 2, 7);
    return c;
}

ArtCanvas WallWindowLeft() {
    ArtCanvas c = WallBase();
    c.Rect(0, 0, 1, 16, 14);
    c.Rect(4, 3, 9, 8, 14);
    c.Rect(5, 4, 7, 6, 8);
    for (int i = 0; i < 4; ++i)
        c.Set(6 + i, 7 - i, 9);
    c.Set(10, 5, 10);
    c.Rect(8, 4, 1, 6, 14);
    c.Rect(3, 11, 11, 1, 7);
    return c;
}

ArtCanvas WallDoor() {
    ArtCanvas c = WallBase();
    c.Rect(3, 2, 10, 14, 14);
    c.Rect(4, 3, 8, 13, 12);
    c.Rect(5, 4, 6, 4, 11);
    c.Rect(5, 9, 6, 5, 11);
    c.Set(10, 9, 13);
    c.Rect(3, 15, 10, 1, 15);
    return c;
}

ArtCanvas SignTop() {
    ArtCanvas c(16, 16, 0);
    c.Rect(2, 2, 12, 8, 2);
    c.Rect(2, 2, 12, 1, 3);
    c.Rect(4, 4, 8, 1, 1);
    c.Rect(4, 6, 5, 1, 1);
    c.Rect(10, 6, 2, 1, 1);
    c.Rect(7, 10, 2, 4, 1);
    c.Outline(4);
    return c;
}

ArtCanvas FenceTop() {
    ArtCanvas c(16, 16, 0);
    c.Rect(0, 5, 16, 2, 3);
    c.Rect(0, 7, 16, 1, 1);
    c.Rect(0, 10, 16, 2, 3);
    c.Rect(0, 12, 16, 1, 1);
    for (int x : {2, 12}) {
        c.Rect(x, 3, 2, 11, 2);
        c.Set(x, 3, 3);
    }
    c.Outline(4);
    return c;
}

ArtCanvas CliffFace() {
    ArtCanvas c(16, 16, 6);
    c.Speckle(71, 7, 90);
    c.Speckle(73, 5, 90);
    for (int y : {4, 9, 14}) {
        for (int x = 0; x < 16; ++x)
            c.Set(x, y + static_cast<int>(ArtCanvas::Noise(x / 3, y, 79) % 2), 8);
    }
    return c;
}

// Grass above (palette 0 of the primary), the cliff's upper lip below (palette 8).
ArtCanvas CliffTop() {
    ArtCanvas c(16, 16, 0);
    const ArtCanvas g = Grass(83), face = CliffFace();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            c.Set(x, y, y < 8 ? g.Get(x, y) : face.Get(x, y));
    c.Rect(0, 7, 16, 1, 11); // shadow green along the brink, still palette 0
    c.Rect(0, 8, 16, 1, 7);
    c.Rect(0, 9, 16, 1, 7);
    return c;
}

ArtCanvas CaveMouth() {
    ArtCanvas c = CliffFace();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double dx = (x + 0.5 - 8.0) / 6.5, dy = (y + 0.5 - 17.0) / 13.0;
            const double d = dx * dx + dy * dy;
            if (d <= 1.0)
                c.Set(x, y, d > 0.75 ? 8 : 9);
        }
    return c;
}

} // namespace

TilesetArt MakeTown(GameFamily f, const TilesetArt& general, int firstTile) {
    TilesetAssembler a(f, firstTile, &general);
    const uint32_t wall = Attribute(f, Normal, LayerNormal);
    const ArtCanvas top = RoofTop(), low = RoofLow();
    a.Add(RoofLeft(top), 7, wall);
    a.Add(top, 7, wall);
    a.Add(RoofLeft(top).FlippedH(), 7, wall);
    a.Add(RoofLeft(low), 7, wall);
    a.Add(low, 7, wall);
    a.Add(RoofLeft(low).FlippedH(), 7, wall);
    a.Add(WallWindowLeft(), 7, Attribute(f, Normal, LayerCovered));
    a.Add(WallDoor(), 7, Attribute(f, Door, LayerCovered));
    a.Add(WallWindowLeft().FlippedH(), 7, Attribute(f, Normal, LayerCovered));
    a.Add(GrassWithShadow(), 0, SignTop(), 8, Attribute(f, Normal, LayerCovered));
    a.Add(Grass(), 0, FenceTop(), 8, Attribute(f, Normal, LayerCovered));
    a.Add(CliffFace(), 8, Attribute(f, Normal, LayerCovered));
    a.Add(CliffTop(), {0, 0, 8, 8}, nullptr, {}, Attribute(f, Normal, LayerCovered));
    a.Add(CaveMouth(), 8, Attribute(f, CaveDoor, LayerCovered));

    TilesetArt& art = a.Result();
    SetPalette(art.Palettes, 7,
               {Key,
                {128, 40, 40},
                {184, 64, 56},
                {216, 104, 80},
                {240, 160, 128},
                {240, 232, 208},
                {208, 192, 160},
                {160, 136, 104},
                {64, 96, 160},
                {144, 192, 240},
                {248, 248, 248},
                {104, 64, 40},
                {160, 112, 64},
                {240, 208, 72},
                {48, 40, 40},
                {112, 104, 96}});
    SetPalette(art.Palettes, 8,
               {Key,
                {96, 64, 32},
                {152, 104, 56},
                {208, 160, 104},
                {40, 32, 24},
                {112, 104, 96},
                {160, 152, 136},
                {208, 200, 184},
                {72, 64, 56},
                {16, 16, 24}});
    return art;
}

namespace {

// ---- cave (palette 7 of the secondary) -------------------------------------
// 1-4 floor dark to light, 5-7 wall dark to light, 8 darkness, 9-10 ladder.
ArtCanvas CaveFloor(uint32_t seed) {
    ArtCanvas c(16, 16, 2);
    c.Speckle(seed, 1, 100);
    c.Speckle(seed + 3, 3, 110);
    c.Speckle(seed + 5, 4, 20);
    return c;
}

ArtCanvas CaveWall() {
    ArtCanvas c(16, 16, 6);
    const double rocks[6][3] = {{3.5, 3.5, 3.2},  {11.0, 2.5, 3.0},  {7.5, 8.5, 3.6},
                                {1.5, 12.0, 2.8}, {13.0, 11.5, 3.4}, {7.0, 15.5, 2.5}};
    for (const auto& r : rocks)
        c.Disc(r[0], r[1], r[2], [&](int x, int y, double dx, double dy, double d) {
            c.Set(x, y, d > r[2] - 0.9 ? 5 : (dx + dy < -1.0 ? 7 : 6));
        });
    c.Speckle(97, 5, 40);
    return c;
}

} // namespace

TilesetArt MakeCave(GameFamily f, const TilesetArt& general, int firstTile) {
    TilesetAssembler a(f, firstTile, &general);
    const uint32_t floor = Attribute(f, CaveBehaviour, LayerCovered, 0, EncounterLand);
    a.Add(CaveFloor(101), 7, floor);
    ArtCanvas pebbles = CaveFloor(103);
    for (const auto& p : {std::pair{4, 5}, std::pair{11, 3}, std::pair{8, 11}, std::pair{13, 13}}) {
        pebbles.Rect(p.first, p.second, 2, 1, 4);
        pebbles.Rect(p.first, p.second + 1, 2, 1, 1);
    }
    a.Add(pebbles, 7, floor);
    a.Add(CaveWall(), 7, Attribute(f, Normal, LayerCovered));
    ArtCanvas base = CaveWall();
    const ArtCanvas ground = CaveFloor(107);
    for (int y = 10; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            base.Set(x, y, ground.Get(x, y));
    base.Rect(0, 10, 16, 1, 5);
    base.Rect(0, 11, 16, 1, 1);
    a.Add(base, 7, Attribute(f, Normal, LayerCovered));
    a.Add(ArtCanvas(16, 16, 8), 7, Attribute(f, Normal, LayerCovered));
    ArtCanvas ladder = CaveFloor(109);
    ladder.Rect(3, 0, 10, 16, 8);
    ladder.Rect(3, 0, 2, 16, 10);
    ladder.Rect(11, 0, 2, 16, 10);
    for (int y = 1; y < 16; y += 4)
        ladder.Rect(5, y, 6, 2, 9);
    a.Add(ladder, 7, Attribute(f, LadderBehaviour, LayerCovered));
    ArtCanvas boulder(16, 16, 0);
    boulder.Disc(8.0, 9.0, 6.2, [&](int x, int y, double dx, double dy, double) {
        boulder.Set(x, y, -(dx + dy) > 3.5 ? 7 : (dx + dy) > 4.0 ? 5 : 6);
    });
    boulder.Outline(8);
    a.Add(CaveFloor(113), 7, boulder, 7, Attribute(f, Normal, LayerCovered));

    TilesetArt& art = a.Result();
    SetPalette(art.Palettes, 7,
               {Key,
                {80, 56, 40},
                {120, 88, 64},
                {152, 120, 88},
                {192, 160, 120},
                {48, 40, 40},
                {88, 76, 68},
                {136, 120, 104},
                {16, 12, 12},
                {176, 136, 80},
                {104, 72, 40}});
    return art;
}

} // namespace ArtKit

namespace {
int FirstSecondaryTile(GameFamily family) {
    return family == GameFamily::FRLG ? 640 : 512;
}
} // namespace

const TilesetArt& SampleTileset(GameFamily family, ArtSet set) {
    using namespace ArtKit;
    static std::mutex guard;
    static std::map<std::pair<int, int>, TilesetArt> cache;
    const std::lock_guard lock(guard);
    const auto key = std::pair{static_cast<int>(family), static_cast<int>(set)};
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    auto primary = [&](ArtSet p) -> const TilesetArt& {
        const auto pk = std::pair{static_cast<int>(family), static_cast<int>(p)};
        auto it = cache.find(pk);
        if (it == cache.end())
            it = cache.emplace(pk, p == ArtSet::General ? MakeGeneral(family) : MakeBuilding(family)).first;
        return it->second;
    };
    switch (set) {
    case ArtSet::General:
    case ArtSet::Building:
        return primary(set);
    case ArtSet::Town:
        return cache.emplace(key, MakeTown(family, primary(ArtSet::General), FirstSecondaryTile(family)))
            .first->second;
    case ArtSet::Cave:
        return cache.emplace(key, MakeCave(family, primary(ArtSet::General), FirstSecondaryTile(family)))
            .first->second;
    case ArtSet::Interior:
        return cache.emplace(key, MakeInterior(family, primary(ArtSet::Building), FirstSecondaryTile(family)))
            .first->second;
    }
    return primary(ArtSet::General);
}
