#pragma once

#include "gfx/TPalette.h"

#include <QImage>

// Row-wise drawing on RGB888 pictures, clipped to the picture. These are the
// only primitives the map, border and palette pictures need, and they stay
// fast where a painter would be slow (thousands of 16 x 16 copies).
namespace PictureOps {

// No picture of the editor comes near this many pixels. Only a damaged map
// footer (up to 65535 x 65535 cells) asks for more, and gigabytes for its
// picture would take the program down; the largest map the editor writes,
// 500 x 500 cells, is 8000 x 8000 pixels.
constexpr int64_t MaxPicturePixels = int64_t(1) << 26;

// A fresh RGB888 picture, black. Null when a side is not positive or the
// picture would have more than MaxPicturePixels.
QImage NewPicture(int width, int height);

// Makes picture width x height RGB888; keeps its contents when it already is.
void EnsureSize(QImage& picture, int width, int height);

// Copies the whole of source with its top-left corner at (x, y).
void Blit(QImage& target, int x, int y, const QImage& source);

void Fill(QImage& target, int x, int y, int width, int height, RgbColor color);

// Horizontal line from x0 to x1 inclusive at y; vertical from y0 to y1 at x.
void HLine(QImage& target, int x0, int x1, int y, RgbColor color);
void VLine(QImage& target, int x, int y0, int y1, RgbColor color);

// The outline of a size x size square at (x, y).
void Frame(QImage& target, int x, int y, int size, RgbColor color);

} // namespace PictureOps
