#include "rom/ProfileFixture.h"

#include "rom/Errors.h"

#include <random>
#include <vector>

namespace {
class PatternSearchTest : public ProfileFixture {};

// The matching rule of a pattern entry, byte by byte: the reference the search is checked against.
bool EntryMatches(int entry, uint8_t byte) {
    // An entry from 0 to 255 is the byte itself, -1 accepts any byte, and a larger one is a
    // forbidden byte times 256: "!AA" is 0xAA00, and shifting by 8 gives AA back. "!00" would be 0
    // * 256 = 0, the same as a plain zero, so it matches zero.
    return entry == byte || entry == -1 || (entry > 255 && (entry >> 8) != byte);
}

// Lists all matches from the start of the file. The entries must not be empty: with m = 0 every
// position would match and the loop would never advance.
std::vector<int> ReferenceMatches(const QByteArray& file, const std::vector<int>& entries) {
    std::vector<int> found;
    const int n = static_cast<int>(file.size());
    const int m = static_cast<int>(entries.size());
    for (int p = 0; p + m <= n;) {
        int k = 0;
        while (k < m && EntryMatches(entries[k], static_cast<uint8_t>(file[p + k])))
            ++k;
        if (k == m) {
            found.push_back(p);
            // Continues behind the whole match, so matches never share a byte. After a mismatch
            // the next start is only one byte on.
            p += m;
        } else {
            ++p;
        }
    }
    return found;
}

std::vector<int> AllMatches(PatternSearch& search, const QString& pattern) {
    std::vector<int> found;
    // Offset 0 is a valid match, so only a negative result ends the loop.
    for (int at = search.FindPattern(pattern); at >= 0; at = search.FindNext())
        found.push_back(at);
    return found;
}

TEST_F(PatternSearchTest, PatternSyntaxAndMatching) {
    struct Case {
        const char* Name;
        QString Pattern;
        std::vector<std::pair<int, QByteArray>> Bytes;
        std::vector<int> Expected;
    };
    // The image is zero-filled. For "!00AA" this makes the zero at 0x1000, just before the placed
    // AA, the start of the match. Five AA bytes hold two matches of "AAAA", at 0x1000 and 0x1002;
    // the fifth byte has no partner. A start offset is "$" with six hex digits, and a match
    // exactly there counts.
    const std::vector<Case> cases = {
        {"plain bytes", "AABBCC", {{0x1000, "AABBCC"}, {0x2000, "AABBCD"}}, {0x1000}},
        {"wildcard", "AABBXX", {{0x1000, "AABB"}, {0x2000, "AABB"}}, {0x1000, 0x2000}},
        {"wildcard first", "XXBBCC", {{0x1000, "11BBCC"}}, {0x1000}},
        {"negation", "!AABB", {{0x1000, "AABB"}, {0x1100, "CCBB"}}, {0x1100}},
        {"negated zero matches zero", "!00AA", {{0x1001, "AA"}, {0x1101, "AA"}}, {0x1000, 0x1100}},
        {"lower-case hex", "aabb", {{0x1000, "AABB"}}, {0x1000}},
        {"start offset", "$001001AABB", {{0x1000, "AABB"}, {0x2000, "AABB"}}, {0x2000}},
        {"a match at the start offset itself",
         "$001000AABB",
         {{0x1000, "AABB"}, {0x2000, "AABB"}},
         {0x1000, 0x2000}},
        {"start offset in the header area",
         "$000000A0B0",
         {{0x10, "A0B0"}, {0x2000, "A0B0"}},
         {0x10, 0x2000}},
        {"trailing odd character ignored", "AABBC", {{0x1000, "AABB"}}, {0x1000}},
        {"matches never overlap", "AAAA", {{0x1000, "AAAAAAAAAA"}}, {0x1000, 0x1002}},
        {"in the last bytes", "DDEEFF", {{0x3000 - 3, "DDEEFF"}}, {0x3000 - 3}},
        {"straddling a 10240-byte border", "0102030405", {{10240 - 2, "0102030405"}}, {10240 - 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for each case, so that bytes placed for an earlier case cannot match.
        MakeImage(0x3000);
        for (const auto& [offset, bytes] : c.Bytes)
            Place(offset, bytes);
        Open();
        EXPECT_EQ(AllMatches(Search, c.Pattern), c.Expected);
    }
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(PatternSearchTest, EmptyAbsentAndLongPatterns) {
    MakeImage(0x3000);
    QByteArray sixty = PatternBytes(60, 9);
    TestProgram::Put(Image, 0x1000, sixty + QByteArray(1, 0x77));
    Open();
    // An empty pattern is found at 0, but there is no next match to continue with.
    EXPECT_EQ(Search.FindPattern(""), 0);
    EXPECT_EQ(Search.FindNext(), -1);
    EXPECT_EQ(Search.FindPattern("123456789A"), -1);
    EXPECT_EQ(Search.FindNext(), -1);
    // 61 pairs: only the first 60 are taken, so the 61st byte may differ.
    const QString pattern = QString::fromLatin1(sixty.toHex().toUpper()) + "88";
    // The byte behind the sixty is 77 and the pattern's last pair is 88, so this match is only
    // possible if that pair is ignored.
    EXPECT_EQ(Search.FindPattern(pattern), 0x1000);
    EXPECT_EQ(Search.SaveState().Length, 60);
    // A bad digit throws even where the pairs before it are valid, and lower-case "xx" is no
    // wildcard.
    EXPECT_THROW(Search.FindPattern("AAG1"), ConversionError);
    EXPECT_THROW(Search.FindPattern("AA xx"), ConversionError);
}

TEST_F(PatternSearchTest, MatchesAtTheBordersOfLargeImages) {
    // The search reads the file in windows from the search position on,
    // with borders at every MiB among others: a match touching, straddling
    // or just behind a window border, and in the very last bytes, is found
    // from the start of the file.
    const int size = 0x280000;
    const QByteArray needle = QByteArray::fromHex("0123456789ABCDEF");
    for (int offset : {10240 - 3, 0x100000 - 8, 0x100000 - 7, 0x100000 - 1, 0x100000, 0x100000 + 1,
                       0x200000 - 3, size - 8}) {
        SCOPED_TRACE(offset);
        MakeImage(size, '\xFF');
        TestProgram::Put(Image, offset, needle);
        Open();
        EXPECT_EQ(AllMatches(Search, "0123456789ABCDEF"), std::vector<int>{offset});
        EXPECT_EQ(AllMatches(Search, "01XX45!FF"), std::vector<int>{offset});
        // Led by wildcards, the scan looks for the first byte it names.
        EXPECT_EQ(AllMatches(Search, "XXXX4567"), std::vector<int>{offset});
        EXPECT_EQ(AllMatches(Search, "!FFXXXX67"), std::vector<int>{offset});
    }
    // One match after the other, each search continuing behind the last.
    MakeImage(size, '\xFF');
    const std::vector<int> at = {10240 - 3, 0x100000 - 8, 0x100000 + 5, 0x200000 - 1, size - 8};
    for (int offset : at)
        TestProgram::Put(Image, offset, needle);
    Open();
    EXPECT_EQ(AllMatches(Search, "0123456789ABCDEF"), at);
}

// The search against the byte-by-byte rule on random data, with patterns
// taken from the data and given wildcards and negations.
TEST_F(PatternSearchTest, AgreesWithTheNaiveSearch) {
    // Slightly more than 1 MiB, so that the search has to read in windows.
    const int size = 0x110000;
    // The fixed seed makes each run use the same image and patterns, so a failure can be repeated.
    std::mt19937 random(1234);
    MakeImage(size);
    for (int i = 0xC0; i < size; ++i)
        Image[i] = static_cast<char>(random() % 16); // a small alphabet, so partial matches are common
    Open();
    int compared = 0;
    for (int round = 0; round < 40; ++round) {
        const int length = 3 + static_cast<int>(random() % 4);
        // Keeps the sample behind the header and wholly inside the image.
        const int from = 0xC0 + static_cast<int>(random() % (size - 0xC0 - length));
        std::vector<int> entries;
        QString pattern;
        for (int k = 0; k < length; ++k) {
            const uint8_t byte = static_cast<uint8_t>(Image[from + k]);
            // On average one entry in six is a wildcard, one a negation, and the other four are
            // plain bytes.
            switch (random() % 6) {
            case 0:
                entries.push_back(-1);
                pattern += "XX";
                break;
            case 1: {
                // Always differs from the sampled byte, so the negation accepts the sample. The
                // exception is byte 15, where other becomes 0 and "!00" asks for a zero instead;
                // the entry pushed below follows the same rule.
                const uint8_t other = static_cast<uint8_t>((byte + 1) % 16);
                entries.push_back(other == 0 ? 0 : other * 256);
                pattern += "!" + QString::number(other, 16).rightJustified(2, '0');
                break;
            }
            default:
                entries.push_back(byte);
                pattern += QString::number(byte, 16).rightJustified(2, '0');
            }
        }
        SCOPED_TRACE(pattern.toStdString());
        // Rare enough to keep the number of matches (and reads) small.
        const std::vector<int> expected = ReferenceMatches(Image, entries);
        if (expected.size() > 50)
            continue;
        EXPECT_EQ(AllMatches(Search, pattern), expected);
        ++compared;
    }
    EXPECT_GE(compared, 10); // the seed gives enough patterns rare enough to compare
}

TEST_F(PatternSearchTest, FindPointerToAndReplacePointers) {
    MakeImage(0x4000);
    Place(0x1000, "56341208");
    Place(0x2000, "56341208");
    Place(0x2800, "56341209"); // not the same pointer
    Place(0x3000, "56341208");
    Place(0x3800, "AABB");
    Place(0x3900, "AABB");
    Open();
    EXPECT_EQ(Search.FindPointerTo(0x123456), 0x1000);
    EXPECT_EQ(Search.FindPointerTo(0x654321), 0);

    // Both run inside a caller's search without disturbing it.
    EXPECT_EQ(Search.FindPattern("AABB"), 0x3800);
    EXPECT_EQ(Search.ReplacePointers(0x123456, 0xABCDEF), 3);
    EXPECT_EQ(Search.FindNext(), 0x3900);

    // Written as the action around the search writes it.
    ASSERT_EQ(Rom.Commit(), TRom::CommitResult::Written);
    const QByteArray disk = Program.ReadFile("rom.gba");
    for (int offset : {0x1000, 0x2000, 0x3000})
        EXPECT_EQ(disk.mid(offset, 4), QByteArray::fromHex("EFCDAB08")) << offset;
    EXPECT_EQ(disk.mid(0x2800, 4), QByteArray::fromHex("56341209"));
    EXPECT_EQ(Search.FindPointerTo(0x123456), 0);
    EXPECT_EQ(Search.ReplacePointers(0x123456, 0x1), 0);
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(PatternSearchTest, NoRomNoMatch) {
    MakeImage(0x2000);
    Open();
    Rom.Close();
    // The image is full of zeros and would match at once, so the -1 comes from the closed ROM
    // alone.
    EXPECT_EQ(Search.FindPattern("0000"), -1);
    EXPECT_EQ(Search.FindNext(), -1);
}
} // namespace
