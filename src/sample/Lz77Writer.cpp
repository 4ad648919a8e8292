#include "sample/Lz77Writer.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int MinMatch = 3;
constexpr int MaxMatch = 18;
constexpr int MaxDistance = 4096; // displacement field 0-4095, distance = field + 1
constexpr int MinDistance = 2;    // field 0 (the byte just written) is never used

int KeyAt(const unsigned char* data, int at) {
    return data[at] | (data[at + 1] << 8);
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

    // head[key]: latest position whose two bytes are key; previous[p]: the one before.
    std::vector<int> head(65536, -1);
    std::vector<int> previous(std::max(size, 1), -1);
    int indexed = 0;
    auto indexUpTo = [&](int end) {
        for (; indexed < end && indexed + 1 < size; ++indexed) {
            const int key = KeyAt(data, indexed);
            previous[indexed] = head[key];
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
        int bestLen = 0;
        int bestDistance = 0;
        if (maxLen >= MinMatch) {
            for (int cand = head[KeyAt(data, pos)]; cand >= 0 && pos - cand <= MaxDistance;
                 cand = previous[cand]) {
                const int distance = pos - cand;
                if (distance < MinDistance)
                    continue;
                int len = 0;
                // The source may overlap the bytes being produced, as the decoder copies byte by byte.
                while (len < maxLen && data[cand + len] == data[pos + len])
                    ++len;
                if (len > bestLen) {
                    bestLen = len;
                    bestDistance = distance;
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
