/*
 * Converts event headers and records between their little-endian ROM bytes and structs, field by
 * field at fixed offsets, so struct padding and the host's byte order play no part. Each FromBytes
 * has a ToBytes that must use the same offsets, or an unedited record would change when saved. The
 * record functions check no length: the caller must supply Size bytes at the pointer.
 */
#include "events/EventRecords.h"

namespace {
uint16_t U16(const uint8_t* b) {
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
uint32_t U32(const uint8_t* b) {
    // Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more shifted
    // by 24 would not fit a signed int.
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}
// Takes an int so that signed coordinates and unsigned words both fit; only the low 16 bits are
// stored, so -1 becomes FF FF.
void Put16(uint8_t* b, int v) {
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * i));
}
} // namespace

EventHeader EventHeader::FromBytes(const QByteArray& bytes) {
    EventHeader h;
    // Too few bytes, as after a failed read, give a header with no events and null tables.
    if (bytes.size() < Size)
        return h;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int i = 0; i < 4; ++i) {
        h.RawCounts[size_t(i)] = b[i];
        h.Counts[size_t(i)] = b[i] == 0xFF ? 0 : b[i];
        // The four count bytes come first, so the pointers start at 4, 8, 12 and 16.
        h.RawPointers[size_t(i)] = U32(b + 4 + 4 * i);
        h.Tables[size_t(i)] = ToRomOffset(h.RawPointers[size_t(i)]);
    }
    return h;
}

QByteArray EventHeader::ToBytes() const {
    QByteArray bytes(Size, '\0');
    auto* b = reinterpret_cast<uint8_t*>(bytes.data());
    for (size_t i = 0; i < 4; ++i) {
        // Compares with the count as FromBytes would read it. A raw 0xFF that still counts as 0 is
        // written as 0xFF again, while a count raised to 3 is written as 3.
        const bool countAsRead = Counts[i] == (RawCounts[i] == 0xFF ? 0 : RawCounts[i]);
        b[i] = countAsRead ? RawCounts[i] : Counts[i];
        // Compares offsets, not pointers, so a stored 0 whose table is still 0 stays 0 and does
        // not become 0x08000000.
        const bool pointerAsRead = Tables[i] == ToRomOffset(RawPointers[i]);
        Put32(b + 4 + 4 * i, pointerAsRead ? RawPointers[i] : ToRomPointer(Tables[i]));
    }
    return bytes;
}

PeopleEvent PeopleEvent::FromBytes(const uint8_t* b) {
    PeopleEvent p;
    p.Number = b[0];
    p.Picture = b[1];
    p.Unknown1 = b[2];
    p.Unknown2 = b[3];
    // The cast restores the sign: FF FF is read as 65535 and becomes -1.
    p.X = static_cast<int16_t>(U16(b + 4));
    p.Y = static_cast<int16_t>(U16(b + 6));
    p.Unknown3 = b[8];
    p.MovementType = b[9];
    p.Movement = b[10];
    p.Unknown4 = b[11];
    p.Trainer = b[12];
    p.Unknown5 = b[13];
    p.ViewRange = U16(b + 14);
    p.Script = U32(b + 16);
    p.PersonId = U16(b + 20);
    p.Unknown6 = b[22];
    p.Unknown7 = b[23];
    return p;
}

void PeopleEvent::ToBytes(uint8_t* b) const {
    b[0] = Number;
    b[1] = Picture;
    b[2] = Unknown1;
    b[3] = Unknown2;
    Put16(b + 4, X);
    Put16(b + 6, Y);
    b[8] = Unknown3;
    b[9] = MovementType;
    b[10] = Movement;
    b[11] = Unknown4;
    b[12] = Trainer;
    b[13] = Unknown5;
    Put16(b + 14, ViewRange);
    Put32(b + 16, Script);
    Put16(b + 20, PersonId);
    b[22] = Unknown6;
    b[23] = Unknown7;
}

WarpEvent WarpEvent::FromBytes(const uint8_t* b) {
    // The values fill the fields in the order they are declared, so reordering the struct would
    // silently swap them.
    return {static_cast<int16_t>(U16(b)), static_cast<int16_t>(U16(b + 2)), b[4], b[5], b[6], b[7]};
}

void WarpEvent::ToBytes(uint8_t* b) const {
    Put16(b, X);
    Put16(b + 2, Y);
    b[4] = Unknown;
    b[5] = TargetWarp;
    b[6] = TargetMap;
    b[7] = TargetBank;
}

ScriptEvent ScriptEvent::FromBytes(const uint8_t* b) {
    return {static_cast<int16_t>(U16(b)),
            static_cast<int16_t>(U16(b + 2)),
            U16(b + 4),
            U16(b + 6),
            U16(b + 8),
            b[10],
            b[11],
            U32(b + 12)};
}

void ScriptEvent::ToBytes(uint8_t* b) const {
    Put16(b, X);
    Put16(b + 2, Y);
    Put16(b + 4, Unknown1);
    Put16(b + 6, Var);
    Put16(b + 8, Value);
    b[10] = Unknown2;
    b[11] = Unknown3;
    Put32(b + 12, Script);
}

SignpostEvent SignpostEvent::FromBytes(const uint8_t* b) {
    return {
        static_cast<int16_t>(U16(b)), static_cast<int16_t>(U16(b + 2)), b[4], b[5], b[6], b[7], U32(b + 8)};
}

void SignpostEvent::ToBytes(uint8_t* b) const {
    Put16(b, X);
    Put16(b + 2, Y);
    b[4] = Level;
    b[5] = Type;
    b[6] = Unknown2;
    b[7] = Unknown3;
    Put32(b + 8, Payload);
}

FlugPosEntry FlugPosEntry::FromBytes(const uint8_t* b) {
    // Bank comes before map here, the reverse of a warp's target bytes.
    return {b[0], b[1], static_cast<int16_t>(U16(b + 2)), static_cast<int16_t>(U16(b + 4)), U16(b + 6)};
}

void FlugPosEntry::ToBytes(uint8_t* b) const {
    b[0] = Bank;
    b[1] = Map;
    Put16(b + 2, X);
    Put16(b + 4, Y);
    Put16(b + 6, Unknown);
}

SignpostLayout LayoutOf(GameFamily family, int type) {
    // Must be tested before the range below, which also contains 8: type 8 is a hidden item for
    // FRLG and a secret base for the other families. Types 5 to 7 are hidden items for every
    // family, and all other numbers fall through to Script.
    if (type == 8 && family != GameFamily::FRLG)
        return SignpostLayout::SecretBase;
    if (type >= 5 && type <= 8)
        return SignpostLayout::HiddenItem;
    return SignpostLayout::Script;
}
