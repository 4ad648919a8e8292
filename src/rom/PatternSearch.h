#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TRom;

// Byte-pattern search over the whole ROM file (see the pattern syntax in
// FindPattern). FindNext continues behind the previous match, so matches
// never overlap. The state can be saved and restored so that a lookup can
// run inside a caller's own search.
class PatternSearch {
public:
    struct State {
        std::array<int, 60> Entries{};
        int Length = 0;
        RomOffset Position = 0;
    };

    explicit PatternSearch(TRom& rom);

    // Offset of the first match, -1 when none, 0 for an empty pattern.
    RomOffset FindPattern(const QString& text);
    RomOffset FindNext();
    RomOffset FindPointerTo(RomOffset offset);
    int ReplacePointers(RomOffset oldOffset, RomOffset newOffset);

    static QString PointerPattern(RomOffset offset);

    State SaveState() const { return Current; }
    void RestoreState(const State& state) { Current = state; }

private:
    TRom& Rom;
    State Current;
    // The window the scan reads the image into, kept from search to search.
    std::vector<uint8_t> Window;
};
