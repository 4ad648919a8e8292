#include "worldmap/FlyRoutineCode.h"

namespace FlyRoutineCode {

namespace {
template <size_t N> QByteArray Bytes(const uint8_t (&code)[N]) {
    return QByteArray(reinterpret_cast<const char*>(code), int(N));
}

// r0 = map name. Returns 0 none, 1 route, 2 can fly (flag set), 3 cannot fly.
// Offsets in the comments are bytes from the routine's start.
const uint8_t EmeraldFlagsCode[] = {
    0x00, 0xB5,             //  0 push {lr}
    0x18, 0xB4,             //  2 push {r3, r4}
    0x00, 0x04,             //  4 lsl r0, r0, #16
    0x00, 0x0C,             //  6 lsr r0, r0, #16        ; the name as 16 bits
    0xD5, 0x28,             //  8 cmp r0, #count          ; patched: entries in the table
    0x15, 0xD8,             // 10 bhi 56                  ; past the table: none
    0x40, 0x00,             // 12 lsl r0, r0, #1
    0x0D, 0x49,             // 14 ldr r1, [pc, #52]       ; the table pointer at 68
    0x40, 0x18,             // 16 add r0, r0, r1
    0x00, 0x88,             // 18 ldrh r0, [r0]           ; the name's flag
    0x0D, 0x4C,             // 20 ldr r4, [pc, #52]       ; 0xFFFF at 76
    0x84, 0x42,             // 22 cmp r4, r0
    0x0C, 0xD0,             // 24 beq 52                  ; 0xFFFF: a route
    0x00, 0x24,             // 26 mov r4, #0
    0xA0, 0x42,             // 28 cmp r0, r4
    0x0B, 0xD0,             // 30 beq 56                  ; 0: none
    0x09, 0x4C,             // 32 ldr r4, [pc, #36]       ; the game's flag check at 72
    0x00, 0xF0, 0x0D, 0xF8, // 34 bl 64                   ; call it through r4
    0x00, 0x06,             // 38 lsl r0, r0, #24
    0x03, 0x21,             // 40 mov r1, #3              ; flag clear: cannot fly
    0x00, 0x28,             // 42 cmp r0, #0
    0x00, 0xD0,             // 44 beq 48
    0x02, 0x21,             // 46 mov r1, #2              ; flag set: can fly
    0x08, 0x1C,             // 48 mov r0, r1
    0x02, 0xE0,             // 50 b 58
    0x01, 0x20,             // 52 mov r0, #1
    0x00, 0xE0,             // 54 b 58
    0x00, 0x20,             // 56 mov r0, #0
    0x18, 0xBC,             // 58 pop {r3, r4}
    0x02, 0xBC,             // 60 pop {r1}
    0x08, 0x47,             // 62 bx r1                   ; return
    0x20, 0x47,             // 64 bx r4                   ; the call to the flag check
    0x00, 0x00,             // 66 padding: the data words are aligned
};

// r0 = map name (0x58 onwards). Same results; name 0x63 is shown only when
// the region map's fly permission byte (*regionMap + 0x4797 + 3) is set.
const uint8_t FrlgLowerFlagsCode[] = {
    0x00, 0xB5,             //  0 push {lr}
    0x1C, 0xB4,             //  2 push {r2, r3, r4}
    0x00, 0x04,             //  4 lsl r0, r0, #16
    0x00, 0x0C,             //  6 lsr r0, r0, #16
    0x58, 0x38,             //  8 sub r0, #0x58           ; index in the table
    0x6D, 0x28,             // 10 cmp r0, #count          ; patched
    0x00, 0xD9,             // 12 bls 16
    0x15, 0xE0,             // 14 b 60                    ; past the table: a route
    0x0B, 0x28,             // 16 cmp r0, #11             ; name 0x63
    0x19, 0xD0,             // 18 beq 72                  ; check the permission first
    0x40, 0x00,             // 20 lsl r0, r0, #1
    0x13, 0x49,             // 22 ldr r1, [pc, #76]       ; the table pointer at 100
    0x40, 0x18,             // 24 add r0, r0, r1
    0x00, 0x88,             // 26 ldrh r0, [r0]           ; the name's flag
    0x15, 0x4C,             // 28 ldr r4, [pc, #84]       ; 0xFFFF at 116
    0x84, 0x42,             // 30 cmp r4, r0
    0x0C, 0xD0,             // 32 beq 60                  ; 0xFFFF: a route
    0x00, 0x24,             // 34 mov r4, #0
    0xA0, 0x42,             // 36 cmp r0, r4
    0x0B, 0xD0,             // 38 beq 64                  ; 0: none
    0x0F, 0x4C,             // 40 ldr r4, [pc, #60]       ; the game's flag check at 104
    0x00, 0xF0, 0x1A, 0xF8, // 42 bl 98                   ; call it through r4
    0x00, 0x06,             // 46 lsl r0, r0, #24
    0x03, 0x21,             // 48 mov r1, #3              ; flag clear: not visited
    0x00, 0x28,             // 50 cmp r0, #0
    0x00, 0xD0,             // 52 beq 56
    0x02, 0x21,             // 54 mov r1, #2              ; flag set: visited
    0x08, 0x1C,             // 56 mov r0, r1
    0x02, 0xE0,             // 58 b 66
    0x01, 0x20,             // 60 mov r0, #1
    0x00, 0xE0,             // 62 b 66
    0x00, 0x20,             // 64 mov r0, #0
    0x1C, 0xBC,             // 66 pop {r2, r3, r4}
    0x02, 0xBC,             // 68 pop {r1}
    0x08, 0x47,             // 70 bx r1                   ; return
    0x03, 0x20,             // 72 mov r0, #3              ; the fly permission
    0x08, 0x49,             // 74 ldr r1, [pc, #32]       ; the region map's RAM pointer at 108
    0x09, 0x68,             // 76 ldr r1, [r1]
    0x08, 0x4A,             // 78 ldr r2, [pc, #32]       ; 0x4797 at 112
    0x89, 0x18,             // 80 add r1, r1, r2
    0x09, 0x18,             // 82 add r1, r1, r0
    0x08, 0x78,             // 84 ldrb r0, [r1]
    0x04, 0x06,             // 86 lsl r4, r0, #24
    0x0B, 0x20,             // 88 mov r0, #11             ; back to the index of 0x63
    0x00, 0x2C,             // 90 cmp r4, #0
    0xDA, 0xD1,             // 92 bne 20                  ; permitted: read its flag
    0x00, 0x20,             // 94 mov r0, #0              ; otherwise none
    0xEF, 0xE7,             // 96 b 66
    0x20, 0x47,             // 98 bx r4                   ; the call to the flag check
};

// r0 = map name (0x7E onwards).
const uint8_t FrlgUpperFlagsCode[] = {
    0x00, 0xB5,             //  0 push {lr}
    0x12, 0xB4,             //  2 push {r1, r4}
    0x00, 0x04,             //  4 lsl r0, r0, #16
    0x00, 0x0C,             //  6 lsr r0, r0, #16
    0x7E, 0x38,             //  8 sub r0, #0x7E           ; index in the table
    0x47, 0x28,             // 10 cmp r0, #count          ; patched
    0x00, 0xD9,             // 12 bls 16
    0x13, 0xE0,             // 14 b 56                    ; past the table: a route
    0x40, 0x00,             // 16 lsl r0, r0, #1
    0x0C, 0x49,             // 18 ldr r1, [pc, #48]       ; the table pointer at 68
    0x40, 0x18,             // 20 add r0, r0, r1
    0x00, 0x88,             // 22 ldrh r0, [r0]           ; the name's flag
    0x0C, 0x4C,             // 24 ldr r4, [pc, #48]       ; 0xFFFF at 76
    0x84, 0x42,             // 26 cmp r4, r0
    0x0C, 0xD0,             // 28 beq 56                  ; 0xFFFF: a route
    0x00, 0x24,             // 30 mov r4, #0
    0x84, 0x42,             // 32 cmp r4, r0
    0x0B, 0xD0,             // 34 beq 60                  ; 0: none
    0x08, 0x4C,             // 36 ldr r4, [pc, #32]       ; the game's flag check at 72
    0x00, 0xF0, 0x0C, 0xF8, // 38 bl 66                   ; call it through r4
    0x00, 0x06,             // 42 lsl r0, r0, #24
    0x03, 0x21,             // 44 mov r1, #3              ; flag clear: not visited
    0x00, 0x28,             // 46 cmp r0, #0
    0x00, 0xD0,             // 48 beq 52
    0x02, 0x21,             // 50 mov r1, #2              ; flag set: visited
    0x08, 0x1C,             // 52 mov r0, r1
    0x02, 0xE0,             // 54 b 62
    0x01, 0x20,             // 56 mov r0, #1
    0x00, 0xE0,             // 58 b 62
    0x00, 0x20,             // 60 mov r0, #0
    0x12, 0xBC,             // 62 pop {r1, r4}
    0x00, 0xBD,             // 64 pop {pc}                ; return
    0x20, 0x47,             // 66 bx r4                   ; the call to the flag check
};

// No arguments: sets the region map cursor to the player's map name. A name
// with a table entry gets the entry's square; 0xFF 0xFF, a name past the
// table and every other name take the game's own position. Either way the
// name under the cursor is then looked up, as the game's function does.
const uint8_t FrlgPositionsCode[] = {
    0x36, 0xB5,             //  0 push {r1, r2, r4, r5, lr}
    0x00, 0xF0, 0x00, 0xF8, //  2 bl g                    ; patched: the player's map name
    0x00, 0x04,             //  6 lsl r0, r0, #16
    0x00, 0x0C,             //  8 lsr r0, r0, #16
    0x66, 0x38,             // 10 sub r0, #0x66           ; index in the table
    0x5C, 0x28,             // 12 cmp r0, #count          ; patched; index count is the last entry
    0x00, 0xD9,             // 14 bls 18
    0x0B, 0xE0,             // 16 b 42                    ; past the table: the game's position
    0x40, 0x00,             // 18 lsl r0, r0, #1
    0x0F, 0x49,             // 20 ldr r1, [pc, #60]       ; the table pointer at 84
    0x09, 0x18,             // 22 add r1, r1, r0
    0x08, 0x78,             // 24 ldrb r0, [r1]           ; x
    0x49, 0x78,             // 26 ldrb r1, [r1, #1]       ; y
    0x0E, 0x4A,             // 28 ldr r2, [pc, #56]       ; the cursor's RAM pointer at 88
    0x12, 0x68,             // 30 ldr r2, [r2]
    0x10, 0x80,             // 32 strh r0, [r2]           ; cursor x
    0x51, 0x80,             // 34 strh r1, [r2, #2]       ; cursor y
    0x08, 0x40,             // 36 and r0, r1              ; 0xFF only when both are 0xFF
    0xFF, 0x28,             // 38 cmp r0, #0xFF
    0x01, 0xD1,             // 40 bne 46                  ; an entry: skip the game's position
    0x00, 0xF0, 0x00, 0xF8, // 42 bl g + 0x28             ; patched: the game's position
    0x00, 0xF0, 0x00, 0xF8, // 46 bl g - 0x2CE0           ; patched: the region map shown
    0x00, 0x06,             // 50 lsl r0, r0, #24
    0x00, 0x0E,             // 52 lsr r0, r0, #24
    0x09, 0x4C,             // 54 ldr r4, [pc, #36]       ; the cursor's RAM pointer at 92
    0x21, 0x68,             // 56 ldr r1, [r4]
    0x02, 0x23,             // 58 mov r3, #2
    0xCA, 0x5E,             // 60 ldrsh r2, [r1, r3]      ; cursor y
    0x0B, 0x88,             // 62 ldrh r3, [r1]           ; cursor x
    0x00, 0x21,             // 64 mov r1, #0              ; the lower layer
    0x00, 0xF0, 0x00, 0xF8, // 66 bl g + 0x664            ; patched: the name at the cursor
    0x21, 0x68,             // 70 ldr r1, [r4]
    0x00, 0x06,             // 72 lsl r0, r0, #24
    0x00, 0x0E,             // 74 lsr r0, r0, #24
    0x14, 0x31,             // 76 add r1, #0x14
    0x08, 0x80,             // 78 strh r0, [r1]           ; the cursor's map name
    0x36, 0xBD,             // 80 pop {r1, r2, r4, r5, pc}
    0x00, 0x00,             // 82 padding: the data words are aligned
};
} // namespace

QByteArray EmeraldFlags() {
    return Bytes(EmeraldFlagsCode);
}
QByteArray FrlgLowerFlags() {
    return Bytes(FrlgLowerFlagsCode);
}
QByteArray FrlgUpperFlags() {
    return Bytes(FrlgUpperFlagsCode);
}
QByteArray FrlgPositions() {
    return Bytes(FrlgPositionsCode);
}

uint32_t EncodeBl(int64_t source, int64_t target) {
    const uint32_t d = uint32_t(target - (source + 4)) & 0x7FFFFF;
    const uint32_t low = 0xF000 | ((d >> 12) & 0x7FF);
    const uint32_t high = 0xF800 | ((d >> 1) & 0x7FF);
    return low | high << 16;
}

int64_t DecodeBl(int64_t source, uint16_t h1, uint16_t h2) {
    if ((h1 & 0xF800) != 0xF000 || (h2 & 0xF800) != 0xF800)
        return -1;
    int32_t offset = int32_t(((h1 & 0x7FF) << 11 | (h2 & 0x7FF)) * 2);
    if (offset >= 0x400000)
        offset -= 0x800000;
    return source + 4 + offset;
}

} // namespace FlyRoutineCode
