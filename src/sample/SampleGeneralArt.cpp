#include "sample/CornerBlend.h"
#include "sample/GroundArt.h"
#include "sample/TilesetArtKit.h"

#include <stdexcept>

// The outdoor primary: the blocks the sample's maps are drawn with, where
// each ground meets the others, the things that stand on it, and the whole
// set again in autumn and dry-summer colours, until every block of the
// primary shows something.
namespace ArtKit {
namespace {

// Palettes 0 (summer), 3 (dry summer), 4 (autumn) and, in FRLG, 6 (snow)
// paint the same ground: only the greens change.
void SetGroundPalette(std::array<uint16_t, 256>& palettes, int slot, std::array<Rgb, 4> greens, Rgb shadow) {
    SetPalette(palettes, slot,
               {{0, 0, 0},
                greens[0],
                greens[1],
                greens[2],
                greens[3],
                {240, 216, 160},
                {216, 184, 120},
                {176, 144, 88},
                {224, 64, 64},
                {248, 216, 72},
                {248, 248, 248},
                shadow,
                {160, 112, 64},
                {112, 72, 40},
                {144, 144, 152},
                {96, 96, 104}});
}

// Palettes 2 (summer) and 5 (autumn): trees and the things of palette 2.
void SetTreePalette(std::array<uint16_t, 256>& palettes, int slot, Rgb outline, std::array<Rgb, 4> leaves) {
    SetPalette(palettes, slot,
               {Key,
                outline,
                leaves[0],
                leaves[1],
                leaves[2],
                leaves[3],
                {88, 56, 32},
                {136, 96, 56},
                {152, 152, 160},
                {104, 104, 112},
                {208, 208, 216},
                {56, 56, 64},
                {200, 56, 48},
                {240, 240, 232},
                {64, 96, 184},
                {240, 200, 64}});
}

void SetPalettes(TilesetArt& art, GameFamily f) {
    SetGroundPalette(art.Palettes, 0, {{{48, 112, 48}, {80, 160, 64}, {112, 192, 80}, {168, 224, 112}}},
                     {32, 80, 40});
    SetPalette(art.Palettes, 1,
               {Key,
                {48, 112, 48},
                {80, 160, 64},
                {112, 192, 80},
                {168, 224, 112},
                {240, 216, 160},
                {216, 184, 120},
                {176, 144, 88},
                {40, 88, 184},
                {64, 128, 216},
                {120, 176, 240},
                {32, 80, 40},
                {224, 240, 248},
                {24, 56, 136},
                {72, 152, 72},
                {232, 120, 160}});
    SetTreePalette(art.Palettes, 2, {24, 48, 24},
                   {{{40, 96, 48}, {64, 136, 56}, {104, 176, 72}, {152, 208, 96}}});
    SetGroundPalette(art.Palettes, 3, {{{112, 120, 48}, {160, 160, 72}, {192, 184, 96}, {224, 216, 136}}},
                     {88, 88, 40});
    SetGroundPalette(art.Palettes, 4, {{{128, 64, 32}, {176, 96, 40}, {208, 128, 48}, {232, 168, 72}}},
                     {88, 48, 24});
    SetTreePalette(art.Palettes, 5, {56, 24, 16},
                   {{{120, 48, 24}, {184, 80, 32}, {224, 128, 40}, {240, 184, 72}}});
    if (f == GameFamily::FRLG)
        SetGroundPalette(art.Palettes, 6,
                         {{{168, 184, 208}, {208, 216, 232}, {232, 236, 244}, {248, 248, 252}}},
                         {136, 152, 184});
}

// Fourteen blend blocks of a pair; blocks with three or four front corners
// behave like the front ground.
void AddBlends(TilesetAssembler& a, const GroundPair& pair, int palette, uint32_t front, uint32_t back) {
    for (int corners : BlendOrder)
        a.Add(BlendBlock(pair, corners), palette, CornerCount(corners) >= 3 ? front : back);
}

// The maps name blocks by the numbers of GeneralBlock: the drawing must
// keep to them.
void InStep(const TilesetAssembler& a, int block) {
    if (a.Count() != block)
        throw std::logic_error("the outdoor art is out of step with its block numbers");
}

int BridgeBehaviour(GameFamily f) {
    return f == GameFamily::E ? 0x71 : Normal; // the low bridge over a pond; the others walk it as ground
}

} // namespace

TilesetArt MakeGeneral(GameFamily f) {
    TilesetAssembler a(f, 0, nullptr);
    const uint32_t ground = Attribute(f, Normal, LayerCovered);
    const uint32_t tall = Attribute(f, TallGrassBehaviour, LayerCovered, TerrainGrass, EncounterLand);
    const uint32_t water = Attribute(f, PondWater, LayerCovered, TerrainWater, EncounterWater);
    const uint32_t overhead = Attribute(f, Normal, LayerNormal); // drawn over the player

    // The blocks the maps name first (GeneralBlock), in their order.
    a.Add(Grass(29), 0, Attribute(f, ShortGrass(f), LayerCovered));
    a.Add(Grass(), 0, ground);
    a.Add(Flowers(), 0, ground);
    a.Add(TallGrass(), 0, tall);
    a.Add(Sand(), 0, ground);
    const ArtCanvas edge = SandEdge();
    a.Add(edge, 0, ground);
    a.Add(edge.FlippedV(), 0, ground);
    a.Add(edge.Transposed(), 0, ground);
    a.Add(edge.Transposed().FlippedH(), 0, ground);
    a.Add(Water(), 1, water);
    const ArtCanvas shore = Shore();
    a.Add(shore, 1, water);
    a.Add(shore.FlippedV(), 1, water);
    a.Add(shore.Transposed(), 1, water);
    a.Add(shore.Transposed().FlippedH(), 1, water);
    a.Add(GrassWithShadow(), 0, TreeTop(), 2, overhead);
    a.Add(LedgeGround(), 0, Attribute(f, JumpSouth, LayerCovered));
    a.Add(GrassWithShadow(), 0, RockTop(), 2, ground);
    a.Add(PlainGrass(), 0, ground);

    // Where the grounds meet.
    const ArtCanvas grass = PlainGrass(), sand = Sand(), tallGrass = TallGrass(), paving = Paving();
    InStep(a, GeneralBlock::PathBlend);
    AddBlends(a, {sand, grass, {7}, {11}, 191}, 0, ground, ground);
    AddBlends(a, {tallGrass, grass, {11}, {}, 193}, 0, tall, ground);
    AddBlends(a, {Soil(), grass, {13}, {1}, 197}, 0, ground, ground);
    AddBlends(a, {Meadow(), grass, {}, {}, 199}, 0, ground, ground);
    AddBlends(a, {paving, grass, {15}, {11}, 211}, 0, ground, ground);
    AddBlends(a, {tallGrass, sand, {11}, {7}, 223}, 0, tall, ground);
    AddBlends(a, {paving, sand, {15}, {7}, 227}, 0, ground, ground);
    AddBlends(a, {Water(), grass, {12, 10}, {5, 5}, 229}, 1, water, ground);
    AddBlends(a, {Water(), sand, {12, 10}, {7, 6}, 233}, 1, water, ground);
    AddBlends(a, {DeepWater(), Water(), {8}, {}, 239}, 1, water, water);

    // Things standing on the ground: on plain grass, on grass and on the path.
    InStep(a, GeneralBlock::Bush);
    const ArtCanvas under[3] = {grass, Grass(), sand};
    for (const ArtCanvas& top : {Bush(), Stump(), Sapling(), RockTop(), Mailbox(), Barrel(), Crate(),
                                 FlowerPot(), Signpost(), FencePost()})
        for (const ArtCanvas& bottom : under)
            a.Add(bottom, 0, top, 2, ground);
    // Things two blocks high, each top over its foot in the block palette;
    // grass of other growth fills the row before them.
    for (uint32_t seed = 31; a.Count() < GeneralBlock::BigTreeTop; seed += 2)
        a.Add(Grass(seed), 0, ground);
    const ArtCanvas big = BigTree(), lamp = Lamp(), pine = Pine();
    for (int half = 0; half < 2; ++half) {
        a.Add(half ? GrassWithShadow() : grass, 0, big.Cut(0, half * 16), 2, overhead);
        a.Add(half ? GrassWithShadow() : grass, 0, big.Cut(16, half * 16), 2, overhead);
        for (const ArtCanvas& bottom : under)
            a.Add(bottom, 0, lamp.Cut(0, half * 16), 2, half ? ground : overhead);
        for (const ArtCanvas& bottom : under)
            a.Add(bottom, 0, pine.Cut(0, half * 16), 2, overhead);
    }

    // Thick forest, ledges facing the other ways and their ends, fences,
    // steps, flower beds.
    InStep(a, GeneralBlock::Forest);
    a.Add(Canopy(), 2, TreeTop(), 2, overhead);
    a.Add(Canopy(), 2, overhead);
    const ArtCanvas ledge = LedgeGround();
    a.Add(ledge.Transposed(), 0, Attribute(f, JumpEast, LayerCovered));
    a.Add(ledge.Transposed().FlippedH(), 0, Attribute(f, JumpWest, LayerCovered));
    ArtCanvas ledgeEnd = ledge;
    const ArtCanvas endGrass = Grass(11);
    for (int y = 10; y < 16; ++y)
        for (int x = 0; x < 4 - (15 - y) / 2; ++x)
            ledgeEnd.Set(x, y, endGrass.Get(x, y));
    a.Add(ledgeEnd, 0, Attribute(f, JumpSouth, LayerCovered));
    a.Add(ledgeEnd.FlippedH(), 0, Attribute(f, JumpSouth, LayerCovered));
    const ArtCanvas rail = FenceRail();
    a.Add(grass, 0, rail, 2, ground);
    a.Add(grass, 0, rail.Transposed(), 2, ground);
    a.Add(sand, 0, rail, 2, ground);
    a.Add(StoneSteps(), 0, ground);
    for (int petal : {8, 9, 10})
        a.Add(FlowerBed(petal), 0, ground);

    // Water: deep water, lily pads, a rock in the water, bridges, a puddle.
    InStep(a, GeneralBlock::DeepWater);
    a.Add(DeepWater(), 1, water);
    a.Add(LilyPads(1), 1, water);
    a.Add(LilyPads(2), 1, water);
    a.Add(Water(), 1, RockTop(), 2, ground);
    const uint32_t bridge = Attribute(f, BridgeBehaviour(f), LayerCovered);
    const ArtCanvas planks = BridgePlanks(), end = BridgeEnd();
    a.Add(shore.Transposed(), 1, end, 2, bridge);
    a.Add(Water(), 1, planks, 2, bridge);
    a.Add(shore.Transposed().FlippedH(), 1, end.FlippedH(), 2, bridge);
    a.Add(shore, 1, end.Transposed(), 2, bridge);
    a.Add(Water(), 1, planks.Transposed(), 2, bridge);
    a.Add(shore.FlippedV(), 1, end.Transposed().FlippedV(), 2, bridge);
    a.Add(Puddle(), 1, Attribute(f, PuddleBehaviour, LayerCovered));
    InStep(a, GeneralBlock::Drawn);

    // The same ground in other seasons fills the rest of the primary.
    const int count = RomBuilder::PrimaryBlocks(f);
    a.AddRecoloured(Recolouring({{0, 4}, {2, 5}}), count); // autumn
    a.AddRecoloured(Recolouring({{0, 3}}, {2}), count);    // dry summer
    if (f == GameFamily::FRLG)
        a.AddRecoloured(Recolouring({{0, 6}}, {2}), count); // snow

    TilesetArt& art = a.Result();
    SetPalettes(art, f);
    return art;
}

} // namespace ArtKit
