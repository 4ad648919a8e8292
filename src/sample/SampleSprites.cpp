/*
 * Paints the sample people and region maps from shapes and fixed colours. Each Look becomes a 16
 * by 32 figure cut into tiles, and the finished list is built once and kept. SampleRegionArt
 * builds five tiles per game family and caches them, while RegionTileMap writes the grid that
 * refers to them. The grid's numbers 0 to 4 are the order in which the tiles are appended, and
 * both functions split the families the same way, so the two must change together.
 */
#include "sample/ArtCanvas.h"
#include "sample/SampleArt.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace {

struct Look {
    int Hair[3];
    int Shirt[3];
    int Pants[3];
    bool LongHair;
};

// Integer division drops fractions: 70 percent of 104 gives 72.
uint16_t Shade(const int c[3], int percent) {
    return ArtColor(c[0] * percent / 100, c[1] * percent / 100, c[2] * percent / 100);
}

// Colours: 0 see-through, 1 outline, 2-3 skin, 4-5 hair, 6-7 shirt, 8-9
// trousers, 10 shoes, 11 eye shine.
SpriteArt Person(const Look& look) {
    ArtCanvas c(16, 32, 0);
    // Later shapes paint over earlier ones, so skin comes first, then hair, face and clothes.
    c.Disc(8.0, 14.0, 5.2,
           [&](int x, int y, double dx, double dy, double) { c.Set(x, y, dx + dy > 3.0 ? 3 : 2); });
    c.Disc(8.0, 12.0, 5.4, [&](int x, int y, double dx, double, double) {
        // Long hair reaches down to row 16 only at the sides, which leaves the face uncovered.
        if (y <= 11 || (look.LongHair && y <= 16 && std::abs(dx) > 3.6))
            c.Set(x, y, dx > 2.5 ? 5 : 4);
    });
    c.Set(6, 14, 1);
    c.Set(10, 14, 1);
    c.Set(6, 13, 11);
    c.Set(10, 13, 11);
    c.Rect(4, 19, 8, 7, 6);
    // Repaints the two right columns of the shirt, 10 and 11, in its darker colour.
    c.Rect(10, 19, 2, 7, 7);
    c.Rect(3, 20, 1, 5, 6);
    c.Rect(12, 20, 1, 5, 7);
    c.Set(3, 25, 2);
    c.Set(12, 25, 3);
    c.Rect(5, 26, 3, 4, 8);
    c.Rect(8, 26, 3, 4, 9);
    c.Rect(5, 30, 3, 1, 10);
    c.Rect(8, 30, 3, 1, 10);
    // Comes after all the shapes, so that it works on the finished figure.
    c.Outline(1);

    SpriteArt art;
    // Tiles go row by row, left before right: number ty * 2 + tx, so the left shoe is in tile 6.
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 2; ++tx)
            art.Tiles.append(c.Tile(tx * 8, ty * 8));
    // The position in this list is the colour number painted above, so the order is fixed.
    art.Palette = {ArtColor(120, 200, 176),
                   ArtColor(32, 24, 32),
                   ArtColor(248, 208, 168),
                   ArtColor(216, 160, 120),
                   ArtColor(look.Hair[0], look.Hair[1], look.Hair[2]),
                   Shade(look.Hair, 70),
                   ArtColor(look.Shirt[0], look.Shirt[1], look.Shirt[2]),
                   Shade(look.Shirt, 70),
                   ArtColor(look.Pants[0], look.Pants[1], look.Pants[2]),
                   Shade(look.Pants, 70),
                   ArtColor(64, 48, 40),
                   ArtColor(248, 248, 248)};
    return art;
}

// Region map tiles: 0 sea, 1 land, 2 route, 3 town, 4 cave.
ArtCanvas RegionTile(int kind) {
    ArtCanvas c(8, 8, 1);
    switch (kind) {
    case 0:
        c.Fill(1);
        c.Set(1, 2, 2);
        c.Set(2, 1, 2);
        c.Set(3, 2, 2);
        c.Set(5, 6, 2);
        c.Set(6, 5, 2);
        c.Set(7, 6, 2);
        break;
    case 1:
        c.Fill(4);
        c.Speckle(201, 5, 150);
        c.Speckle(203, 3, 100);
        break;
    case 2:
        c.Fill(4);
        // The strip covers the full height, so route squares above one another join into one line.
        c.Rect(2, 0, 4, 8, 6);
        c.Rect(2, 0, 1, 8, 7);
        break;
    case 3:
        c.Fill(4);
        // The smaller square painted next leaves a one-pixel border of colour 9, with land around
        // it.
        c.Rect(1, 1, 6, 6, 9);
        c.Rect(2, 2, 4, 4, 8);
        break;
    default:
        c.Fill(4);
        c.Rect(1, 1, 6, 6, 11);
        c.Rect(2, 2, 4, 4, 10);
        break;
    }
    return c;
}

} // namespace

const std::vector<SpriteArt>& SamplePeople() {
    // The lambda runs on the first call only, and the reference stays valid until the program
    // ends. A person's index is the place in looks.
    static const std::vector<SpriteArt> people = [] {
        const Look looks[] = {
            {{104, 64, 32}, {208, 56, 48}, {56, 80, 160}, false},   // red jacket
            {{240, 200, 96}, {72, 160, 88}, {72, 160, 88}, true},   // green dress
            {{200, 200, 208}, {136, 80, 168}, {88, 72, 64}, false}, // grey-haired
            {{48, 40, 40}, {240, 200, 64}, {64, 112, 184}, false},  // yellow shirt
            {{152, 88, 48}, {232, 128, 48}, {96, 88, 64}, false},   // hiker
            {{40, 48, 96}, {56, 168, 176}, {48, 56, 88}, true},     // blue coat
        };
        std::vector<SpriteArt> list;
        for (const Look& look : looks)
            list.push_back(Person(look));
        return list;
    }();
    return people;
}

const RegionMapArt& SampleRegionArt(GameFamily family) {
    static std::mutex guard;
    static std::map<int, RegionMapArt> cache;
    // Held during building too, so two threads never build the same family. The returned reference
    // outlives the lock because map entries stay put when others are added and none is erased
    // here.
    const std::lock_guard lock(guard);
    auto found = cache.find(static_cast<int>(family));
    if (found != cache.end())
        return found->second;
    RegionMapArt art;
    // RS and E draw 8-bit tiles with colours 0x70-0x8F (palettes 7 and 8), FRLG 4-bit tiles with palette 0.
    const bool wide = family != GameFamily::FRLG;
    const int palette = wide ? 7 : 0;
    for (int kind = 0; kind < 5; ++kind) {
        const ArtCanvas tile = RegionTile(kind);
        if (wide) {
            // One byte per pixel with the palette inside the number: colour 4 becomes 7 * 16 + 4 =
            // 116 (0x74).
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    art.Tiles.append(static_cast<char>(palette * 16 + tile.Get(x, y)));
        } else {
            art.Tiles.append(tile.Tile(0, 0));
        }
    }
    const uint16_t colors[12] = {ArtColor(24, 56, 120),   ArtColor(48, 96, 176),  ArtColor(104, 152, 216),
                                 ArtColor(56, 128, 56),   ArtColor(96, 176, 80),  ArtColor(136, 200, 104),
                                 ArtColor(224, 200, 136), ArtColor(176, 144, 88), ArtColor(208, 48, 48),
                                 ArtColor(248, 248, 248), ArtColor(112, 80, 48),  ArtColor(40, 32, 24)};
    // Fills entries 112 to 123 for the 8-bit families and 0 to 11 for FRLG, matching the pixel
    // numbers above.
    for (int i = 0; i < 12; ++i)
        art.Palettes[static_cast<size_t>(palette * 16 + i)] = colors[i];
    return cache.emplace(static_cast<int>(family), art).first->second;
}

QByteArray RegionTileMap(GameFamily family, const std::vector<RegionSquare>& squares, int variant) {
    const bool wide = family != GameFamily::FRLG;
    const int columns = wide ? 64 : 30;
    const int offsetX = wide ? 1 : 4, offsetY = wide ? 2 : 4;
    std::vector<int> tiles(static_cast<size_t>(columns * 20), 0);
    // Does not check its range; callers keep x and y inside the grid.
    auto at = [&](int x, int y) -> int& { return tiles[static_cast<size_t>(y * columns + x)]; };

    // An island around the named squares, or one of its own for FRLG's further maps.
    auto island = [&](double cx, double cy, double rx, double ry) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                // Measures from the cell's centre. For a centre of 1.5 and a radius of 3.2, cell 4
                // in the same row gives 0.94 and is land, cell 5 gives 1.25 and stays sea.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0)
                    at(x, y) = 1;
            }
    };
    if (variant == 0) {
        for (const RegionSquare& s : squares)
            island(s.X + offsetX + 0.5, s.Y + offsetY + 0.5, 3.2, 3.0);
    } else {
        // Further maps ignore the squares: variant 1 has its islands centred at (12, 9) and (15,
        // 13).
        island(8.0 + variant * 4.0, 9.0, 4.5, 3.5);
        island(12.0 + variant * 3.0, 13.0, 3.0, 2.5);
    }
    // A second pass, because an island drawn for a later square would overwrite the marks of
    // earlier ones with land.
    if (variant == 0)
        for (const RegionSquare& s : squares) {
            const int x = s.X + offsetX, y = s.Y + offsetY;
            // Squares outside the visible 30 by 20 cells are skipped; whatever is neither route
            // nor cave is drawn as a town.
            if (x >= 0 && x < 30 && y >= 0 && y < 20)
                at(x, y) = s.Shows == RegionSquare::Route ? 2 : s.Shows == RegionSquare::Cave ? 4 : 3;
        }

    QByteArray bytes;
    for (int t : tiles) {
        if (wide) {
            bytes.append(static_cast<char>(t));
        } else {
            // FRLG entries take two bytes, low byte first, so its map has 1200 bytes against 1280
            // for the others.
            bytes.append(static_cast<char>(t));
            bytes.append(char(0)); // palette 0
        }
    }
    return bytes;
}
