#pragma once

class Session;

// The block palette picture: every block of the pair, BlocksPerRow to a row,
// the rest of the last row in colour 0 of palette 0, with the grid when it
// is on and the selected block framed in red.

void DrawBlockPalette(Session& session);

// Frames the selected block (unless a brush is active or being dragged, or
// the block has no picture).
void MarkSelectedBlock(Session& session);
// Draws the selected block again without its frame, grid edges included.
void UnmarkSelectedBlock(Session& session);
