/*
 * The tests call the hex, binary, text-position and record conversions with fixed inputs and
 * compare exact results. Two ways of failing are kept apart: malformed digits throw
 * ConversionError, while a record that is too large is reported through the message object passed
 * in and the call returns normally. Only the two record tests need ScriptedMessages, whose log
 * also shows that the good cases report nothing.
 */
#include "rom/Conversions.h"
#include "rom/Errors.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
TEST(Conversions, HexToInt) {
    // Upper-case "XX" is a valid input with the value -1; "xx" and "Xx" are refused below, so the
    // case matters here although it does not for digits.
    EXPECT_EQ(HexToInt("XX"), -1);
    EXPECT_EQ(HexToInt(""), 0);
    EXPECT_EQ(HexToInt("1F"), 0x1F);
    EXPECT_EQ(HexToInt("ff"), 0xFF);
    EXPECT_EQ(HexToInt("08123456"), 0x08123456);
    // Eight digits fill all 32 bits, so this wraps to -1, the same result as for "XX". A ninth
    // digit throws instead of being cut.
    EXPECT_EQ(HexToInt("FFFFFFFF"), -1);
    for (const char* bad : {"xx", "Xx", "G", "1 2", "-1", "123456789"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(HexToInt(bad), ConversionError);
    }
}

TEST(Conversions, HexToSigned) {
    // With the flag set, two digits give the value minus 256 even when the top bit is clear: 254 -
    // 256 = -2 and 1 - 256 = -255. Zero stays zero.
    EXPECT_EQ(HexToSigned("FE", true), -2);
    EXPECT_EQ(HexToSigned("01", true), -255);
    EXPECT_EQ(HexToSigned("00", true), 0);
    EXPECT_EQ(HexToSigned("FE", false), 254);
    EXPECT_EQ(HexToSigned("FFFF", true), -1);
}

TEST(Conversions, HexOutput) {
    EXPECT_EQ(Hex(0x1A, 4), "001A");
    // The second argument is a minimum width: shorter numbers are padded with zeros, longer ones
    // are never cut.
    EXPECT_EQ(Hex(0x12345, 2), "12345");
    EXPECT_EQ(Hex6(0xabcdef), "ABCDEF");
    EXPECT_EQ(Hex(0, 0), "0");
}

TEST(Conversions, Binary) {
    EXPECT_EQ(IntToBin(5, 8), "00000101");
    EXPECT_EQ(IntToBin(0, 0), "0");
    EXPECT_EQ(IntToBin(255, 4), "11111111");
    EXPECT_EQ(BinToInt("00000101"), 5);
    EXPECT_EQ(BinToInt(""), 0);
    EXPECT_EQ(BinToInt("012"), 2); // a digit other than 1 counts as 0
    EXPECT_THROW(BinToInt("01a"), ConversionError);
}

TEST(Conversions, TextPositions) {
    EXPECT_TRUE(IsDigits(""));
    EXPECT_TRUE(IsDigits("0123"));
    EXPECT_FALSE(IsDigits("12a"));
    EXPECT_FALSE(IsDigits("-1"));

    // Positions count from 1, which leaves 0 free to mean "not found".
    EXPECT_EQ(PosFrom("abcabc", "bc", 1), 2);
    EXPECT_EQ(PosFrom("abcabc", "bc", 3), 5);
    EXPECT_EQ(PosFrom("abcabc", "bc", 6), 0);
    EXPECT_EQ(PosFrom("abcabc", "x", 1), 0);

    // The position just behind the last match; the last character never ends one.
    EXPECT_EQ(LastPosAfter("C:\\Tools\\Editor.exe", "\\", 10000), 10);
    EXPECT_EQ(LastPosAfter("a\\b\\", "\\", 10000), 3);
    EXPECT_EQ(LastPosAfter("\\", "\\", 10000), 0);
    EXPECT_EQ(LastPosAfter("abc", "\\", 10000), 0);
    // The third argument bounds the result. The slashes are at 2, 4 and 6, so limit 5 still allows
    // 4 + 1 = 5, while limit 4 falls back to 2 + 1 = 3.
    EXPECT_EQ(LastPosAfter("a/b/c/d", "/", 5), 5);
    EXPECT_EQ(LastPosAfter("a/b/c/d", "/", 4), 3);
    EXPECT_EQ(LastPosAfter("a::b::c", "::", 10000), 7);
}

TEST(Conversions, ExpandLineBreaks) {
    EXPECT_EQ(ExpandLineBreaks("eins\\nzwei\\n"), QString("eins\n\rzwei\n\r"));
    EXPECT_EQ(ExpandLineBreaks("kein\\umbruch"), "kein\\umbruch");
}

TEST(Conversions, RecordToString) {
    ScriptedMessages msg;
    std::vector<uint8_t> bytes(52);
    // The largest value is 51 * 5 = 255, so each byte is different and none wraps.
    for (int i = 0; i < 52; ++i)
        bytes[i] = static_cast<uint8_t>(i * 5);
    const QString text = RecordToString(msg, bytes.data(), 51);
    EXPECT_EQ(text.size(), 102);
    EXPECT_TRUE(text.startsWith("00050A0F14"));
    EXPECT_TRUE(msg.Log.empty());
    // 51 bytes pass and 52 are refused: the result is then a null string plus one message, not an
    // exception.
    EXPECT_EQ(RecordToString(msg, bytes.data(), 52), QString());
    EXPECT_EQ(
        msg.Errors(),
        QStringList{
            "TolbrekError(9): The Function RecordToString only Supports Records of size up to 50 Bytes."});
}

TEST(Conversions, StringToRecord) {
    ScriptedMessages msg;
    struct Case {
        QString Text;
        QByteArray Expected;
    };
    // Missing pairs become zero bytes, pairs beyond the record size are ignored, and a single last
    // digit is dropped. "XX" is -1, stored as the byte FF.
    const std::vector<Case> cases = {
        {"AABB", QByteArray::fromHex("AABB0000")}, {"XX", QByteArray::fromHex("FF000000")},
        {"AAB", QByteArray::fromHex("AA000000")},  {"0102030405", QByteArray::fromHex("01020304")},
        {"", QByteArray::fromHex("00000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // The filler differs from every expected byte, so a byte that the function failed to write
        // would show.
        QByteArray record(4, '\x77');
        StringToRecord(msg, c.Text, reinterpret_cast<uint8_t*>(record.data()), 4);
        EXPECT_EQ(record, c.Expected);
    }
    EXPECT_TRUE(msg.Log.empty());

    QByteArray big(60, '\x77');
    StringToRecord(msg, "AABB", reinterpret_cast<uint8_t*>(big.data()), 52);
    EXPECT_EQ(big, QByteArray(60, '\x77'));
    EXPECT_EQ(
        msg.Errors(),
        QStringList{
            "TolbrekError(10): The Function StringToRecord only Supports Records of size up to 50 Bytes."});
    QByteArray record(4, '\x77');
    EXPECT_THROW(StringToRecord(msg, "AAGG", reinterpret_cast<uint8_t*>(record.data()), 4), ConversionError);
    // "AA" is valid and comes first, yet it is not stored: a failing conversion must leave the
    // whole record as it was.
    EXPECT_EQ(record, QByteArray(4, '\x77'));
}
} // namespace
