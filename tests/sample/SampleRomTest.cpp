#include "sample/RomBuilder.h"

#include <QFile>
#include <gtest/gtest.h>

// The demo ROM: an Emerald-layout image that a new user opens first. Its
// maps must hang together (warps and connections lead to maps that exist and
// back), and the file the build writes is exactly the builder's image.

namespace {

// Game text of the sample's own names (capital letters, digits, blank).
QString Decode(const QByteArray& bytes) {
    QString text;
    for (const char ch : bytes) {
        const int c = static_cast<unsigned char>(ch);
        if (c == 0xFF)
            break;
        if (c == 0x00)
            text += ' ';
        else if (c >= 0xBB && c < 0xBB + 26)
            text += QChar('A' + (c - 0xBB));
        else if (c >= 0xA1 && c < 0xA1 + 10)
            text += QChar('0' + (c - 0xA1));
        else
            text += '?';
    }
    return text;
}

class SampleRom : public testing::Test {
protected:
    static void SetUpTestSuite() { Rom = new BuiltRom(RomBuilder::SampleRom().Build()); }
    static void TearDownTestSuite() {
        delete Rom;
        Rom = nullptr;
    }
    static BuiltRom* Rom;

    static int Count(const BuiltMap& m, int index) { return m.Events ? Rom->U8(m.Events + index) : 0; }
    static const BuiltMap* Find(int bank, int map) {
        for (const BuiltMap& m : Rom->Maps)
            if (m.Bank == bank && m.Map == map)
                return &m;
        return nullptr;
    }
};
BuiltRom* SampleRom::Rom = nullptr;

TEST_F(SampleRom, IsAnEmeraldImageWithItsOwnCodeAndFreeSpaceAtTheEnd) {
    const BuiltRom& rom = *Rom;
    EXPECT_EQ(rom.Family, GameFamily::E);
    EXPECT_EQ(rom.Image.size(), 16 * 1024 * 1024);
    EXPECT_EQ(rom.Image.mid(0xA0, 16), QByteArray("TOLBREK DEMOBPEZ"));
    EXPECT_EQ(rom.U8(0xBC), 0);
    // The automatic search of the profile starts at 0xE40000: all of that is free.
    EXPECT_LT(rom.FreeSpaceStart, 0xE40000);
    EXPECT_EQ(rom.Image.mid(rom.FreeSpaceStart),
              QByteArray(rom.Image.size() - rom.FreeSpaceStart, char(0xFF)));
    EXPECT_EQ(Rom->Maps.size(), 5u);

    const auto name = [&](int number) {
        return Decode(rom.Image.mid(rom.PointerAt(rom.NameTable + number * 8 + 4), 41));
    };
    EXPECT_EQ(name(0), "TOLBREK TOWN");
    EXPECT_EQ(name(1), "ROUTE 1");
    EXPECT_EQ(name(2), "QUIET CAVE");
    EXPECT_EQ(Decode(rom.Image.mid(rom.SpeciesNames + 11, 11)), "LEAFLING");
}

TEST_F(SampleRom, WarpsLeadToExistingMapsAndBack) {
    int warps = 0;
    for (const BuiltMap& m : Rom->Maps) {
        for (int i = 0; i < Count(m, 1); ++i, ++warps) {
            SCOPED_TRACE(std::to_string(m.Bank) + "." + std::to_string(m.Map) + " warp " + std::to_string(i));
            const RomOffset w = m.Warps + 8 * i;
            const int targetWarp = Rom->U8(w + 5), map = Rom->U8(w + 6), bank = Rom->U8(w + 7);
            const BuiltMap* target = Find(bank, map);
            ASSERT_NE(target, nullptr);
            ASSERT_LT(targetWarp, Count(*target, 1));
            // The warp it lands on leads back here.
            const RomOffset back = target->Warps + 8 * targetWarp;
            EXPECT_EQ(Rom->U8(back + 6), m.Map);
            EXPECT_EQ(Rom->U8(back + 7), m.Bank);
            // Both ends stand inside their maps.
            EXPECT_LT(Rom->U16(w), Rom->U32(m.Footer));
            EXPECT_LT(Rom->U16(w + 2), Rom->U32(m.Footer + 4));
        }
    }
    EXPECT_EQ(warps, 6); // two doors, the cave, and their ways back
}

TEST_F(SampleRom, ConnectionsAndWildDataBelongToExistingMaps) {
    int connections = 0;
    for (const BuiltMap& m : Rom->Maps) {
        if (!m.Connections)
            continue;
        for (uint32_t i = 0; i < Rom->U32(m.Connections); ++i) {
            const RomOffset c = m.ConnectionList + 12 * static_cast<RomOffset>(i);
            const BuiltMap* other = Find(Rom->U8(c + 8), Rom->U8(c + 9));
            ASSERT_NE(other, nullptr);
            ASSERT_NE(other->Connections, 0);
            // The other side connects back, the opposite way and shifted back.
            const RomOffset back = other->ConnectionList;
            EXPECT_EQ(Rom->U32(back) + Rom->U32(c), 3u); // below (1) and above (2)
            EXPECT_EQ(static_cast<int32_t>(Rom->U32(back + 4)), -static_cast<int32_t>(Rom->U32(c + 4)));
            EXPECT_EQ(Rom->U8(back + 8), m.Bank);
            EXPECT_EQ(Rom->U8(back + 9), m.Map);
            ++connections;
        }
    }
    EXPECT_EQ(connections, 2) << "the town and the route connect, each to the other";
    ASSERT_EQ(Rom->WildCount, 2); // the route and the cave
    for (int e = 0; e < Rom->WildCount; ++e) {
        const RomOffset entry = Rom->WildTable + 20 * e;
        EXPECT_NE(Find(Rom->U8(entry), Rom->U8(entry + 1)), nullptr);
    }
    EXPECT_EQ(Rom->U16(Rom->WildTable + 20 * Rom->WildCount), 0xFFFF);
}

TEST_F(SampleRom, TheBuildWritesTheSameImage) {
    QFile file(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build makes TolbrekDemo.gba with tolbrek-cli sample";
    EXPECT_TRUE(file.readAll() == Rom->Image);
}

} // namespace
