#pragma once

class Session;

// The view settings the pictures depend on, read from the settings section
// each time (the menus write them there the moment they change).
namespace ViewSettings {
// "Gitter": grid lines on the map, the block palette and the pictures made
// from the map picture.
bool Grid(Session& session);
// "BlockPaletteBreite": blocks per row of the block palette, at least 1.
int BlocksPerRow(Session& session);
// "GehDataTrasparenz": the map picture's share in the permission overlay,
// kept within 0 .. 1.
double PermissionWeight(Session& session);
} // namespace ViewSettings
