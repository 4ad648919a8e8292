/*
 * Checks the plain records a map is made of, without a ROM or a fixture: the typed reference, the
 * header, the footer and the 16-bit cell. Bytes are turned into a record, the fields compared, and
 * the record turned back, which must give the same bytes. Where the game families differ, in the
 * footer's size and in the place of one header byte, the family is passed in. Header writing is
 * checked against the raw bytes as well, since a record alone does not hold all that was in the
 * ROM.
 */
#include "maps/MapCell.h"
#include "maps/MapFooter.h"
#include "maps/MapHeader.h"
#include "maps/MapRef.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Takes ints, so values above 0x7F can be listed without a cast; each keeps its low 8 bits.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

TEST(MapRefTest, TypedReferencesAreTwoDecimalIntegers) {
    struct Case {
        // The whole text has to fit: spaces, hex, a third part or an empty side make it invalid,
        // while a minus sign is accepted.
        const char* Text;
        bool Valid;
        int Bank;
        int Map;
    };
    const Case cases[] = {
        {"0.0", true, 0, 0},   {"3.12", true, 3, 12}, {"-1.0", true, -1, 0},  {"1", false, 0, 0},
        {"1.a", false, 0, 0},  {"a.1", false, 0, 0},  {"1.2.3", false, 0, 0}, {"", false, 0, 0},
        {" 1.2", false, 0, 0}, {"1.", false, 0, 0},   {".1", false, 0, 0},    {"0x1.2", false, 0, 0},
    };
    for (const Case& c : cases) {
        const MapRef r = MapRef::Parse(c.Text);
        EXPECT_EQ(r.Valid, c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_EQ(r.Bank, c.Bank) << c.Text;
            EXPECT_EQ(r.Map, c.Map) << c.Text;
        } else {
            // An invalid reference holds bank 255, so code that skips the Valid check does not end
            // up at bank 0.
            EXPECT_EQ(r.Bank, 255) << c.Text;
        }
    }
}

TEST(MapRefTest, NodeTextsGiveTheirReferenceAndName) {
    struct Case {
        const char* Text;
        // The last pair of parentheses counts: "ROUTE (2) (3.4)" gives 3.4, and text behind the
        // pair is dropped. What stands inside is not checked, so "Fehler!!" comes back as it is.
        // Without parentheses the reference is empty and the whole text is the name.
        const char* Ref;
        const char* Name;
    };
    const Case cases[] = {
        {"ROUTE 1 (0.1)", "0.1", "ROUTE 1"},
        // A name holding parentheses still leads to its own map.
        {"ROUTE (2) (3.4)", "3.4", "ROUTE (2)"},
        {"Reservierter Leerer MapPlatz (3.12)", "3.12", "Reservierter Leerer MapPlatz"},
        {" (1.2)", "1.2", ""},
        {"Kein Name (Fehler!!)", "Fehler!!", "Kein Name"},
        {"Wald (1.2) hinten", "1.2", "Wald"},
        {"ohne", "", "ohne"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefOfNodeText(c.Text), c.Ref) << c.Text;
        EXPECT_EQ(NameOfNodeText(c.Text), c.Name) << c.Text;
    }
}

TEST(MapRecordsTest, HeaderReadsAndWritesItsTwentyEightBytes) {
    // The byte fields at the end hold 1 to 7 in turn, so a field read from the wrong place shows
    // in its value.
    const QByteArray raw =
        Bytes({0x30, 0x12, 0x40, 0x08, 0x00, 0x20, 0x40, 0x08, 0,    0,    0,    0,    0x10, 0x00,
               0x41, 0x08, 0x95, 0x01, 0x05, 0x00, 0x5A, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    const MapHeader h = MapHeader::FromBytes(raw);
    // The bytes 30 12 40 08 are the little-endian pointer 0x08401230; the record keeps the file
    // offset 0x401230.
    EXPECT_EQ(h.Footer, 0x401230);
    EXPECT_EQ(h.Events, 0x402000);
    // A null pointer stays 0 and is written back as 0, not as 0x08000000.
    EXPECT_EQ(h.MapScripts, 0);
    EXPECT_EQ(h.Connections, 0x410010);
    EXPECT_EQ(h.Music, 0x0195);
    EXPECT_EQ(h.FooterIndex, 5);
    EXPECT_EQ(h.NameNumber, 0x5A);
    EXPECT_EQ(h.Cave, 1);
    EXPECT_EQ(h.Weather, 2);
    EXPECT_EQ(h.MapType, 3);
    EXPECT_EQ(h.Byte18, 4);
    // The same field lies at byte 0x19 in FRLG and at 0x1A in RS and E, so the same raw bytes give
    // 5 or 6.
    EXPECT_EQ(h.ShowName(GameFamily::FRLG), 5);
    EXPECT_EQ(h.ShowName(GameFamily::RS), 6);
    EXPECT_EQ(h.ShowName(GameFamily::E), 6);
    EXPECT_EQ(h.BattleType, 7);
    EXPECT_EQ(h.ToBytes(), raw);
}

TEST(MapRecordsTest, HeaderWriteKeepsPointerFieldsThatWereNotEdited) {
    // An events field the ROM holds with other high bits than 08.
    QByteArray raw(28, '\0');
    raw.replace(0, 4, Bytes({0x00, 0x10, 0x40, 0x08}));
    // The pointer is 0x09223344. The record holds an offset only, so writing it back from the
    // record alone would turn the 09 into 08.
    raw.replace(4, 4, Bytes({0x44, 0x33, 0x22, 0x09}));
    const MapHeader read = MapHeader::FromBytes(raw);
    MapHeader edited = read;
    // Compares edited with read field by field: an equal field takes its bytes from raw, a changed
    // one is encoded anew.
    EXPECT_EQ(HeaderBytesForWrite(edited, read, raw), raw);
    edited.Weather = 3;
    QByteArray expected = raw;
    // Only the weather byte may differ; the events pointer still has its 09.
    expected[0x16] = 3;
    EXPECT_EQ(HeaderBytesForWrite(edited, read, raw), expected);
    // An edited pointer is written as a RomPointer.
    edited.Events = 0x500000;
    // The offset 0x500000 becomes the pointer 0x08500000, stored low byte first. The earlier
    // weather edit stays in the expected bytes.
    expected.replace(4, 4, Bytes({0x00, 0x00, 0x50, 0x08}));
    EXPECT_EQ(HeaderBytesForWrite(edited, read, raw), expected);
}

TEST(MapRecordsTest, FooterValidityNeedsSizesAndFourPointers) {
    // Width 20, height 18, then four pointers: border, map data, primary and secondary tileset.
    const QByteArray valid = Bytes({20,   0,    0,    0,    18,   0,    0,    0,    0x00, 0x10, 0x40, 0x08,
                                    0x08, 0x10, 0x40, 0x08, 0x00, 0x20, 0x40, 0x08, 0x18, 0x20, 0x40, 0x08});
    struct Case {
        const char* What;
        // One byte of the valid footer is replaced per case. FF at byte 1 makes the width 0xFF14,
        // still within 16 bits; 1 at byte 2 makes it 0x10014, which is too wide. Bytes 11, 15 and
        // 23 are the top bytes of pointers and have to be 08.
        int At;
        int Value;
        bool Valid;
    };
    const Case cases[] = {
        {"as built", 0, 20, true},
        {"width 0xFFFF", 1, 0xFF, true},
        {"width above 0xFFFF", 2, 1, false},
        {"height above 0xFFFF", 6, 1, false},
        {"border pointer 09", 11, 0x09, false},
        {"map data pointer 00", 15, 0x00, false},
        {"secondary tileset 0", 23, 0x00, false},
    };
    for (const Case& c : cases) {
        QByteArray b = valid;
        b[c.At] = char(c.Value);
        EXPECT_EQ(MapFooter::IsValid(b), c.Valid) << c.What;
    }
    // Twenty bytes end before the secondary tileset pointer, so a short read counts as invalid.
    EXPECT_FALSE(MapFooter::IsValid(valid.left(20)));
}

TEST(MapRecordsTest, FooterHasTheSizeOfItsFamily) {
    QByteArray frlg =
        Bytes({20,   0,    0,    0,    18,   0,    0,    0,    0x00, 0x10, 0x40, 0x08, 0x08, 0x10,
               0x40, 0x08, 0x00, 0x20, 0x40, 0x08, 0x18, 0x20, 0x40, 0x08, 3,    4,    0xAB, 0xCD});
    const MapFooter f = MapFooter::FromBytes(frlg, GameFamily::FRLG);
    EXPECT_EQ(f.Width, 20u);
    EXPECT_EQ(f.Height, 18u);
    EXPECT_EQ(f.Border, 0x401000);
    EXPECT_EQ(f.MapData, 0x401008);
    EXPECT_EQ(f.PrimaryTileset, 0x402000);
    EXPECT_EQ(f.SecondaryTileset, 0x402018);
    // 3 by 4 border blocks with 2 bytes each.
    EXPECT_EQ(f.BorderByteCount(), 24);
    // The last two bytes, AB CD, have no field checked here but must come back unchanged.
    EXPECT_EQ(f.ToBytes(GameFamily::FRLG), frlg);

    // The shorter footer has no bytes for the border size, so it is always taken as 2 by 2.
    const MapFooter rs = MapFooter::FromBytes(frlg.left(24), GameFamily::RS);
    EXPECT_EQ(rs.BorderWidth, 2);
    EXPECT_EQ(rs.BorderHeight, 2);
    EXPECT_EQ(rs.ToBytes(GameFamily::RS), frlg.left(24));
    EXPECT_EQ(MapFooter::SizeFor(GameFamily::E), 24);
    EXPECT_EQ(MapFooter::SizeFor(GameFamily::FRLG), 28);
}

TEST(MapRecordsTest, CellsHoldBlockAndPermission) {
    // The low 10 bits are the block and the high 6 the permission: 0x2C05 is 11 * 0x400 + 5.
    EXPECT_EQ(MapCell::BlockOf(0x2C05), 5);
    EXPECT_EQ(MapCell::PermissionOf(0x2C05), 11);
    EXPECT_EQ(MapCell::Pack(0x3FF, 63), 0xFFFF);
    EXPECT_EQ(MapCell::Pack(5, 11), 0x2C05);
    // Mixed and extreme values go through both halves and back, so no bit may be lost or counted
    // twice.
    for (int cell : {0x0000, 0x0401, 0x3FFF, 0xFC00, 0xFFFF})
        EXPECT_EQ(MapCell::Pack(MapCell::BlockOf(cell), MapCell::PermissionOf(cell)), cell);
}

} // namespace
