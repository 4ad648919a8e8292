#include "sample/ThumbAssembler.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

uint16_t Half(const QByteArray& code, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(code[at]) | static_cast<uint8_t>(code[at + 1]) << 8);
}

// Encodings as the processor's manual gives them.
TEST(ThumbAssembler, EncodesInstructionsAsTheProcessorReadsThem) {
    ThumbAssembler a(0x08000100);
    ThumbAssembler::Label back = a.NewLabel(), ahead = a.NewLabel();
    a.Bind(back);
    a.Push(0xF0, true); // push {r4-r7, lr}
    a.Bx(14);           // bx lr
    a.MovImm(1, 160);   // mov r1, #160
    a.Ldrh(1, 0, 6);    // ldrh r1, [r0, #6]
    a.LdrhReg(0, 3, 2); // ldrh r0, [r3, r2]
    a.Mul(2, 3);        // mul r2, r3
    a.LsrImm(0, 0, 17); // lsr r0, r0, #17
    a.B(ThumbAssembler::Cond::Hs, back);
    a.Bl(ahead);
    a.LoadConstant(2, 0x04000130);
    a.Bind(ahead);
    a.Pop(0xF0, true); // pop {r4-r7, pc}
    a.Pool();
    const QByteArray code = a.Finish();
    const uint16_t expected[] = {0xB5F0, 0x4770, 0x21A0, 0x88C1, 0x5A98, 0x435A, 0x0C40,
                                 0xD2F7,         // bhs to offset 0: (0 - (14 + 4)) / 2 = -9
                                 0xF000, 0xF801, // bl to offset 22: (22 - (16 + 4)) / 2 = 1
                                 0x4A00,         // ldr r2, [pc, #0]: the pool word at 24
                                 0xBDF0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Half(code, 2 * i), expected[i]) << "instruction " << i;
    EXPECT_EQ(Half(code, 24) | Half(code, 26) << 16, 0x04000130u);
    EXPECT_EQ(a.AddressOf(ahead), 0x08000116u);
}

TEST(ThumbAssembler, RefusesWhatItCannotEncode) {
    const auto refused = [](void (*build)(ThumbAssembler&)) {
        ThumbAssembler a(0x08000000);
        try {
            build(a);
            a.Finish();
        } catch (const std::logic_error&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(refused([](ThumbAssembler& a) { a.B(a.NewLabel()); }));    // never bound
    EXPECT_TRUE(refused([](ThumbAssembler& a) { a.MovImm(8, 1); }));       // high register
    EXPECT_TRUE(refused([](ThumbAssembler& a) { a.Ldr(0, 1, 2); }));       // unaligned word offset
    EXPECT_TRUE(refused([](ThumbAssembler& a) { a.LoadConstant(0, 1); })); // no pool placed
    EXPECT_TRUE(refused([](ThumbAssembler& a) {
        ThumbAssembler::Label far = a.NewLabel();
        a.B(ThumbAssembler::Cond::Eq, far);
        for (int i = 0; i < 200; ++i)
            a.MovImm(0, 0);
        a.Bind(far);
    }));
    EXPECT_FALSE(refused([](ThumbAssembler& a) { a.MovImm(7, 255); }));
}

} // namespace
