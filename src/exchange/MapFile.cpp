#include "exchange/MapFile.h"

namespace MapFile {

namespace {
constexpr int64_t MapBufferCells = 10240;

// Reads little-endian, through uint8_t because a plain char may be signed and would spoil the
// upper bits. The caller must know that four bytes exist at this place.
uint32_t Long(const QByteArray& b, int64_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The caller must have checked that 2 * count bytes follow at this place; a count of 0 gives an
// empty vector.
std::vector<uint16_t> Cells(const QByteArray& b, int64_t at, int64_t count) {
    std::vector<uint16_t> cells(static_cast<size_t>(count));
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    for (int64_t i = 0; i < count; ++i)
        cells[size_t(i)] = uint16_t(p[2 * i] | (p[2 * i + 1] << 8));
    return cells;
}

void PutLong(QByteArray& b, uint32_t v) {
    // Lowest byte first, the mirror of Long; the cast to char keeps just the low eight bits of
    // each shift.
    for (int i = 0; i < 4; ++i)
        b.append(char(v >> (8 * i)));
}

void PutCells(QByteArray& b, const std::vector<uint16_t>& cells) {
    for (uint16_t c : cells) {
        b.append(char(c));
        b.append(char(c >> 8));
    }
}

// Checks that hold for both layouts, once the size is known.
MapFileProblem CheckSize(const MapFileData& d, int lastTileset) {
    // Tested ahead of the buffer rule, which refuses a zero size too, so that an empty map gets
    // its own problem value.
    if (d.Width == 0 || d.Height == 0)
        return MapFileProblem::EmptySize;
    if (!FitsMapBuffer(d.Width, d.Height))
        return MapFileProblem::TooLarge;
    // A negative limit has to be caught first, since as uint32_t it would become a huge number and
    // let the tileset numbers through.
    if (lastTileset < 0 || d.PrimaryTileset > uint32_t(lastTileset) ||
        d.SecondaryTileset > uint32_t(lastTileset))
        return MapFileProblem::TilesetNumber;
    return MapFileProblem::None;
}

MapFileProblem LengthProblem(int64_t have, int64_t announced) {
    if (have < announced)
        return MapFileProblem::Truncated;
    return have > announced ? MapFileProblem::TrailingBytes : MapFileProblem::None;
}
} // namespace

bool FitsMapBuffer(int64_t width, int64_t height) {
    // Each side alone first, so that the product cannot overflow.
    return width > 0 && height > 0 && width <= MapBufferCells && height <= MapBufferCells &&
           (width + 15) * (height + 14) <= MapBufferCells;
}

MapFileRead Parse(const QByteArray& bytes, int lastTileset) {
    MapFileRead r;
    MapFileData& d = r.Data;
    const int64_t size = bytes.size();
    // These 20 bytes also cover the reads at 8 and 12 that tell the layouts apart.
    if (size < MapFileData::HeaderSize) {
        r.Problem = MapFileProblem::Truncated;
        return r;
    }
    // Where the current layout keeps its tileset numbers, the older one has
    // border and cells: numbers beyond the game's last tileset mark it.
    d.OldLayout =
        lastTileset < 0 || uint32_t(lastTileset) < Long(bytes, 8) || uint32_t(lastTileset) < Long(bytes, 12);
    if (d.OldLayout) {
        // At least 24 bytes are needed here, so that the border at the front and the trailer at
        // the end cannot overlap.
        if (size < MapFileData::OldBorderBytes + MapFileData::OldTrailerSize) {
            r.Problem = MapFileProblem::Truncated;
            return r;
        }
        // The size stands at the end, so it is found from the file's length: a 20 x 20 map has 8 +
        // 800 + 16 = 824 bytes and its trailer begins at 808.
        const int64_t trailer = size - MapFileData::OldTrailerSize;
        d.Width = Long(bytes, trailer);
        d.Height = Long(bytes, trailer + 4);
        d.PrimaryTileset = Long(bytes, trailer + 8);
        d.SecondaryTileset = Long(bytes, trailer + 12);
        d.BorderWidth = d.BorderHeight = 2;
        if ((r.Problem = CheckSize(d, lastTileset)) != MapFileProblem::None)
            return r;
        const int64_t cells = int64_t(d.Width) * int64_t(d.Height);
        r.Problem =
            LengthProblem(size, MapFileData::OldBorderBytes + 2 * cells + MapFileData::OldTrailerSize);
        if (r.Problem != MapFileProblem::None)
            return r;
        d.BorderCells = Cells(bytes, 0, 4);
        d.Cells = Cells(bytes, MapFileData::OldBorderBytes, cells);
        return r;
    }

    d.Width = Long(bytes, 0);
    d.Height = Long(bytes, 4);
    d.PrimaryTileset = Long(bytes, 8);
    d.SecondaryTileset = Long(bytes, 12);
    d.BorderWidth = uint8_t(bytes[16]);
    d.BorderHeight = uint8_t(bytes[17]);
    // Each byte goes through uint8_t before shifting, so that a signed char cannot smear ones over
    // the other half.
    d.Version = uint16_t(uint8_t(bytes[18]) | (uint8_t(bytes[19]) << 8));
    if ((r.Problem = CheckSize(d, lastTileset)) != MapFileProblem::None)
        return r;
    // A border side may be 0; there are then no border cells and the map cells follow the header
    // directly.
    const int64_t borderCells = int64_t(d.BorderWidth) * d.BorderHeight;
    const int64_t cells = int64_t(d.Width) * int64_t(d.Height);
    // A 20 x 20 map with a 2 x 2 border must have exactly 20 + 8 + 800 = 828 bytes.
    r.Problem = LengthProblem(size, MapFileData::HeaderSize + 2 * borderCells + 2 * cells);
    if (r.Problem != MapFileProblem::None)
        return r;
    d.BorderCells = Cells(bytes, MapFileData::HeaderSize, borderCells);
    d.Cells = Cells(bytes, MapFileData::HeaderSize + 2 * borderCells, cells);
    return r;
}

// The vectors are written as long as they are, whatever the size fields say; if they disagree,
// Parse will refuse the file for its length.
QByteArray ToBytes(const MapFileData& d) {
    QByteArray b;
    b.reserve(MapFileData::HeaderSize + 2 * int(d.BorderCells.size() + d.Cells.size()));
    PutLong(b, d.Width);
    PutLong(b, d.Height);
    PutLong(b, d.PrimaryTileset);
    PutLong(b, d.SecondaryTileset);
    b.append(char(d.BorderWidth));
    b.append(char(d.BorderHeight));
    b.append(char(d.Version));
    b.append(char(d.Version >> 8));
    PutCells(b, d.BorderCells);
    PutCells(b, d.Cells);
    return b;
}

} // namespace MapFile
