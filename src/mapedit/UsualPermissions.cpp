#include "mapedit/UsualPermissions.h"

#include "app/Session.h"
#include "gfx/TilesetPair.h"
#include "maps/MapCell.h"
#include "maps/MapFooter.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapTables.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace UsualPermissions {

namespace {
constexpr int Values = 64;
// Larger layouts are damaged: the game's largest is far below this.
constexpr int64_t MaxCells = 0x10000;

uint64_t Key(RomOffset tileset, int block) {
    return (uint64_t(uint32_t(tileset)) << 11) | uint64_t(block & 0x7FF);
}

int Teil1Bloecke(Session& s) {
    return std::clamp(s.Profile.ReadProfileInt("Teil1Bloecke", ProfileSectionKind::Version, 512), 0,
                      TilesetPair::MaxBlocks);
}
} // namespace

bool Enabled(Session& s) {
    return s.Profile.ReadProfileBool("BewegungsdatenMitmalen", ProfileSectionKind::Settings, false);
}

void Count(Session& s) {
    UsualPermissionTable& table = s.UsualPermissions;
    table = UsualPermissionTable{};
    table.Counted = true;
    if (!s.Rom.IsOpen)
        return;
    const GameFamily family = s.Rom.Family;
    const int primaryBlocks = Teil1Bloecke(s);
    std::unordered_map<uint64_t, std::array<uint32_t, Values>> counts;
    std::unordered_set<RomOffset> layouts;
    for (const MapHeaderScan::Place& place : MapHeaderScan::AllMapHeaders(s)) {
        const uint32_t pointer = MapTables::QuietLong(s.Rom, place.Header);
        if ((pointer >> 24) != 0x08 || !layouts.insert(ToRomOffset(pointer)).second)
            continue;
        const QByteArray footerBytes =
            MapTables::QuietRead(s.Rom, ToRomOffset(pointer), MapFooter::SizeFor(family));
        if (!MapFooter::IsValid(footerBytes))
            continue;
        const MapFooter footer = MapFooter::FromBytes(footerBytes, family);
        const int64_t cells = int64_t(footer.Width) * footer.Height;
        if (cells <= 0 || cells > MaxCells || !MapTables::InFile(s.Rom, footer.MapData, 2 * cells))
            continue;
        const QByteArray bytes = MapTables::QuietRead(s.Rom, footer.MapData, int(2 * cells));
        for (int64_t i = 0; i < cells; ++i) {
            const uint16_t cell =
                uint16_t(uint8_t(bytes[int(2 * i)]) | (uint8_t(bytes[int(2 * i + 1)]) << 8));
            const int block = MapCell::BlockOf(cell);
            const uint64_t key = block < primaryBlocks ? Key(footer.PrimaryTileset, block)
                                                       : Key(footer.SecondaryTileset, block - primaryBlocks);
            ++counts[key][size_t(MapCell::PermissionOf(cell))];
        }
    }
    table.Permission.reserve(counts.size());
    for (const auto& [key, histogram] : counts)
        // The lowest value wins a tie, so the choice never depends on the
        // order the maps were read in.
        table.Permission[key] =
            uint8_t(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
}

void CountOnce(Session& s) {
    if (!s.UsualPermissions.Counted && Enabled(s))
        Count(s);
}

int Of(Session& s, int block) {
    const TilesetPair& pair = s.Gfx.Tilesets;
    const uint64_t key = block < pair.Teil1Bloecke
                             ? Key(pair.PrimaryHeaderOffset, block)
                             : Key(pair.SecondaryHeaderOffset, block - pair.Teil1Bloecke);
    const auto found = s.UsualPermissions.Permission.find(key);
    return found == s.UsualPermissions.Permission.end() ? -1 : found->second;
}

int ForPainting(Session& s, int block) {
    if (!Enabled(s))
        return -1;
    CountOnce(s);
    return Of(s, block);
}

} // namespace UsualPermissions
