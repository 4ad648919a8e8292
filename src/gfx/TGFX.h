#pragma once

#include "gfx/TPalette.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <span>

class Messages;
class UiText;

// The tile graphics of one tileset (or of the world map): the tile bytes,
// plain or LZ77-compressed, and their pictures.
//
// 4 bits per pixel: 32 bytes per tile, 4 per pixel row, the low nibble the
// left pixel. 8 bits per pixel: 64 bytes per tile, one byte per pixel, an
// entry of the whole 256-colour set. Tile t is at column t % TilesPerRow,
// row t / TilesPerRow of the tileset picture.
class TGFX {
public:
    static constexpr int TileBufferSize = 65536;
    // The plain tiles never exceed TileBufferSize; the buffer has room behind
    // them for the stream that data which does not compress turns into.
    static constexpr int TileDataCapacity = TileBufferSize + TileBufferSize / 8 + 8;

    TGFX();

    std::array<uint8_t, TileDataCapacity> TileData{};
    int StoredSize = 0;     // bytes the tiles take in the ROM as last read
    int CompressedSize = 0; // length of the compressed form, last produced or consumed
    int PlainSize = 0;      // length of the plain form, last produced or consumed
    // Meaningful bytes of TileData in its current form. Before Decompress it
    // bounds the stream: what was read from the file, or what Compress made.
    int DataSize = 0;
    int TilesPerRow = 16;
    int TileRows = 32;
    int BitsPerPixel = 4;
    // TilesPerRow * 8 by TileRows * 8; null until DrawTileset first draws it.
    QImage TilesetBitmap;
    QImage TileBitmap;    // 8 by 8
    bool IsCompressed = false;

    // The plain tile area: TilesPerRow * TileRows * 32 bytes, within the buffer.
    int TileArea() const;

    // Turns an LZ77 stream in TileData into plain tiles; a damaged stream
    // gives what it decodes and blank tiles for the rest. Without a stream it
    // only sets StoredSize and DataSize to the tile area.
    void Decompress(Messages& messages, const UiText& texts);
    // Encodes the first DataSize bytes (the tile area when DataSize is 0);
    // nothing when already compressed.
    void Compress();
    void DrawTileset(int palette, const TPalette& colors);
    void DrawTile(int column, int row, const TPalette& colors, int palette);
    // The picture the caller put into TilesetBitmap becomes 4-bit tiles with
    // the colours of this palette; trailing tiles wholly in colour 0 are not
    // counted in DataSize.
    void ImportBitmap(int palette, const TPalette& colors);

    // The tile bytes of tile t (empty when it lies outside the buffer).
    std::span<const uint8_t> TileBytes(int tile) const;
};

// Renders tile bytes with a colour list (indexed by colour number, or by the
// byte at 8 bits per pixel) into a new picture of tilesPerRow * 8 by rows * 8.
// Bytes missing from the input read as colour number 0; colour numbers
// beyond the list draw black.
QImage DrawTiles(std::span<const uint8_t> tiles, std::span<const RgbColor> colors, int bitsPerPixel, int rows,
                 int tilesPerRow);
