/*
 * Moves raw bytes within and between record arrays; the caller supplies sizes and counts, and
 * keeps its own element count up to date after a deletion.
 */
#include "rom/ArrayHelpers.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {
bool Within(int start, int length) {
    // Subtracting instead of adding start and length avoids integer overflow. Start 10000 with
    // length 300 fails, as only 240 bytes are left.
    return start >= 0 && length >= 0 && start <= ArraySpliceLimit && length <= ArraySpliceLimit - start;
}
} // namespace

void ArraySplice(const void* source, int sourceStart, int sourceLength, void* target, int targetStart,
                 int targetLength, int moveLength, int resultLength) {
    if (!Within(0, sourceLength) || !Within(0, targetLength) || !Within(sourceStart, moveLength) ||
        !Within(targetStart, moveLength) || !Within(0, resultLength))
        throw std::invalid_argument("ArraySplice: a length or range lies outside the staging buffers");
    // Both staging copies are taken before anything is written, which is
    // what makes source and target the same array safe.
    std::vector<unsigned char> a(ArraySpliceLimit, 0);
    std::vector<unsigned char> b(ArraySpliceLimit, 0);
    if (sourceLength > 0)
        std::memcpy(a.data(), source, sourceLength);
    if (targetLength > 0)
        std::memcpy(b.data(), target, targetLength);
    if (moveLength > 0)
        std::memcpy(b.data() + targetStart, a.data() + sourceStart, moveLength);
    if (resultLength > 0)
        std::memcpy(target, b.data(), resultLength);
}

void ArrayDelete(void* array, int index, int size, int count) {
    if (size <= 0 || index < 0 || index >= count)
        return;
    auto* bytes = static_cast<unsigned char*>(array);
    if (count == 1) {
        std::memset(bytes, 0, size);
        return;
    }
    // Deleting index 1 of 5 elements of 4 bytes moves 3 * 4 = 12 bytes from byte 8 to byte 4. The
    // two areas overlap, which memmove allows and memcpy does not. For the last index nothing is
    // moved.
    const size_t behind = static_cast<size_t>(count - 1 - index) * size;
    std::memmove(bytes + static_cast<size_t>(index) * size, bytes + static_cast<size_t>(index + 1) * size,
                 behind);
}
