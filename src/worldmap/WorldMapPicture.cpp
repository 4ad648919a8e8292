/*
 * Turns the compressed tiles, tile map and palettes of the world map into a 240 x 160 picture and
 * paints the map's layers over it. ReadArt does the ROM access and decompression; Draw works from
 * that Art and the current map state, so a changed square needs no new read. Draw lays down the
 * tiles first, then the FRLG marks, the tint and the grid, and each step covers or blends with
 * what is already there. Art missing from the file does not stop the drawing: DrawTiles has
 * fallbacks for it.
 */
#include "worldmap/WorldMapPicture.h"

#include "app/Session.h"
#include "gfx/TCompDaten.h"
#include "maps/MapTables.h"
#include "worldmap/WorldMapData.h"

#include <algorithm>

namespace WorldMapPicture {

namespace {
constexpr int TileStreamBytes = 65536;
constexpr int TileMapStreamBytes = 8192;
constexpr RgbColor NoPalette = MakeRgb(128, 128, 128);
constexpr RgbColor Blank = MakeRgb(0, 0, 0);

// The compressed length is not known beforehand, so up to streamBytes are read, cut at the end of
// the file: with 100 bytes left, available is 100. An offset of zero or outside the file gives an
// empty vector.
std::vector<uint8_t> ReadLz77(Session& s, RomOffset at, int streamBytes) {
    if (at <= 0 || at >= s.Rom.FileSize)
        return {};
    TCompDaten codec;
    const int available = int(std::min<int64_t>(streamBytes, s.Rom.FileSize - at));
    const QByteArray stream = MapTables::QuietRead(s.Rom, at, available);
    std::copy(stream.begin(), stream.end(), codec.Compressed.begin());
    codec.InputSize = available;
    codec.Lz77Decompress(s.Msg, s.Texts);
    return std::vector<uint8_t>(codec.Plain.begin(), codec.Plain.begin() + codec.PlainSize);
}

// The upper-layer marks: 8 x 8, '#' drawn in the mark's colour, the rest
// left transparent.
const char* const MarkRows[2][8] = {
    {"..####..", ".#....#.", "#..##..#", "#.#..#.#", "#.#..#.#", "#..##..#", ".#....#.", "..####.."},
    {"........", ".######.", ".#....#.", ".#.##.#.", ".#.##.#.", ".#....#.", ".######.", "........"},
};
constexpr RgbColor MarkColors[2] = {MakeRgb(255, 140, 40), MakeRgb(60, 150, 255)};

// RGB888 stores three bytes per pixel, red first, so pixel 5 starts at byte 15 of its row.
void Put(uchar* row, int x, RgbColor c) {
    row[x * 3] = uchar(RgbRed(c));
    row[x * 3 + 1] = uchar(RgbGreen(c));
    row[x * 3 + 2] = uchar(RgbBlue(c));
}

void DrawTiles(const Art& art, QImage& picture, bool frlg) {
    const int tileBytes = art.BitsPerPixel * 8;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 30; ++column) {
            int tile = 0, palette = 0;
            bool flipX = false, flipY = false;
            if (frlg) {
                const size_t at = size_t(row * 30 + column) * 2;
                // An entry is two bytes, low byte first. 0x05 0x34 reads as 0x3405: tile 5,
                // flipped in x, not in y, palette 3. Past the end of the map the entry counts as
                // 0, which is tile 0.
                const int entry =
                    at + 1 < art.TileMap.size() ? art.TileMap[at] | art.TileMap[at + 1] << 8 : 0;
                tile = entry & 0x3FF;
                flipX = entry & 0x400;
                flipY = entry & 0x800;
                palette = entry >> 12;
            } else {
                // A 64 x 64 map of tile numbers, of which the screen shows the top left.
                const size_t at = size_t(row * 64 + column);
                tile = at < art.TileMap.size() ? art.TileMap[at] : 0;
            }
            // The whole tile must lie in the data before a pixel is read. At 4 bits a tile has 32
            // bytes, so tile 5 needs 192 bytes; a tile that is cut off stays black.
            const bool present = size_t(tile + 1) * size_t(tileBytes) <= art.Tiles.size();
            for (int py = 0; py < 8; ++py) {
                uchar* line = picture.scanLine(row * 8 + py);
                const int sy = flipY ? 7 - py : py;
                for (int px = 0; px < 8; ++px) {
                    const int sx = flipX ? 7 - px : px;
                    RgbColor c = Blank;
                    if (present) {
                        int index = 0;
                        if (art.BitsPerPixel == 4) {
                            const uint8_t b = art.Tiles[size_t(tile * 32 + sy * 4 + sx / 2)];
                            // The low half of the byte is the left pixel of the pair. The palette
                            // number supplies the upper four bits of the index, as in the 8-bit
                            // case where the byte already holds both.
                            index = palette * 16 + ((sx & 1) ? b >> 4 : b & 15);
                        } else {
                            index = art.Tiles[size_t(tile * 64 + sy * 8 + sx)];
                        }
                        // The upper four bits name the palette: index 122 is colour 10 of palette
                        // 7. Grey marks a palette that was not read, as distinct from a missing
                        // tile.
                        c = art.PaletteRead[size_t(index >> 4)] ? art.Colors.Colors[size_t(index)]
                                                                : NoPalette;
                    }
                    Put(line, column * 8 + px, c);
                }
            }
        }
    }
}

void DrawMarks(const WorldMapState& st, QImage& picture) {
    const WorldMapGeometry& g = st.Geometry;
    for (int y = 0; y < g.Height; ++y)
        for (int x = 0; x < g.Width; ++x) {
            if (st.Value(1, x, y) == g.Empty)
                continue;
            // Layer 1 decides whether a square has a mark, the value in layer 0 decides which: the
            // ring above the bound, the box up to and including it.
            const int mark = st.Value(0, x, y) > g.FirstName + g.UpperMarkBound ? 0 : 1;
            for (int py = 0; py < 8; ++py) {
                uchar* line = picture.scanLine((y + g.OffsetY) * 8 + py);
                for (int px = 0; px < 8; ++px)
                    if (MarkRows[mark][py][px] == '#')
                        Put(line, (x + g.OffsetX) * 8 + px, MarkColors[mark]);
            }
        }
}

void Tint(const WorldMapState& st, int layer, QImage& picture) {
    const WorldMapGeometry& g = st.Geometry;
    for (int y = 0; y < g.Height; ++y)
        for (int x = 0; x < g.Width; ++x) {
            const RgbColor c = OverlayColor(g, st.Value(layer, x, y));
            const int add[3] = {RgbRed(c), RgbGreen(c), RgbBlue(c)};
            for (int py = 0; py < 8; ++py) {
                uchar* line = picture.scanLine((y + g.OffsetY) * 8 + py) + (x + g.OffsetX) * 24;
                // The 24 bytes are 8 pixels of 3 channels, so i % 3 picks the channel to average:
                // 200 under 255 becomes 227. An empty square has a black tint and comes out at
                // half brightness.
                for (int i = 0; i < 24; ++i)
                    line[i] = uchar((line[i] + add[i % 3]) / 2);
            }
        }
}

void Grid(const WorldMapGeometry& g, QImage& picture) {
    const int left = g.OffsetX * 8, top = g.OffsetY * 8;
    const int right = (g.OffsetX + g.Width) * 8, bottom = (g.OffsetY + g.Height) * 8;
    for (int y = top; y < bottom; ++y) {
        uchar* line = picture.scanLine(y);
        // Lines run along the top and left of the squares; the last row and column are added to
        // close the frame inside the area.
        const bool across = (y - top) % 8 == 0 || y == bottom - 1;
        for (int x = left; x < right; ++x)
            if (across || (x - left) % 8 == 0 || x == right - 1)
                for (int i = 0; i < 3; ++i)
                    line[x * 3 + i] = uchar(line[x * 3 + i] / 2);
    }
}
} // namespace

Art ReadArt(Session& s) {
    const WorldMapState& st = s.WorldMap;
    const bool frlg = s.Rom.Family == GameFamily::FRLG;
    Art art;
    art.BitsPerPixel = frlg ? 4 : 8;
    art.Tiles = ReadLz77(s, st.Places.Tiles, TileStreamBytes);
    art.TileMap = ReadLz77(s, st.Places.TileMap, TileMapStreamBytes);
    // FRLG keeps palettes 0-15 there, RS and E palettes 7 and 8; each read
    // only where the file has it.
    const int first = frlg ? 0 : 7, last = frlg ? 15 : 8;
    const RomOffset base = st.Places.Palettes;
    for (int p = first; p <= last && base > 0; ++p) {
        // A palette is 16 colours of 2 bytes. For RS and E, palette 7 lies at the base and palette
        // 8 at base + 32; once one does not fit the file, no later one can.
        const RomOffset at = base + (p - first) * 32;
        if (int64_t(at) + 32 > s.Rom.FileSize)
            break;
        art.Colors.ReadFromRomAt(s.Rom, at, p, p);
        art.PaletteRead[size_t(p)] = true;
    }
    return art;
}

QImage Draw(const Art& art, const WorldMapState& st, const Options& o) {
    QImage picture(Width, Height, QImage::Format_RGB888);
    const bool frlg = st.Geometry.Layers == 2;
    DrawTiles(art, picture, frlg);
    // The geometry was checked to fit the screen, so every square below lies
    // inside the picture.
    if (!st.Geometry.Plausible())
        return picture;
    if (frlg)
        DrawMarks(st, picture);
    // The clamp lets a TintLayer of 1 fall back to layer 0 on a map with a single layer.
    if (o.Tint)
        Tint(st, std::clamp(o.TintLayer, 0, st.Geometry.Layers - 1), picture);
    if (o.Grid)
        Grid(st.Geometry, picture);
    return picture;
}

// Empty is compared first because its value may fall within one of the ranges below. The bounds
// differ in kind: 87 is green and 88 yellow, while 98 is still yellow and 99 cyan.
RgbColor OverlayColor(const WorldMapGeometry& g, int v) {
    if (v == g.Empty)
        return MakeRgb(0, 0, 0);
    if (v < 16)
        return MakeRgb(255, 51, 51);
    if (v < 50)
        return MakeRgb(51, 51, 255);
    if (v < 88)
        return MakeRgb(51, 255, 51);
    if (v <= 98)
        return MakeRgb(255, 255, 0);
    if (v <= 125)
        return MakeRgb(0, 255, 255);
    return MakeRgb(255, 0, 255);
}

// Even phases give a red frame, odd ones a white frame, two pixels wide; the inside stays
// transparent so that the square shows through.
QImage SelectionPicture(int phase) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const QRgb colour = phase % 2 == 0 ? qRgb(255, 40, 40) : qRgb(255, 255, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 2 || y < 2 || x > 13 || y > 13)
                picture.setPixel(x, y, colour);
    return picture;
}

} // namespace WorldMapPicture
