#include "gfx/PictureOps.h"

#include "gfx/TilePixels.h"

#include <algorithm>
#include <cstring>

namespace PictureOps {

QImage NewPicture(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::black);
    return picture;
}

void EnsureSize(QImage& picture, int width, int height) {
    if (picture.width() != width || picture.height() != height || picture.format() != QImage::Format_RGB888)
        picture = NewPicture(width, height);
}

void Blit(QImage& target, int x, int y, const QImage& source) {
    if (target.isNull() || source.isNull())
        return;
    const int left = std::max(x, 0);
    const int right = std::min(x + source.width(), target.width());
    const int top = std::max(y, 0);
    const int bottom = std::min(y + source.height(), target.height());
    if (left >= right || top >= bottom)
        return;
    const size_t bytes = size_t(right - left) * 3;
    for (int row = top; row < bottom; ++row)
        std::memcpy(target.scanLine(row) + left * 3, source.constScanLine(row - y) + (left - x) * 3, bytes);
}

void Fill(QImage& target, int x, int y, int width, int height, RgbColor color) {
    const int left = std::max(x, 0);
    const int right = std::min(x + width, target.width());
    const int top = std::max(y, 0);
    const int bottom = std::min(y + height, target.height());
    for (int row = top; row < bottom; ++row) {
        uint8_t* line = target.scanLine(row);
        for (int col = left; col < right; ++col)
            TilePixels::Put(line + col * 3, color);
    }
}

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
