#pragma once

#include "rom/RomTypes.h"

class Session;

// The square grid of a region map: how many squares, where they sit on the
// 240 x 160 picture (in 8-pixel squares), which layer value means "no name",
// and the numbers the name tables count from.
struct WorldMapGeometry {
    // The screen is 30 x 20 squares, and the editor keeps at most this many
    // layer bytes.
    static constexpr int ScreenColumns = 30;
    static constexpr int ScreenRows = 20;
    static constexpr int MaxLayerBytes = 1240;

    int Width = 28;
    int Height = 15;
    int OffsetX = 1;
    int OffsetY = 2;
    int Empty = 0x58;
    int FirstName = 0;          // lower layer: value - FirstName is the name index
    int FirstUpperPosition = 0; // FRLG: the upper position table counts from 0x66
    int UpperMarkBound = 0;     // FRLG: lower values above FirstName + this get the first mark
    int Layers = 1;

    int LayerSize() const { return Width * Height; }
    int Index(int x, int y) const { return y * Width + x; }
    bool Contains(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
    // Whether a grid of this shape fits the screen and the editor's copy.
    bool Plausible() const;
    // A value that names something on the lower layer (the empty value excluded).
    bool NamesLower(int value) const { return value >= FirstName && value < Empty; }

    static WorldMapGeometry Frlg();
    // The grid the games really have (28 x 15 at (1, 2)), with their empty value.
    static WorldMapGeometry RsE(GameFamily family);
};

// RS and E read their grid from the game code at sizeCode (the profile's
// "WeltkarteGroesse"). A width that cannot be read, or a grid that does not
// fit the screen, gives the real grid and says so; sizeCode 0 gives the real
// grid silently (the profile has told the user already).
WorldMapGeometry ReadRsEGeometry(Session& session, RomOffset sizeCode);
