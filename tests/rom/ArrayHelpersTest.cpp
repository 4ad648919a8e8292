/*
 * Checks the two raw byte helpers on small hex arrays, where each expected result can be worked
 * out by hand. ArraySplice lays a range of one array over another and writes back a chosen length;
 * ArrayDelete closes the gap of a removed element inside a fixed block. Both work in place through
 * bare pointers, so the tests also compare the bytes that must stay as they were.
 */
#include "rom/ArrayHelpers.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
uint8_t* Bytes(QByteArray& a) {
    // data() detaches a shared array first, so writes reach only this one; the pointer holds until
    // the array is resized.
    return reinterpret_cast<uint8_t*>(a.data());
}

TEST(ArraySplice, CopiesARangeIntoTheTarget) {
    const QByteArray source = QByteArray::fromHex("0102030405060708");
    QByteArray target = QByteArray::fromHex("AAAAAAAAAAAAAAAA");
    ArraySplice(source.constData(), 2, 8, Bytes(target), 1, 8, 3, 8);
    EXPECT_EQ(target, QByteArray::fromHex("AA030405AAAAAAAA"));

    // Only resultLength bytes go back to the target.
    target = QByteArray::fromHex("AAAAAAAAAAAAAAAA");
    ArraySplice(source.constData(), 0, 8, Bytes(target), 0, 8, 8, 4);
    EXPECT_EQ(target, QByteArray::fromHex("01020304AAAAAAAA"));
}

TEST(ArraySplice, SourceAndTargetMayBeTheSameArray) {
    // Inserting a gap: everything from 2 on moves up by 2.
    QByteArray a = QByteArray::fromHex("0102030405060000");
    // The ranges 2..5 and 4..7 overlap: a plain forward byte copy would reread its own output and
    // end in 03040304 instead of 03040506.
    ArraySplice(a.constData(), 2, 8, Bytes(a), 4, 8, 4, 8);
    EXPECT_EQ(a, QByteArray::fromHex("0102030403040506"));
    // Closing it again.
    ArraySplice(a.constData(), 4, 8, Bytes(a), 2, 8, 4, 8);
    EXPECT_EQ(a, QByteArray::fromHex("0102030405060506"));
}

TEST(ArraySplice, BytesBeyondTheTakenLengthsReadAsZero) {
    const QByteArray source = QByteArray::fromHex("0102030405060708");
    QByteArray target = QByteArray::fromHex("AAAAAAAAAAAAAAAA");
    // Only 2 bytes of the source and 4 of the target are taken.
    ArraySplice(source.constData(), 0, 2, Bytes(target), 4, 4, 3, 8);
    // Byte 6 is zero because the third copied byte lies past the 2 taken from the source, byte 7
    // because only 4 target bytes were taken.
    EXPECT_EQ(target, QByteArray::fromHex("AAAAAAAA01020000"));
}

TEST(ArraySplice, RangesBeyondTheStagingSizeAreRefused) {
    QByteArray target(16, '\x11');
    const QByteArray source(16, '\x22');
    // Start plus count decides here: limit - 2 + 4 ends 2 past the limit.
    EXPECT_THROW(ArraySplice(source.constData(), 0, 16, Bytes(target), ArraySpliceLimit - 2, 16, 4, 16),
                 std::invalid_argument);
    EXPECT_THROW(ArraySplice(source.constData(), -1, 16, Bytes(target), 0, 16, 4, 16), std::invalid_argument);
    EXPECT_THROW(ArraySplice(source.constData(), 0, ArraySpliceLimit + 1, Bytes(target), 0, 16, 4, 16),
                 std::invalid_argument);
    // A refused call must throw before it writes anything.
    EXPECT_EQ(target, QByteArray(16, '\x11'));
}

TEST(ArrayDelete, RemovesAnElement) {
    struct Case {
        int Index, Count;
        QByteArray Expected;
    };
    // Four elements of 3 bytes: 111111 222222 333333 444444.
    const std::vector<Case> cases = {
        {0, 4, QByteArray::fromHex("222222333333444444444444")},
        {1, 4, QByteArray::fromHex("111111333333444444444444")},
        {3, 4, QByteArray::fromHex("111111222222333333444444")}, // the last slot keeps its bytes
        {1, 2, QByteArray::fromHex("111111222222333333444444")},
        {0, 1, QByteArray::fromHex("000000222222333333444444")}, // a single element is cleared
        {4, 4, QByteArray::fromHex("111111222222333333444444")}, // outside: nothing
        {-1, 4, QByteArray::fromHex("111111222222333333444444")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Index) + " of " + std::to_string(c.Count));
        QByteArray a = QByteArray::fromHex("111111222222333333444444");
        ArrayDelete(a.data(), c.Index, 3, c.Count);
        EXPECT_EQ(a, c.Expected);
    }
}

TEST(ArrayDelete, ASingleLargeElementIsClearedWhole) {
    QByteArray a(64, '\x55');
    ArrayDelete(a.data(), 0, 60, 1);
    // The 4 bytes behind the element show that clearing stops at its size.
    EXPECT_EQ(a, QByteArray(60, '\0') + QByteArray(4, '\x55'));
}
} // namespace
