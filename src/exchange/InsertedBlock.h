#pragma once

#include "rom/RomTypes.h"

#include <array>

// Where each part of a map goes in the one block of free space an insertion
// asks for. From the block's start: the map header (not when a map is
// replaced, whose header stays where it is), the border, two padding bytes
// when the border's size is not a multiple of 4, the cells, two padding
// bytes when their size is not a multiple of 4, the layout record (footer),
// the people, warp, script trigger and signpost records and the 20-byte
// event header. Every part the game reads with 32-bit loads lands on a
// multiple of 4 when the block's start does.
struct InsertedBlock {
    static constexpr int HeaderSize = 28;
    static constexpr int EventHeaderSize = 20;
    static constexpr std::array<int, 4> RecordSizes = {24, 8, 16, 12};

    // Offsets from the block's start, and its size in bytes.
    int Header = -1; // -1: no header in the block
    int Border = 0;
    int Cells = 0;
    int Footer = 0;
    std::array<int, 4> Tables{};
    int EventHeader = 0;
    int Size = 0;

    // borderBytes = border width x height x 2, cellBytes = width x height x 2,
    // footerSize 24 (RS, E) or 28 (FRLG), counts of people, warps, script
    // triggers and signposts.
    static InsertedBlock Lay(bool withHeader, int borderBytes, int cellBytes, int footerSize,
                             const std::array<int, 4>& counts);

    // The place of a part when the block starts at start.
    RomOffset At(RomOffset start, int part) const { return start + part; }
};
