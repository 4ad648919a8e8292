#include "gfx/TGFX.h"

#include "gfx/PictureOps.h"
#include "gfx/TCompDaten.h"
#include "gfx/TilePixels.h"

#include <algorithm>
#include <cstring>

namespace {
using PictureOps::NewPicture;

void Resize(QImage& picture, int width, int height) {
    PictureOps::EnsureSize(picture, width, height);
}

// Every depth other than 8 is treated as 4 bits, where 64 pixels take 32 bytes.
int BytesPerTile(int bitsPerPixel) {
    return bitsPerPixel == 8 ? 64 : 32;
}
} // namespace

TGFX::TGFX() : TileBitmap(NewPicture(8, 8)) {}

int TGFX::TileArea() const {
    // The product is formed in 64 bits so that it does not overflow an int before the cap applies.
    // The default 16 by 32 tiles give 16384 bytes.
    const int64_t area = int64_t(std::max(TilesPerRow, 0)) * std::max(TileRows, 0) * 32;
    return static_cast<int>(std::min<int64_t>(area, TileBufferSize));
}

std::span<const uint8_t> TGFX::TileBytes(int tile) const {
    const int size = BytesPerTile(BitsPerPixel);
    // At 4 bits the last tile that fits is 2047, since 2048 * 32 is 65536; at 8 bits it is 1023.
    if (tile < 0 || (int64_t(tile) + 1) * size > TileBufferSize)
        return {};
    return {TileData.data() + tile * size, size_t(size)};
}

void TGFX::Decompress(Messages& messages, const UiText& texts) {
    const int area = TileArea();
    if (!IsCompressed) {
        DataSize = area;
        StoredSize = area;
        return;
    }
    TCompDaten codec;
    // The stream is copied out first because the plain tiles are written back over the same
    // buffer.
    std::copy(TileData.begin(), TileData.end(), codec.Compressed.begin());
    // DataSize says how much of the buffer the stream may occupy (what was
    // read from the file, or what Compress produced).
    codec.InputSize = DataSize > 0 ? std::min(DataSize, TileDataCapacity) : TileDataCapacity;
    codec.Lz77Decompress(messages, texts);

    // Streams may announce up to 128 KiB; only what the buffer holds is kept.
    const int plain = std::min(codec.PlainSize, TileBufferSize);
    std::copy_n(codec.Plain.begin(), plain, TileData.begin());
    // This also wipes what is left of the stream behind the plain bytes.
    std::fill(TileData.begin() + plain, TileData.end(), uint8_t(0));
    DataSize = PlainSize = plain;
    StoredSize = CompressedSize = codec.CompressedSize;
    // When nothing was decoded the zeroed buffer counts as a full area of blank tiles. PlainSize
    // stays 0 and StoredSize keeps the length of the stream consumed.
    if (DataSize == 0)
        DataSize = area;
    IsCompressed = false;
}

void TGFX::Compress() {
    if (IsCompressed)
        return;
    TCompDaten codec;
    std::copy_n(TileData.begin(), TileBufferSize, codec.Plain.begin());
    // Taken before DataSize is overwritten below, where it becomes the length of the stream.
    const int length = std::min(DataSize > 0 ? DataSize : TileArea(), TileBufferSize);
    codec.PlainSize = PlainSize = length;
    codec.Lz77Compress();
    // The longest possible stream is 4 header bytes, 65536 literals and 8192 flag bytes, 73732 in
    // all, which fits the capacity of 73736. Bytes behind the stream keep their old values, so
    // only DataSize tells where it ends.
    std::copy_n(codec.Compressed.begin(), codec.CompressedSize, TileData.begin());
    DataSize = CompressedSize = codec.CompressedSize;
    IsCompressed = true;
}

void TGFX::DrawTileset(int palette, const TPalette& colors) {
    const int columns = std::max(TilesPerRow, 0);
    const int rows = std::max(TileRows, 0);
    Resize(TilesetBitmap, columns * 8, rows * 8);
    // At 8 bits a pixel indexes all 256 colours and the palette number is ignored. At 4 bits it
    // wraps at 16, so palette 18 starts at colour 32.
    const RgbColor* list =
        BitsPerPixel == 8 ? colors.Colors.data() : colors.Colors.data() + (palette & 15) * 16;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const auto tile = TileBytes(row * columns + column);
            TilePixels::Draw(TilesetBitmap, column * 8, row * 8, tile.empty() ? nullptr : tile.data(),
                             BitsPerPixel, list);
        }
}

void TGFX::DrawTile(int column, int row, const TPalette& colors, int palette) {
    Resize(TileBitmap, 8, 8);
    const RgbColor* list =
        BitsPerPixel == 8 ? colors.Colors.data() : colors.Colors.data() + (palette & 15) * 16;
    // With 16 tiles per row, column 3 of row 2 is tile 35.
    const auto tile = TileBytes(row * TilesPerRow + column);
    TilePixels::Draw(TileBitmap, 0, 0, tile.empty() ? nullptr : tile.data(), BitsPerPixel, list);
}

void TGFX::ImportBitmap(int palette, const TPalette& colors) {
    // The loop below steps three bytes per pixel, so any other format is converted first.
    const QImage picture = TilesetBitmap.format() == QImage::Format_RGB888
                               ? TilesetBitmap
                               : TilesetBitmap.convertToFormat(QImage::Format_RGB888);
    // Pixels beyond the last whole tile are dropped: 130 by 20 pixels give 16 by 2 tiles.
    TilesPerRow = picture.width() / 8;
    TileRows = picture.height() / 8;
    // A picture with more tiles than the buffer holds keeps its first rows.
    if (TilesPerRow > 0 && int64_t(TilesPerRow) * TileRows * 32 > TileBufferSize)
        TileRows = TileBufferSize / (TilesPerRow * 32);
    DataSize = TilesPerRow * TileRows * 32;
    BitsPerPixel = 4;

    // The top byte of an entry is masked off, since a .pal file can fill it and it is not part of
    // the colour.
    RgbColor list[16];
    for (int i = 0; i < 16; ++i)
        list[i] = colors.Colors[(palette & 15) * 16 + i] & 0xFFFFFF;
    // Where two entries hold the same colour the lowest number wins, so a
    // pixel in colour 0's colour stays colour 0, transparent in the game as
    // it is in the editor's block pictures.
    auto numberOf = [&](const uint8_t* pixel) {
        const RgbColor c = TilePixels::Get(pixel);
        for (int i = 0; i < 16; ++i)
            if (list[i] == c)
                return i;
        // A colour that the palette does not hold becomes number 15.
        return 15;
    };

    int pos = 0;
    // Start of the run of zero bytes that reaches up to pos, or -1 when the last byte written was
    // not zero.
    int zeroRunStart = -1;
    for (int row = 0; row < TileRows; ++row)
        for (int column = 0; column < TilesPerRow; ++column)
            for (int y = 0; y < 8; ++y) {
                const uint8_t* line = picture.constScanLine(row * 8 + y) + column * 8 * 3;
                for (int x = 0; x < 8; x += 2) {
                    const int left = numberOf(line + x * 3);
                    const int right = numberOf(line + (x + 1) * 3);
                    // Left pixel 3 and right pixel 10 give 0xA3.
                    const uint8_t b = static_cast<uint8_t>(left | (right << 4));
                    if (b == 0) {
                        if (zeroRunStart < 0)
                            zeroRunStart = pos;
                    } else {
                        zeroRunStart = -1;
                    }
                    TileData[pos++] = b;
                }
            }
    std::fill(TileData.begin() + pos, TileData.end(), uint8_t(0));
    // Rounding up keeps the tile that holds the last non-zero byte: a run starting at 70 gives 96
    // bytes. A wholly blank picture still keeps one tile, because Compress takes a DataSize of 0
    // to mean the whole tile area.
    if (pos > 0 && zeroRunStart >= 0)
        DataSize = std::max((zeroRunStart + 31) / 32 * 32, 32);
    CompressedSize = PlainSize = DataSize;
}

QImage DrawTiles(std::span<const uint8_t> tiles, std::span<const RgbColor> colors, int bitsPerPixel, int rows,
                 int tilesPerRow) {
    rows = std::max(rows, 0);
    tilesPerRow = std::max(tilesPerRow, 0);
    QImage picture = NewPicture(tilesPerRow * 8, rows * 8);
    if (picture.isNull())
        return picture;
    const int size = BytesPerTile(bitsPerPixel);
    // A full colour table, so every colour number finds an entry; the ones
    // the caller did not give draw black.
    RgbColor list[256] = {};
    std::copy_n(colors.begin(), std::min<size_t>(colors.size(), 256), list);
    uint8_t scratch[64];
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < tilesPerRow; ++column) {
            const size_t start = size_t(row * tilesPerRow + column) * size;
            // Clearing the scratch tile for each round lets short input end anywhere. With 40
            // bytes at 4 bits, tile 1 gets 8 bytes, two pixel rows, and the rest is colour number
            // 0.
            std::memset(scratch, 0, sizeof scratch);
            if (start < tiles.size())
                std::copy_n(tiles.begin() + start, std::min<size_t>(size, tiles.size() - start), scratch);
            TilePixels::Draw(picture, column * 8, row * 8, scratch, bitsPerPixel == 8 ? 8 : 4, list);
        }
    return picture;
}
