#include "gfx/PictureOps.h"

#include "gfx/TilePixels.h"

#include <algorithm>
#include <cstring>

namespace PictureOps {

QImage NewPicture(int width, int height) {
    if (width <= 0 || height <= 0 || int64_t(width) * height > MaxPicturePixels)
        return {};
    QImage picture(width, height, QImage::Format_RGB888);
    // Black is all zero bytes. Filling with a colour would start a painter
    // on the picture, and the picture keeps its paint engine as long as it
    // lives: 1.6 KB on each of the many 16 x 16 block pictures.
    if (!picture.isNull())
        std::memset(picture.bits(), 0, size_t(picture.sizeInBytes()));
    return picture;
}

void EnsureSize(QImage& picture, int width, int height) {
    if (picture.width() != width || picture.height() != height || picture.format() != QImage::Format_RGB888)
        picture = NewPicture(width, height);
}

void Blit(QImage& target, int x, int y, const QImage& source) {
    if (target.isNull() || source.isNull())
        return;
    // At x = -4 a source 16 wide gives left 0 and right 12: 36 bytes per row, read from the fifth
    // source pixel on.
    const int left = std::max(x, 0);
    const int right = std::min(x + source.width(), target.width());
    const int top = std::max(y, 0);
    const int bottom = std::min(y + source.height(), target.height());
    if (left >= right || top >= bottom)
        return;
    // Rows by pointer and stride: scanLine() per row costs more than the copy
    // of a 16-pixel row itself.
    const size_t bytes = size_t(right - left) * 3;
    const qsizetype targetStride = target.bytesPerLine();
    const qsizetype sourceStride = source.bytesPerLine();
    uint8_t* to = target.bits() + top * targetStride + left * 3;
    const uint8_t* from = source.constBits() + (top - y) * sourceStride + (left - x) * 3;
    for (int row = top; row < bottom; ++row, to += targetStride, from += sourceStride)
        std::memcpy(to, from, bytes);
}

void Fill(QImage& target, int x, int y, int width, int height, RgbColor color) {
    // A null picture has width 0, so it leaves at the test below before bits() is used.
    const int left = std::max(x, 0);
    const int right = std::min(x + width, target.width());
    const int top = std::max(y, 0);
    const int bottom = std::min(y + height, target.height());
    if (left >= right || top >= bottom)
        return;
    const qsizetype stride = target.bytesPerLine();
    uint8_t* line = target.bits() + top * stride + left * 3;
    const size_t bytes = size_t(right - left) * 3;
    // Equal channels make all bytes of a row the same, so memset can write it.
    const bool grey = RgbRed(color) == RgbGreen(color) && RgbGreen(color) == RgbBlue(color);
    for (int row = top; row < bottom; ++row, line += stride) {
        if (grey) {
            std::memset(line, RgbRed(color), bytes);
        } else {
            for (size_t i = 0; i < bytes; i += 3)
                TilePixels::Put(line + i, color);
        }
    }
}

// Both ends count, in either order: 0 to 15 is 16 pixels.
void HLine(QImage& target, int x0, int x1, int y, RgbColor color) {
    Fill(target, std::min(x0, x1), y, std::abs(x1 - x0) + 1, 1, color);
}

void VLine(QImage& target, int x, int y0, int y1, RgbColor color) {
    Fill(target, x, std::min(y0, y1), 1, std::abs(y1 - y0) + 1, color);
}

void Frame(QImage& target, int x, int y, int size, RgbColor color) {
    HLine(target, x, x + size - 1, y, color);
    HLine(target, x, x + size - 1, y + size - 1, color);
    VLine(target, x, y, y + size - 1, color);
    VLine(target, x + size - 1, y, y + size - 1, color);
}

} // namespace PictureOps
