/*
 * Finds the aligned words that point to given places and redirects them. FindReferences() scans
 * the file, and ReferencesTo() runs it for a single target. Replace() collects all places before
 * it writes the first one.
 */
#include "repoint/AlignedPointers.h"

#include "rom/TRom.h"

#include <algorithm>
#include <cstring>

namespace AlignedPointers {

namespace {
// Keeps a word from being split between two windows.
constexpr int WindowSize = 1 << 20; // a multiple of 4

uint32_t WordAt(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
} // namespace

std::map<RomOffset, std::vector<RomOffset>> FindReferences(TRom& rom, const std::vector<RomOffset>& targets) {
    std::map<RomOffset, std::vector<RomOffset>> found;
    std::map<uint32_t, RomOffset> wanted;
    for (RomOffset t : targets) {
        // Creates the entry, so a target without references comes back with an empty list, even
        // when no ROM is open.
        found[t];
        wanted[ToRomPointer(t)] = t;
    }
    if (!rom.IsOpen || wanted.empty())
        return found;
    std::vector<uint8_t> window(WindowSize);
    // Up to three bytes at the end cannot form a whole word and are left out.
    const int64_t size = rom.FileSize - rom.FileSize % 4;
    for (int64_t start = 0; start < size; start += WindowSize) {
        const int count = int(std::min<int64_t>(WindowSize, size - start));
        rom.ReadArray(RomOffset(start), window.data(), WindowSize, count, true, true);
        for (int i = 0; i + 4 <= count; i += 4) {
            // Every pointer has 0x08 in its high byte: most words end here.
            if (window[size_t(i) + 3] != 0x08)
                continue;
            const auto hit = wanted.find(WordAt(window.data() + i));
            if (hit != wanted.end())
                found[hit->second].push_back(RomOffset(start + i));
        }
    }
    return found;
}

std::vector<RomOffset> ReferencesTo(TRom& rom, RomOffset target) {
    return FindReferences(rom, {target})[target];
}

int Replace(TRom& rom, RomOffset oldTarget, RomOffset newTarget) {
    const std::vector<RomOffset> places = ReferencesTo(rom, oldTarget);
    for (RomOffset at : places)
        rom.WritePointer(at, newTarget);
    return int(places.size());
}

} // namespace AlignedPointers
