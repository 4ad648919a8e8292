#include "gfx/TCompDaten.h"

#include "rom/Messages.h"
#include "rom/UiText.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {
constexpr int MinMatch = 3;
constexpr int MaxMatch = 18;
constexpr int MaxSourceDistance = 4096; // displacement 4095 + 1
constexpr int WindowMask = MaxSourceDistance - 1;
constexpr int MaxHashBits = 16;

// More heads than positions, up to 64 Ki, so that short inputs (most
// streams are a few KiB of tiles) do not pay for clearing a large table.
int HashBitsFor(int length) {
    return std::clamp(int(std::bit_width(unsigned(length))), 8, MaxHashBits);
}

inline uint32_t HashOf(const uint8_t* p, int bits) {
    const uint32_t key = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    return (key * 2654435761u) >> (32 - bits);
}

// Collects tokens into groups of eight behind their flag byte.
class TokenWriter {
public:
    explicit TokenWriter(uint8_t* out) : Out(out) {}

    void Literal(uint8_t value) {
        Begin();
        Flags <<= 1;
        Out[Pos++] = value;
        End();
    }
    void Reference(int length, int displacement) {
        Begin();
        Flags = static_cast<uint8_t>((Flags << 1) | 1);
        Out[Pos++] = static_cast<uint8_t>(((length - MinMatch) << 4) | (displacement >> 8));
        Out[Pos++] = static_cast<uint8_t>(displacement & 0xFF);
        End();
    }
    // An open group's first token goes to bit 7; its unused low bits stay 0.
    int Finish() {
        if (Count > 0)
            Out[FlagPos] = static_cast<uint8_t>(Flags << (8 - Count));
        Count = 0;
        return Pos;
    }
    int Pos = 4;

private:
    void Begin() {
        if (Count == 0) {
            FlagPos = Pos++;
            Flags = 0;
        }
    }
    void End() {
        if (++Count == 8) {
            Out[FlagPos] = Flags;
            Count = 0;
        }
    }
    uint8_t* Out;
    int FlagPos = 0;
    int Count = 0;
    uint8_t Flags = 0;
};
} // namespace

TCompDaten::TCompDaten() : Compressed(CompressedCapacity, 0), Plain(PlainAreaSize, 0) {}

TCompDaten::Result TCompDaten::Lz77Decompress(Messages& messages, const UiText& texts) {
    const uint8_t* in = Compressed.data();
    uint8_t* out = Plain.data();
    const int available = std::clamp(InputSize, 0, CompressedCapacity);
    PlainSize = 0;
    CompressedSize = 0;
    Position = 0;
    if (available < 4) {
        CompressedSize = Position = available;
        return Result::Damaged;
    }
    int n = in[1] | (in[2] << 8) | (in[3] << 16);
    if (n == 0xFFFFFF) {
        messages.ShowError(
            texts("Allgemein", "101", "Error in den komprimierten Daten (Datengrösse = $FFFFFF)."));
        return Result::Blank;
    }
    n = std::min(n, MaxPlain);

    int pos = 4;
    int produced = 0;
    bool damaged = false;
    while (produced < n && !damaged) {
        if (pos >= available) {
            damaged = true;
            break;
        }
        const uint8_t flags = in[pos++];
        // Eight literals (data that does not compress) in one copy.
        if (flags == 0 && pos + 8 <= available && produced + 8 <= n) {
            std::memcpy(out + produced, in + pos, 8);
            pos += 8;
            produced += 8;
            continue;
        }
        for (int bit = 7; bit >= 0 && produced < n; --bit) {
            if (flags & (1 << bit)) {
                if (pos + 2 > available) {
                    damaged = true;
                    break;
                }
                const int b0 = in[pos];
                const int b1 = in[pos + 1];
                pos += 2;
                const int length = (b0 >> 4) + MinMatch;
                const int source = produced - (((b0 & 0x0F) << 8) | b1) - 1;
                // A reference before the first byte has nothing to copy: the
                // stream is damaged and decoding ends with what it has.
                if (source < 0) {
                    damaged = true;
                    break;
                }
                // Byte by byte where the copy overlaps the bytes it produces.
                const int count = std::min(length, n - produced);
                if (produced - source >= count)
                    std::memcpy(out + produced, out + source, size_t(count));
                else
                    for (int i = 0; i < count; ++i)
                        out[produced + i] = out[source + i];
                produced += count;
            } else {
                if (pos >= available) {
                    damaged = true;
                    break;
                }
                out[produced++] = in[pos++];
            }
        }
    }
    // What a damaged stream did not produce reads as zero.
    std::fill(out + produced, out + std::max(produced, n), uint8_t(0));
    Position = CompressedSize = pos;
    PlainSize = damaged ? produced : n;
    return damaged ? Result::Damaged : Result::Complete;
}

void TCompDaten::Lz77Compress() {
    const int length = std::clamp(PlainSize, 0, MaxPlain);
    PlainSize = length;
    const uint8_t* in = Plain.data();
    uint8_t* out = Compressed.data();
    out[0] = 0x10;
    out[1] = static_cast<uint8_t>(length & 0xFF);
    out[2] = static_cast<uint8_t>((length >> 8) & 0xFF);
    out[3] = static_cast<uint8_t>((length >> 16) & 0xFF);
    TokenWriter writer(out);

    // The output is that of a full scan over the window, nearest source first,
    // keeping only strictly longer matches. Chains of earlier positions with
    // the same first three bytes visit exactly the candidates of that scan
    // that can reach the minimum length, in the same order. A chain link is
    // kept per position of the window only: a link is overwritten 4096
    // positions later, when the position it belongs to has left the window.
    const int hashBits = HashBitsFor(length);
    const auto head = std::make_unique_for_overwrite<int[]>(size_t(1) << hashBits);
    std::memset(head.get(), 0xFF, sizeof(int) << hashBits); // -1: no position yet
    const auto previous = std::make_unique_for_overwrite<int[]>(MaxSourceDistance);
    int inserted = 0; // positions below this are in the chains

    int a = 0;
    for (; a < std::min(length, 2); ++a)
        writer.Literal(in[a]);
    while (a < length) {
        const int maxLength = std::min(length - a, MaxMatch);
        int best = MinMatch - 1;
        int bestDisplacement = 0;
        if (maxLength >= MinMatch) {
            // Sources start at least two bytes back (displacement 1).
            for (; inserted <= a - 2; ++inserted) {
                const uint32_t h = HashOf(in + inserted, hashBits);
                previous[inserted & WindowMask] = head[h];
                head[h] = inserted;
            }
            const int lowest = std::max(0, a - MaxSourceDistance);
            const uint8_t* here = in + a;
            for (int j = head[HashOf(here, hashBits)]; j >= lowest; j = previous[j & WindowMask]) {
                const uint8_t* there = in + j;
                if (there[best] != here[best] || there[0] != here[0] || there[1] != here[1] ||
                    there[2] != here[2])
                    continue;
                int m = MinMatch;
                while (m < maxLength && there[m] == here[m])
                    ++m;
                if (m > best) {
                    best = m;
                    bestDisplacement = a - j - 1;
                    if (best == maxLength)
                        break;
                }
            }
        }
        if (best >= MinMatch) {
            writer.Reference(best, bestDisplacement);
            a += best;
        } else {
            writer.Literal(in[a]);
            ++a;
        }
    }
    CompressedSize = writer.Finish();
}
