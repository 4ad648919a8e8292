#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

// The ROM's bytes as the script decoder reads them: every read is checked
// against the end of the image, so no byte outside it is ever touched,
// whatever the bytes and addresses are. The view does not own the bytes:
// they must outlive it.
class ScriptImage {
public:
    ScriptImage() = default;
    explicit ScriptImage(const QByteArray& bytes)
        : Data(reinterpret_cast<const uint8_t*>(bytes.constData())), Size(int64_t(bytes.size())) {}
    ScriptImage(const uint8_t* data, int64_t size) : Data(data), Size(data ? size : 0) {}

    int64_t ByteCount() const { return Size; }
    bool Contains(int64_t offset, int64_t count = 1) const {
        return offset >= 0 && count >= 0 && offset <= Size && count <= Size - offset;
    }
    // The byte at offset; only after Contains said so.
    uint8_t At(int64_t offset) const { return Data[offset]; }
    uint16_t Half(int64_t offset) const { return uint16_t(At(offset) | At(offset + 1) << 8); }
    uint32_t Word(int64_t offset) const { return uint32_t(Half(offset)) | uint32_t(Half(offset + 2)) << 16; }

    // The file offset a game pointer leads to, when it leads into the image:
    // the cartridge is seen at 0x08000000 up to 32 MiB.
    std::optional<RomOffset> OffsetOf(uint32_t pointer) const {
        if (pointer < CartridgeStart || pointer >= CartridgeStart + CartridgeSpan)
            return std::nullopt;
        const int64_t offset = int64_t(pointer - CartridgeStart);
        if (offset >= Size)
            return std::nullopt;
        return RomOffset(offset);
    }
    static uint32_t PointerTo(RomOffset offset) { return CartridgeStart + uint32_t(offset); }

    static constexpr uint32_t CartridgeStart = 0x08000000u;
    static constexpr uint32_t CartridgeSpan = 0x02000000u;

private:
    const uint8_t* Data = nullptr;
    int64_t Size = 0;
};
