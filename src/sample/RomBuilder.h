#pragma once

#include "rom/RomTypes.h"
#include "sample/ScriptData.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

// Synthetic cartridge images of each game family, laid out like the real
// games (see the map, tileset, event and table layouts of the three
// families): every table the profile locates sits behind the same code bytes
// as in the real game, so an image built here opens like a cartridge.
//
//   BuiltRom rom = RomBuilder(GameFamily::E).Build();   // two banks, three maps
//
// A test states only the few bytes it cares about (map size, cells, events,
// reserves, ...); the builder supplies everything else and reports in
// `BuiltRom` where it put each thing. For faults that need a broken image,
// build first and patch the bytes with the `BuiltRom` helpers.
//
// Block numbers of the generated art are in sample/SampleArt.h (GeneralBlock,
// TownBlock, ...), cell helpers in sample/MapCanvas.h. Build() throws
// std::length_error when the data does not fit the image size, and
// std::invalid_argument for a tileset or footer number the image lacks.

struct PersonPlan {
    int X = 0;
    int Y = 0;
    int Picture = 0;      // overworld sprite index (byte 1)
    int MovementType = 0; // byte 9
    int Movement = 0;     // byte 10: range nibbles
    int Trainer = 0;      // byte 12
    int ViewRange = 0;    // bytes 14-15
    int PersonId = 0;     // bytes 20-21 (the flag that hides the person)
    int Elevation = 3;    // byte 8
    int Number = -1;      // byte 0; -1: index + 1
    QString Text = "..."; // the builder writes a small talk script with this text
    QString Script{};     // a piece of AddScriptData to point at instead of that script
};

struct WarpPlan {
    int X = 0;
    int Y = 0;
    int TargetWarp = 0;
    int TargetBank = 0;
    int TargetMap = 0;
    int Elevation = 0; // byte 4
};

struct ScriptTriggerPlan {
    int X = 0;
    int Y = 0;
    int Var = 0x4050;
    int Value = 0;
    int Elevation = 3;    // bytes 4-5
    QString Text = "..."; // script written by the builder
    QString Script{};     // a piece of AddScriptData to point at instead
};

struct SignpostPlan {
    int X = 0;
    int Y = 0;
    int Level = 0; // byte 4, the talking level
    int Type = 0;  // byte 5: 0-4 script, 5-7 hidden item, 8 secret base (RS, E)
    // Types 0-4: the builder writes a sign script with Text and points to it.
    // Other types: Payload is the word at +8 as it stands.
    QString Text = "...";
    uint32_t Payload = 0;
    QString Script{}; // types 0-4: a piece of AddScriptData to point at instead of the sign script
};

struct ConnectionPlan {
    int Direction = 1; // 1 below, 2 above, 3 left, 4 right, 5 dive, 6 surface
    int Offset = 0;    // signed, in blocks along the shared edge
    int Bank = 0;
    int Map = 0;
};

struct WildSlot {
    int MinLevel = 1;
    int MaxLevel = 1;
    int Species = 0;
};

// One of the four encounter kinds; absent when Slots is empty. Missing slots
// up to the kind's count (12, 5, 5, 10) are default slots 01 01 00 00.
struct WildKindPlan {
    int Rate = 0;
    std::vector<WildSlot> Slots;
    bool Present() const { return !Slots.empty(); }
};

struct WildPlan {
    WildKindPlan Grass, Water, Trees, Fishing;
    bool Any() const { return Grass.Present() || Water.Present() || Trees.Present() || Fishing.Present(); }
};

struct MapScriptPlan {
    int Type = 1;
    // Types 2 and 4 lead to a record (flag, value, script); the others straight
    // to a script. The builder writes the script (and the record).
    int Flag = 0x4050;
    int Value = 0;
    // A piece of AddScriptData the entry (or its record) points at; empty: a
    // script that only ends.
    QString Script{};
};

struct FlyPositionPlan {
    int X = 0;
    int Y = 0;
};

struct MapPlan {
    int Width = 8;
    int Height = 8;
    // Width * Height map cells (block | permission << 10), row by row; cells
    // not given are grass (block 1, permission 0x0C). MapCanvas lays them out.
    std::vector<uint16_t> Cells;
    // BorderWidth * BorderHeight cells (always 2 x 2 in RS and E); cells not
    // given are trees (block 14, permission 1).
    std::vector<uint16_t> Border;
    int BorderWidth = 2; // FRLG only; RS and E always write 2 x 2
    int BorderHeight = 2;
    int PrimaryTileset = 0;
    int SecondaryTileset = 1;
    // -1: the map gets a footer (layout) of its own. Otherwise the header's
    // 1-based footer number of another map's layout, which this map then shares.
    int FooterIndex = -1;

    // Header bytes.
    int Music = 0x0100;
    int NameNumber = -1; // byte 0x14 as stored; -1: the first name (0, FRLG 0x58)
    int Cave = 0;
    int Weather = 0;
    int MapType = 0;
    int Byte18 = -1; // -1: what the family uses for a map that shows its name
    int Byte19 = -1;
    int Byte1A = -1;
    int BattleType = 0;

    std::vector<PersonPlan> People;
    std::vector<WarpPlan> Warps;
    std::vector<ScriptTriggerPlan> ScriptTriggers;
    std::vector<SignpostPlan> Signposts;
    // true: an event header is written even when all four lists are empty
    // (counts 0); false and no events: the header's event pointer is 0.
    bool EmptyEventHeader = false;

    std::vector<ConnectionPlan> Connections; // empty: connection pointer 0
    WildPlan Wild;                           // no kind: no wild table entry
    std::vector<MapScriptPlan> MapScripts;   // empty: map-script pointer 0
    std::vector<FlyPositionPlan> FlyPositions;
};

// Where the builder put one map's parts; 0 where the map has none.
struct BuiltMap {
    int Bank = 0;
    int Map = 0;
    RomOffset Slot = 0; // its entry in the bank's map list
    RomOffset Header = 0;
    RomOffset Footer = 0;
    int FooterIndex = 0; // 1-based
    RomOffset Border = 0;
    RomOffset Cells = 0;
    RomOffset Events = 0; // the event header
    RomOffset People = 0;
    RomOffset Warps = 0;
    RomOffset ScriptTriggers = 0;
    RomOffset Signposts = 0;
    RomOffset Connections = 0;    // the connection header
    RomOffset ConnectionList = 0; // its records
    RomOffset MapScripts = 0;
    RomOffset WildEntry = 0;             // its entry in the wild table
    std::array<RomOffset, 4> WildData{}; // encounter header per kind (grass, water, trees, fishing)
    std::vector<RomOffset> FlyEntries;   // its entries in the fly-position table
};

// One entry of the layout table; Footer is 0 for an empty (null) entry.
struct BuiltLayout {
    int Number = 0; // 1-based, as map headers name it
    RomOffset Footer = 0;
    RomOffset Border = 0;
    RomOffset Cells = 0;
};

// One profile entry as the image carries it: the code bytes its pattern finds
// and where the lookup lands. The table of these rows per family is the one
// place that says which code bytes the builder plants.
struct CodePattern {
    const char* Section; // profile entry section, e.g. "WildePokemon2"
    const char* Mode;    // "nach", "vor" or "bei"
    const char* Pattern; // hex text; XX matches any byte
    int Plus = 0;
    int Minus = 0;
    bool Offset = false; // art=offset: the located place is the code itself
    int Suffix = 0;      // N of the keys bei_N/plus_N of an "Anzahl" section; 0: the plain keys
};

// The located place of one CodePattern row in a built image.
struct PlantedEntry {
    QString Section;
    int Suffix = 0;
    RomOffset Match = 0;  // where the pattern matches
    RomOffset Place = 0;  // what LocateEntry gives
    RomOffset Target = 0; // pointer rows: the table the pointer at Place leads to; offset rows: Place
};

// How one tileset keeps its data, where a test needs a shape the real games
// have: by default every tileset that shows the same art points to one plain
// copy of its tiles, blocks and behaviours.
struct TilesetPlan {
    enum class TileForm {
        Shared,     // the art's tiles, as every tileset of that art has them
        Plain,      // uncompressed tiles of its own
        Compressed, // an LZ77 stream of its own (the sample's encoder)
        Literals,   // an LZ77 stream of its own made of literal tokens only
    };
    TileForm Tiles = TileForm::Shared;
    // Tiles stored (Plain) or encoded (streams): the art's first, blank ones
    // after. 0: the tileset's share of the pair (512; FRLG 640 for a
    // primary, 384 for a secondary).
    int TileCount = 0;
    // The header points to the tiles of this other tileset (as its own plan
    // made them) instead. -1: none.
    int TilesOf = -1;
    // Blocks of its own with their behaviours right behind them: this many
    // records, the art's first and blank ones after. 0: the art's shared ones.
    int BlockCount = 0;
    // The header points to the blocks and behaviours of this other tileset
    // instead. -1: none.
    int BlocksOf = -1;
};

struct BuiltTileset {
    RomOffset Header = 0;
    bool Secondary = false;
    bool Compressed = false;
    RomOffset Tiles = 0;
    int TilesSize = 0; // bytes stored at Tiles (the stream length when compressed)
    RomOffset Palettes = 0;
    RomOffset Blocks = 0;
    int BlockCount = 0;
    RomOffset Behaviours = 0;
};

struct BuiltRom {
    QByteArray Image;
    GameFamily Family = GameFamily::E;

    RomOffset CodeStart = 0; // the code-like area holding the planted patterns
    RomOffset CodeEnd = 0;
    std::vector<PlantedEntry> Planted;

    RomOffset MapBankTable = 0;
    RomOffset MapBankTablePlace = 0; // where the pointer to it is stored
    std::vector<RomOffset> MapLists; // per bank
    RomOffset FooterTable = 0;
    RomOffset FooterTablePlace = 0;
    int FooterCount = 0;
    RomOffset WildTable = 0;
    RomOffset WildTablePlace = 0;
    int WildCount = 0; // entries before the end entry
    RomOffset NameTable = 0;
    int NameCount = 0;
    RomOffset SpeciesNames = 0;
    RomOffset ItemTable = 0;
    RomOffset SpriteTable = 0;
    int SpriteCount = 0;
    std::vector<int> SpritePaletteTags; // by picture number: the palette tag its graphics record names
    RomOffset SpritePalettes = 0;       // table of 8-byte entries (pointer, tag)
    int SpritePaletteCount = 0;
    RomOffset SpritePalTagPlace = 0; // what "SpritePalHeader" leads to: a pointer to the ten tags
    RomOffset SpritePalTags = 0;
    RomOffset SpecialPalettes = 0;
    RomOffset FlyTable = 0;
    RomOffset FlyTablePlace = 0;
    int FlyCount = 0;
    RomOffset SecretBaseCode = 0; // RS, E: the code whose +34 / +48 the events page reads
    RomOffset SecretBaseMaps = 0;
    RomOffset TilesetTable = 0;
    std::vector<BuiltTileset> Tilesets; // by tileset number
    RomOffset ScriptCommandTable = 0;
    RomOffset StdScriptTable = 0; // found through the callstd entry of the command table
    RomOffset CheckFlagRoutine = 0;

    // Region map data (the FRLG fields hold the first of its four maps).
    std::vector<RomOffset> RegionNameLayers;
    std::vector<RomOffset> RegionTileMaps;
    RomOffset RegionTiles = 0;
    RomOffset RegionPalettes = 0;
    RomOffset NamePositions = 0; // FRLG
    RomOffset FlyValues = 0;
    RomOffset FlyTargets = 0;
    RomOffset ScriptFlags = 0; // FRLG

    RomOffset FreeSpaceStart = 0; // everything from here to the end is free space
    uint8_t FreeSpaceByte = 0xFF;

    std::vector<BuiltMap> Maps; // in bank, map order
    const BuiltMap& Map(int bank, int map) const;
    // Every entry of the layout table by number: the maps' own layouts, then
    // the extra entries of RomBuilder::AddLayout and AddEmptyLayoutEntry.
    std::vector<BuiltLayout> Layouts;
    const BuiltLayout& Layout(int number) const;
    // Where each piece of AddScriptData went, by label.
    std::map<QString, RomOffset> ScriptPieces;
    RomOffset Piece(const QString& label) const;
    // The planted row of a profile section (suffix as in CodePattern::Suffix).
    const PlantedEntry& PlantedFor(const QString& section, int suffix = 0) const;

    // Small accessors for tests that read or patch the image.
    uint8_t U8(RomOffset offset) const;
    uint16_t U16(RomOffset offset) const;
    uint32_t U32(RomOffset offset) const;
    RomOffset PointerAt(RomOffset offset) const; // low 24 bits of the word
    void PutU8(RomOffset offset, int value);
    void PutU16(RomOffset offset, int value);
    void PutU32(RomOffset offset, uint32_t value);
    void PutPointer(RomOffset offset, RomOffset target);
    void PutBytes(RomOffset offset, const QByteArray& bytes);
    // Number of places where a pattern (the profile's hex syntax, XX = any byte) matches.
    int CountMatches(const QString& pattern) const;

    bool WriteFile(const QString& path) const;
};

// How the master tables follow one another (the end rules of the map lists
// and of the bank table depend on what comes next).
enum class MasterLayout {
    // footer table, map headers (map 0.0 first), map lists, bank table: the
    // order of the real games; the last map list runs into the bank table.
    Standard,
    // map headers, bank table, map lists, footer table: the last map list runs
    // into the footer table.
    ListsThenFooterTable,
    // map headers, map lists, bank table, footer table: the bank table runs
    // into the footer table.
    BankTableThenFooterTable,
};

class RomBuilder {
public:
    // A small complete image: bank 0 with two outdoor maps, bank 1 with one
    // indoor map, a game code of the family (AXV, BPE, BPR), language E.
    explicit RomBuilder(GameFamily family);

    RomBuilder& SetGameCode(const QString& code, char language);
    RomBuilder& SetTitle(const QString& title); // at most 12 characters, blanks fill the rest
    RomBuilder& SetRevision(int revision);
    RomBuilder& SetImageSize(int bytes); // default 2 MiB
    RomBuilder& SetFreeSpaceByte(uint8_t value);
    RomBuilder& SetMasterLayout(MasterLayout layout);
    RomBuilder& SetReservedBankSlots(int count);
    RomBuilder& SetReservedFooterSlots(int count);
    RomBuilder& SetReservedWildSlots(int count);
    RomBuilder& SetMapName(int number, const QString& name); // number as in header byte 0x14
    // A name given as the game's bytes, control codes included; the end byte
    // 0xFF is added.
    RomBuilder& SetMapNameBytes(int number, const QByteArray& bytes);
    RomBuilder& SetSpeciesName(int species, const QString& name);
    RomBuilder& SetItemName(int item, const QString& name);
    RomBuilder& SetSecretBaseBank(int bank);
    // Gives picture number `number` a graphics record of its own that names
    // this palette tag and slot (byte 12, low 4 bits). The default pictures
    // name tag 0x1100 + slot; the palette list has one entry per tag 0x1100 +
    // i (27 / 35 / 18), each with colours of its own.
    RomBuilder& SetSpritePicture(int number, int paletteTag, int paletteSlot);
    // The square of a map name on the region map (grid squares). Names that a
    // map uses and that have no square get one of their own.
    RomBuilder& SetRegionPosition(int nameNumber, int x, int y);
    // How a tileset stores its data (see TilesetPlan).
    RomBuilder& SetTileset(int number, const TilesetPlan& plan);
    // Script data placed as it stands (see ScriptData); events and map
    // scripts point at it by its label. Labels are unique.
    RomBuilder& AddScriptData(const QString& label, const ScriptData& data);

    // Drops the default banks and maps.
    RomBuilder& ClearBanks();
    // Adds a bank (without maps) and gives its number.
    int AddBank(int reservedMapSlots = 0);
    RomBuilder& SetReservedMapSlots(int bank, int count);
    // Adds a map to a bank and gives its map number.
    int AddMap(int bank, const MapPlan& plan = MapPlan());
    MapPlan& Map(int bank, int map);
    // Entries of the layout table that are no map's own layout, as the games
    // hold the layouts their scripts swap in: they follow the maps' own
    // layouts in the order added. AddLayout takes the layout fields of plan
    // (size, cells, border, tilesets) and nothing else; an empty entry is a
    // null pointer, as the games leave removed layouts. Both give the
    // entry's position among these extra entries.
    int AddLayout(const MapPlan& plan);
    int AddEmptyLayoutEntry();
    // The 1-based number an extra entry gets with the maps added so far (a
    // map can share it through MapPlan::FooterIndex). A map that is made to
    // share a layout afterwards gives up its own, and the numbers behind it
    // move down by one.
    int ExtraLayoutNumber(int position) const;
    int BankCount() const { return static_cast<int>(Banks.size()); }
    int MapCount(int bank) const;

    GameFamily Family() const { return FamilyValue; }
    BuiltRom Build() const;

    // The demo ROM: Emerald layout, "TOLBREK DEMO", BPE, language Z, 16 MiB,
    // a little town with a house, a route and a cave.
    static RomBuilder SampleRom();

    // The code bytes planted for a family, one row per profile entry position.
    static const std::vector<CodePattern>& CodePatterns(GameFamily family);

    // The family's counts that the profile's version sections rely on.
    static int MapNameCount(GameFamily family);    // 88 / 213 / 109
    static int FirstMapName(GameFamily family);    // 0 / 0 / 0x58
    static int TilesetCount(GameFamily family);    // headers: 58 / 75 / 68
    static int ItemCount(GameFamily family);       // entries: 349 / 377 / 375
    static int PrimaryBlocks(GameFamily family);   // 512 / 512 / 640
    static int PrimaryTiles(GameFamily family);    // 512 / 512 / 640
    static int SpeciesCount();                     // 412
    static int BuildingTileset(GameFamily family); // the indoor primary: 14 / 16 / 12

private:
    struct BankPlan {
        int ReservedSlots = 0;
        std::vector<MapPlan> Maps;
    };

    GameFamily FamilyValue;
    QString GameCode;
    char Language = 'E';
    QString Title;
    int Revision = 0;
    int ImageSize = 2 * 1024 * 1024;
    uint8_t FreeByte = 0xFF;
    MasterLayout Layout = MasterLayout::Standard;
    int ReservedBanks = 0;
    int ReservedFooters = 0;
    int ReservedWild = 0;
    int SecretBaseBank = 0;
    std::vector<std::pair<int, QString>> MapNames;
    std::vector<std::pair<int, QByteArray>> MapNameBytes;
    std::vector<std::pair<int, QString>> SpeciesNames;
    std::vector<std::pair<int, QString>> ItemNames;
    struct RegionPosition {
        int Name, X, Y;
    };
    std::vector<RegionPosition> RegionPositions;
    std::map<int, TilesetPlan> TilesetPlans;
    std::vector<std::pair<QString, ScriptData>> ScriptPieces;
    struct SpritePicture {
        int Number, PaletteTag, PaletteSlot;
    };
    std::vector<SpritePicture> SpritePictures;
    std::vector<BankPlan> Banks;
    struct ExtraLayout {
        bool Empty = false;
        MapPlan Plan;
    };
    std::vector<ExtraLayout> ExtraLayouts;

    friend class RomImageWriter;
};
