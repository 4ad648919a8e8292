/*
 * Builds a fixed-size image in memory; the write methods share one bounds check that throws
 * instead of growing the buffer. Alloc moves the cursor to reserve room and Append fills that room
 * at once, while the other writes go to a given offset and leave the cursor alone. A caller can
 * thus reserve a table first and fill in its pointers once the data they lead to has a place.
 */
#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

// The image being built: little-endian writes at offsets, and a cursor that
// hands out room for the data one piece after another.
class ImageBuffer {
public:
    ImageBuffer(int size, uint8_t fill) : Bytes(size, static_cast<char>(fill)) {}

    QByteArray Bytes;
    RomOffset Cursor = 0;

    int Size() const { return static_cast<int>(Bytes.size()); }

    // Rounds the cursor up to a multiple of align: with align 4, a cursor at 5 hands out 8.
    // Skipped and reserved bytes keep their earlier content.
    RomOffset Alloc(int size, int align = 4) {
        Cursor = (Cursor + align - 1) / align * align;
        const RomOffset at = Cursor;
        Check(at, size);
        Cursor += size;
        return at;
    }

    void U8(RomOffset at, int value) {
        Check(at, 1);
        Bytes[at] = static_cast<char>(value & 0xFF);
    }
    void U16(RomOffset at, int value) {
        U8(at, value);
        U8(at + 1, value >> 8);
    }
    void U32(RomOffset at, uint32_t value) {
        U16(at, static_cast<int>(value & 0xFFFF));
        U16(at + 2, static_cast<int>(value >> 16));
    }
    void Pointer(RomOffset at, RomOffset target) { U32(at, ToRomPointer(target)); }
    // The pointer, or four zero bytes when there is nothing to point at.
    void PointerOrZero(RomOffset at, RomOffset target) { U32(at, target ? ToRomPointer(target) : 0); }
    void Put(RomOffset at, const QByteArray& bytes) {
        Check(at, static_cast<int>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), Bytes.begin() + at);
    }
    void Fill(RomOffset at, int count, uint8_t value) {
        Check(at, count);
        std::fill(Bytes.begin() + at, Bytes.begin() + at + count, static_cast<char>(value));
    }
    // Room at the cursor holding these bytes.
    RomOffset Append(const QByteArray& bytes, int align = 4) {
        const RomOffset at = Alloc(static_cast<int>(bytes.size()), align);
        Put(at, bytes);
        return at;
    }

private:
    void Check(RomOffset at, int size) const {
        // The sum is taken in 64 bits so that a huge offset can't wrap to a negative number and
        // pass.
        if (at < 0 || static_cast<int64_t>(at) + size > Bytes.size())
            throw std::length_error(QString("The image of %1 bytes has no room for %2 bytes at %3")
                                        .arg(Bytes.size())
                                        .arg(size)
                                        .arg(at, 6, 16, QChar('0'))
                                        .toStdString());
    }
};
