#pragma once

// Byte-level helpers for the fixed arrays of records that the editors keep
// (map script entries, event records).

// Staging size of ArraySplice: no length or range may go beyond it.
constexpr int ArraySpliceLimit = 10240;

// Copies moveLength bytes from source + sourceStart into a copy of target at
// targetStart and writes the first resultLength bytes of that copy back to
// target. Only the first sourceLength bytes of source and targetLength bytes
// of target are taken; bytes of the copy beyond them read as 0. Source and
// target may be the same array. Throws std::invalid_argument for a length or
// range outside 0..ArraySpliceLimit (a programming error, nothing is written).
void ArraySplice(const void* source, int sourceStart, int sourceLength, void* target, int targetStart,
                 int targetLength, int moveLength, int resultLength);

// Removes element index of count elements of size bytes: the elements behind
// it move down by one and the last slot keeps its old bytes. A single element
// (count 1, index 0) is cleared to zero bytes. An index outside the array
// changes nothing.
void ArrayDelete(void* array, int index, int size, int count);
