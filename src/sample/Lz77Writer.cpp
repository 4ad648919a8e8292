#include "sample/Lz77Writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {
constexpr int MinMatch = 3;
constexpr int MaxMatch = 18;
constexpr int MaxDistance = 4096; // displacement field 0-4095, distance = field + 1
constexpr int MinDistance = 2;    // field 0 (the byte just written) is never used
constexpr int WindowMask = MaxDistance - 1;

// A hash of the three bytes at a position into a table with more slots than
// positions (up to 64 Ki), so that short inputs clear only a small one.
// Positions of other bytes that share a slot are passed over.
int KeyBitsFor(int size) {
    return std::clamp(int(std::bit_width(unsigned(size))), 8, 16);
}
int KeyAt(const unsigned char* data, int at, int bits) {
    return int(((data[at] | (data[at + 1] << 8) | (data[at + 2] << 16)) * 2654435761u) >> (32 - bits));
}
} // namespace

QByteArray Lz77Compress(const QByteArray& plain) {
    const int size = static_cast<int>(plain.size());
    const auto* data = reinterpret_cast<const unsigned char*>(plain.constData());

    QByteArray out;
    out.reserve(size / 2 + 16);
    out.append(char(0x10));
    out.append(char(size & 0xFF));
    out.append(char((size >> 8) & 0xFF));
    out.append(char((size >> 16) & 0xFF));

    // head[key]: latest position whose three bytes hash to key; previous[p]:
    // the one before, kept for the positions of the window only.
    const int keyBits = KeyBitsFor(size);
    const auto head = std::make_unique_for_overwrite<int[]>(size_t(1) << keyBits);
    std::memset(head.get(), 0xFF, sizeof(int) << keyBits); // -1: no position yet
    const auto previous = std::make_unique_for_overwrite<int[]>(MaxDistance);
    int indexed = 0;
    auto indexUpTo = [&](int end) {
        for (; indexed < end && indexed + 2 < size; ++indexed) {
            const int key = KeyAt(data, indexed, keyBits);
            previous[indexed & WindowMask] = head[key];
            head[key] = indexed;
        }
    };

    int flagPos = -1;
    int tokens = 0;
    int pos = 0;
    while (pos < size) {
        if (tokens == 0) {
            flagPos = static_cast<int>(out.size());
            out.append(char(0));
        }
        indexUpTo(pos - MinDistance + 1);
        const int maxLen = std::min(MaxMatch, size - pos);
        // Only a match of three bytes or more is used: it must be longer than
        // the best so far, so a source that differs in the byte after that
        // is passed over at once.
        int bestLen = MinMatch - 1;
        int bestDistance = 0;
        if (maxLen >= MinMatch) {
            const unsigned char* here = data + pos;
            for (int cand = head[KeyAt(data, pos, keyBits)]; cand >= 0 && pos - cand <= MaxDistance;
                 cand = previous[cand & WindowMask]) {
                const unsigned char* there = data + cand;
                if (there[bestLen] != here[bestLen] || there[0] != here[0] || there[1] != here[1] ||
                    there[2] != here[2])
                    continue;
                // The source may overlap the bytes being produced, as the decoder copies byte by byte.
                int len = MinMatch;
                while (len < maxLen && there[len] == here[len])
                    ++len;
                if (len > bestLen) {
                    bestLen = len;
                    bestDistance = pos - cand;
                    if (len == maxLen)
                        break;
                }
            }
        }
        if (bestLen >= MinMatch) {
            const int field = bestDistance - 1;
            out[flagPos] = char(static_cast<unsigned char>(out[flagPos]) | (0x80 >> tokens));
            out.append(char(((bestLen - MinMatch) << 4) | (field >> 8)));
            out.append(char(field & 0xFF));
            pos += bestLen;
        } else {
            out.append(char(data[pos]));
            ++pos;
        }
        tokens = (tokens + 1) % 8;
    }
    return out;
}

QByteArray Lz77Literals(const QByteArray& plain) {
    const int size = static_cast<int>(plain.size());
    QByteArray out;
    out.reserve(4 + size + size / 8 + 1);
    out.append(char(0x10));
    out.append(char(size & 0xFF));
    out.append(char((size >> 8) & 0xFF));
    out.append(char((size >> 16) & 0xFF));
    for (int at = 0; at < size; at += 8) {
        out.append(char(0)); // eight literal flags
        out.append(plain.mid(at, 8));
    }
    return out;
}
