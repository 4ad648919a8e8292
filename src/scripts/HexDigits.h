#pragma once

#include <QLatin1String>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>

// Upper-case hex digits of value, at least digits of them (as Hex() writes
// them), appended without a string of their own: a listing writes several
// numbers on each of its lines.
inline void AppendHex(QString& out, uint32_t value, int digits) {
    char text[8];
    for (int i = 0; i < 8; ++i)
        text[i] = "0123456789ABCDEF"[(value >> (28 - 4 * i)) & 15];
    const int count = std::clamp(std::max(digits, (int(std::bit_width(value)) + 3) / 4), 1, 8);
    out += QLatin1String(text + 8 - count, count);
}

// prefix and the digits as one string.
inline QString HexText(QLatin1String prefix, uint32_t value, int digits) {
    QString text;
    text.reserve(prefix.size() + 8);
    text += prefix;
    AppendHex(text, value, digits);
    return text;
}
