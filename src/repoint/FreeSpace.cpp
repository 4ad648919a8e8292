#include "repoint/FreeSpace.h"

#include "app/Session.h"
#include "repoint/OffsetChooser.h"
#include "rom/Conversions.h"
#include "rom/TRom.h"

#include <algorithm>

namespace {
// A run shorter than this is a gap inside used data, not free space.
constexpr int MinRunLength = 12;
// Big windows keep a whole-image search to a few dozen reads; the rule
// itself never looks at where a window ends.
constexpr int WindowSize = 256 * 1024;

// The ROM seen byte by byte, read through large windows. Positions outside
// the file read as -1, which is never a free byte.
class RomWindow {
public:
    RomWindow(TRom& rom, uint8_t freeByte, const std::vector<OwnedRange>& owned)
        : Rom(rom), Data(WindowSize), FreeByte(freeByte), Owned(owned) {}

    int At(int64_t pos) {
        if (pos >= Begin && pos < Begin + Length)
            return Data[static_cast<size_t>(pos - Begin)];
        return Load(pos);
    }

private:
    int Load(int64_t pos) {
        if (pos < 0 || pos >= Rom.FileSize)
            return -1;
        Begin = pos;
        Length = static_cast<int>(std::min<int64_t>(WindowSize, Rom.FileSize - pos));
        // A search may start in the cartridge header; reading there is harmless,
        // so the guard against reads near offset 0 is not wanted here.
        Rom.ReadArray(static_cast<RomOffset>(pos), Data.data(), WindowSize, Length, true, true);
        // What the editor owns is used, whatever its bytes look like.
        for (const OwnedRange& r : Owned) {
            const int64_t from = std::max<int64_t>(r.Start, Begin);
            const int64_t to = std::min<int64_t>(int64_t(r.Start) + r.Length, Begin + Length);
            for (int64_t p = from; p < to; ++p)
                Data[static_cast<size_t>(p - Begin)] = static_cast<uint8_t>(~FreeByte);
        }
        return Data[0];
    }

    TRom& Rom;
    std::vector<uint8_t> Data;
    uint8_t FreeByte;
    const std::vector<OwnedRange>& Owned;
    int64_t Begin = 0;
    int Length = 0;
};

// The first position from `from` on where a run of at least MinRunLength
// free bytes begins, or last + 1 when none begins at or before last.
int64_t NextRunStart(RomWindow& window, int64_t from, int64_t last, uint8_t freeByte) {
    int64_t pos = std::max<int64_t>(from, 0);
    while (pos <= last) {
        if (window.At(pos) != freeByte) {
            ++pos;
            continue;
        }
        int run = 1;
        while (run < MinRunLength && window.At(pos + run) == freeByte)
            ++run;
        if (run >= MinRunLength)
            return pos;
        pos += run;
    }
    return last + 1;
}
} // namespace

std::vector<RomOffset> FindFreeBlocks(TRom& rom, RomOffset start, RomOffset end, int32_t byteCount,
                                      uint8_t freeByte, int maxResults, bool* stoppedAtLimit,
                                      const std::vector<OwnedRange>& owned) {
    if (stoppedAtLimit)
        *stoppedAtLimit = false;
    std::vector<RomOffset> found;
    if (byteCount < MinFreeSpaceRequest || byteCount > MaxFreeSpaceRequest || !rom.IsOpen)
        return found;
    const int64_t last = std::min<int64_t>(end, rom.FileSize);
    RomWindow window(rom, freeByte, owned);
    int64_t candidate = start;
    while (candidate <= last) {
        bool failed = false;
        int64_t failedAt = 0;
        for (int64_t pos = candidate; pos < candidate + byteCount; ++pos) {
            if (window.At(pos) != freeByte) {
                failed = true;
                failedAt = pos;
                break;
            }
        }
        // Blocks begin at a multiple of 4; sliding forward needs one more free
        // byte behind the block for every step.
        while (!failed && candidate % 4 != 0) {
            if (window.At(candidate + byteCount) == freeByte) {
                ++candidate;
            } else {
                failed = true;
                failedAt = candidate + byteCount;
            }
        }
        if (!failed) {
            // The end bounds where a block begins, sliding included.
            if (candidate > last)
                break;
            found.push_back(static_cast<RomOffset>(candidate));
            if (maxResults > 0 && static_cast<int>(found.size()) >= maxResults) {
                if (stoppedAtLimit)
                    *stoppedAtLimit = true;
                break;
            }
            // The place right behind a block is tried as it is, run or not:
            // one large free area yields its blocks one after the other.
            candidate += byteCount;
            continue;
        }
        candidate = NextRunStart(window, failedAt + 1, last, freeByte);
    }
    return found;
}

RomOffset FindFreeSpace(TRom& rom, RomOffset start, RomOffset end, int32_t byteCount, uint8_t freeByte,
                        const std::vector<OwnedRange>& owned) {
    const std::vector<RomOffset> found =
        FindFreeBlocks(rom, start, end, byteCount, freeByte, 1, nullptr, owned);
    return found.empty() ? -1 : found.front();
}

int64_t LargestFreeRun(TRom& rom, RomOffset start, RomOffset end, uint8_t freeByte,
                       const std::vector<OwnedRange>& owned) {
    constexpr int Chunk = 1 << 16;
    QByteArray bytes;
    int64_t largest = 0, run = 0;
    for (int64_t at = std::max<int64_t>(start, 0); at < std::min<int64_t>(end, rom.FileSize); at += Chunk) {
        const int n = int(std::min<int64_t>(Chunk, std::min<int64_t>(end, rom.FileSize) - at));
        bytes = rom.ReadBytes(RomOffset(at), n, true);
        for (int i = 0; i < n; ++i) {
            const int64_t offset = at + i;
            bool free = uint8_t(bytes[i]) == freeByte;
            for (const OwnedRange& r : owned)
                free = free && !(offset >= r.Start && offset < int64_t(r.Start) + r.Length);
            run = free ? run + 1 : 0;
            largest = std::max(largest, run);
        }
    }
    return largest;
}

std::vector<OwnedRange> OwnedRanges(Session& session) {
    std::vector<OwnedRange> ranges;
    for (const OwnedRangeFinder& find : session.OwnedSpace)
        find(ranges);
    return ranges;
}

uint8_t SearchFreeByte(Session& session) {
    return session.Profile.ReadProfileInt("SuchByte", ProfileSectionKind::Version, 255) != 0 ? 0xFF : 0x00;
}

RomOffset SearchStart(Session& session) {
    return session.Profile.ReadProfileInt("SuchBeginn", ProfileSectionKind::Version, DefaultSearchStart);
}

bool BlockFitsInRom(const TRom& rom, RomOffset offset, int32_t byteCount) {
    return offset >= WritableStart && int64_t(offset) + std::max(byteCount, 0) <= rom.FileSize;
}

bool AskForOffset(Session& session, int32_t byteCount, RomOffset& offset, const QString& caption,
                  const QString& cancelText, QObject* owner) {
    offset = -1;
    if (session.Profile.ReadProfileBool("AutomatischeSuche", ProfileSectionKind::Settings, false)) {
        // The search starts where the game's free space begins; before it lie
        // short runs of free bytes that belong to the game's own data.
        offset = FindFreeSpace(session.Rom, SearchStart(session), session.Rom.FileSize, byteCount,
                               SearchFreeByte(session), OwnedRanges(session));
        if (offset >= 0) {
            session.History.Barrier();
            return true;
        }
        session.Msg.ShowError(session.Texts("UmpointenForm", "12",
                                            "Die automatische Suche hat keinen freien Platz gefunden..."),
                              owner);
        session.Msg.ShowInfo(cancelText, owner);
        return false;
    }
    if (session.Chooser) {
        const QString shownCaption =
            caption.isEmpty() ? session.Texts("UmpointenForm", "88", "Umpointen") : caption;
        offset = session.Chooser->ChooseOffset(byteCount, shownCaption, owner);
        // A typed offset is taken on the user's word, used data or not; but a
        // place the ROM refuses to write would have the caller point its
        // references into nothing after it has freed the old place.
        if (offset >= 0 && !BlockFitsInRom(session.Rom, offset, byteCount)) {
            session.Msg.ShowError(
                session.Texts("UmpointenForm", "14", "Die Daten passen an diesem Offset nicht in das Rom:") +
                    " $" + Hex6(offset),
                owner);
            offset = -1;
        }
        if (offset < 0)
            offset = -1;
    }
    if (offset >= 0) {
        // The caller writes there at once: what was edited before can no
        // longer be undone in memory alone.
        session.History.Barrier();
        return true;
    }
    session.Msg.ShowInfo(cancelText, owner);
    return false;
}
