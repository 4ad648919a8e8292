#pragma once

#include <cstdint>

// One map or border cell: bits 0-9 the block, bits 10-15 the movement
// permission.
namespace MapCell {
constexpr int BlockOf(uint16_t cell) {
    return cell & 0x3FF;
}
constexpr int PermissionOf(uint16_t cell) {
    return cell >> 10;
}
constexpr uint16_t Pack(int block, int permission) {
    return static_cast<uint16_t>((block & 0x3FF) | ((permission & 0x3F) << 10));
}
} // namespace MapCell
