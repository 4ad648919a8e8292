#pragma once

#include <cstdint>
#include <vector>

class Messages;
class UiText;

// The working buffers of the LZ77 codec (type 0x10, the format the GBA
// system software decodes), made for one compression or decompression.
//
// Stream: type byte (0x10 when written, not examined when read), the plain
// length in 3 bytes, then groups of one flag byte (bit 7 first; 1 = a
// back-reference) and up to eight tokens. A back-reference B0 B1 copies
// (B0 >> 4) + 3 bytes from ((B0 & 15) << 8 | B1) + 1 bytes back, byte by byte.
class TCompDaten {
public:
    // The largest plain length a stream may announce; longer ones are cut.
    static constexpr int MaxPlain = 131072;
    // The compressed area: 131073 bytes as the stream's home, and room behind
    // it for what the encoder produces for data that does not compress (each
    // group of eight literals costs nine bytes), so no input can overrun it.
    static constexpr int CompressedAreaSize = 131073;
    static constexpr int CompressedCapacity = 4 + MaxPlain + MaxPlain / 8 + 1;
    static constexpr int PlainAreaSize = 131075;

    enum class Result {
        Complete, // the announced length was decoded
        Damaged,  // the stream ended early or referred before its start; the rest is zero
        Blank,    // the length field read 0xFFFFFF: nothing was decoded
    };

    TCompDaten();

    std::vector<uint8_t> Compressed; // CompressedCapacity bytes
    std::vector<uint8_t> Plain;      // PlainAreaSize bytes
    int CompressedSize = 0;
    int PlainSize = 0;
    int Position = 0;
    // How many bytes of the compressed area hold data (the rest may be past
    // the end of the file it came from); decoding never reads beyond them.
    int InputSize = CompressedAreaSize;

    // Decodes the stream in the compressed area into the plain area. A length
    // of 0xFFFFFF (unwritten ROM space) is reported to the user.
    Result Lz77Decompress(Messages& messages, const UiText& texts);
    // Encodes the first PlainSize bytes of the plain area (at most MaxPlain).
    // Greedy: at each position the longest match of 3-18 bytes within 4096
    // bytes, the nearest source among equally long ones, never the byte right
    // before (displacement 0); the first two bytes are always literals.
    void Lz77Compress();
};
