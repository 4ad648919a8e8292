#pragma once

#include <QByteArray>
#include <cstdint>

// Little-endian fields inside a record held as bytes, as the ROM stores
// them. The caller keeps at + width within the array.
namespace ByteFields {
inline uint16_t U16(const QByteArray& b, int at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
inline uint32_t U32(const QByteArray& b, int at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
inline void Put16(QByteArray& b, int at, uint16_t v) {
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}
inline void Put32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}
} // namespace ByteFields
