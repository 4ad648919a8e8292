#pragma once

#include "sample/ArtCanvas.h"

#include <cstdint>

// The outdoor pictures of the sample tilesets, painted in the colour numbers
// of the outdoor primary's palettes (see SampleGroundArt.cpp for what each
// number stands for). Top-layer pictures leave colour 0 where the ground
// shows through.
namespace ArtKit {

// Palette 0: grounds.
ArtCanvas Grass(uint32_t seed = 1);
ArtCanvas PlainGrass();
ArtCanvas Flowers();
ArtCanvas TallGrass();
ArtCanvas Sand();
ArtCanvas SandEdge(); // sand with grass along its top
ArtCanvas GrassWithShadow();
ArtCanvas LedgeGround();
ArtCanvas Soil();
ArtCanvas Meadow(); // grass thick with flowers
ArtCanvas Paving(); // stone slabs
ArtCanvas FlowerBed(int petal);
ArtCanvas StoneSteps();

// Palette 1: water, with palette 0's greens and sands under the same numbers.
ArtCanvas Water();
ArtCanvas Shore(); // water with the shore along its top
ArtCanvas DeepWater();
ArtCanvas LilyPads(uint32_t seed);
ArtCanvas Puddle(); // on sand

// Palette 2 (top layer unless said otherwise): trees, stone, wood.
ArtCanvas TreeTop();
ArtCanvas RockTop();
ArtCanvas Canopy();  // bottom layer: the leaves of the trees behind
ArtCanvas BigTree(); // 32 x 32: a tree two blocks wide and high
ArtCanvas Pine();    // 16 x 32
ArtCanvas Bush();
ArtCanvas Stump();
ArtCanvas Sapling();
ArtCanvas Mailbox();
ArtCanvas Barrel();
ArtCanvas Crate();
ArtCanvas FlowerPot();
ArtCanvas Signpost();
ArtCanvas Lamp();      // 16 x 32: the lamp over its post
ArtCanvas FenceRail(); // left to right
ArtCanvas FencePost();
ArtCanvas BridgePlanks(); // left to right, 16 x 16
ArtCanvas BridgeEnd();    // the left end of BridgePlanks

} // namespace ArtKit
