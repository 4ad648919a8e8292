#include "rom/PatternSearch.h"

#include "rom/Conversions.h"
#include "rom/TRom.h"

#include <cstring>
#include <vector>

namespace {
// The image is read through the page cache in windows of this size: large
// enough that the reads cost little beside the scan, small enough to add
// little to the memory the program holds. Consecutive windows overlap by the
// pattern length so a match across a border is seen.
constexpr int WindowSize = 1 << 18;

// An entry of -1 matches any byte, 0 to 255 matches that byte, and a larger one matches any byte
// except its upper part. "!05" is stored as 5 * 256 = 1280, and 1280 >> 8 gives back the 5 to
// exclude.
bool EntryMatches(int entry, uint8_t byte) {
    if (entry == -1)
        return true;
    if (entry > 255)
        return (entry >> 8) != byte;
    return entry == byte;
}
} // namespace

PatternSearch::PatternSearch(TRom& rom) : Rom(rom) {}

RomOffset PatternSearch::FindPattern(const QString& text) {
    State parsed;
    int at = 0;
    // A leading "$" with six hex digits sets the start offset: "$001000AB" looks for AB from
    // 0x1000 on. Without it the search starts at 0.
    if (text.startsWith('$') && text.size() >= 7) {
        parsed.Position = HexToInt(text.mid(1, 6));
        at = 7;
    }
    // Stops at the 60 entries State can hold; a single character left at the end is ignored.
    while (text.size() - at >= 2 && parsed.Length < static_cast<int>(parsed.Entries.size())) {
        if (text[at] == '!' && text.size() - at >= 3) {
            parsed.Entries[parsed.Length++] = HexToInt(text.mid(at + 1, 2)) * 256;
            at += 3;
        } else {
            parsed.Entries[parsed.Length++] = HexToInt(text.mid(at, 2));
            at += 2;
        }
    }
    Current = parsed;
    if (Current.Length == 0)
        return 0;
    return FindNext();
}

RomOffset PatternSearch::FindNext() {
    const int length = Current.Length;
    if (length == 0 || !Rom.IsOpen) {
        Current.Position = std::max(Current.Position, Rom.FileSize);
        return -1;
    }
    // The first entry that stands for one byte value: the scan jumps from
    // one occurrence of that byte to the next (-1: every position is tried).
    int anchor = 0;
    while (anchor < length && (Current.Entries[anchor] < 0 || Current.Entries[anchor] > 255))
        ++anchor;
    if (anchor == length)
        anchor = -1;
    RomOffset start = std::max<RomOffset>(Current.Position, 0);
    while (start + length <= Rom.FileSize) {
        const int count = std::min<int64_t>(WindowSize + length - 1, Rom.FileSize - start);
        if (Window.size() < size_t(count))
            Window.resize(size_t(count));
        uint8_t* const window = Window.data();
        Rom.ReadBlock(start, window, count, true, true);
        const int lastStart = count - length;
        for (int s = 0; s <= lastStart; ++s) {
            if (anchor >= 0) {
                const void* hit =
                    std::memchr(window + s + anchor, Current.Entries[anchor], lastStart - s + 1);
                if (!hit)
                    break;
                s = static_cast<int>(static_cast<const uint8_t*>(hit) - window) - anchor;
            }
            int k = 0;
            while (k < length && EntryMatches(Current.Entries[k], window[s + k]))
                ++k;
            if (k == length) {
                const RomOffset found = start + s;
                Current.Position = found + length;
                return found;
            }
        }
        start += lastStart + 1;
    }
    Current.Position = Rom.FileSize;
    return -1;
}

// The four bytes of the stored pointer to offset, in file order.
QString PatternSearch::PointerPattern(RomOffset offset) {
    // Offset 0x123456 gives the digits "123456" and so the pattern "56341208", low byte first.
    const QString digits = Hex6(offset & 0xFFFFFF);
    return digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2) + "08";
}

RomOffset PatternSearch::FindPointerTo(RomOffset offset) {
    const State saved = Current;
    const RomOffset found = FindPattern(PointerPattern(offset));
    Current = saved;
    // Turns "no match" from -1 into 0, the value that ProfileReader uses for a missing place.
    return found < 0 ? 0 : found;
}

// Returns the number of places rewritten. FindNext resumes behind the four bytes just handled, so
// the loop moves on even if both offsets are equal. Matches are not tied to any alignment: any
// four bytes that look like the old pointer are replaced.
int PatternSearch::ReplacePointers(RomOffset oldOffset, RomOffset newOffset) {
    const State saved = Current;
    int count = 0;
    RomOffset at = FindPattern(PointerPattern(oldOffset));
    while (at >= 0) {
        Rom.WriteHex(at, "08" + Hex6(newOffset & 0xFFFFFF), true);
        ++count;
        at = FindNext();
    }
    Current = saved;
    return count;
}
