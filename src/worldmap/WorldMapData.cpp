#include "worldmap/WorldMapData.h"

#include "app/Session.h"
#include "maps/MapNames.h"
#include "maps/MapTables.h"
#include "worldmap/FlyData.h"
#include "rom/RomTransaction.h"

#include <algorithm>

// Layers lie one after another, so on FRLG's 22 x 15 grid layer 1 at (3, 2) is byte 330 + 47 =
// 377. A square outside the grid, or a layer the copy does not hold, reads as the empty value.
int WorldMapState::Value(int layer, int x, int y) const {
    const size_t at = size_t(layer * Geometry.LayerSize() + Geometry.Index(x, y));
    return Geometry.Contains(x, y) && at < Layers.size() ? Layers[at] : Geometry.Empty;
}

namespace WorldMap {

namespace {
// Offset 0 means not found and fails here too. The 64-bit count widens the sum, and a block that
// ends exactly at the end of the file still passes.
bool InFile(const TRom& rom, RomOffset offset, int64_t count) {
    return offset > 0 && offset + count <= rom.FileSize;
}

// The data a pointer entry leads to, 0 when the entry was not found.
RomOffset DataOf(Session& s, const QString& entry) {
    // The profile gives the place of a pointer, not of the data, so the pointer is checked before
    // it is followed.
    const RomOffset place = s.Profile.PointerPlaceOf(entry);
    if (place == 0 || !MapTables::IsPointerAt(s.Rom, place))
        return 0;
    return ToRomOffset(MapTables::QuietLong(s.Rom, place));
}

// FRLG has one set of entries per world map, so map 2 looks up "pos2WeltkarteMap"; the other games
// use the bare name.
void LocateMap(Session& s, int map) {
    WorldMapState& st = s.WorldMap;
    const QString prefix = s.Rom.Family == GameFamily::FRLG ? "pos" + QString::number(map) : QString();
    st.Places.NameLayerPlace = s.Profile.PointerPlaceOf(prefix + "WeltkarteNameZuordnung");
    st.Places.NameLayers =
        st.Places.NameLayerPlace != 0 && MapTables::IsPointerAt(s.Rom, st.Places.NameLayerPlace)
            ? ToRomOffset(MapTables::QuietLong(s.Rom, st.Places.NameLayerPlace))
            : 0;
    st.Places.TileMap = DataOf(s, prefix + "WeltkarteMap");
}

void ReadIslandLists(Session& s) {
    WorldMapState& st = s.WorldMap;
    // Cleared first, so that an early return leaves no list of an earlier read for WorldMapOfName
    // to match.
    st.LastMap1Name = -1;
    for (auto& list : st.IslandLists)
        list.clear();
    const RomOffset code = st.Places.MapChooser;
    // 240 bytes cover the furthest read below, the four-byte pointer at code + 236.
    if (code == 0 || !InFile(s.Rom, code, 240))
        return;
    st.LastMap1Name = MapTables::QuietRead(s.Rom, code + 148, 1).at(0) & 0xFF;
    const QByteArray shiftBytes = MapTables::QuietRead(s.Rom, code + 166, 2);
    // Takes bits 6 to 10 of the little-endian halfword, where a Thumb shift keeps its amount. An
    // amount of 1 gives 15 << 1 = 30 names per list; 4, the largest accepted, gives 240.
    const int shift = ((uint8_t(shiftBytes[0]) | uint8_t(shiftBytes[1]) << 8) >> 6) & 0x1F;
    // The games keep lists of 30; a shift that gives more than a screen of
    // names is not a list length.
    if (shift > 4 || !MapTables::IsPointerAt(s.Rom, code + 236))
        return;
    const int length = 15 << shift;
    const RomOffset lists = ToRomOffset(MapTables::QuietLong(s.Rom, code + 236));
    if (!InFile(s.Rom, lists, 3 * length))
        return;
    // The three lists lie back to back with equal length; the first belongs to world map 2.
    const QByteArray bytes = MapTables::QuietRead(s.Rom, lists, 3 * length);
    for (int i = 0; i < 3; ++i)
        st.IslandLists[size_t(i)].assign(bytes.begin() + i * length, bytes.begin() + (i + 1) * length);
}
} // namespace

void Open(Session& s) {
    WorldMapState& st = s.WorldMap;
    // Drops the places and layer copy of the previous ROM and puts Map back to 1, which the
    // LocateMap call below relies on.
    st = WorldMapState{};
    const bool frlg = s.Rom.Family == GameFamily::FRLG;
    if (frlg) {
        st.Geometry = WorldMapGeometry::Frlg();
        // A missing entry reads as 0 and becomes one map. The upper limit of 4 is world map 1 plus
        // the three island lists.
        st.MapCount = std::clamp(
            s.Profile.ReadProfileInt("Anzahl|WeltkarteMap", ProfileSectionKind::Qualified, 0), 1, 4);
        st.Places.NamePositions = DataOf(s, "NamenPosHeader");
        st.Places.MapChooser = s.Profile.TableOffsetOf("WeltkarteNummerAuswahl");
        st.Fly.UpperRoutine = s.Profile.TableOffsetOf("FlugShowFlagBlau");
        st.Fly.PositionRoutine = s.Profile.TableOffsetOf("WeltkarteSetIconLocation");
        st.Fly.CurrentLocation = s.Profile.TableOffsetOf("WeltkarteGetCurrentLocation");
        st.Fly.ScriptFlagsPlace = s.Profile.PointerPlaceOf("WeltkarteScriptFlags");
    } else {
        st.Places.SizeCode = s.Profile.TableOffsetOf("WeltkarteGroesse");
        st.Geometry = ReadRsEGeometry(s, st.Places.SizeCode);
    }
    LocateMap(s, 1);
    st.Places.Tiles = DataOf(s, "WeltkarteTileset");
    st.Places.Palettes = DataOf(s, "WeltkartePalette");
    st.Fly.LowerRoutine = s.Profile.TableOffsetOf("FlugShowFlag");
    st.Fly.ScriptCommandsPlace = s.Profile.PointerPlaceOf("JumptableScriptHandler");
    st.Fly.FlyValues = DataOf(s, "FlugWert");
    st.Fly.TargetCode = s.Profile.TableOffsetOf("FlugWertZuordnung");
    LoadLayers(s);
    if (frlg)
        ReadIslandLists(s);
    // Set even when some tables were not found; their places stay 0, and the readers and writers
    // check for that.
    st.Loaded = true;
}

// The geometry and the shared tables stay as Open found them. LoadLayers replaces the working
// copy, so edits that are to be kept must be saved before the switch.
void SwitchMap(Session& s, int map) {
    WorldMapState& st = s.WorldMap;
    st.Map = std::clamp(map, 1, st.MapCount);
    LocateMap(s, st.Map);
    LoadLayers(s);
}

void LoadLayers(Session& s) {
    WorldMapState& st = s.WorldMap;
    const int count = st.Geometry.LayerSize() * st.Geometry.Layers;
    // Filled with the empty value first, so a failed read shows a grid without names instead of
    // the previous map's squares.
    st.Layers.assign(size_t(count), uint8_t(st.Geometry.Empty));
    if (!InFile(s.Rom, st.Places.NameLayers, count)) {
        // A layer table outside the file is no table: nothing is written there.
        st.Places.NameLayers = 0;
        return;
    }
    const QByteArray bytes = MapTables::QuietRead(s.Rom, st.Places.NameLayers, count);
    std::copy(bytes.begin(), bytes.end(), st.Layers.begin());
}

bool SaveLayers(Session& s) {
    RomTransaction action(s.Rom);
    WorldMapState& st = s.WorldMap;
    if (st.Places.NameLayers == 0 || st.Layers.empty())
        return false;
    s.Rom.WriteBlock(st.Layers.data(), st.Places.NameLayers, int(st.Layers.size()));
    s.WorldMapChanged = false;
    LoadLayers(s);
    return true;
}

void SetValue(Session& s, int layer, int x, int y, int value) {
    WorldMapState& st = s.WorldMap;
    if (!st.Geometry.Contains(x, y) || layer < 0 || layer >= st.Geometry.Layers)
        return;
    // The layer was checked above because a wrong one could otherwise land on a valid byte of
    // another layer.
    const size_t at = size_t(layer * st.Geometry.LayerSize() + st.Geometry.Index(x, y));
    if (at >= st.Layers.size())
        return;
    st.Layers[at] = uint8_t(ClampValue(st.Geometry, value));
    s.WorldMapChanged = true;
}

// Negative values become the empty value as well: with 0xC5 as empty, both 0xC6 and -1 give 0xC5.
int ClampValue(const WorldMapGeometry& g, int value) {
    return value > g.Empty || value < 0 ? g.Empty : value;
}

// FRLG keeps positions and name pointers in two tables of four-byte entries; RS and E keep both in
// one eight-byte entry. For FRLG value 0x5A the index is 2, so x is at NamePositions + 8 and y at
// + 10. Valid speaks for the position alone: an FRLG name can be filled in while Valid is false.
WorldMapName LowerName(Session& s, int value) {
    const WorldMapState& st = s.WorldMap;
    WorldMapName n;
    if (!st.Geometry.NamesLower(value))
        return n;
    n.Index = value - st.Geometry.FirstName;
    TRom& rom = s.Rom;
    const RomOffset names = s.Tables.NamenHeader;
    auto u8 = [&](RomOffset at) { return int(uint8_t(MapTables::QuietRead(rom, at, 1).at(0))); };
    auto u16 = [&](RomOffset at) { return u8(at) | u8(at + 1) << 8; };
    RomOffset namePointer = 0;
    if (rom.Family == GameFamily::FRLG) {
        if (st.Places.NamePositions != 0) {
            n.X = u16(st.Places.NamePositions + n.Index * 4);
            n.Y = u16(st.Places.NamePositions + n.Index * 4 + 2);
            n.Valid = true;
        }
        if (names != 0)
            namePointer = names + n.Index * 4;
    } else if (names != 0) {
        const RomOffset entry = names + n.Index * 8;
        n.X = u8(entry);
        n.Y = u8(entry + 1);
        n.Width = u8(entry + 2);
        n.Height = u8(entry + 3);
        n.Valid = true;
        namePointer = entry + 4;
    }
    if (namePointer != 0 && MapTables::IsPointerAt(rom, namePointer))
        n.NameOffset = ToRomOffset(MapTables::QuietLong(rom, namePointer));
    // The session's name list is preferred; an index beyond it is looked up through MapNameText.
    n.Name = n.Index < s.MapNameList.size() ? s.MapNameList[n.Index] : MapNames::MapNameText(s, n.Index);
    return n;
}

bool SaveLowerPosition(Session& s, int value, int x, int y, int width, int height) {
    RomTransaction action(s.Rom);
    const WorldMapState& st = s.WorldMap;
    if (!st.Geometry.NamesLower(value))
        return false;
    const int index = value - st.Geometry.FirstName;
    TRom& rom = s.Rom;
    if (rom.Family == GameFamily::FRLG) {
        if (st.Places.NamePositions == 0)
            return false;
        rom.WriteWord(st.Places.NamePositions + index * 4, x & 0xFFFF);
        rom.WriteWord(st.Places.NamePositions + index * 4 + 2, y & 0xFFFF);
        return true;
    }
    if (s.Tables.NamenHeader == 0)
        return false;
    const RomOffset entry = s.Tables.NamenHeader + index * 8;
    for (int i = 0; const int b : {x, y, width, height})
        rom.WriteByte(entry + i++, b & 0xFF);
    return true;
}

// Map 1's range is tested first and wins over a list that holds the same number. List index 0
// stands for world map 2, hence the + 2.
int WorldMapOfName(const WorldMapState& st, int value) {
    if (st.LastMap1Name >= 0 && value >= st.Geometry.FirstName && value <= st.LastMap1Name)
        return 1;
    for (size_t i = 0; i < st.IslandLists.size(); ++i)
        if (std::find(st.IslandLists[i].begin(), st.IslandLists[i].end(), uint8_t(value)) !=
                st.IslandLists[i].end() &&
            value != st.Geometry.Empty)
            return int(i) + 2;
    return 0;
}

OpenMapSquare FindOpenMap(Session& s, bool allowSwitch, bool upperPositions) {
    const WorldMapState& st = s.WorldMap;
    const WorldMapGeometry& g = st.Geometry;
    OpenMapSquare found;
    if (s.LoadedMap.HeaderOffset == 0) {
        // No map is open (map 0.0 is a real map, so the reference says nothing).
        found.What = OpenMapSquare::Kind::Square;
        return found;
    }
    const int value = s.LoadedMap.EditedHeader.NameNumber;
    // Searches the lower layer row by row, so a name that covers several squares gives its topmost
    // row's leftmost square.
    for (int y = 0; y < g.Height; ++y)
        for (int x = 0; x < g.Width; ++x)
            if (st.Value(0, x, y) == value) {
                found.What = OpenMapSquare::Kind::Square;
                found.X = x;
                found.Y = y;
                return found;
            }
    if (s.Rom.Family == GameFamily::FRLG && allowSwitch) {
        const int home = WorldMapOfName(st, value);
        // A switch is only reported, not made. It is skipped when the name's home is already
        // shown, so the search then falls back to the stored position.
        if (home != 0 && home != st.Map && home <= st.MapCount) {
            found.What = OpenMapSquare::Kind::Switch;
            found.SwitchTo = home;
            return found;
        }
    }
    const WorldMapName name = LowerName(s, value);
    if (!name.Valid)
        return found;
    found.What = OpenMapSquare::Kind::Square;
    found.X = name.X;
    found.Y = name.Y;
    // Position (0, 0) is taken as no lower position. If the upper table has none either, the
    // result stays at (0, 0).
    if (s.Rom.Family == GameFamily::FRLG && name.X == 0 && name.Y == 0 && upperPositions &&
        value >= g.FirstUpperPosition)
        if (const auto upper = FlyData::UpperPosition(s, value)) {
            found.X = (*upper)[0];
            found.Y = (*upper)[1];
        }
    return found;
}

} // namespace WorldMap
