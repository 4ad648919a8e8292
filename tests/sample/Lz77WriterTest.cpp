/*
 * Feeds Lz77Compress with inputs from empty to 100000 bytes and unpacks each stream with Decode,
 * which must return the input and use up the whole stream. The decoder also flags the two kinds of
 * reference the writer has to avoid. A second test cuts the compressed primary tileset out of an
 * image built for each game family and unpacks it the same way, which ties the check to what
 * RomBuilder stores.
 */
#include "sample/Lz77Writer.h"
#include "sample/RomBuilder.h"
#include "sample/SampleArt.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A decoder of our own for the system software's LZ77 type 0x10, which also
// reports whether any reference reached the byte just written (displacement
// 0, unusable in video memory) or before the start of the output.
struct Decoded {
    QByteArray Plain;
    int Consumed = 0;
    bool NearReference = false;
    bool BadReference = false;
};

Decoded Decode(const QByteArray& stream) {
    Decoded d;
    const auto byte = [&](int at) { return static_cast<unsigned char>(stream.at(at)); };
    // The size is 24 bits, low byte first: 20 00 00 means 32 bytes. Byte 0, the type, is left to
    // the caller to check.
    const int size = byte(1) | (byte(2) << 8) | (byte(3) << 16);
    int at = 4;
    while (d.Plain.size() < size) {
        const int flags = byte(at++);
        // Flags are taken from bit 7 down; the size check can stop inside a group, which leaves
        // its remaining bits unused.
        for (int bit = 7; bit >= 0 && d.Plain.size() < size; --bit) {
            if (!(flags & (1 << bit))) {
                d.Plain.append(stream.at(at++));
                continue;
            }
            const int b0 = byte(at), b1 = byte(at + 1);
            at += 2;
            // F0 01 gives length 15 + 3 = 18 and displacement 1, which means two bytes back.
            const int length = (b0 >> 4) + 3, displacement = ((b0 & 0x0F) << 8) | b1;
            d.NearReference = d.NearReference || displacement == 0;
            // Returning here keeps the copy from indexing before the output; Consumed then stays
            // 0.
            if (displacement + 1 > d.Plain.size()) {
                d.BadReference = true;
                return d;
            }
            // Copied byte by byte because the source may overlap the bytes being written: 18 bytes
            // from two back repeat one pair nine times.
            for (int i = 0; i < length && d.Plain.size() < size; ++i)
                d.Plain.append(d.Plain.at(d.Plain.size() - displacement - 1));
        }
    }
    d.Consumed = at;
    return d;
}

TEST(Lz77Writer, StreamsDecodeToTheirInput) {
    QRandomGenerator random(7);
    QByteArray noise(5000, 0);
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    QByteArray few(9000, 0);
    for (char& c : few)
        c = static_cast<char>("AAB\0"[random.bounded(4)]);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray(1, 'x'),
        QByteArray("ab"),
        QByteArray(32, 0),
        QByteArray(100000, 0),
        noise,
        QByteArray("abc").repeated(3000),
        few,
        SampleTileset(GameFamily::E, ArtSet::Town).Tiles,
    };
    for (const QByteArray& plain : cases) {
        SCOPED_TRACE(plain.size());
        const QByteArray stream = Lz77Compress(plain);
        ASSERT_GE(stream.size(), 4);
        EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x10);
        const Decoded d = Decode(stream);
        EXPECT_FALSE(d.BadReference);
        EXPECT_FALSE(d.NearReference);
        EXPECT_EQ(d.Plain, plain);
        EXPECT_EQ(d.Consumed, stream.size()); // no padding behind the last token
    }
    // Two literals, then 18 and 12 bytes from two bytes back.
    EXPECT_EQ(Lz77Compress(QByteArray(32, 0)), QByteArray::fromHex("10200000300000F0019001"));
    // A reference covers at most 18 bytes, so 2 literals, 5556 references, 695 flag bytes and the
    // 4-byte header come to 11813.
    EXPECT_LT(Lz77Compress(QByteArray(100000, 0)).size(), 12000);
}

TEST(Lz77Writer, CompressedTilesetDecodesToTheTileArt) {
    for (const GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(static_cast<int>(family));
        const BuiltRom rom = RomBuilder(family).Build();
        const BuiltTileset& general = rom.Tilesets[0];
        // Decode would misread plain tiles as a stream, so an uncompressed tileset ends the test
        // here.
        ASSERT_TRUE(general.Compressed);
        const Decoded d = Decode(rom.Image.mid(general.Tiles, general.TilesSize));
        ASSERT_FALSE(d.BadReference);
        EXPECT_EQ(d.Consumed, general.TilesSize);
        // The whole primary tile area: the art, then blank tiles.
        const QByteArray& art = SampleTileset(family, ArtSet::General).Tiles;
        ASSERT_EQ(d.Plain.size(), RomBuilder::PrimaryTiles(family) * 32);
        EXPECT_EQ(d.Plain.left(art.size()), art);
        EXPECT_EQ(d.Plain.mid(art.size()), QByteArray(d.Plain.size() - art.size(), 0));
        EXPECT_GT(art.size(), 20 * 32);
    }
}

} // namespace
