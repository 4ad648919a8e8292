#pragma once

#include <QByteArray>

// LZ77 type 0x10 as the GBA system software decodes it: header 0x10 and the
// 24-bit plain length, then groups of a flag byte (bit 7 first) and up to
// eight tokens, literal bytes or two-byte back-references of 3-18 bytes.
// References reach at least two bytes back, so the stream may also be
// decoded straight into video memory. Greedy, with a chained search so that
// the sample's tile art compresses in well under a millisecond.
QByteArray Lz77Compress(const QByteArray& plain);

// The same plain bytes as a stream of literal tokens only: valid, and what a
// writer that never looks for matches would store, so its bytes differ from
// what Lz77Compress (or any encoder that does look) makes of the same tiles.
QByteArray Lz77Literals(const QByteArray& plain);
