#pragma once

#include "gfx/TPalette.h"

#include <QImage>
#include <cstdint>

// The inner loops shared by everything that turns tile bytes into pixels.
// Pictures are 24-bit RGB888: three bytes per pixel, red first.
namespace TilePixels {

inline void Put(uint8_t* pixel, RgbColor c) {
    pixel[0] = static_cast<uint8_t>(c & 0xFF);
    pixel[1] = static_cast<uint8_t>((c >> 8) & 0xFF);
    pixel[2] = static_cast<uint8_t>((c >> 16) & 0xFF);
}

inline RgbColor Get(const uint8_t* pixel) {
    return MakeRgb(pixel[0], pixel[1], pixel[2]);
}

// The colour number of pixel (x, y) of one tile. tile may be null (a tile
// outside the data), which reads as colour number 0.
inline int Number(const uint8_t* tile, int bitsPerPixel, int x, int y) {
    if (!tile)
        return 0;
    if (bitsPerPixel == 8)
        return tile[y * 8 + x];
    const uint8_t b = tile[y * 4 + x / 2];
    return (x & 1) ? (b >> 4) : (b & 0x0F);
}

// Draws one 8x8 tile at (left, top) of picture. colors holds the 16 colours
// of the palette (4 bits per pixel) or all 256 (8 bits per pixel). Flips
// mirror the tile. A transparent tile leaves the pixels of colour number 0
// as they are, as the game's upper layers do: it is the number that counts,
// so another number whose colour happens to equal colour 0's is drawn. The
// caller keeps the tile inside the picture.
inline void Draw(QImage& picture, int left, int top, const uint8_t* tile, int bitsPerPixel,
                 const RgbColor* colors, bool hFlip = false, bool vFlip = false, bool transparent = false) {
    // bits() once: scanLine() checks for a shared picture on every call, and
    // this loop runs for every tile of every block picture.
    uint8_t* const base = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 0; y < 8; ++y) {
        uint8_t* row = base + (top + y) * stride + left * 3;
        const int sourceY = vFlip ? 7 - y : y;
        // The row's eight colour numbers in drawing order, the tile's format
        // and the flip decided once per row rather than per pixel.
        uint8_t numbers[8] = {};
        if (tile && bitsPerPixel == 8) {
            const uint8_t* source = tile + sourceY * 8;
            for (int x = 0; x < 8; ++x)
                numbers[x] = source[hFlip ? 7 - x : x];
        } else if (tile) {
            const uint8_t* source = tile + sourceY * 4;
            for (int k = 0; k < 4; ++k) {
                const int low = hFlip ? 7 - 2 * k : 2 * k;
                const int high = hFlip ? 6 - 2 * k : 2 * k + 1;
                numbers[low] = source[k] & 0x0F;
                numbers[high] = source[k] >> 4;
            }
        }
        for (int x = 0; x < 8; ++x) {
            if (transparent && numbers[x] == 0)
                continue;
            Put(row + x * 3, colors[numbers[x]]);
        }
    }
}

} // namespace TilePixels
