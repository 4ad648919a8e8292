#include "exchange/InsertedBlock.h"

#include <cstddef>

namespace {
int Padded(int bytes) {
    return (bytes & 2) != 0 ? bytes + 2 : bytes;
}
} // namespace

InsertedBlock InsertedBlock::Lay(bool withHeader, int borderBytes, int cellBytes, int footerSize,
                                 const std::array<int, 4>& counts) {
    InsertedBlock b;
    int at = 0;
    if (withHeader) {
        b.Header = 0;
        at = HeaderSize;
    }
    b.Border = at;
    at += Padded(borderBytes);
    b.Cells = at;
    at += Padded(cellBytes);
    b.Footer = at;
    at += footerSize;
    for (size_t k = 0; k < 4; ++k) {
        b.Tables[k] = at;
        at += counts[k] * RecordSizes[k];
    }
    // People and signposts are multiples of 4; warps (8) and triggers (16) too:
    // the event header behind them stays aligned.
    b.EventHeader = at;
    b.Size = at + EventHeaderSize;
    return b;
}
