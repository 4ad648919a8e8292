#include "gfx/GfxFixture.h"

#include "gfx/TCompDaten.h"
#include "gfx/TGFX.h"
#include "sample/Lz77Writer.h"

#include <random>

namespace {
// Expected when a header carries the length 0xFFFFFF; the blank stream tests compare the whole
// error list with this one text.
const QString BlankStreamText = "Error in den komprimierten Daten (Datengrösse = $FFFFFF).";

// The encoder exactly as the format's rules state it: a full scan of the
// window for every position, nearest source first, strictly longer matches
// only. Slow, and therefore only the yardstick for the fast one.
QByteArray ReferenceCompress(const QByteArray& input) {
    const auto* in = reinterpret_cast<const uint8_t*>(input.constData());
    const int length = input.size();
    QByteArray out;
    // Header of four bytes: 0x10, then the plain length in 24 bits, low byte first. A length of 32
    // gives 10 20 00 00.
    out.append(char(0x10))
        .append(char(length & 0xFF))
        .append(char((length >> 8) & 0xFF))
        .append(char(length >> 16));
    // A flag byte stands before the tokens it describes, so up to eight tokens are held back here
    // until their flags are known.
    QByteArray tokens;
    int flags = 0, count = 0;
    // Shifting left puts the first token of a full group in bit 7. A 0 bit marks a literal of one
    // byte, a 1 bit a reference of two bytes.
    auto endToken = [&](int bit) {
        flags = (flags << 1) | bit;
        if (++count == 8) {
            out.append(char(flags)).append(tokens);
            tokens.clear();
            flags = count = 0;
        }
    };
    int a = 0;
    // The smallest displacement used is 1, a source two bytes back, so position 2 is the first
    // that can have a source. The two bytes before it must be literals.
    for (; a < std::min(length, 2); ++a) {
        tokens.append(char(in[a]));
        endToken(0);
    }
    while (a < length) {
        const int maxLen = std::min(length - a, 18);
        // The source starts at a - d - 1, so d = a - 1 reaches input byte 0. The cap of 4095 is
        // the largest value that fits the 12 bits of the token.
        const int window = std::min(a - 1, 4095);
        // Starting at 2 means a match must reach 3 bytes to count, the shortest length a token can
        // express.
        int best = 2, bestD = 0;
        for (int d = 1; d <= window; ++d) {
            if (in[a - d - 1] != in[a])
                continue;
            int m = 0;
            // A match may be longer than its distance and then runs into its own output. The
            // modulo repeats the d + 1 source bytes instead: after "AB" with d = 1 the sources
            // read A, B, A, B and so on.
            while (m < maxLen && in[a + m] == in[a - d - 1 + (m % (d + 1))])
                ++m;
            // Equal lengths do not replace the earlier find, so the smallest displacement wins a
            // tie. Changing this to >= would still decode correctly but give other bytes.
            if (m > best) {
                best = m;
                bestD = d;
                if (best == maxLen)
                    break;
            }
        }
        if (best >= 3) {
            // The high nibble holds the length minus 3, the other 12 bits the displacement with
            // its high part first. Length 18 at displacement 1 becomes F0 01.
            tokens.append(char(((best - 3) << 4) | (bestD >> 8))).append(char(bestD & 0xFF));
            endToken(1);
            a += best;
        } else {
            tokens.append(char(in[a]));
            endToken(0);
            ++a;
        }
    }
    // A last group of fewer than eight tokens has its flags moved up to bit 7: literal, literal,
    // reference is binary 001 and is written as 0x20. Empty input adds no group and leaves just
    // the header.
    if (count > 0)
        out.append(char(flags << (8 - count))).append(tokens);
    return out;
}

// Runs the encoder under test on a fresh object and cuts its buffer to the size it reports. The
// input has to fit into Plain, as the copy checks no bounds.
QByteArray Compress(const QByteArray& plain) {
    TCompDaten c;
    std::copy(plain.begin(), plain.end(), c.Plain.begin());
    c.PlainSize = plain.size();
    c.Lz77Compress();
    return QByteArray(reinterpret_cast<const char*>(c.Compressed.data()), c.CompressedSize);
}

// What a decoder run leaves behind, copied out of its large buffers. CompressedSize is the number
// of stream bytes used, which may be fewer than were supplied.
struct Decoded {
    TCompDaten::Result Result;
    QByteArray Plain;
    int CompressedSize;
};

Decoded Decompress(const QByteArray& stream, ScriptedMessages& msg, const UiText& texts, int inputSize = -1) {
    auto c = std::make_unique<TCompDaten>();
    std::copy(stream.begin(), stream.end(), c->Compressed.begin());
    // The default of -1 offers the whole compressed area, so the decoder has to find the end from
    // the stream itself. A test that wants the input to run out passes the exact size.
    c->InputSize = inputSize < 0 ? TCompDaten::CompressedAreaSize : inputSize;
    const auto r = c->Lz77Decompress(msg, texts);
    return {r, QByteArray(reinterpret_cast<const char*>(c->Plain.data()), c->PlainSize), c->CompressedSize};
}

// The same size, seed and alphabet give the same bytes again, which lets a test rebuild its
// expected data instead of keeping a copy. An alphabet of 3 yields the values 0 to 2 and so many
// matches.
QByteArray RandomBytes(int size, unsigned seed, int alphabet = 256) {
    std::mt19937 rng(seed);
    QByteArray b(size, '\0');
    for (char& c : b)
        c = char(rng() % alphabet);
    return b;
}

// Tile-like data: runs of background, a few repeated tiles, mirrored rows,
// and nibbles from a small set of colours, as tilesets are drawn.
QByteArray TileLikeBytes(int tiles, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray out;
    std::vector<QByteArray> motifs;
    for (int i = 0; i < 12; ++i) {
        QByteArray t(32, '\0');
        for (char& c : t)
            c = char(((rng() % 5) << 4) | (rng() % 5));
        motifs.push_back(t);
    }
    for (int t = 0; t < tiles; ++t) {
        // About a quarter of the tiles are background, a quarter exact motifs and half motifs with
        // one byte overwritten. Such a byte may break a long match in two, which exercises the
        // choice between sources.
        const int kind = int(rng() % 4);
        if (kind == 0)
            out.append(QByteArray(32, '\0'));
        else if (kind == 1)
            out.append(motifs[rng() % motifs.size()]);
        else {
            QByteArray tile = motifs[rng() % motifs.size()];
            tile[int(rng() % 32)] = char(rng() % 256);
            out.append(tile);
        }
    }
    return out;
}

// Every back-reference of a stream: (output position, displacement, length).
struct Reference {
    // Displacement is the stored value, one less than the distance: the first byte copied comes
    // from At - Displacement - 1.
    int At, Displacement, Length;
};
// Walks the tokens without producing output, merely counting the position. Bounds are tested per
// group and not per token, so the stream must be whole, as those from Compress are.
std::vector<Reference> ReferencesOf(const QByteArray& stream) {
    std::vector<Reference> refs;
    const auto* s = reinterpret_cast<const uint8_t*>(stream.constData());
    const int n = s[1] | (s[2] << 8) | (s[3] << 16);
    int pos = 4, out = 0;
    while (out < n && pos < stream.size()) {
        const int flags = s[pos++];
        // Stopping at the stated length leaves out the unused low flag bits of the last group,
        // which stand for no token.
        for (int bit = 7; bit >= 0 && out < n; --bit) {
            if (flags & (1 << bit)) {
                const int len = (s[pos] >> 4) + 3, d = ((s[pos] & 15) << 8) | s[pos + 1];
                refs.push_back({out, d, len});
                pos += 2;
                out += len;
            } else {
                ++pos;
                ++out;
            }
        }
    }
    return refs;
}
} // namespace

class Lz77Test : public GfxTest {};

// Two literal zeros, then 18 bytes as F0 01 and the remaining 12 as 90 01. The flags 0011 fill up
// to 0x30, and 4 + 1 + 2 + 2 + 2 makes 11 bytes. The slow encoder is held to the same bytes, so
// the yardstick itself is checked.
TEST_F(Lz77Test, ThirtyTwoZeroBytesGiveTheKnownStream) {
    const QByteArray expected("\x10\x20\x00\x00\x30\x00\x00\xF0\x01\x90\x01", 11);
    EXPECT_EQ(Compress(QByteArray(32, '\0')), expected);
    EXPECT_EQ(ReferenceCompress(QByteArray(32, '\0')), expected);
}

// Both encoders (the editor's and the sample's, whose streams are stored in
// ROMs) make exactly the stream of the full scan: the same matches, the
// same sources among equal ones.
TEST_F(Lz77Test, OutputIsByteForByteThatOfTheFullScan) {
    struct Case {
        QString Name;
        QByteArray Data;
    };
    QByteArray farRepeat = RandomBytes(5000, 7, 4);
    farRepeat.append(farRepeat.left(300)); // a repeat just beyond the window
    std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", "A"},
        {"two bytes", "AB"},
        {"three equal", "AAA"},
        {"period two", QByteArray("ABABABABABABABABABABABABABABAB")},
        {"random", RandomBytes(6000, 1)},
        {"few symbols", RandomBytes(12000, 2, 3)},
        {"two symbols", RandomBytes(9000, 3, 2)},
        {"tile-like", TileLikeBytes(512, 3)},
        {"far repeat", farRepeat},
        {"zeros", QByteArray(20000, '\0')},
    };
    // A block seen again from the window's edge: 4096 bytes back is the
    // farthest source, 4097 is out of reach.
    for (const int distance : {4094, 4095, 4096, 4097, 4098}) {
        QByteArray b = RandomBytes(distance, unsigned(distance));
        b.append(b.left(40));
        cases.push_back({"repeat from " + QString::number(distance) + " back", b});
    }
    // Periods around the shortest and longest match, and runs of every
    // length up to past the longest match, one after another.
    for (const int period : {1, 3, 4, 17, 18, 19, 20}) {
        const QByteArray unit = RandomBytes(period, unsigned(100 + period));
        cases.push_back({"period " + QString::number(period), unit.repeated(3000 / period + 1)});
    }
    QByteArray runs;
    for (int length = 1; length <= 40; ++length)
        runs.append(QByteArray(length, char(length)));
    cases.push_back({"runs", runs.repeated(3)});
    // The lengths where the encoders' tables change their size, and many
    // short inputs of every alphabet, as tilesets and the fuzzer make them.
    for (const int size : {255, 256, 257, 4095, 4096, 4097, 65535, 65536, 65537})
        cases.push_back({"few symbols, " + QString::number(size), RandomBytes(size, unsigned(size), 4)});
    std::mt19937 rng(42);
    for (int i = 0; i < 120; ++i) {
        const int size = int(rng() % 3000);
        const int alphabet = 1 + int(rng() % (i % 3 == 0 ? 256 : 6));
        cases.push_back({"short random " + QString::number(i), RandomBytes(size, rng(), alphabet)});
    }
    for (const Case& c : cases) {
        const QByteArray expected = ReferenceCompress(c.Data);
        EXPECT_EQ(Compress(c.Data), expected) << c.Name.toStdString();
        EXPECT_EQ(Lz77Compress(c.Data), expected) << "sample: " << c.Name.toStdString();
    }
}

TEST_F(Lz77Test, RoundTripsAndNeverUsesDisplacementZeroOrTheVoid) {
    const QByteArray inputs[] = {RandomBytes(65536, 11), TileLikeBytes(2048, 12), RandomBytes(40000, 13, 2),
                                 QByteArray(65536, '\0')};
    // The inputs reach 65536 bytes, and two of them have so few distinct values that long and
    // overlapping references are common.
    for (const QByteArray& plain : inputs) {
        const QByteArray stream = Compress(plain);
        const Decoded d = Decompress(stream, F.Msg, S().Texts);
        EXPECT_EQ(d.Result, TCompDaten::Result::Complete);
        EXPECT_EQ(d.Plain, plain);
        // The decoder was offered the whole compressed area, so this shows that it stops at the
        // last token and takes no byte behind it.
        EXPECT_EQ(d.CompressedSize, stream.size());
        for (const Reference& r : ReferencesOf(stream)) {
            // Displacement 0 would copy the byte just written, which the GBA's unpacking into
            // video memory in 16-bit units cannot read back.
            ASSERT_GE(r.Displacement, 1);
            // The first source byte must already exist: a reference at output 2 with displacement
            // 1 starts at byte 0, the lowest allowed.
            ASSERT_GE(r.At - r.Displacement - 1, 0);
        }
    }
    EXPECT_TRUE(F.Msg.Log.empty());
}

TEST_F(Lz77Test, LengthAbove128KiBIsCutWithoutMessage) {
    // Two literals, then 18-byte runs of the last two bytes, far past 0x20000.
    QByteArray stream("\x10\x00\x00\x03", 4);
    // The flags 0x3F are two literals and six references, giving 2 + 6 * 18 = 110 bytes. The
    // header states 0x30000 bytes.
    stream.append(char(0x3F)).append("\0\0", 2).append(QByteArray("\xF0\x01").repeated(6));
    // Each group adds 8 * 18 = 144 bytes, and 1367 groups cover the full 196608. The stream
    // therefore does not run dry, and the cut at 131072 comes from the decoder's own limit.
    for (int i = 0; i < 0x30000 / 18 / 8 + 2; ++i)
        stream.append(char(0xFF)).append(QByteArray("\xF0\x01").repeated(8));
    const Decoded d = Decompress(stream, F.Msg, S().Texts);
    EXPECT_EQ(d.Result, TCompDaten::Result::Complete);
    EXPECT_EQ(d.Plain.size(), 131072);
    EXPECT_EQ(d.Plain.count('\0'), 131072);
    EXPECT_TRUE(F.Msg.Log.empty());
}

TEST_F(Lz77Test, StopsInsideABackReferenceAndCountsTheWholeToken) {
    // Length 5: A, B, then a reference of 18 bytes of which 3 are needed.
    const QByteArray stream("\x10\x05\x00\x00\x20"
                            "AB"
                            "\xF0\x01"
                            "ZZZZ",
                            13);
    // The reference supplies A, B, A from its repeating source and is left after three bytes. Both
    // its bytes still count: 4 header + 1 flag + 2 literals + 2 = 9, with the four Z untouched.
    const Decoded d = Decompress(stream, F.Msg, S().Texts);
    EXPECT_EQ(d.Result, TCompDaten::Result::Complete);
    EXPECT_EQ(d.Plain, QByteArray("ABABA"));
    EXPECT_EQ(d.CompressedSize, 9);
}

// A group of eight literals is copied at once, a reference that does not
// overlap its own output too: the announced length still ends them where
// it says, and a reference that does overlap repeats what it produces.
TEST_F(Lz77Test, LiteralGroupsAndReferencesEndWhereTheLengthSays) {
    struct Case {
        const char* Name;
        QByteArray Stream;
        QByteArray Plain;
        int Consumed;
    };
    const Case cases[] = {
        {"a whole group", QByteArray("\x10\x08\x00\x00\x00" "ABCDEFGH", 13), "ABCDEFGH", 13},
        {"a group cut by the length", QByteArray("\x10\x05\x00\x00\x00" "ABCDEFGH", 13), "ABCDE", 10},
        {"a reference as long as its distance",
         QByteArray("\x10\x06\x00\x00\x10" "ABC\x00\x02", 10), "ABCABC", 10},
        {"a reference longer than its distance",
         QByteArray("\x10\x07\x00\x00\x10" "ABC\x10\x02", 10), "ABCABCA", 10},
        {"a reference cut by the length",
         QByteArray("\x10\x05\x00\x00\x10" "ABC\xF0\x02", 10), "ABCAB", 10},
    };
    for (const Case& c : cases) {
        const Decoded d = Decompress(c.Stream, F.Msg, S().Texts, int(c.Stream.size()));
        EXPECT_EQ(d.Result, TCompDaten::Result::Complete) << c.Name;
        EXPECT_EQ(d.Plain, c.Plain) << c.Name;
        EXPECT_EQ(d.CompressedSize, c.Consumed) << c.Name;
    }
}

TEST_F(Lz77Test, DamagedStreamsStopWithWhatTheyDecoded) {
    struct Case {
        const char* Name;
        QByteArray Stream;
        int InputSize;
        QByteArray Decoded;
    };
    // The literals are split after an escape because a following A or B would be taken as further
    // hex digits. In the second case the flags 0x40 let one literal through, then displacement 1
    // at output 1 points to byte -1. The last case has the length 0xFFFFFE, one below the blank
    // mark, so it is decoded until its 13 bytes are used up.
    const Case cases[] = {
        {"reference before the start", QByteArray("\x10\x0A\x00\x00\x80\x00\x05", 7), -1, {}},
        {"reference reaching before the start",
         QByteArray("\x10\x0A\x00\x00\x40"
                    "A\x00\x01",
                    8),
         -1, "A"},
        {"ends inside a group",
         QByteArray("\x10\x10\x00\x00\x00"
                    "ABC",
                    8),
         8, "ABC"},
        {"ends inside a reference",
         QByteArray("\x10\x10\x00\x00\x20"
                    "AB\xF0",
                    8),
         8, "AB"},
        {"ends before the first flag", QByteArray("\x10\x10\x00\x00", 4), 4, {}},
        {"no header", QByteArray("\x10\x10", 2), 2, {}},
        {"length far past the buffers",
         QByteArray("\x10\xFE\xFF\xFF\x00"
                    "abcdefgh",
                    13),
         13, "abcdefgh"},
    };
    for (const Case& c : cases) {
        const Decoded d = Decompress(c.Stream, F.Msg, S().Texts, c.InputSize);
        EXPECT_EQ(d.Result, TCompDaten::Result::Damaged) << c.Name;
        EXPECT_EQ(d.Plain, c.Decoded) << c.Name;
        // However a stream breaks off, the count of bytes used must stay within the input offered.
        EXPECT_LE(d.CompressedSize, c.InputSize < 0 ? TCompDaten::CompressedAreaSize : c.InputSize) << c.Name;
    }
    // Damage is told through the result alone; the blank length is the case that brings a message.
    EXPECT_TRUE(F.Msg.Log.empty());
}

TEST_F(Lz77Test, RandomGarbageNeverReadsOrWritesOutsideTheBuffers) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        QByteArray stream = RandomBytes(64 + int(seed) * 37, seed);
        // A valid first byte lets the noise reach the token loop; the length and all tokens stay
        // random. The result is left open, since some seeds may decode by chance.
        stream[0] = 0x10;
        const Decoded d = Decompress(stream, F.Msg, S().Texts, stream.size());
        ASSERT_LE(d.Plain.size(), TCompDaten::MaxPlain);
        ASSERT_LE(d.CompressedSize, stream.size());
    }
}

TEST_F(Lz77Test, UnwrittenSpaceLengthIsReportedAndGivesNothing) {
    const Decoded d = Decompress(QByteArray("\x10\xFF\xFF\xFF\x00"
                                            "ABCDEFGH",
                                            13),
                                 F.Msg, S().Texts);
    // Eight literals follow the header, yet none is decoded: the length mark is judged before any
    // token, and both sizes stay 0.
    EXPECT_EQ(d.Result, TCompDaten::Result::Blank);
    EXPECT_TRUE(d.Plain.isEmpty());
    EXPECT_EQ(d.CompressedSize, 0);
    EXPECT_EQ(F.Msg.Errors(), QStringList{BlankStreamText});
}

class TgfxTest : public GfxTest {
protected:
    static void Put(TGFX& g, const QByteArray& bytes) {
        // The 0xEE fill makes leftovers visible. A zero found behind the data later was written by
        // the call under test and was not there before.
        g.TileData.fill(0xEE);
        std::copy(bytes.begin(), bytes.end(), g.TileData.begin());
        g.DataSize = bytes.size();
    }
    static QByteArray Plain(const TGFX& g, int count) {
        return QByteArray(reinterpret_cast<const char*>(g.TileData.data()), count);
    }
};

// 100 tiles make 3200 bytes, so 13184 bytes of the 16384 must be cleared. DataSize changes from
// the stream's length to the plain length, while StoredSize keeps the length of the stream.
TEST_F(TgfxTest, DecompressFillsTheRestOfTheTileAreaWithZero) {
    TGFX g;
    const QByteArray tiles = TileLikeBytes(100, 21);
    const QByteArray stream = Compress(tiles);
    Put(g, stream);
    g.IsCompressed = true;
    g.Decompress(F.Msg, S().Texts);
    EXPECT_FALSE(g.IsCompressed);
    EXPECT_EQ(Plain(g, tiles.size()), tiles);
    EXPECT_EQ(Plain(g, 16384).mid(tiles.size()), QByteArray(16384 - tiles.size(), '\0'));
    EXPECT_EQ(g.DataSize, tiles.size());
    EXPECT_EQ(g.PlainSize, tiles.size());
    EXPECT_EQ(g.StoredSize, stream.size());
    EXPECT_EQ(g.CompressedSize, stream.size());
}

// With nothing decoded the sizes part: StoredSize is 0, but DataSize falls back to 16384 so that a
// full set of blank tiles remains usable.
TEST_F(TgfxTest, BlankStreamLeavesBlankTiles) {
    TGFX g;
    Put(g, QByteArray("\x10\xFF\xFF\xFF\x11\x22\x33", 7));
    g.IsCompressed = true;
    g.Decompress(F.Msg, S().Texts);
    EXPECT_EQ(Plain(g, 16384), QByteArray(16384, '\0'));
    EXPECT_EQ(g.StoredSize, 0);
    EXPECT_EQ(g.DataSize, 16384) << "no data: the whole tile area";
    EXPECT_EQ(F.Msg.Errors(), QStringList{BlankStreamText});
}

// Without IsCompressed the bytes stay as they are, and the size comes from the layout: 16 tiles
// per row * 24 rows * 32 bytes = 12288.
TEST_F(TgfxTest, PlainTilesOnlySetTheirSizes) {
    TGFX g;
    g.TileRows = 24;
    Put(g, TileLikeBytes(384, 5));
    g.Decompress(F.Msg, S().Texts);
    EXPECT_EQ(g.StoredSize, 16 * 24 * 32);
    EXPECT_EQ(g.DataSize, 16 * 24 * 32);
    EXPECT_EQ(Plain(g, 32), TileLikeBytes(384, 5).left(32));
}

TEST_F(TgfxTest, CompressPacksDataSizeBytesAndOnlyOnce) {
    TGFX g;
    const QByteArray tiles = TileLikeBytes(300, 8);
    Put(g, tiles);
    g.Compress();
    const QByteArray stream = Compress(tiles);
    EXPECT_TRUE(g.IsCompressed);
    EXPECT_EQ(g.DataSize, stream.size());
    EXPECT_EQ(g.CompressedSize, stream.size());
    EXPECT_EQ(g.PlainSize, tiles.size());
    EXPECT_EQ(Plain(g, stream.size()), stream);

    // IsCompressed guards the second call. Without it the stream would be packed again, and one
    // Decompress could no longer bring the tiles back.
    const auto before = g.TileData;
    g.Compress();
    EXPECT_EQ(g.TileData, before);
    EXPECT_EQ(g.DataSize, stream.size());

    g.Decompress(F.Msg, S().Texts);
    EXPECT_EQ(Plain(g, tiles.size()), tiles);
}

TEST_F(TgfxTest, CompressWithoutDataSizeTakesTheTileArea) {
    TGFX g;
    Put(g, RandomBytes(65536, 4));
    g.DataSize = 0;
    g.Compress();
    // A DataSize of 0 means unknown, and 16384 bytes are packed although the buffer was filled
    // with 65536.
    EXPECT_EQ(g.PlainSize, 16384);
    // Random data grows: the stream must still fit behind the tiles.
    TGFX big;
    Put(big, RandomBytes(65536, 5));
    big.Compress();
    // Eight literals cost nine bytes, so data without matches needs up to 4 + 65536 + 8192 = 73732
    // bytes.
    EXPECT_GT(big.DataSize, 65536);
    big.Decompress(F.Msg, S().Texts);
    EXPECT_EQ(Plain(big, 65536), RandomBytes(65536, 5));
}

TEST_F(TgfxTest, TilesAreDrawnNibbleByNibbleWithTheChosenPalette) {
    TGFX g;
    g.TileRows = 2;
    TPalette p;
    for (int i = 0; i < 256; ++i)
        p.Colors[i] = MakeRgb(i, 0, 255 - i);
    // Tile 17 (column 1, row 1): first row 0x21 -> left pixel 1, right 2.
    g.TileData[17 * 32] = 0x21;
    // The fourth byte of a row holds pixels 6 and 7, low nibble left: 0xF0 gives colour 0 at x =
    // 14 and colour 15 at x = 15.
    g.TileData[17 * 32 + 3] = 0xF0;
    g.DrawTileset(3, p);
    ASSERT_EQ(g.TilesetBitmap.size(), QSize(128, 16));
    EXPECT_EQ(PixelOf(g.TilesetBitmap, 8, 8), p.Colors[3 * 16 + 1]);
    EXPECT_EQ(PixelOf(g.TilesetBitmap, 9, 8), p.Colors[3 * 16 + 2]);
    EXPECT_EQ(PixelOf(g.TilesetBitmap, 15, 8), p.Colors[3 * 16 + 15]);
    EXPECT_EQ(PixelOf(g.TilesetBitmap, 14, 8), p.Colors[3 * 16]) << "colour 0 is drawn like any other";
    g.DrawTile(1, 1, p, 4);
    EXPECT_EQ(PixelOf(g.TileBitmap, 1, 0), p.Colors[4 * 16 + 2]);

    TGFX w;
    w.BitsPerPixel = 8;
    w.TileRows = 1;
    // At 8 bits a tile takes 64 bytes and a row 8, so offset 64 + 9 is tile 1, row 1, column 1,
    // drawn at (9, 1).
    w.TileData[64 + 9] = 0xA7;
    w.DrawTileset(5, p);
    EXPECT_EQ(PixelOf(w.TilesetBitmap, 9, 1), p.Colors[0xA7]) << "8 bits: the palette number is not used";
}

TEST_F(TgfxTest, DrawTilesUsesTheColourList) {
    const QByteArray tiles("\x21\x00\x00\x00", 4); // one row of a tile, the rest missing
    const std::vector<RgbColor> colors = {MakeRgb(1, 1, 1), MakeRgb(2, 2, 2), MakeRgb(3, 3, 3)};
    const QImage picture =
        DrawTiles({reinterpret_cast<const uint8_t*>(tiles.constData()), 4}, colors, 4, 2, 3);
    // Two rows of three tiles give 24 x 16 pixels. They would need 192 bytes, but four are
    // supplied.
    ASSERT_EQ(picture.size(), QSize(24, 16));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(PixelOf(picture, 0, 0), colors[1]);
    EXPECT_EQ(PixelOf(picture, 1, 0), colors[2]);
    EXPECT_EQ(PixelOf(picture, 20, 12), colors[0]) << "missing bytes are colour number 0";
    const uint8_t high[] = {0xF0};
    EXPECT_EQ(PixelOf(DrawTiles(high, colors, 4, 1, 1), 1, 0), 0u) << "a number beyond the list is black";
}

TEST_F(TgfxTest, ImportBitmapDropsTrailingBlankTiles) {
    TPalette p;
    // Palette 2 gets sixteen different reds, so a pixel with red 80 can match just number 5.
    for (int c = 0; c < 16; ++c)
        p.Colors[2 * 16 + c] = MakeRgb(c * 16, 100, 0);
    TGFX g;
    QImage picture(128, 256, QImage::Format_RGB888);
    picture.fill(QColor(0, 100, 0)); // colour 0 of palette 2
    // Tile 411 (column 11, row 25) gets colour 5 in its first pixel; 100 tiles follow.
    picture.setPixelColor(11 * 8, 25 * 8, QColor(80, 100, 0));
    // A colour the palette lacks, in the first tile.
    picture.setPixelColor(1, 0, QColor(1, 2, 3));
    g.TilesetBitmap = picture;
    g.ImportBitmap(2, p);
    EXPECT_EQ(g.TilesPerRow, 16);
    EXPECT_EQ(g.TileRows, 32);
    // The last tile in use is 411, so 412 * 32 = 13184 bytes count. The rows still describe the
    // whole picture of 512 tiles.
    EXPECT_EQ(g.DataSize, 13184);
    EXPECT_EQ(g.PlainSize, 13184);
    EXPECT_EQ(g.CompressedSize, 13184);
    EXPECT_EQ(g.BitsPerPixel, 4);
    EXPECT_EQ(g.TileData[0], 0xF0) << "left pixel colour 0, right pixel unknown -> 15";
    EXPECT_EQ(g.TileData[411 * 32], 0x05);

    QImage blank(16, 16, QImage::Format_RGB888);
    blank.fill(QColor(0, 100, 0));
    g.TilesetBitmap = blank;
    g.ImportBitmap(2, p);
    EXPECT_EQ(g.DataSize, 32) << "a picture wholly in colour 0 keeps one tile";
}

TEST_F(TgfxTest, ImportBitmapPrefersTheLowestNumberOfEqualColours) {
    TPalette p;
    p.Colors[0] = p.Colors[5] = MakeRgb(9, 9, 9);
    p.Colors[3] = p.Colors[7] = MakeRgb(50, 60, 70);
    TGFX g;
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(QColor(50, 60, 70));
    picture.setPixelColor(0, 0, QColor(9, 9, 9));
    g.TilesetBitmap = picture;
    g.ImportBitmap(0, p);
    // The left pixel matches 0 and 5, its neighbour 3 and 7. The lower numbers give low nibble 0
    // and high nibble 3.
    EXPECT_EQ(g.TileData[0], 0x30);
    EXPECT_EQ(g.TileData[1], 0x33);
}

TEST_F(TgfxTest, ImportBitmapNeverWritesPastTheBuffer) {
    TPalette p;
    TGFX g;
    QImage tall(128, 8 * 512, QImage::Format_RGB888); // 8192 tiles: four times the buffer
    tall.fill(QColor(255, 255, 255));
    g.TilesetBitmap = tall;
    g.ImportBitmap(0, p);
    // The picture would need 262144 bytes. The row count is cut along with the data, so 16 * 128
    // tiles fill the buffer exactly and the byte behind it stays 0.
    EXPECT_EQ(g.TilesPerRow * g.TileRows * 32, TGFX::TileBufferSize);
    EXPECT_EQ(g.DataSize, TGFX::TileBufferSize);
    EXPECT_EQ(g.TileData[TGFX::TileBufferSize - 1], 0xFF);
    EXPECT_EQ(g.TileData[TGFX::TileBufferSize], 0);
}
