#include "sample/RomBuilder.h"

#include <gtest/gtest.h>

// The bytes a built image holds follow the records of each family: read back
// with the layouts of the games (headers, layouts, lists, tilesets, events,
// connections, wild data, map scripts, fly positions) and the reserve format.

namespace {

struct Family {
    const char* Name;
    GameFamily Value;
    int FooterSize;
    int AttributeSize;
    int Names;
    int NameSize;
    int Tilesets;
    int Items;
};

const Family Families[] = {
    {"RS", GameFamily::RS, 24, 2, 88, 8, 58, 349},
    {"E", GameFamily::E, 24, 2, 213, 8, 75, 377},
    {"FRLG", GameFamily::FRLG, 28, 4, 109, 4, 68, 375},
};

// One map with a distinctive value in every field the test reads back.
MapPlan DetailedMap() {
    MapPlan m;
    m.Width = 5;
    m.Height = 3;
    for (int i = 0; i < 15; ++i)
        m.Cells.push_back(static_cast<uint16_t>(0x3000 | (i + 1)));
    m.Border = {0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416};
    m.BorderWidth = 3;
    m.BorderHeight = 2;
    m.PrimaryTileset = 0;
    m.SecondaryTileset = 2;
    m.Music = 0x1234;
    m.Cave = 1;
    m.Weather = 3;
    m.MapType = 4;
    m.Byte18 = 0x21;
    m.Byte19 = 0x22;
    m.Byte1A = 0x23;
    m.BattleType = 5;
    m.People = {{.X = 3,
                 .Y = 2,
                 .Picture = 7,
                 .MovementType = 9,
                 .Movement = 0x21,
                 .Trainer = 1,
                 .ViewRange = 4,
                 .PersonId = 0x0456,
                 .Elevation = 3}};
    m.Warps = {{.X = 1, .Y = 2, .TargetWarp = 3, .TargetBank = 1, .TargetMap = 0, .Elevation = 0},
               {.X = 4, .Y = 0, .TargetWarp = 0, .TargetBank = 0, .TargetMap = 1}};
    m.ScriptTriggers = {{.X = 2, .Y = 1, .Var = 0x4077, .Value = 5}};
    m.Signposts = {{.X = 0, .Y = 1, .Level = 2, .Type = 0, .Text = "HI"},
                   {.X = 4, .Y = 2, .Type = 7, .Payload = 0x01020304}};
    m.Connections = {{.Direction = 2, .Offset = -3, .Bank = 0, .Map = 1}};
    m.Wild.Grass = {.Rate = 21, .Slots = {{2, 5, 17}}};
    m.Wild.Fishing = {.Rate = 7, .Slots = {{10, 20, 30}, {11, 21, 31}}};
    m.MapScripts = {{.Type = 1}, {.Type = 2, .Flag = 0x4011, .Value = 9}};
    m.FlyPositions = {{.X = 2, .Y = 1}};
    return m;
}

void PrintTo(const Family& family, std::ostream* os) {
    *os << family.Name;
}

class RomLayout : public testing::TestWithParam<Family> {
protected:
    BuiltRom Build() const {
        RomBuilder b(GetParam().Value);
        b.ClearBanks();
        b.AddBank();
        b.AddMap(0, DetailedMap());
        MapPlan second;
        second.NameNumber = RomBuilder::FirstMapName(GetParam().Value) + 1;
        b.AddMap(0, second);
        b.AddBank(3);
        MapPlan shared;
        shared.FooterIndex = 1; // the first map's layout
        b.AddMap(1, shared);
        b.SetReservedBankSlots(2).SetReservedFooterSlots(4).SetReservedWildSlots(2);
        return b.Build();
    }
};

TEST_P(RomLayout, HeaderLayoutAndFooterTableFollowTheRecords) {
    const Family& f = GetParam();
    const BuiltRom rom = Build();
    const BuiltMap& m = rom.Map(0, 0);
    const RomOffset h = m.Header;
    EXPECT_EQ(rom.PointerAt(rom.MapBankTablePlace), rom.MapBankTable);
    EXPECT_EQ(rom.PointerAt(rom.MapBankTable), rom.MapLists[0]);
    EXPECT_EQ(rom.PointerAt(rom.MapLists[0]), h);
    EXPECT_EQ(rom.PointerAt(h), m.Footer);
    EXPECT_EQ(rom.PointerAt(h + 4), m.Events);
    EXPECT_EQ(rom.PointerAt(h + 8), m.MapScripts);
    EXPECT_EQ(rom.PointerAt(h + 12), m.Connections);
    EXPECT_EQ(rom.U16(h + 0x10), 0x1234);
    EXPECT_EQ(rom.U16(h + 0x12), 1);
    EXPECT_EQ(rom.U8(h + 0x14), RomBuilder::FirstMapName(f.Value));
    EXPECT_EQ(rom.Image.mid(h + 0x15, 7).toHex(), "01030421222305");
    // A map without events, scripts or connections has zero pointers there.
    const RomOffset h2 = rom.Map(0, 1).Header;
    EXPECT_EQ(rom.U32(h2 + 4), 0u);
    EXPECT_EQ(rom.U32(h2 + 8), 0u);
    EXPECT_EQ(rom.U32(h2 + 12), 0u);
    EXPECT_EQ(rom.U8(h2 + 0x14), RomBuilder::FirstMapName(f.Value) + 1);

    // The layout: size, border, cells, tilesets; FRLG adds the border size.
    const RomOffset foot = m.Footer;
    EXPECT_EQ(rom.U32(foot), 5u);
    EXPECT_EQ(rom.U32(foot + 4), 3u);
    EXPECT_EQ(rom.PointerAt(foot + 8), m.Border);
    EXPECT_EQ(rom.PointerAt(foot + 12), m.Cells);
    EXPECT_EQ(rom.PointerAt(foot + 16), rom.Tilesets[0].Header);
    EXPECT_EQ(rom.PointerAt(foot + 20), rom.Tilesets[2].Header);
    EXPECT_EQ(rom.U16(m.Cells + 14 * 2), 0x300F);
    if (f.Value == GameFamily::FRLG) {
        EXPECT_EQ(rom.U8(foot + 0x18), 3);
        EXPECT_EQ(rom.U8(foot + 0x19), 2);
        EXPECT_EQ(rom.U16(m.Border + 10), 0x0416);
    } else {
        EXPECT_EQ(rom.U16(m.Border + 6), 0x0414); // always 2 x 2
    }

    // Footer table entry n - 1 belongs to footer number n; a map may share one.
    EXPECT_EQ(rom.PointerAt(rom.FooterTablePlace), rom.FooterTable);
    EXPECT_EQ(rom.FooterCount, 2);
    for (const BuiltMap& map : rom.Maps)
        EXPECT_EQ(rom.PointerAt(rom.FooterTable + 4 * (rom.U16(map.Header + 0x12) - 1)),
                  rom.PointerAt(map.Header));
    EXPECT_EQ(rom.Map(1, 0).Footer, m.Footer);
    EXPECT_EQ(rom.U16(rom.Map(1, 0).Header + 0x12), 1);
}

// Entries of the layout table that no map's own layout takes follow the
// maps' layouts: layouts of their own, null entries, and a map can share one.
TEST_P(RomLayout, ExtraLayoutEntriesFollowTheMapsLayouts) {
    const Family& f = GetParam();
    RomBuilder b(f.Value);
    MapPlan flooded;
    flooded.Width = 3;
    flooded.Height = 2;
    flooded.Cells = {1, 2, 3, 4, 5, 6};
    flooded.SecondaryTileset = 2;
    b.AddEmptyLayoutEntry();
    const int position = b.AddLayout(flooded);
    const int number = b.ExtraLayoutNumber(position);
    EXPECT_EQ(number, 5); // three maps' own layouts, then the empty entry
    MapPlan sharing;
    sharing.FooterIndex = number;
    b.AddMap(1, sharing);
    EXPECT_EQ(b.ExtraLayoutNumber(position), 5); // a map that shares takes no number
    const BuiltRom rom = b.Build();

    ASSERT_EQ(rom.FooterCount, 5);
    ASSERT_EQ(rom.Layouts.size(), 5u);
    EXPECT_EQ(rom.U32(rom.FooterTable + 12), 0u);
    const BuiltLayout& l = rom.Layout(5);
    EXPECT_EQ(l.Number, 5);
    EXPECT_EQ(rom.PointerAt(rom.FooterTable + 16), l.Footer);
    EXPECT_EQ(rom.U32(l.Footer), 3u);
    EXPECT_EQ(rom.U32(l.Footer + 4), 2u);
    EXPECT_EQ(rom.PointerAt(l.Footer + 12), l.Cells);
    EXPECT_EQ(rom.PointerAt(l.Footer + 20), rom.Tilesets[2].Header);
    EXPECT_EQ(rom.U16(l.Cells + 10), 6);
    EXPECT_EQ(rom.Map(1, 1).Footer, l.Footer);
    EXPECT_EQ(rom.Map(1, 1).Cells, l.Cells);
    EXPECT_EQ(rom.U16(rom.Map(1, 1).Header + 0x12), 5);

    // An empty entry holds no layout to share.
    b.Map(1, 1).FooterIndex = 4;
    EXPECT_THROW(b.Build(), std::invalid_argument);
}

TEST_P(RomLayout, ListsAndTablesEndInTheReserveFormat) {
    const BuiltRom rom = Build();
    // Bank 1: one map, 3 reserved entries, the end marker.
    const RomOffset list = rom.MapLists[1];
    EXPECT_EQ(rom.U8(list + 3), 0x08);
    EXPECT_EQ(rom.Image.mid(list + 4, 16), QByteArray::fromHex("777777777777777777777777F7F7F7F7"));
    // Bank table: two banks, two reserved entries, the marker; nothing after that is a pointer.
    EXPECT_EQ(rom.Image.mid(rom.MapBankTable + 8, 12), QByteArray::fromHex("7777777777777777F7F7F7F7"));
    EXPECT_EQ(rom.Image.mid(rom.FooterTable + 8, 20),
              QByteArray::fromHex("77777777777777777777777777777777F7F7F7F7"));
    // Wild table: the map's entry, the end entry, then two spare entries of 0x77.
    EXPECT_EQ(rom.WildCount, 1);
    const RomOffset end = rom.WildTable + 20;
    EXPECT_EQ(rom.U16(end), 0xFFFF);
    EXPECT_EQ(rom.Image.mid(end + 20, 40), QByteArray(40, 0x77));
    EXPECT_NE(static_cast<unsigned char>(rom.Image[end + 60]), 0x77);
}

TEST_P(RomLayout, EventsConnectionsWildAndScriptsFollowTheRecords) {
    const BuiltRom rom = Build();
    const BuiltMap& m = rom.Map(0, 0);
    const RomOffset e = m.Events;
    EXPECT_EQ(rom.Image.mid(e, 4), QByteArray::fromHex("01020102"));
    EXPECT_EQ(rom.PointerAt(e + 4), m.People);
    EXPECT_EQ(rom.PointerAt(e + 8), m.Warps);
    EXPECT_EQ(rom.PointerAt(e + 12), m.ScriptTriggers);
    EXPECT_EQ(rom.PointerAt(e + 16), m.Signposts);
    // The block holds the four tables in order, the header last.
    EXPECT_EQ(m.Warps, m.People + 24);
    EXPECT_EQ(m.ScriptTriggers, m.Warps + 16);
    EXPECT_EQ(m.Signposts, m.ScriptTriggers + 16);
    EXPECT_EQ(e, m.Signposts + 24);

    const RomOffset p = m.People;
    EXPECT_EQ(rom.Image.mid(p, 16), QByteArray::fromHex("01070000030002000309210001000400"));
    EXPECT_EQ(rom.U8(rom.PointerAt(p + 16)), 0x6A); // a talk script
    EXPECT_EQ(rom.U16(p + 20), 0x0456);
    EXPECT_EQ(rom.Image.mid(m.Warps, 8), QByteArray::fromHex("0100020000030001")); // map before bank
    EXPECT_EQ(rom.U16(m.ScriptTriggers + 6), 0x4077);
    EXPECT_EQ(rom.U16(m.ScriptTriggers + 8), 5);
    EXPECT_EQ(rom.U8(m.Signposts + 4), 2);
    EXPECT_EQ(rom.U8(m.Signposts + 5), 0);
    const RomOffset sign = rom.PointerAt(m.Signposts + 8);
    EXPECT_EQ(rom.U8(sign), 0x0F); // loadpointer of the sign text
    EXPECT_EQ(rom.Image.mid(rom.PointerAt(sign + 2), 3), QByteArray::fromHex("C2C3FF")); // "HI"
    EXPECT_EQ(rom.U32(m.Signposts + 12 + 8), 0x01020304u);

    // Connections: the records, then the header pointing back at them.
    EXPECT_EQ(m.Connections, m.ConnectionList + 12);
    EXPECT_EQ(rom.U32(m.Connections), 1u);
    EXPECT_EQ(rom.PointerAt(m.Connections + 4), m.ConnectionList);
    EXPECT_EQ(rom.Image.mid(m.ConnectionList, 12), QByteArray::fromHex("02000000FDFFFFFF00010000"));

    // Wild data: grass and fishing present, each kind's header (rate, slots) behind its slots.
    const RomOffset w = m.WildEntry;
    EXPECT_EQ(w, rom.WildTable);
    EXPECT_EQ(rom.U16(w), 0x0000);
    EXPECT_EQ(rom.PointerAt(w + 4), m.WildData[0]);
    EXPECT_EQ(rom.U32(w + 8), 0u);
    EXPECT_EQ(rom.U32(w + 12), 0u);
    EXPECT_EQ(rom.PointerAt(w + 16), m.WildData[3]);
    EXPECT_EQ(rom.U32(m.WildData[0]), 21u);
    EXPECT_EQ(rom.PointerAt(m.WildData[0] + 4), m.WildData[0] - 48);
    EXPECT_EQ(rom.Image.mid(m.WildData[0] - 48, 8), QByteArray::fromHex("0205110001010000"));
    EXPECT_EQ(rom.Image.mid(m.WildData[3] - 40 + 4, 4), QByteArray::fromHex("0B151F00"));

    // Map scripts: 5-byte entries and a zero type; type 2 leads to var, value, script.
    const RomOffset s = m.MapScripts;
    EXPECT_EQ(rom.U8(s), 1);
    EXPECT_EQ(rom.U8(s + 5), 2);
    EXPECT_EQ(rom.U8(s + 10), 0);
    const RomOffset record = ToRomOffset(rom.U32(s + 6));
    EXPECT_EQ(rom.U16(record), 0x4011);
    EXPECT_EQ(rom.U16(record + 2), 9);
    EXPECT_EQ(rom.U8(record + 7), 0x08);

    // Fly positions: bank, map, x, y, zero; the entry behind the table has a non-zero word at +6.
    EXPECT_EQ(rom.PointerAt(rom.FlyTablePlace), rom.FlyTable);
    ASSERT_EQ(rom.FlyCount, 1);
    EXPECT_EQ(rom.Image.mid(rom.FlyTable, 8), QByteArray::fromHex("0000020001000000"));
    EXPECT_NE(rom.U16(rom.FlyTable + 8 + 6), 0);
    EXPECT_EQ(m.FlyEntries.at(0), rom.FlyTable);
}

TEST_P(RomLayout, TilesetsNamesAndCountsMatchTheFamily) {
    const Family& f = GetParam();
    const BuiltRom rom = Build();
    ASSERT_EQ(static_cast<int>(rom.Tilesets.size()), f.Tilesets);
    for (int n = 0; n < f.Tilesets; ++n) {
        SCOPED_TRACE(n);
        const BuiltTileset& t = rom.Tilesets[static_cast<size_t>(n)];
        // Numbering of the loader: 24 bytes each, in E 8 more behind number 57.
        EXPECT_EQ(t.Header, rom.TilesetTable + 24 * n + (f.Value == GameFamily::E && n > 57 ? 8 : 0));
        EXPECT_EQ(rom.U8(t.Header), t.Compressed ? 1 : 0);
        EXPECT_EQ(rom.U8(t.Header + 1), t.Secondary ? 1 : 0);
        EXPECT_EQ(rom.PointerAt(t.Header + 4), t.Tiles);
        EXPECT_EQ(rom.PointerAt(t.Header + 8), t.Palettes);
        EXPECT_EQ(rom.PointerAt(t.Header + 12), t.Blocks);
        // RS and E keep the attributes at 16, FRLG at 20; the other field is the (absent) animation.
        const int attributes = f.Value == GameFamily::FRLG ? 20 : 16;
        EXPECT_EQ(rom.PointerAt(t.Header + attributes), t.Behaviours);
        EXPECT_EQ(rom.U32(t.Header + (36 - attributes)), 0u);
        EXPECT_EQ(t.Behaviours - t.Blocks, t.BlockCount * 16);
        if (!t.Secondary) {
            EXPECT_EQ(t.BlockCount, RomBuilder::PrimaryBlocks(f.Value));
        }
    }
    EXPECT_FALSE(rom.Tilesets[0].Secondary);
    EXPECT_TRUE(rom.Tilesets[0].Compressed);
    EXPECT_FALSE(rom.Tilesets[static_cast<size_t>(RomBuilder::BuildingTileset(f.Value))].Secondary);
    EXPECT_TRUE(rom.Tilesets[1].Secondary);
    if (f.Value == GameFamily::E) {
        EXPECT_EQ(rom.PointerAt(rom.TilesetTable + 58 * 24), rom.Tilesets[57].Header);
        EXPECT_EQ(rom.PointerAt(rom.TilesetTable + 58 * 24 + 4), rom.Tilesets[58].Header);
    }

    // Names: entry size, count, game text ending in 0xFF.
    EXPECT_EQ(rom.NameCount, f.Names);
    const RomOffset last = rom.NameTable + (f.Names - 1) * f.NameSize + (f.NameSize == 8 ? 4 : 0);
    EXPECT_EQ(rom.U8(last + 3), 0x08);
    EXPECT_TRUE(rom.Image.mid(rom.PointerAt(last), 41).contains(char(0xFF)));
    EXPECT_EQ(rom.Image.mid(rom.SpeciesNames, 11), QByteArray(10, char(0xAC)) + char(0xFF));
    EXPECT_EQ(static_cast<unsigned char>(rom.Image[rom.SpeciesNames + 411 * 11 + 10]), 0xFF);
    EXPECT_EQ(rom.U16(rom.ItemTable + (f.Items - 1) * 44 + 0x0E), f.Items - 1);

    // Sprites: every picture number leads to a record whose image table leads to tiles.
    for (int n = 0; n < rom.SpriteCount; ++n) {
        const RomOffset record = rom.PointerAt(rom.SpriteTable + 4 * n);
        ASSERT_EQ(rom.U16(record + 8) * rom.U16(record + 10) / 2, 256);
        ASSERT_EQ(rom.U8(rom.PointerAt(record + 28) + 3), 0x08);
    }
    EXPECT_EQ(rom.PointerAt(rom.SpritePalTagPlace), rom.SpritePalTags);
    EXPECT_EQ(rom.U16(rom.SpritePalettes + rom.SpritePaletteCount * 8 + 4), 0x11FF);

    // Cartridge header (the loader cuts it at its first zero byte) and free space.
    EXPECT_FALSE(rom.Image.mid(0xA0, 16).contains('\0'));
    EXPECT_EQ(rom.Image.mid(0xAC, 3), f.Value == GameFamily::RS  ? "AXV"
                                      : f.Value == GameFamily::E ? "BPE"
                                                                 : "BPR");
    EXPECT_EQ(rom.Image.size(), 2 * 1024 * 1024);
    EXPECT_LT(rom.FreeSpaceStart, rom.Image.size() / 2);
    EXPECT_EQ(rom.Image.mid(rom.FreeSpaceStart),
              QByteArray(rom.Image.size() - rom.FreeSpaceStart, char(0xFF)));
}

TEST_P(RomLayout, TilesetWalkBackLandsOnTheFirstHeader) {
    // Start-up step 7: from map 0.0's primary tileset step back 24 bytes while byte +7 is 0x08.
    for (const bool indoor : {false, true}) {
        RomBuilder b(GetParam().Value);
        if (indoor)
            b.Map(0, 0).PrimaryTileset = RomBuilder::BuildingTileset(GetParam().Value);
        const BuiltRom rom = b.Build();
        RomOffset h = rom.PointerAt(rom.PointerAt(rom.PointerAt(rom.PointerAt(rom.MapBankTable))) + 16);
        while (rom.U8(h + 7) == 0x08)
            h -= 24;
        EXPECT_EQ(h + 24, rom.TilesetTable) << indoor;
    }
}

TEST_P(RomLayout, MasterTablesRunIntoTheTableTheLayoutNames) {
    struct Case {
        MasterLayout Layout;
        bool ListRunsIntoBankTable;
        bool ListRunsIntoFooterTable;
        bool BankTableRunsIntoFooterTable;
    };
    const Case cases[] = {
        {MasterLayout::Standard, true, false, false},
        {MasterLayout::ListsThenFooterTable, false, true, false},
        {MasterLayout::BankTableThenFooterTable, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Layout));
        const BuiltRom rom = RomBuilder(GetParam().Value).SetMasterLayout(c.Layout).Build();
        const int banks = static_cast<int>(rom.MapLists.size());
        int lastMaps = 0;
        for (const BuiltMap& m : rom.Maps)
            lastMaps += m.Bank == banks - 1;
        const RomOffset listEnd = rom.MapLists.back() + 4 * lastMaps;
        EXPECT_EQ(listEnd == rom.MapBankTable, c.ListRunsIntoBankTable);
        EXPECT_EQ(listEnd == rom.FooterTable, c.ListRunsIntoFooterTable);
        EXPECT_EQ(rom.MapBankTable + 4 * banks == rom.FooterTable, c.BankTableRunsIntoFooterTable);
        // Every next entry still looks like a pointer: only the end rules stop a walk there.
        EXPECT_EQ(rom.U8(listEnd + 3) == 0x08, c.ListRunsIntoBankTable || c.ListRunsIntoFooterTable);
        if (c.Layout ==
            MasterLayout::Standard) { // the games' order: map 0.0's header follows the footer table
            EXPECT_EQ(rom.FooterTable + 4 * rom.FooterCount, rom.Map(0, 0).Header);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, RomLayout, testing::ValuesIn(Families),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
