/*
 * Draws 16 by 16 blocks in code from palette indices, builds the town and cave tilesets from them,
 * and hands tilesets out through a shared cache. The small functions return finished canvases;
 * MakeTown and MakeCave pass them to a TilesetAssembler with palette and attribute, add recoloured
 * copies and fill in the palettes. SampleTileset builds a set on its first request under a lock,
 * making the primary it rests on first. The indices in the drawings and the colour lists must be
 * changed together.
 */
#include "sample/SampleArt.h"

#include "sample/CornerBlend.h"
#include "sample/GroundArt.h"
#include "sample/TilesetArtKit.h"

#include <mutex>
#include <tuple>
#include <utility>

// The outdoor secondaries: the town's houses and cliffs, the cave.
namespace ArtKit {
namespace {

// ---- town (palettes 7 and 8 of the secondary; 9 and 10 other houses) -------
// 7: 1-4 roof dark to light, 5-7 wall light to dark, 8-10 window, 11-13 door
//    and knob, 14 outline, 15 shadow.
// 8: 1-3 wood dark to light, 4 outline, 5-8 cliff, 9 cave darkness.
ArtCanvas RoofShingles(uint32_t seed) {
    // Four bands of four rows: light edge, two rows with dark joints, dark edge. Odd bands shift
    // the joints by 2, so band 0 has them at x 0, 4, 8, 12 and band 1 at 2, 6, 10, 14, and the
    // pattern runs on across neighbouring blocks.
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

// Paints the ridge over rows 0 to 3, exactly the first band, so no joint is cut in half. RoofLow
// does the same to the last band.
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
    // The canvas comes in by value, so the caller's roof stays whole; MakeTown mirrors the result
    // for the right end.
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
    // Index 0 stays empty around the board, so the grass in the layer below shows through. Outline
    // comes last to take in board and post together.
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
        // x / 3 gives three neighbouring pixels the same noise, so a crack moves by one row in
        // steps. The lowest one reaches row 15 at most and stays inside the block.
        for (int x = 0; x < 16; ++x)
            c.Set(x, y + static_cast<int>(ArtCanvas::Noise(x / 3, y, 79) % 2), 8);
    }
    return c;
}

// Grass above (palette 0 of the primary), the cliff's upper lip below (palette 8).
ArtCanvas CliffTop() {
    // An 8 by 8 tile can use just one palette, so grass and rock must meet exactly at y = 8.
    // MakeTown gives the upper tiles palette 0 and the lower ones palette 8.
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
            // An ellipse around (8, 17), below the block's edge, so the opening is widest at the
            // bottom. Distances are taken at pixel centres, and values above 0.75 up to 1 form the
            // rim. In column 7, rows 4 and 5 come out as rim (0.93 and 0.79) and row 6 is dark
            // (0.66).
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
    // Two more houses: palette 7 gives way to 9 and then to 10, whose colours are filled in at the
    // end of this function.
    a.AddRecoloured(Recolouring({{7, 9}}, {0, 8}), TownBlock::Count);
    a.AddRecoloured(Recolouring({{7, 10}}, {0, 8}), TownBlock::Count);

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
    // The other houses: 1-4 roof, 5-7 wall as in palette 7.
    for (const auto& [slot, roof, wall] :
         {std::tuple{9, std::array<Rgb, 4>{{{32, 56, 120}, {48, 88, 168}, {80, 128, 208}, {144, 184, 232}}},
                     std::array<Rgb, 3>{{{248, 248, 240}, {216, 216, 208}, {160, 160, 152}}}},
          std::tuple{10, std::array<Rgb, 4>{{{40, 88, 40}, {64, 128, 56}, {104, 168, 80}, {160, 208, 120}}},
                     std::array<Rgb, 3>{{{248, 232, 176}, {224, 200, 136}, {176, 152, 96}}}}}) {
        // Copies all of palette 7 first, so window, door and outline stay the same, then replaces
        // roof and wall. For slot 9 the roof colours go to entries 145 to 148 and the wall colours
        // to 149 to 151. Palette 7 must be set by now.
        for (int i = 0; i < 16; ++i)
            art.Palettes[static_cast<size_t>(slot * 16 + i)] = art.Palettes[static_cast<size_t>(7 * 16 + i)];
        for (int i = 0; i < 4; ++i)
            art.Palettes[static_cast<size_t>(slot * 16 + 1 + i)] = ArtColor(roof[i].R, roof[i].G, roof[i].B);
        for (int i = 0; i < 3; ++i)
            art.Palettes[static_cast<size_t>(slot * 16 + 5 + i)] = ArtColor(wall[i].R, wall[i].G, wall[i].B);
    }
    return art;
}

namespace {

// ---- cave (palette 7 of the secondary; 8 the same in colder colours) --------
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
            // Dark within 0.9 of the edge, light towards the upper left, otherwise the middle
            // tone. For a radius of 3.2 the dark rim starts beyond 2.3. Later rocks are painted
            // over earlier ones.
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
    ArtCanvas dark(16, 16, 8);
    // Rows 2, 7 and 12. The term (y / 5) % 2 moves the middle row by 3, so the glints stand at x
    // 1, 7, 13 and in row 7 at 4, 10.
    for (int y = 2; y < 16; y += 5)
        for (int x = 1 + (y / 5) % 2 * 3; x < 16; x += 6)
            dark.Set(x, y, 5); // a glint of rock, so the dark reads as a cave rather than a missing block
    a.Add(dark, 7, Attribute(f, Normal, LayerCovered));
    ArtCanvas ladder = CaveFloor(109);
    ladder.Rect(3, 0, 10, 16, 8);
    ladder.Rect(3, 0, 2, 16, 10);
    ladder.Rect(11, 0, 2, 16, 10);
    // Rungs start at rows 1, 5, 9 and 13, a step of 4 that divides 16, so ladder blocks stacked on
    // one another keep an even spacing.
    for (int y = 1; y < 16; y += 4)
        ladder.Rect(5, y, 6, 2, 9);
    a.Add(ladder, 7, Attribute(f, LadderBehaviour, LayerCovered));
    ArtCanvas boulder(16, 16, 0);
    boulder.Disc(8.0, 9.0, 6.2, [&](int x, int y, double dx, double dy, double) {
        boulder.Set(x, y, -(dx + dy) > 3.5 ? 7 : (dx + dy) > 4.0 ? 5 : 6);
    });
    boulder.Outline(8);
    a.Add(CaveFloor(113), 7, boulder, 7, Attribute(f, Normal, LayerCovered));
    // Uses floor seed 101 again, so that the blends run into the plain floor block above without a
    // change of pattern.
    const GroundPair rock{CaveWall(), CaveFloor(101), {5}, {1}, 331};
    // A blend with three or more corners set takes the wall's attribute; one with fewer keeps the
    // floor's, encounters included.
    for (int corners : BlendOrder)
        a.Add(BlendBlock(rock, corners), 7,
              CornerCount(corners) >= 3 ? Attribute(f, Normal, LayerCovered) : floor);
    a.AddRecoloured(Recolouring({{7, 8}}), CaveBlock::Count);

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
    SetPalette(art.Palettes, 8, // the colder cave
               {Key,
                {56, 64, 88},
                {88, 96, 128},
                {120, 136, 168},
                {168, 184, 208},
                {40, 40, 56},
                {72, 80, 104},
                {112, 120, 152},
                {8, 8, 20},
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

// The returned reference stays valid while the program runs: the cache is static, nothing is
// erased from it, and a std::map doesn't move its elements on insertion.
const TilesetArt& SampleTileset(GameFamily family, ArtSet set) {
    using namespace ArtKit;
    static std::mutex guard;
    static std::map<std::pair<int, int>, TilesetArt> cache;
    const std::lock_guard lock(guard);
    const auto key = std::pair{static_cast<int>(family), static_cast<int>(set)};
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    // Looks in the cache itself, because calling SampleTileset here would lock the same mutex
    // twice, which std::mutex does not allow. The primary stays cached for later requests.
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
