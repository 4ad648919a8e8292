#include "exchange/EventFile.h"
#include "exchange/MapFile.h"
#include "exchange/MapFileNames.h"

#include <gtest/gtest.h>

namespace {

// The highest number still valid, not the count: 57 passes and 58 does not.
constexpr int LastTileset = 57;

// Width, height and the two tilesets take four bytes each, the border sides one each and the
// version two. ToBytes writes the sizes as given even when no cells go with them, which lets the
// tests announce data that is not there.
QByteArray Header(uint32_t w, uint32_t h, uint32_t t1, uint32_t t2, int bw, int bh) {
    MapFileData d;
    d.Width = w;
    d.Height = h;
    d.PrimaryTileset = t1;
    d.SecondaryTileset = t2;
    d.BorderWidth = uint8_t(bw);
    d.BorderHeight = uint8_t(bh);
    d.Version = 192;
    return MapFile::ToBytes(d); // no cells: exactly the 20 header bytes
}

// Border cells start at 0x0400 and map cells run 0, 7, 14 and so on, so for small sizes a parser
// that confuses the two areas is caught.
MapFileData Sample(int w, int h, int bw, int bh) {
    MapFileData d;
    d.Width = uint32_t(w);
    d.Height = uint32_t(h);
    d.PrimaryTileset = 3;
    d.SecondaryTileset = 12;
    d.BorderWidth = uint8_t(bw);
    d.BorderHeight = uint8_t(bh);
    d.Version = 192;
    for (int i = 0; i < bw * bh; ++i)
        d.BorderCells.push_back(uint16_t(0x0400 | i));
    for (int i = 0; i < w * h; ++i)
        d.Cells.push_back(uint16_t((i * 7) & 0xFFFF));
    return d;
}

TEST(MapFileFormat, CurrentLayoutRoundTripsWithItsBytesWhereTheyBelong) {
    const MapFileData d = Sample(5, 3, 3, 3);
    const QByteArray bytes = MapFile::ToBytes(d);
    // Header 20, border 3 x 3 x 2 = 18, cells 5 x 3 x 2 = 30: 68 bytes.
    ASSERT_EQ(bytes.size(), 20 + 18 + 30);
    EXPECT_EQ(uint8_t(bytes[16]), 3);
    EXPECT_EQ(uint8_t(bytes[17]), 3);
    // The version 192 is 0x00C0, stored low byte first.
    EXPECT_EQ(uint8_t(bytes[18]), 0xC0);
    EXPECT_EQ(uint8_t(bytes[19]), 0x00);
    EXPECT_EQ(uint8_t(bytes[20]), 0x00); // first border cell 0x0400
    EXPECT_EQ(uint8_t(bytes[21]), 0x04);
    const MapFileRead read = MapFile::Parse(bytes, LastTileset);
    ASSERT_EQ(read.Problem, MapFileProblem::None);
    EXPECT_FALSE(read.Data.OldLayout);
    EXPECT_EQ(read.Data, d);
}

TEST(MapFileFormat, OlderLayoutIsToldApartByTilesetNumbersBeyondTheLast) {
    // Border first (2 x 2), cells, then width, height and both tilesets.
    QByteArray bytes;
    for (uint16_t c : {0x0011, 0x0022, 0x0033, 0x0044})
        bytes.append(char(c)).append(char(c >> 8));
    const int w = 7, h = 5;
    for (int i = 0; i < w * h; ++i)
        bytes.append(char(0x01)).append(char(0x30));
    // The trailer's four values are written low byte first, 16 bytes in all, after 8 bytes of
    // border and 70 of cells.
    for (uint32_t v : {uint32_t(w), uint32_t(h), 2u, 9u})
        for (int i = 0; i < 4; ++i)
            bytes.append(char(v >> (8 * i)));
    // At offsets 8 and 12 lie cells 01 30 01 30 = 0x30013001: far beyond 57.
    const MapFileRead read = MapFile::Parse(bytes, LastTileset);
    ASSERT_EQ(read.Problem, MapFileProblem::None);
    EXPECT_TRUE(read.Data.OldLayout);
    EXPECT_EQ(read.Data.Width, 7u);
    EXPECT_EQ(read.Data.Height, 5u);
    EXPECT_EQ(read.Data.PrimaryTileset, 2u);
    EXPECT_EQ(read.Data.SecondaryTileset, 9u);
    EXPECT_EQ(read.Data.BorderCells, (std::vector<uint16_t>{0x11, 0x22, 0x33, 0x44}));
    ASSERT_EQ(read.Data.Cells.size(), 35u);
    EXPECT_EQ(read.Data.Cells[34], 0x3001);
    // The same file one cell short no longer matches its trailer.
    bytes.remove(8, 2);
    EXPECT_EQ(MapFile::Parse(bytes, LastTileset).Problem, MapFileProblem::Truncated);
}

struct RefusalCase {
    const char* Name;
    QByteArray Bytes;
    MapFileProblem Expected;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.Name;
}

class MapFileRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Also used for one file that must be accepted, with Problem None, to pin the edge of the tileset
// range.
TEST_P(MapFileRefusal, IsRefusedBeforeAnySizeIsUsed) {
    EXPECT_EQ(MapFile::Parse(GetParam().Bytes, LastTileset).Problem, GetParam().Expected);
}

// The older layout: a 2 x 2 border, w x h cells of 0xFFFF (so that the words
// at 8 and 12 are beyond every tileset number), then the four values.
QByteArray OldLayout(uint32_t w, uint32_t h, uint32_t t1, uint32_t t2) {
    // Meant for tiny sizes, as the product is taken in 32 bits.
    QByteArray bytes(8 + 2 * int(w * h), '\xFF');
    // Fills up to 16 bytes so that the words at 8 and 12 stay 0xFFFFFFFF and do not reach into the
    // trailer. A 1 x 1 map thus has 32 bytes instead of 26, so its bad tileset must be reported
    // ahead of the wrong length.
    if (bytes.size() < 16)
        bytes.append(QByteArray(16 - bytes.size(), '\xFF'));
    for (uint32_t v : {w, h, t1, t2})
        for (int i = 0; i < 4; ++i)
            bytes.append(char(v >> (8 * i)));
    return bytes;
}

QByteArray Whole(int w, int h, int bw, int bh) {
    return MapFile::ToBytes(Sample(w, h, bw, bh));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapFileRefusal,
    ::testing::Values(
        RefusalCase{"empty", QByteArray(), MapFileProblem::Truncated},
        RefusalCase{"header cut", Whole(4, 4, 2, 2).left(19), MapFileProblem::Truncated},
        RefusalCase{"one cell byte short", Whole(4, 4, 2, 2).chopped(1), MapFileProblem::Truncated},
        RefusalCase{"one byte too many", Whole(4, 4, 2, 2) + QByteArray(1, '\0'),
                    MapFileProblem::TrailingBytes},
        RefusalCase{"border announced but missing", Header(1, 1, 0, 1, 10, 10) + QByteArray(2, '\0'),
                    MapFileProblem::Truncated},
        RefusalCase{"width 0", Header(0, 5, 0, 1, 2, 2) + QByteArray(8, '\0'), MapFileProblem::EmptySize},
        RefusalCase{"height 0", Header(5, 0, 0, 1, 2, 2) + QByteArray(8, '\0'), MapFileProblem::EmptySize},
        // 0xFFFFFFFF x 0xFFFFFFFF cells would wrap any 32-bit product.
        RefusalCase{"huge size", Header(0xFFFFFFFFu, 0xFFFFFFFFu, 0, 1, 2, 2), MapFileProblem::TooLarge},
        RefusalCase{"size rule", Header(100, 100, 0, 1, 2, 2), MapFileProblem::TooLarge},
        // (w + 15) * (h + 14) is 2^64 here: a 64-bit product wraps to 0.
        RefusalCase{"size that wraps 64 bits", Header(0xFFFFFFF1u, 0xFFFFFFF2u, 0, 1, 2, 2),
                    MapFileProblem::TooLarge},
        // Equal to the last tileset is allowed; beyond it the file reads as
        // the older layout, whose trailer may then name a tileset past it.
        RefusalCase{"last tileset", Header(1, 1, 57, 57, 0, 0) + QByteArray(2, '\0'), MapFileProblem::None},
        RefusalCase{"old layout, tileset past the last", OldLayout(1, 1, 0, 58),
                    MapFileProblem::TilesetNumber},
        RefusalCase{"old layout, width 0", OldLayout(0, 1, 0, 1), MapFileProblem::EmptySize},
        RefusalCase{"old layout cut", QByteArray(23, '\x7F'), MapFileProblem::Truncated}));

TEST(MapFileFormat, SizeRuleIsTheGamesBuffer) {
    EXPECT_TRUE(MapFile::FitsMapBuffer(81, 82)); // 96 * 96 = 9216
    EXPECT_TRUE(MapFile::FitsMapBuffer(1, 626)); // 16 * 640 = 10240
    EXPECT_FALSE(MapFile::FitsMapBuffer(1, 627));
    EXPECT_FALSE(MapFile::FitsMapBuffer(0, 10));
    EXPECT_FALSE(MapFile::FitsMapBuffer(int64_t(1) << 40, 1));
    EXPECT_FALSE(MapFile::FitsMapBuffer(int64_t(1) << 32, int64_t(1) << 32));
}

TEST(MapFileFormat, BorderLargerThanTheStoreIsReadWholeAndTheCellsAfterIt) {
    // 10 x 10 border = 200 bytes; the cells behind it must be the map's.
    const MapFileData d = Sample(3, 2, 10, 10);
    // The cells start at 20 + 200 = 220. A reader that skipped only part of the border would
    // return values from 0x0400 up instead of 0, 7, 14.
    const MapFileRead read = MapFile::Parse(MapFile::ToBytes(d), LastTileset);
    ASSERT_EQ(read.Problem, MapFileProblem::None);
    EXPECT_EQ(read.Data.BorderCells.size(), 100u);
    EXPECT_EQ(read.Data.Cells, d.Cells);
}

TEST(EventFileFormat, LengthIsFourPlusTheRecords) {
    // Records take 24, 8, 16 and 12 bytes in table order: 48 + 8 + 0 + 36 + 4 = 96.
    EXPECT_EQ(EventFileData::FileSize({2, 1, 0, 3}), 96);
    EventFileData d;
    d.Tables[0] = QByteArray(2 * 24, '\x11');
    d.Tables[1] = QByteArray(8, '\x22');
    d.Tables[3] = QByteArray(3 * 12, '\x44');
    const QByteArray bytes = EventFile::ToBytes(d);
    ASSERT_EQ(bytes.size(), 96);
    // The counts stand at the end, one byte per table, and follow from the tables' lengths. The
    // empty third table still has its 0.
    EXPECT_EQ(bytes.right(4), QByteArray::fromHex("02010003"));
    EXPECT_EQ(uint8_t(bytes[48]), 0x22); // the warp follows the two people
    EventFileData back;
    ASSERT_TRUE(EventFile::Parse(bytes, back));
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.Counts(), (std::array<int, 4>{2, 1, 0, 3}));
}

TEST(EventFileFormat, LengthThatDisagreesWithTheCountsIsRefused) {
    EventFileData d;
    d.Tables[2] = QByteArray(16, '\x33');
    const QByteArray good = EventFile::ToBytes(d);
    // In turn: nothing at all, too short for the counts, one byte missing in front, one too many
    // in front, and counts that announce a 12-byte record which is not there.
    for (const QByteArray& bad : {QByteArray(), QByteArray(3, '\0'), good.mid(1), QByteArray(1, 'x') + good,
                                  QByteArray::fromHex("00000001")}) {
        EventFileData back;
        // Old content in the target must be gone after a failed parse, so a caller cannot mistake
        // it for data from the file.
        back.Tables[0] = "stale";
        EXPECT_FALSE(EventFile::Parse(bad, back)) << bad.toHex().toStdString();
        EXPECT_EQ(back, EventFileData{});
    }
    // Four zero bytes are a valid file without events, unlike the empty file refused above.
    EventFileData none;
    ASSERT_TRUE(EventFile::Parse(QByteArray(4, '\0'), none));
    EXPECT_EQ(none.Counts(), (std::array<int, 4>{0, 0, 0, 0}));
}

// Slashes and pairs of dots are dropped, not replaced: "a...b" loses one pair and keeps a single
// dot. Ordinary dots, brackets and umlauts stay. A name may come out empty.
TEST(MapFileNames, NameCannotLeadOutOfItsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"Route 1", "Route 1"}, {"../../etc/passwd", "etcpasswd"},
        {"a/b\\c", "abc"},      {"Haus <1>: \"neu\" | ? *", "Haus 1 neu"},
        {"...", "."},           {"....", ""},
        {"a...b", "a.b"},       {"Höhle (3.4)", "Höhle (3.4)"},
        {"  \t ", ""},
    };
    for (const auto& [name, expected] : cases) {
        const QString clean = MapFileNames::Sanitized(QString::fromUtf8(name));
        EXPECT_FALSE(clean.contains("..")) << name;
        EXPECT_FALSE(clean.contains('/')) << name;
        // An expected "." is a marker here: the single dot left over from "..." must go too, so
        // the result has to be empty.
        if (QString::fromUtf8(expected) == ".")
            EXPECT_TRUE(clean.isEmpty()) << name;
        else
            EXPECT_EQ(clean, QString::fromUtf8(expected)) << name;
    }
    EXPECT_EQ(MapFileNames::WithMapExtension("x/Neu"), "x/Neu.map");
    // An extension already there is recognised in either case and keeps its spelling, so no second
    // one is added.
    EXPECT_EQ(MapFileNames::WithMapExtension("x/Neu.MAP"), "x/Neu.MAP");
    EXPECT_EQ(MapFileNames::EventFileOf("x/Neu.map"), "x/Neu.evt");
}

} // namespace
