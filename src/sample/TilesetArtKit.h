#pragma once

#include "sample/ArtCanvas.h"
#include "sample/RomBuilder.h"
#include "sample/SampleArt.h"

#include <array>
#include <initializer_list>
#include <map>
#include <utility>

// The tools the sample tilesets are made with: behaviour and layer values,
// block attributes, palettes, and the assembler that turns painted blocks
// into tiles and tile entries.
namespace ArtKit {

struct Rgb {
    int R, G, B;
};

// Behaviour numbers shared by the three families, and the one that differs.
constexpr int Normal = 0x00;
constexpr int TallGrassBehaviour = 0x02;
constexpr int CaveBehaviour = 0x08;
constexpr int PondWater = 0x10;
constexpr int PuddleBehaviour = 0x16;
constexpr int JumpEast = 0x38;
constexpr int JumpWest = 0x39;
constexpr int JumpSouth = 0x3B;
constexpr int CaveDoor = 0x60;
constexpr int LadderBehaviour = 0x61;
constexpr int WestArrowWarp = 0x63;
constexpr int SouthArrowWarp = 0x65;
constexpr int Door = 0x69;
constexpr int Counter = 0x80;
constexpr int ComputerBehaviour = 0x83;
constexpr int TelevisionBehaviour = 0x86;
inline int EastArrowWarp(GameFamily family) {
    return family == GameFamily::RS ? Normal : 0x62; // RS leaves the east arrow unused
}
inline int ShortGrass(GameFamily family) {
    return family == GameFamily::FRLG ? Normal : 0x07;
}
// A vase and a bin say something when checked in RS and E; FRLG has neither.
inline int VaseBehaviour(GameFamily family) {
    return family == GameFamily::FRLG ? Normal : 0xE3;
}
inline int BinBehaviour(GameFamily family) {
    return family == GameFamily::FRLG ? Normal : 0xE4;
}
inline int Bookshelf(GameFamily family) {
    return family == GameFamily::FRLG ? 0x81 : 0xE1;
}

// Layer types.
constexpr int LayerNormal = 0; // upper tiles drawn over people
constexpr int LayerCovered = 1;

// FRLG terrain and encounter fields.
constexpr int TerrainGrass = 1;
constexpr int TerrainWater = 2;
constexpr int EncounterLand = 1;
constexpr int EncounterWater = 2;

inline uint32_t Attribute(GameFamily family, int behaviour, int layer, int terrain = 0, int encounter = 0) {
    if (family == GameFamily::FRLG)
        return static_cast<uint32_t>(behaviour) | (static_cast<uint32_t>(terrain) << 9) |
               (static_cast<uint32_t>(encounter) << 24) | (static_cast<uint32_t>(layer) << 29);
    return static_cast<uint32_t>(behaviour) | (static_cast<uint32_t>(layer) << 12);
}

inline void SetPalette(std::array<uint16_t, 256>& palettes, int slot, std::initializer_list<Rgb> colors) {
    int i = 0;
    for (const Rgb& c : colors)
        palettes[static_cast<size_t>(slot * 16 + i++)] = ArtColor(c.R, c.G, c.B);
}

// The palette replacement for TilesetAssembler::AddRecoloured: the `swaps`
// (from, to), the `keep` palettes unchanged, no other palette allowed.
inline std::array<int, 16> Recolouring(std::initializer_list<std::pair<int, int>> swaps,
                                       std::initializer_list<int> keep = {}) {
    std::array<int, 16> to;
    to.fill(-1);
    for (const auto& [from, into] : swaps)
        to[static_cast<size_t>(from)] = into;
    for (int p : keep)
        to[static_cast<size_t>(p)] = p;
    return to;
}

// Colour 0 of a palette is the see-through colour of the upper layer, so it
// must differ from every colour the palette paints with.
constexpr Rgb Key{248, 0, 248};

// Splits blocks into tiles, reusing a tile (or its mirror image) wherever it
// already exists in the pair, and numbers them as the game numbers the pair.
class TilesetAssembler {
public:
    TilesetAssembler(GameFamily family, int firstTile, const TilesetArt* primary)
        : Family(family), FirstTile(firstTile) {
        Art.Tiles = QByteArray(32, 0); // tile 0 stays blank, as in the games
        if (primary) {
            for (int t = 0; t * 32 < primary->Tiles.size(); ++t)
                Remember(primary->Tiles.mid(t * 32, 32), static_cast<uint16_t>(t));
        } else {
            Remember(Art.Tiles, 0);
        }
    }

    // One palette per quarter of each layer: top-left, top-right, bottom-left, bottom-right.
    int Add(const ArtCanvas& bottom, std::array<int, 4> bottomPalettes, const ArtCanvas* top,
            std::array<int, 4> topPalettes, uint32_t attribute) {
        std::array<uint16_t, 8> block{};
        for (int q = 0; q < 4; ++q) {
            const int x = (q & 1) * 8, y = (q >> 1) * 8;
            block[static_cast<size_t>(q)] = Entry(bottom.Tile(x, y), bottomPalettes[static_cast<size_t>(q)]);
            block[static_cast<size_t>(q + 4)] =
                top ? Entry(top->Tile(x, y), topPalettes[static_cast<size_t>(q)]) : static_cast<uint16_t>(0);
        }
        Art.Blocks.push_back(block);
        Art.Attributes.push_back(attribute);
        return static_cast<int>(Art.Blocks.size()) - 1;
    }
    int Add(const ArtCanvas& bottom, int bottomPalette, uint32_t attribute) {
        return Add(bottom, Same(bottomPalette), nullptr, {}, attribute);
    }
    int Add(const ArtCanvas& bottom, int bottomPalette, const ArtCanvas& top, int topPalette,
            uint32_t attribute) {
        return Add(bottom, Same(bottomPalette), &top, Same(topPalette), attribute);
    }
    int Count() const { return static_cast<int>(Art.Blocks.size()); }

    // Copies of the blocks drawn so far in other colours, as a tileset holds
    // the same ground in another season: the same tiles, each palette p
    // replaced by to[p]. A block is copied only when all its palettes have a
    // replacement (to[p] >= 0) and one of them changes. Stops at `count` blocks.
    void AddRecoloured(const std::array<int, 16>& to, int count) {
        const int drawn = Count();
        for (int k = 0; k < drawn && Count() < count; ++k) {
            std::array<uint16_t, 8> block = Art.Blocks[static_cast<size_t>(k)];
            bool allowed = true, changes = false;
            for (uint16_t& entry : block) {
                const int palette = entry >> 12;
                if ((entry & 0x3FF) == 0)
                    continue; // a blank quarter shows no colour of its palette
                allowed = allowed && to[static_cast<size_t>(palette)] >= 0;
                changes = changes || to[static_cast<size_t>(palette)] != palette;
            }
            if (!allowed || !changes)
                continue;
            for (uint16_t& entry : block)
                if ((entry & 0x3FF) != 0)
                    entry = static_cast<uint16_t>((entry & 0x0FFF) |
                                                  (to[static_cast<size_t>(entry >> 12)] << 12));
            Art.Blocks.push_back(block);
            Art.Attributes.push_back(Art.Attributes[static_cast<size_t>(k)]);
        }
    }

    TilesetArt& Result() { return Art; }

    static std::array<int, 4> Same(int p) { return {p, p, p, p}; }

private:
    uint16_t Entry(const QByteArray& tile, int palette) {
        bool blank = true;
        for (char c : tile)
            blank = blank && c == 0;
        if (blank)
            return static_cast<uint16_t>(palette << 12); // tile 0 in that palette
        const auto found = Known.find(tile);
        if (found != Known.end())
            return static_cast<uint16_t>(found->second | (palette << 12));
        const int number = FirstTile + static_cast<int>(Art.Tiles.size() / 32);
        Art.Tiles.append(tile);
        Remember(tile, static_cast<uint16_t>(number));
        return static_cast<uint16_t>(number | (palette << 12));
    }
    void Remember(const QByteArray& tile, uint16_t number) {
        Known.emplace(tile, number);
        Known.emplace(Mirror(tile, true, false), static_cast<uint16_t>(number | 0x400));
        Known.emplace(Mirror(tile, false, true), static_cast<uint16_t>(number | 0x800));
        Known.emplace(Mirror(tile, true, true), static_cast<uint16_t>(number | 0xC00));
    }
    static QByteArray Mirror(const QByteArray& tile, bool h, bool v) {
        QByteArray out(32, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int sx = h ? 7 - x : x, sy = v ? 7 - y : y;
                const int b = static_cast<unsigned char>(tile[sy * 4 + sx / 2]);
                const int px = (sx & 1) ? b >> 4 : b & 0x0F;
                out[y * 4 + x / 2] = static_cast<char>(static_cast<unsigned char>(out[y * 4 + x / 2]) |
                                                       ((x & 1) ? px << 4 : px));
            }
        return out;
    }

    GameFamily Family;
    int FirstTile;
    TilesetArt Art;
    std::map<QByteArray, uint16_t> Known;
};

// The five art sets; a secondary is assembled on top of its primary's tiles.
TilesetArt MakeGeneral(GameFamily family);
TilesetArt MakeTown(GameFamily family, const TilesetArt& general, int firstTile);
TilesetArt MakeCave(GameFamily family, const TilesetArt& general, int firstTile);
TilesetArt MakeBuilding(GameFamily family);
TilesetArt MakeInterior(GameFamily family, const TilesetArt& building, int firstTile);

} // namespace ArtKit
