#pragma once

#include "gfx/TPalette.h"

#include <QImage>
#include <array>

// The swatch colour of each movement permission value 0-63, as red, green,
// blue. The permission palette beside the "Geh Daten" picture and the
// overlay on the map both use these.
extern const std::array<RgbColor, 64> PermissionColors;

// The permission palette picture: 16 x 1024, value v's 16 x 16 swatch at
// (0, 16 v), its number in upper-case hex in black in the top left corner.
QImage BuildPermissionPalette();
