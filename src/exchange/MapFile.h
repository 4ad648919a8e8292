#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// A map stored outside the ROM: its size, the numbers of its two tilesets,
// its border and its cells. Two layouts exist. The current one starts with a
// 20-byte header (width, height, primary and secondary tileset number as
// 32-bit values, border width and height as bytes, the program version as a
// 16-bit value), then the border cells, then the map cells row by row. The
// older one starts with a 2 x 2 border, then the cells, and ends with the
// four 32-bit values.
struct MapFileData {
    static constexpr int HeaderSize = 20;
    static constexpr int OldTrailerSize = 16;
    static constexpr int OldBorderBytes = 8;

    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t PrimaryTileset = 0;
    uint32_t SecondaryTileset = 0;
    uint8_t BorderWidth = 2;
    uint8_t BorderHeight = 2;
    uint16_t Version = 0;              // written, never examined
    std::vector<uint16_t> BorderCells; // BorderWidth x BorderHeight, row by row
    std::vector<uint16_t> Cells;       // Width x Height, row by row
    bool OldLayout = false;            // as read; files are always written in the current layout

    bool operator==(const MapFileData&) const = default;
};

// Why a map file was refused.
enum class MapFileProblem {
    None,
    Truncated,     // shorter than its header, or than what the header announces
    TrailingBytes, // longer than what the header announces
    EmptySize,     // width or height 0
    TooLarge,      // the game's map buffer cannot hold it
    TilesetNumber, // a tileset number beyond the game's last tileset
};

struct MapFileRead {
    MapFileData Data;
    MapFileProblem Problem = MapFileProblem::None;
};

namespace MapFile {
// The game's map buffer rule: (w + 15) * (h + 14) <= 10240 cells, for any
// width and height, so that no size read from a file can wrap.
bool FitsMapBuffer(int64_t width, int64_t height);

// Reads either layout. lastTileset is the profile's "AnzTilesets" (the
// number of the game's last tileset); it tells the layouts apart and bounds
// the tileset numbers. Every size is checked before it is used: the file's
// length must be exactly what its header announces.
MapFileRead Parse(const QByteArray& bytes, int lastTileset);

// The current layout. BorderCells and Cells must hold the announced counts.
QByteArray ToBytes(const MapFileData& data);
} // namespace MapFile
