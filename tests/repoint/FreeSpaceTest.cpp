#include "repoint/FreeSpace.h"
#include "repoint/RepointFixture.h"
#include "rom/Conversions.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {
// A multiple of four, so that an offset relative to Base has the same alignment as the absolute
// one.
constexpr int Base = 0x1000;
constexpr int ImageSize = 0x20000;

struct RuleCase {
    const char* Name;
    std::vector<std::pair<int, int>> Runs; // offset, length of free bytes
    int Start;
    // The last offset at which a block may begin, not the last byte it may use: with End at Base +
    // 0x100, a block of 16 bytes at exactly Base + 0x100 is accepted.
    int End; // -1: the file size
    // Requests from 2 to 20000 bytes can succeed; all others give -1, however much space is free.
    int Count;
    int Expected;
};

// GoogleTest finds this function through the namespace of RuleCase, so it has to stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.Name << ": free";
    for (const auto& [offset, length] : c.Runs)
        *os << " " << length << " at $" << Hex6(offset).toStdString();
    *os << "; " << c.Count << " bytes from $" << Hex6(c.Start).toStdString() << " to "
        << (c.End < 0 ? std::string("the end") : "$" + Hex6(c.End).toStdString()) << " give "
        << (c.Expected < 0 ? std::string("none") : "$" + Hex6(c.Expected).toStdString());
}

class FindFreeSpaceRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FindFreeSpaceRule, FindsTheFirstAcceptableBlock) {
    const RuleCase& c = GetParam();
    RepointFixture f(ImageSize);
    for (const auto& [offset, length] : c.Runs)
        f.Free(offset, length);
    Session& s = f.Open();
    ASSERT_TRUE(s.Rom.IsOpen);
    // The -1 is replaced only now because the file size is known once the image is open.
    const RomOffset end = c.End < 0 ? s.Rom.FileSize : c.End;
    EXPECT_EQ(FindFreeSpace(s.Rom, c.Start, end, c.Count, 0xFF), c.Expected);
    // The search itself stays silent; telling the user about a failure is left to its caller.
    EXPECT_TRUE(f.Msg.Log.empty());
}

// Sliding moves the whole block, so each step needs one more free byte behind it. A run of 40 at
// +0x102 ends at +0x129. For 38 bytes the block slides over +0x103 to +0x104 and ends exactly
// there. For 39 bytes the step to +0x104 would need +0x12A, which is not free, so the run is given
// up. The limit of 12 applies to the run before sliding: 12 bytes at +0x101 are enough even though
// the block then begins at +0x104. It does not apply at the start of the search, where 8 free
// bytes can hold a block of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindFreeSpaceRule,
    ::testing::Values(
        RuleCase{"ExactRunAtStart", {{Base, 100}}, Base, -1, 100, Base},
        RuleCase{"OneByteMoreThanTheRun", {{Base, 100}}, Base, -1, 101, -1},
        RuleCase{"SlidesToAMultipleOfFour", {{Base + 0x102, 40}}, Base, -1, 38, Base + 0x104},
        RuleCase{"SlidingNeedsTheBytesBehindTheBlock", {{Base + 0x102, 40}}, Base, -1, 39, -1},
        RuleCase{"RunOfElevenIsNeverUsed", {{Base + 0x100, 11}}, Base, -1, 2, -1},
        RuleCase{"RunOfTwelveIsUsed", {{Base + 0x100, 12}}, Base, -1, 2, Base + 0x100},
        RuleCase{"UnalignedRunOfTwelveSlidesInside", {{Base + 0x101, 12}}, Base, -1, 2, Base + 0x104},
        RuleCase{"ShortRunIsPassedForTheNextLongOne",
                 {{Base + 0x10, 11}, {Base + 0x40, 12}},
                 Base,
                 -1,
                 2,
                 Base + 0x40},
        RuleCase{"TooShortRunIsPassedForALaterOne",
                 {{Base + 0x10, 20}, {Base + 0x80, 64}},
                 Base,
                 -1,
                 32,
                 Base + 0x80},
        RuleCase{"StartMayBeginInsideAShortRun", {{Base, 8}}, Base, -1, 4, Base},
        RuleCase{"UnalignedStartSlides", {{Base, 8}}, Base + 1, -1, 4, Base + 4},
        RuleCase{"BlockMayBeginAtTheEndOffset", {{Base + 0x100, 16}}, Base, Base + 0x100, 16, Base + 0x100},
        RuleCase{"BlockBehindTheEndOffset", {{Base + 0x104, 16}}, Base, Base + 0x100, 16, -1},
        RuleCase{"SlidingPastTheEndOffset", {{Base + 0xFE, 20}}, Base, Base + 0xFF, 8, -1},
        RuleCase{"EndOffsetBeyondTheFile", {{ImageSize - 16, 16}}, Base, 0x7FFFFFFF, 16, ImageSize - 16},
        RuleCase{"StartAfterEnd", {{Base, 64}}, Base + 8, Base, 4, -1},
        RuleCase{"NegativeStart", {{Base, 64}}, -100, -1, 4, Base},
        RuleCase{"SmallestRequest", {{Base, 20004}}, Base, -1, 2, Base},
        RuleCase{"LargestRequest", {{Base, 20004}}, Base, -1, 20000, Base},
        RuleCase{"RequestOfOneByte", {{Base, 20004}}, Base, -1, 1, -1},
        RuleCase{"RequestOverTheLimit", {{Base, 20004}}, Base, -1, 20001, -1},
        RuleCase{"NegativeRequest", {{Base, 64}}, Base, -1, -4, -1},
        RuleCase{"BlockEndingOnTheLastByte", {{ImageSize - 20, 20}}, Base, -1, 20, ImageSize - 20},
        RuleCase{"BlockPastTheLastByte", {{ImageSize - 20, 20}}, Base, -1, 21, -1},
        RuleCase{"SlidingToTheLastByte", {{ImageSize - 22, 22}}, Base, -1, 20, ImageSize - 20},
        RuleCase{"SlidingPastTheLastByte", {{ImageSize - 22, 22}}, Base, -1, 21, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FindFreeSpace, SearchesForTheByteItIsGiven) {
    // Here 0x00 is free and the few 0xFF bytes are used data.
    RepointFixture f(ImageSize);
    f.Free(Base, 4);
    Session& s = f.Open();
    // The four 0xFF bytes now count as used, so the first block begins right behind them, and Base
    // + 4 is already a multiple of four.
    EXPECT_EQ(FindFreeSpace(s.Rom, Base, s.Rom.FileSize, 8, 0x00), Base + 4);
    // Looking for 0xFF in the same image finds those four bytes only, too few for a request of 8.
    EXPECT_EQ(FindFreeSpace(s.Rom, Base, s.Rom.FileSize, 8, 0xFF), -1);
}

// What a failed search tells the user: the longest run of free bytes, with
// the ranges the editor owns cutting runs apart.
TEST(FindFreeSpace, TheLargestFreeRunLeavesOwnedRangesOut) {
    RepointFixture f(ImageSize);
    f.Free(Base, 10).Free(Base + 20, 30).Free(Base + 60, 12);
    Session& s = f.Open();
    EXPECT_EQ(LargestFreeRun(s.Rom, Base, s.Rom.FileSize, 0xFF), 30);
    EXPECT_EQ(LargestFreeRun(s.Rom, Base + 25, s.Rom.FileSize, 0xFF), 25);
    EXPECT_EQ(LargestFreeRun(s.Rom, Base, s.Rom.FileSize, 0xFF, {{Base + 30, 4}}), 16);
    EXPECT_EQ(LargestFreeRun(s.Rom, Base + 100, s.Rom.FileSize, 0xFF), 0);
}

TEST(FindFreeSpace, FindsNothingWithoutAnOpenRom) {
    RepointFixture f(ImageSize);
    Session& s = f.Open();
    s.Rom.Close();
    // Searches for 0x00, which fills this image, so with the file open there would be a result; -1
    // comes from the closed ROM alone.
    EXPECT_EQ(FindFreeSpace(s.Rom, Base, 0x7FFFFFFF, 4, 0x00), -1);
}

// Earlier versions read through 10240-byte windows and measured runs only up
// to window position 10229, so a run starting just before that point was
// skipped, and a short run crossing it was taken. The result must follow the
// rule alone, wherever the windows lie; 262144 is where the current reader's
// windows meet when the search starts at Base.
struct BorderCase {
    const char* Name;
    // Relative values keep the cases readable against the window sizes, which also count from the
    // start of the search.
    int RunStart; // relative to the start of the search
    int RunLength;
    int Count;
    int Expected; // relative to the start; -1 none
};

void PrintTo(const BorderCase& c, std::ostream* os) {
    *os << c.Name << ": " << c.RunLength << " free at +" << c.RunStart << ", " << c.Count << " bytes give "
        << (c.Expected < 0 ? std::string("none") : "+" + std::to_string(c.Expected));
}

class FindFreeSpaceWindows : public ::testing::TestWithParam<BorderCase> {};

TEST_P(FindFreeSpaceWindows, RunsAcrossWindowBordersFollowTheRule) {
    const BorderCase& c = GetParam();
    // The image must reach past the second window: Base + 262142 + 20 is 0x41012, well below
    // 0x50000.
    RepointFixture f(0x50000);
    f.Free(Base + c.RunStart, c.RunLength);
    Session& s = f.Open();
    const RomOffset found = FindFreeSpace(s.Rom, Base, s.Rom.FileSize, c.Count, 0xFF);
    // A miss is -1 itself, so Base may be added only to a real result.
    EXPECT_EQ(found, c.Expected < 0 ? -1 : Base + c.Expected);
}

// The unaligned run at 10225 slides three bytes to 10228, and the one at 262142 slides two bytes
// onto the border at 262144. Runs of 8 and 11 bytes stay below the limit of 12 and must be refused
// even when a border cuts them in two.
INSTANTIATE_TEST_SUITE_P(Cases, FindFreeSpaceWindows,
                         ::testing::Values(BorderCase{"LongRunBeforeOldBorder", 10228, 30, 8, 10228},
                                           BorderCase{"UnalignedRunBeforeOldBorder", 10225, 30, 8, 10228},
                                           BorderCase{"ShortRunAcrossOldBorder", 10226, 8, 2, -1},
                                           BorderCase{"ElevenAcrossOldBorder", 10225, 11, 2, -1},
                                           BorderCase{"LongRunAcrossWindowBorder", 262140, 16, 16, 262140},
                                           BorderCase{"SlideAcrossWindowBorder", 262142, 20, 16, 262144},
                                           BorderCase{"ElevenAcrossWindowBorder", 262138, 11, 2, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The rule, applied to an array one byte at a time: the reference the search
// must agree with, whatever its reading strategy.
std::vector<int> ReferenceBlocks(const QByteArray& image, int start, int end, int count, uint8_t freeByte,
                                 int maxResults) {
    // Returns the blocks in ascending order. A maxResults of 0 means no limit.
    std::vector<int> found;
    if (count < 2 || count > 20000)
        return found;
    // An end beyond the image is cut to its size. Positions outside the image count as not free,
    // so a negative start simply fails and the scan moves on.
    end = std::min<int>(end, static_cast<int>(image.size()));
    const auto isFree = [&](long long pos) {
        return pos >= 0 && pos < image.size() && static_cast<uint8_t>(image[pos]) == freeByte;
    };
    // The first candidate is tried as it is, without the test for a run of 12. That test applies
    // only after a candidate has failed.
    long long candidate = start;
    while (candidate <= end) {
        std::optional<long long> failed;
        for (long long i = 0; i < count && !failed; ++i)
            if (!isFree(candidate + i))
                failed = candidate + i;
        // Each step gives up the first byte of the block and takes the one behind its end, so the
        // bytes between need no second check. If that byte is not free, it becomes the place of
        // failure.
        while (!failed && candidate % 4 != 0) {
            if (isFree(candidate + count))
                ++candidate;
            else
                failed = candidate + count;
        }
        if (!failed) {
            // A block that began inside the range can slide beyond it. With end at 0xFF, a block
            // starting at 0xFE would slide to 0x100 and is refused.
            if (candidate > end)
                break;
            found.push_back(static_cast<int>(candidate));
            if (maxResults > 0 && static_cast<int>(found.size()) >= maxResults)
                break;
            // The place behind a block becomes the next candidate without needing a run of 12, so
            // a long free area is used up block by block.
            candidate += count;
            continue;
        }
        // The failed byte is not free, so the next run can begin behind it at the earliest.
        long long pos = *failed + 1;
        // Set beyond the end in advance: if the scan finds no run of 12, the outer loop finishes.
        candidate = end + 1;
        while (pos <= end) {
            long long run = 0;
            // Counting stops at 12 because a longer run makes no difference here; whether the full
            // count fits is tested when the candidate is tried.
            while (run < 12 && isFree(pos + run))
                ++run;
            if (run >= 12) {
                candidate = pos;
                break;
            }
            // Skips the short run and the byte that ended it, which is known not to be free.
            pos += run + 1;
        }
    }
    return found;
}

TEST(FindFreeSpace, AgreesWithTheRuleOnScatteredRuns) {
    // A fixed seed gives the same images on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(4711);
    for (int round = 0; round < 6; ++round) {
        // 0x48000 is 294912 bytes, more than 262144 plus the highest start of 0x1000, so each
        // search goes past the first window border.
        RepointFixture f(0x48000);
        // Runs of every length around the 12-byte limit, scattered so that
        // many of them cross the borders of any window size.
        for (int pos = 0x200; pos < 0x48000 - 64;) {
            const int length = std::uniform_int_distribution<int>(1, 40)(random);
            // Runs are at most 40 bytes long and start at least 64 bytes before the end, so they
            // stay inside the image.
            f.Free(pos, length);
            pos += length + std::uniform_int_distribution<int>(1, 300)(random);
        }
        Session& s = f.Open();
        for (const int count : {2, 5, 12, 17, 33}) {
            const int start = std::uniform_int_distribution<int>(0x100, 0x1000)(random);
            const auto expected = ReferenceBlocks(f.Image, start, s.Rom.FileSize, count, 0xFF, 0);
            const auto got = FindFreeBlocks(s.Rom, start, s.Rom.FileSize, count, 0xFF, 0);
            // Two empty lists would agree without proving anything.
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(std::vector<int>(got.begin(), got.end()), expected)
                << "round " << round << " count " << count;
        }
    }
}

TEST(FindFreeBlocks, ListsTheBlocksOfOneAreaOneAfterTheOther) {
    RepointFixture f(ImageSize);
    f.Free(Base, 100);
    Session& s = f.Open();
    // Starts with the opposite of the expected value, so the check below shows that the call
    // really sets it.
    bool stopped = true;
    const auto all = FindFreeBlocks(s.Rom, Base, s.Rom.FileSize, 10, 0xFF, 0, &stopped);
    // Blocks of 10 bytes lie 12 apart because each next candidate slides two bytes: Base + 10
    // becomes Base + 12. The eighth block ends at Base + 93; a ninth at Base + 94 would need bytes
    // up to Base + 103, but the run ends at Base + 99.
    const std::vector<RomOffset> expected{Base,      Base + 12, Base + 24, Base + 36,
                                          Base + 48, Base + 60, Base + 72, Base + 84};
    EXPECT_EQ(all, expected);
    EXPECT_FALSE(stopped);

    const auto five = FindFreeBlocks(s.Rom, Base, s.Rom.FileSize, 10, 0xFF, 5, &stopped);
    EXPECT_EQ(five, std::vector<RomOffset>(expected.begin(), expected.begin() + 5));
    EXPECT_TRUE(stopped);

    // Exactly as many blocks as the limit: the list is full, so it counts as
    // stopped at the limit.
    const auto eight = FindFreeBlocks(s.Rom, Base, s.Rom.FileSize, 10, 0xFF, 8, &stopped);
    EXPECT_EQ(eight, expected);
    EXPECT_TRUE(stopped);
}

TEST(FindFreeBlocks, TriesThePlaceBehindABlockEvenWithoutARunOfTwelve) {
    RepointFixture f(ImageSize);
    // The first block leaves 8 bytes, and the second takes them although they are fewer than 12.
    // Behind it the limit applies again, so the run of 8 at +0x40 is passed over and the run of 12
    // at +0x80 is used.
    f.Free(Base, 16).Free(Base + 0x40, 8).Free(Base + 0x80, 12);
    Session& s = f.Open();
    EXPECT_EQ(FindFreeBlocks(s.Rom, Base, s.Rom.FileSize, 8, 0xFF, 0),
              (std::vector<RomOffset>{Base, Base + 8, Base + 0x80}));
}

// ---- AskForOffset ----

const QString Cancel = "Name ändern abgebrochen!";
const QString NoSpace = "Die automatische Suche hat keinen freien Platz gefunden...";

TEST(AskForOffset, AutomaticSearchStartsWhereTheGamesFreeSpaceBegins) {
    // Like a retail Emerald image: short runs inside the game's own data
    // before the real free space at the profile's start.
    RepointFixture f(ImageSize, "SuchBeginn=$18000", "AutomatischeSuche=1");
    // The lengths grow from 12 to 83 bytes, and the distance of 128 keeps the runs apart. Run 17
    // is 41 bytes long and begins at 0x11880, so a search starting before the profile's SuchBeginn
    // would return that offset for the 40 bytes wanted.
    for (int i = 0; i < 42; ++i)
        f.Free(0x11000 + i * 128, 12 + i * 71 / 41);
    f.Free(0x18000, 0x1000);
    Session& s = f.Open();
    const QByteArray before = f.FileBytes();
    RomOffset offset = 0;
    EXPECT_TRUE(AskForOffset(s, 40, offset, "", Cancel));
    EXPECT_EQ(offset, 0x18000);
    EXPECT_TRUE(f.Msg.Log.empty());
    EXPECT_EQ(f.FileBytes(), before);
}

TEST(AskForOffset, AutomaticSearchStartsAtTheDefaultWithoutAProfileStart) {
    RepointFixture f(0x6B1000, {}, "AutomatischeSuche=true");
    // The first run could hold 100 bytes, so the result 0x6B0000 shows that the default start lies
    // too far on to use it. The second run holds exactly 100, which is why the request for 101
    // fails.
    f.Free(0x6A0000, 0x100).Free(0x6B0000, 100);
    Session& s = f.Open();
    RomOffset offset = 0;
    EXPECT_TRUE(AskForOffset(s, 100, offset, "", Cancel));
    EXPECT_EQ(offset, 0x6B0000);
    EXPECT_FALSE(AskForOffset(s, 101, offset, "", Cancel));
    EXPECT_EQ(offset, -1);
}

TEST(AskForOffset, AutomaticSearchUsesTheProfilesFreeByte) {
    RepointFixture f(ImageSize, "SuchBeginn=$10000\nSuchByte=0", "AutomatischeSuche=1");
    // With SuchByte=0 these 16 bytes of 0xFF are data, so the result is the first offset behind
    // them. A search for 0xFF would have returned 0x10000.
    f.Free(0x10000, 0x10);
    Session& s = f.Open();
    RomOffset offset = 0;
    EXPECT_TRUE(AskForOffset(s, 8, offset, "", Cancel));
    EXPECT_EQ(offset, 0x10010);
}

TEST(AskForOffset, FailedAutomaticSearchShowsBothTextsAndWritesNothing) {
    RepointFixture f(ImageSize, "SuchBeginn=$10000", "AutomatischeSuche=1");
    f.Free(0x10000, 0x8000);
    Session& s = f.Open();
    const QByteArray before = f.FileBytes();
    ScriptedOffsetChooser chooser;
    s.Chooser = &chooser;
    // All three counts lie outside the range of 2 to 20000, so the search fails although 0x8000
    // bytes are free. The error from the search comes first, then the caller's own text as
    // information.
    for (const int count : {1, 20001, 0x8001}) {
        f.Msg.Clear();
        RomOffset offset = 0;
        EXPECT_FALSE(AskForOffset(s, count, offset, "Name", Cancel)) << count;
        EXPECT_EQ(offset, -1);
        ASSERT_EQ(f.Msg.Log.size(), 2u);
        EXPECT_EQ(f.Msg.Log[0].Kind, "error");
        EXPECT_EQ(f.Msg.Log[0].Text, NoSpace);
        EXPECT_EQ(f.Msg.Log[1].Kind, "info");
        EXPECT_EQ(f.Msg.Log[1].Text, Cancel);
    }
    // A failed automatic search does not fall back to the dialog, even with a chooser present.
    EXPECT_TRUE(chooser.Requests.empty());
    EXPECT_EQ(f.FileBytes(), before);
}

TEST(AskForOffset, DialogModeTakesTheUsersChoice) {
    RepointFixture f(ImageSize);
    Session& s = f.Open();
    ScriptedOffsetChooser chooser;
    chooser.Answers = {0x12344};
    s.Chooser = &chooser;
    RomOffset offset = 0;
    EXPECT_TRUE(AskForOffset(s, 24, offset, "MapBank", Cancel));
    EXPECT_EQ(offset, 0x12344);
    EXPECT_EQ(chooser.Requests.back(), 24);
    EXPECT_EQ(chooser.Captions.back(), "MapBank");
    EXPECT_TRUE(f.Msg.Log.empty());

    // No choice: the caller's own text; an empty caption gets the default.
    EXPECT_FALSE(AskForOffset(s, 24, offset, "", Cancel));
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(chooser.Captions.back(), "Umpointen");
    ASSERT_EQ(f.Msg.Log.size(), 1u);
    EXPECT_EQ(f.Msg.Log[0].Kind, "info");
    EXPECT_EQ(f.Msg.Log[0].Text, Cancel);
}

TEST(AskForOffset, DialogModeTreatsANegativeChoiceAsNone) {
    RepointFixture f(ImageSize);
    Session& s = f.Open();
    ScriptedOffsetChooser chooser;
    chooser.Answers = {-20};
    s.Chooser = &chooser;
    RomOffset offset = 0;
    EXPECT_FALSE(AskForOffset(s, 24, offset, "", Cancel));
    EXPECT_EQ(offset, -1);
    // A negative choice gives the caller's text alone, unlike a place outside the file, which is
    // reported with its offset first.
    EXPECT_EQ(f.Msg.Texts(), QStringList{Cancel});
}

TEST(AskForOffset, AChosenPlaceOutsideTheWritableFileCountsAsNone) {
    struct Case {
        RomOffset Chosen;
        int32_t Count;
        bool Accepted;
    };
    // The data must end within the file and begin above offset 1024. A block of 0x100 bytes at
    // ImageSize - 0x100 just fits; four bytes later it does not. 0x7FFFFFF0 + 0x100 exceeds the
    // 32-bit range and must still be refused. The accepted 1025 shows that a chosen place is taken
    // as it is and not slid to a multiple of four.
    for (const Case c : {Case{ImageSize - 0x100, 0x100, true}, Case{ImageSize - 0xFC, 0x100, false},
                         Case{ImageSize, 2, false}, Case{0x7FFFFFF0, 0x100, false}, Case{1025, 8, true},
                         Case{1024, 8, false}, Case{0, 8, false}}) {
        RepointFixture f(ImageSize);
        Session& s = f.Open();
        ScriptedOffsetChooser chooser;
        chooser.Answers = {c.Chosen};
        s.Chooser = &chooser;
        RomOffset offset = 0;
        EXPECT_EQ(AskForOffset(s, c.Count, offset, "", Cancel), c.Accepted) << c.Chosen;
        if (c.Accepted) {
            EXPECT_EQ(offset, c.Chosen);
            EXPECT_TRUE(f.Msg.Log.empty());
        } else {
            EXPECT_EQ(offset, -1);
            EXPECT_EQ(f.Msg.Texts(),
                      (QStringList{"Die Daten passen an diesem Offset nicht in das Rom: $" + Hex6(c.Chosen),
                                   Cancel}));
        }
    }
}

TEST(AskForOffset, WithoutADialogTheRequestIsCancelled) {
    RepointFixture f(ImageSize, "SuchBeginn=$10000", "AutomatischeSuche=false");
    // There is enough free space at the profile's start, so the refusal shows that a search
    // switched off is not used as a substitute for the missing dialog.
    f.Free(0x10000, 0x100);
    Session& s = f.Open();
    RomOffset offset = 0;
    EXPECT_FALSE(AskForOffset(s, 8, offset, "", Cancel));
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(f.Msg.Texts(), QStringList{Cancel});
}

TEST(AskForOffset, ReadsTheAutomaticSettingAtEachCall) {
    RepointFixture f(ImageSize, "SuchBeginn=$10000");
    f.Free(0x10000, 0x100);
    Session& s = f.Open();
    ScriptedOffsetChooser chooser;
    chooser.Answers = {0x15000};
    s.Chooser = &chooser;
    RomOffset offset = 0;
    EXPECT_TRUE(AskForOffset(s, 8, offset, "", Cancel));
    EXPECT_EQ(offset, 0x15000);
    // The setting is changed in the open session. The next call must already search, and the
    // chooser's request count stays at 1.
    s.Profile.WriteSetting("AutomatischeSuche", true);
    EXPECT_TRUE(AskForOffset(s, 8, offset, "", Cancel));
    EXPECT_EQ(offset, 0x10000);
    EXPECT_EQ(chooser.Requests.size(), 1u);
}

TEST(AskForOffset, MessagesUseTheActiveLanguage) {
    RepointFixture f(ImageSize, "SuchBeginn=$10000", "AutomatischeSuche=1\nSprache=English");
    f.Program.WriteIni("Sprachen.ini", "[Sprachen]\n0=English\n");
    // Key 12 in the section UmpointenForm replaces the text of the failed search. The caller's
    // text is shown exactly as it is passed in.
    f.Program.WriteIni(
        "Sprachen/English.ini",
        "[INI-Version]\nSprache=English\n[UmpointenForm]\n12=The automatic search found no space.\n");
    Session& s = f.Open();
    // The language list is read before AskForOffset is called, so that the English text is there
    // when the message is shown. No 0xFF run was freed, so the search fails and shows it.
    s.Texts.ReadLanguageList(s.ProfileIni);
    RomOffset offset = 0;
    EXPECT_FALSE(AskForOffset(s, 8, offset, "", "Cancelled!"));
    EXPECT_EQ(f.Msg.Texts(), (QStringList{"The automatic search found no space.", "Cancelled!"}));
}
} // namespace
