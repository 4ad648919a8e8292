#include "sample/RomBuilder.h"

#include "sample/MapCanvas.h"
#include "sample/SampleArt.h"

#include <QFile>
#include <stdexcept>

namespace {

QString DefaultGameCode(GameFamily family) {
    switch (family) {
    case GameFamily::RS:
        return "AXV";
    case GameFamily::E:
        return "BPE";
    case GameFamily::FRLG:
        return "BPR";
    }
    return "BPE";
}

QString DefaultTitle(GameFamily family) {
    switch (family) {
    case GameFamily::RS:
        return "TOLBREK RS";
    case GameFamily::E:
        return "TOLBREK E";
    case GameFamily::FRLG:
        return "TOLBREK FRLG";
    }
    return "TOLBREK";
}

// The default image: an outdoor map with one event of every kind, a route
// above it and a house interior in bank 1.
void AddDefaultMaps(RomBuilder& b) {
    const GameFamily f = b.Family();
    const int first = RomBuilder::FirstMapName(f);
    const int town = RomBuilder::PrimaryBlocks(f); // first block of the secondary

    MapPlan square;
    // Later drawing replaces earlier cells, so the order matters here: the edge of trees comes
    // first, and the path then cuts through its bottom row at x 5 and 6.
    MapCanvas c(12, 10, GeneralBlock::Grass, Permission::Ground);
    c.Edge(1, GeneralBlock::Tree, Permission::Wall);
    c.Rect(5, 1, 2, 9, GeneralBlock::Path, Permission::Ground);
    c.Rect(8, 5, 3, 2, GeneralBlock::TallGrass, Permission::Ground);
    c.Rect(1, 6, 3, 2, GeneralBlock::Water, Permission::Water);
    c.Set(2, 2, town + TownBlock::RoofLowL, Permission::Wall);
    c.Set(3, 2, town + TownBlock::RoofLowR, Permission::Wall);
    c.Set(2, 3, town + TownBlock::WallWindowL, Permission::Wall);
    // The door cell is where the warp at (3, 3) below sits; moving one means moving the other. The
    // sign at (7, 3) and its signpost are paired in the same way.
    c.Set(3, 3, town + TownBlock::WallDoor, Permission::Any);
    c.Set(7, 3, town + TownBlock::Sign, Permission::Wall);
    c.Into(square);
    square.NameNumber = first;
    square.MapType = 1;
    square.People.push_back(
        {.X = 8, .Y = 2, .Picture = 1, .MovementType = 2, .Movement = 0x11, .Text = "Hello there!"});
    // Leads to warp 0 of bank 1, map 0, which is the house; the house's own warp 0 leads back
    // here. Both rely on the order of the AddBank and AddMap calls at the end.
    square.Warps.push_back({.X = 3, .Y = 3, .TargetWarp = 0, .TargetBank = 1, .TargetMap = 0});
    square.ScriptTriggers.push_back(
        {.X = 5, .Y = 8, .Var = 0x4050, .Value = 0, .Text = "Somebody calls you."});
    square.Signposts.push_back({.X = 7, .Y = 3, .Type = 0, .Text = "SAMPLE SQUARE"});
    // Names the route as map 1 of bank 0. The route's own connection has the opposite direction
    // and the negated offset, -1, so both sides describe the same join.
    square.Connections.push_back({.Direction = 2, .Offset = 1, .Bank = 0, .Map = 1});
    square.Wild.Grass = {.Rate = 20, .Slots = {{2, 3, 1}, {2, 4, 2}, {3, 4, 3}}};
    square.MapScripts.push_back({.Type = 3});
    square.MapScripts.push_back({.Type = 2, .Flag = 0x4051, .Value = 1});
    square.FlyPositions.push_back({.X = 5, .Y = 5});

    MapPlan route;
    MapCanvas r(10, 12, GeneralBlock::Grass, Permission::Ground);
    r.Edge(1, GeneralBlock::Tree, Permission::Wall);
    r.Rect(4, 0, 2, 12, GeneralBlock::Path, Permission::Ground);
    r.Rect(1, 3, 3, 4, GeneralBlock::TallGrass, Permission::Ground);
    r.Rect(6, 6, 3, 1, GeneralBlock::Ledge, Permission::Ground);
    r.Into(route);
    route.NameNumber = first + 1;
    route.MapType = 3;
    route.Connections.push_back({.Direction = 1, .Offset = -1, .Bank = 0, .Map = 0});
    route.Wild.Grass = {.Rate = 25, .Slots = {{3, 5, 4}, {3, 5, 5}}};
    route.Wild.Fishing = {.Rate = 10, .Slots = {{5, 10, 6}}};
    route.People.push_back(
        {.X = 7, .Y = 9, .Picture = 4, .Trainer = 1, .ViewRange = 3, .Text = "Let's battle!"});

    const int building = RomBuilder::BuildingTileset(f);
    const int furniture = RomBuilder::PrimaryBlocks(f);
    MapPlan house;
    MapCanvas h(8, 6, BuildingBlock::Floor, Permission::Ground);
    // The two wall rows go in before the window and the shelf, which replace single cells of them.
    h.Rect(0, 0, 8, 1, BuildingBlock::WallUpper, Permission::Wall);
    h.Rect(0, 1, 8, 1, BuildingBlock::WallLower, Permission::Wall);
    h.Set(2, 0, BuildingBlock::WallWindow, Permission::Wall);
    h.Set(1, 1, furniture + InteriorBlock::ShelfBottom, Permission::Wall);
    h.Set(1, 0, furniture + InteriorBlock::ShelfTop, Permission::Wall);
    h.Set(5, 3, furniture + InteriorBlock::Table, Permission::Wall);
    h.Set(3, 5, BuildingBlock::DoorMat, Permission::Any);
    h.Into(house);
    // Unlike the two outdoor maps, the house names its tilesets itself: a primary and the one
    // right after it, 16 and 17 for E. Its plain blocks come from the primary and the furniture
    // from the secondary.
    house.PrimaryTileset = building;
    house.SecondaryTileset = building + 1;
    house.Border = {BuildingBlock::Void, BuildingBlock::Void, BuildingBlock::Void, BuildingBlock::Void};
    house.NameNumber = first;
    house.MapType = 8;
    house.Warps.push_back({.X = 3, .Y = 5, .TargetWarp = 0, .TargetBank = 0, .TargetMap = 0});
    house.People.push_back({.X = 5, .Y = 2, .Picture = 2, .MovementType = 8, .Text = "Welcome!"});
    house.Signposts.push_back({.X = 6, .Y = 4, .Type = 7, .Payload = 0x00010004});

    // The maps get their numbers from this order: square 0 and route 1 in bank 0, house 0 in bank
    // 1. Reordering the calls would send the warps and connections above to the wrong maps.
    b.AddBank();
    b.AddMap(0, square);
    b.AddMap(0, route);
    b.AddBank();
    b.AddMap(1, house);
}

} // namespace

// The default maps are added through the public methods after the members are set up, because they
// ask the builder for its family. Call ClearBanks first to plan an image without them.
RomBuilder::RomBuilder(GameFamily family)
    : FamilyValue(family), GameCode(DefaultGameCode(family)), Title(DefaultTitle(family)) {
    AddDefaultMaps(*this);
}

RomBuilder& RomBuilder::SetGameCode(const QString& code, char language) {
    GameCode = code;
    Language = language;
    return *this;
}
RomBuilder& RomBuilder::SetTitle(const QString& title) {
    Title = title;
    return *this;
}
RomBuilder& RomBuilder::SetRevision(int revision) {
    Revision = revision;
    return *this;
}
RomBuilder& RomBuilder::SetImageSize(int bytes) {
    ImageSize = bytes;
    return *this;
}
RomBuilder& RomBuilder::SetFreeSpaceByte(uint8_t value) {
    FreeByte = value;
    return *this;
}
RomBuilder& RomBuilder::SetMasterLayout(MasterLayout layout) {
    Layout = layout;
    return *this;
}
RomBuilder& RomBuilder::SetReservedBankSlots(int count) {
    ReservedBanks = count;
    return *this;
}
RomBuilder& RomBuilder::SetReservedFooterSlots(int count) {
    ReservedFooters = count;
    return *this;
}
RomBuilder& RomBuilder::SetReservedWildSlots(int count) {
    ReservedWild = count;
    return *this;
}
RomBuilder& RomBuilder::SetMapName(int number, const QString& name) {
    MapNames.emplace_back(number, name);
    return *this;
}
RomBuilder& RomBuilder::SetMapNameBytes(int number, const QByteArray& bytes) {
    MapNameBytes.emplace_back(number, bytes);
    return *this;
}
RomBuilder& RomBuilder::SetSpeciesName(int species, const QString& name) {
    SpeciesNames.emplace_back(species, name);
    return *this;
}
RomBuilder& RomBuilder::SetItemName(int item, const QString& name) {
    ItemNames.emplace_back(item, name);
    return *this;
}
RomBuilder& RomBuilder::SetSecretBaseBank(int bank) {
    SecretBaseBank = bank;
    return *this;
}
RomBuilder& RomBuilder::SetSpritePicture(int number, int paletteTag, int paletteSlot) {
    SpritePictures.push_back({number, paletteTag, paletteSlot});
    return *this;
}
RomBuilder& RomBuilder::SetRegionPosition(int nameNumber, int x, int y) {
    RegionPositions.push_back({nameNumber, x, y});
    return *this;
}

RomBuilder& RomBuilder::SetTileset(int number, const TilesetPlan& plan) {
    TilesetPlans[number] = plan;
    return *this;
}

RomBuilder& RomBuilder::AddScriptData(const QString& label, const ScriptData& data) {
    for (const auto& piece : ScriptPieces)
        if (piece.first == label)
            throw std::invalid_argument("script data label used twice");
    ScriptPieces.emplace_back(label, data);
    return *this;
}

// Drops the maps with their banks, so earlier bank numbers no longer hold and the next AddBank
// returns 0.
RomBuilder& RomBuilder::ClearBanks() {
    Banks.clear();
    return *this;
}

int RomBuilder::AddBank(int reservedMapSlots) {
    Banks.push_back({reservedMapSlots, {}});
    return static_cast<int>(Banks.size()) - 1;
}

RomBuilder& RomBuilder::SetReservedMapSlots(int bank, int count) {
    Banks.at(static_cast<size_t>(bank)).ReservedSlots = count;
    return *this;
}

// Stores a copy of the plan, so later changes to the caller's object have no effect; use Map to
// edit the stored one. A bank that doesn't exist throws, and so does a negative one, as the cast
// makes it a huge index.
int RomBuilder::AddMap(int bank, const MapPlan& plan) {
    auto& maps = Banks.at(static_cast<size_t>(bank)).Maps;
    maps.push_back(plan);
    return static_cast<int>(maps.size()) - 1;
}

// Don't keep the reference across AddMap, AddBank or ClearBanks, which may move or destroy the
// plans.
MapPlan& RomBuilder::Map(int bank, int map) {
    return Banks.at(static_cast<size_t>(bank)).Maps.at(static_cast<size_t>(map));
}

int RomBuilder::AddLayout(const MapPlan& plan) {
    ExtraLayouts.push_back({false, plan});
    return static_cast<int>(ExtraLayouts.size()) - 1;
}

int RomBuilder::AddEmptyLayoutEntry() {
    ExtraLayouts.push_back({true, MapPlan()});
    return static_cast<int>(ExtraLayouts.size()) - 1;
}

int RomBuilder::ExtraLayoutNumber(int position) const {
    int own = 0;
    for (const BankPlan& bank : Banks)
        for (const MapPlan& map : bank.Maps)
            own += map.FooterIndex < 0 ? 1 : 0;
    return own + position + 1;
}

int RomBuilder::MapCount(int bank) const {
    return static_cast<int>(Banks.at(static_cast<size_t>(bank)).Maps.size());
}

// In these family tables the last value serves FRLG, as whatever is neither RS nor E falls through
// to it.
int RomBuilder::MapNameCount(GameFamily family) {
    return family == GameFamily::RS ? 88 : family == GameFamily::E ? 213 : 109;
}
int RomBuilder::FirstMapName(GameFamily family) {
    return family == GameFamily::FRLG ? 0x58 : 0;
}
int RomBuilder::TilesetCount(GameFamily family) {
    return family == GameFamily::RS ? 58 : family == GameFamily::E ? 75 : 68;
}
int RomBuilder::ItemCount(GameFamily family) {
    return family == GameFamily::RS ? 349 : family == GameFamily::E ? 377 : 375;
}
// Also the number of the first secondary block: block 3 of a secondary tileset is 643 on FRLG and
// 515 on the others.
int RomBuilder::PrimaryBlocks(GameFamily family) {
    return family == GameFamily::FRLG ? 640 : 512;
}
int RomBuilder::PrimaryTiles(GameFamily family) {
    return family == GameFamily::FRLG ? 640 : 512;
}
int RomBuilder::SpeciesCount() {
    return 412;
}
int RomBuilder::BuildingTileset(GameFamily family) {
    return family == GameFamily::RS ? 14 : family == GameFamily::E ? 16 : 12;
}

// ---- BuiltRom -------------------------------------------------------------------

const BuiltMap& BuiltRom::Map(int bank, int map) const {
    for (const BuiltMap& m : Maps)
        if (m.Bank == bank && m.Map == map)
            return m;
    throw std::out_of_range("the built image has no such map");
}

const BuiltLayout& BuiltRom::Layout(int number) const {
    if (number < 1 || number > static_cast<int>(Layouts.size()))
        throw std::out_of_range("the built image has no such layout");
    return Layouts[static_cast<size_t>(number - 1)];
}

RomOffset BuiltRom::Piece(const QString& label) const {
    const auto found = ScriptPieces.find(label);
    if (found == ScriptPieces.end())
        throw std::out_of_range("the built image has no script data of that label");
    return found->second;
}

// Section and suffix must both match; the first such entry is returned.
const PlantedEntry& BuiltRom::PlantedFor(const QString& section, int suffix) const {
    for (const PlantedEntry& p : Planted)
        if (p.Section == section && p.Suffix == suffix)
            return p;
    throw std::out_of_range("no code bytes were planted for " + section.toStdString());
}

uint8_t BuiltRom::U8(RomOffset offset) const {
    return static_cast<uint8_t>(Image.at(offset));
}
uint16_t BuiltRom::U16(RomOffset offset) const {
    return static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8));
}
uint32_t BuiltRom::U32(RomOffset offset) const {
    // The upper half is widened before the shift, as it would otherwise be shifted as a signed
    // int. Bytes 00 01 00 08 read as 0x08000100.
    return static_cast<uint32_t>(U16(offset)) | (static_cast<uint32_t>(U16(offset + 2)) << 16);
}
RomOffset BuiltRom::PointerAt(RomOffset offset) const {
    return ToRomOffset(U32(offset));
}

void BuiltRom::PutU8(RomOffset offset, int value) {
    // Checked here because a plain index into the array isn't guaranteed to be. The wider writes
    // all end in this method and get the same check byte by byte.
    if (offset < 0 || offset >= Image.size())
        throw std::out_of_range("write outside the built image");
    Image[offset] = static_cast<char>(value & 0xFF);
}
void BuiltRom::PutU16(RomOffset offset, int value) {
    PutU8(offset, value);
    PutU8(offset + 1, value >> 8);
}
void BuiltRom::PutU32(RomOffset offset, uint32_t value) {
    PutU16(offset, static_cast<int>(value & 0xFFFF));
    PutU16(offset + 2, static_cast<int>(value >> 16));
}
void BuiltRom::PutPointer(RomOffset offset, RomOffset target) {
    PutU32(offset, ToRomPointer(target));
}
void BuiltRom::PutBytes(RomOffset offset, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i)
        PutU8(offset + i, static_cast<unsigned char>(bytes[i]));
}

// Counts overlapping matches too, since the start moves on by one byte each time: "0000" is found
// twice in three zero bytes. An odd last digit is ignored, and an empty pattern counts as 0.
int BuiltRom::CountMatches(const QString& pattern) const {
    // Pattern syntax of the profile: pairs of hex digits, XX for any byte.
    std::vector<int> wanted;
    for (int i = 0; i + 1 < pattern.size(); i += 2) {
        const QString pair = pattern.mid(i, 2);
        if (pair.compare("XX", Qt::CaseInsensitive) == 0) {
            // -1 can't equal a byte, so it marks the wildcard: "70XX47" becomes 0x70, -1, 0x47.
            wanted.push_back(-1);
        } else {
            bool ok = false;
            wanted.push_back(pair.toInt(&ok, 16));
            if (!ok)
                throw std::invalid_argument("bad hex in a pattern");
        }
    }
    if (wanted.empty())
        return 0;
    const auto* data = reinterpret_cast<const unsigned char*>(Image.constData());
    const qsizetype size = Image.size();
    const size_t n = wanted.size();
    int count = 0;
    for (qsizetype at = 0; at + static_cast<qsizetype>(n) <= size; ++at) {
        // Rejects most starts cheaply; the loop below can then begin at the second byte.
        if (wanted[0] >= 0 && data[at] != wanted[0])
            continue;
        size_t k = 1;
        while (k < n && (wanted[k] < 0 || data[at + static_cast<qsizetype>(k)] == wanted[k]))
            ++k;
        if (k == n)
            ++count;
    }
    return count;
}

bool BuiltRom::WriteFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The file is buffered, so a full disk may show only at the flush; both results count. On
    // failure a partial file can remain.
    return file.write(Image) == Image.size() && file.flush();
}
