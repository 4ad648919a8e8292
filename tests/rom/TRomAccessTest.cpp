#include "rom/RomTestSupport.h"

#include "rom/Errors.h"

#include <functional>
#include <vector>

namespace {
// The last valid offset is Size - 1, or 0xFFFF; the cases at the end of the file are written
// relative to this.
constexpr int Size = 0x10000;

class TRomAccess : public RomFixture {
protected:
    // The image equals PatternBytes except for the header at 0xA0 to 0xBF, so tests may compare
    // other ranges with PatternBytes directly. Opening also clears the messages, so the log starts
    // empty.
    void SetUp() override { OpenImage(PatternImage(Size)); }
};

struct GuardCase {
    const char* Name;
    std::function<void(TRom&)> Access;
    int Error; // 0: passes
};

// Every guarded access at the edges of what it may touch: the error shown
// and, for refused writes, that the file is unchanged.
TEST_F(TRomAccess, GuardsRefuseWithTheirExactTextAndChangeNothing) {
    const std::vector<GuardCase> cases = {
        {"ReadByte 256", [](TRom& r) { r.ReadByte(256); }, 1},
        {"ReadByte 257", [](TRom& r) { r.ReadByte(257); }, 0},
        {"ReadWord 256", [](TRom& r) { r.ReadWord(256); }, 1},
        {"ReadWord end-2", [](TRom& r) { r.ReadWord(Size - 2); }, 0},
        {"ReadWord end-1", [](TRom& r) { r.ReadWord(Size - 1); }, 2},
        {"ReadLong 256", [](TRom& r) { r.ReadLong(256); }, 1},
        {"ReadLong 257", [](TRom& r) { r.ReadLong(257); }, 0},
        {"ReadLong end-4", [](TRom& r) { r.ReadLong(Size - 4); }, 0},
        {"ReadLong end-3", [](TRom& r) { r.ReadLong(Size - 3); }, 2},
        {"ReadHex 256", [](TRom& r) { r.ReadHex(256, 2); }, 1},
        {"ReadHex past end", [](TRom& r) { r.ReadHex(Size - 1, 2); }, 2},
        {"ReadBlock 256", [](TRom& r) { r.ReadBytes(256, 4); }, 1},
        {"ReadBlock past end", [](TRom& r) { r.ReadBytes(Size - 3, 4); }, 2},
        {"WriteByte 1024", [](TRom& r) { r.WriteByte(1024, 1); }, 3},
        {"WriteWord 1024", [](TRom& r) { r.WriteWord(1024, 1); }, 3},
        {"WriteWord end-1", [](TRom& r) { r.WriteWord(Size - 1, 1); }, 4},
        {"WriteLong 1024", [](TRom& r) { r.WriteLong(1024, 1); }, 3},
        {"WriteLong end-3", [](TRom& r) { r.WriteLong(Size - 3, 1); }, 4},
        {"WritePointer 1024", [](TRom& r) { r.WritePointer(1024, 0x100); }, 3},
        {"WriteHex 1024", [](TRom& r) { r.WriteHex(1024, "AA"); }, 3},
        {"WriteHex past end", [](TRom& r) { r.WriteHex(Size - 1, "AABB"); }, 4},
        {"WriteBlock 1024", [](TRom& r) { r.WriteBytes(1024, "ab"); }, 3},
        {"WriteBlock past end", [](TRom& r) { r.WriteBytes(Size - 1, "ab"); }, 4},
        {"FillBlock 1024", [](TRom& r) { r.FillBlock(1024, 0, 4); }, 3},
        {"FillBlock past end", [](TRom& r) { r.FillBlock(Size - 3, 0, 4); }, 4},
        {"CopyBlock from 256", [](TRom& r) { r.CopyBlock(256, 0x2000, 4); }, 1},
        {"CopyBlock from past end", [](TRom& r) { r.CopyBlock(Size - 3, 0x2000, 4); }, 2},
        {"CopyBlock to 1024", [](TRom& r) { r.CopyBlock(0x2000, 1024, 4); }, 3},
        {"CopyBlock to past end", [](TRom& r) { r.CopyBlock(0x2000, Size - 3, 4); }, 4},
        {"MoveBlock from 256", [](TRom& r) { r.MoveBlock(256, 0x2000, 4); }, 1},
        {"MoveBlock to past end", [](TRom& r) { r.MoveBlock(0x2000, Size - 3, 4); }, 4},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Msg.Clear();
        const QByteArray before = Committed();
        c.Access(Rom);
        if (c.Error == 0) {
            EXPECT_TRUE(Msg.Log.empty()) << Msg.Texts().join(" | ").toStdString();
        } else {
            EXPECT_EQ(Msg.Errors(), QStringList{RomErrorText(c.Error)});
            EXPECT_EQ(Committed(), before);
        }
    }
}

// The return value alone does not reveal a refusal, since a real zero looks the same. ReadBytes
// still returns the requested length, filled with zeros, whereas ReadHex returns an empty string.
TEST_F(TRomAccess, RefusedReadsGiveZeroOrEmpty) {
    EXPECT_EQ(Rom.ReadLong(256), 0u);
    EXPECT_EQ(Rom.ReadWord(Size - 1), 0u);
    EXPECT_EQ(Rom.ReadByte(100), 0u);
    EXPECT_EQ(Rom.ReadHex(Size - 1, 2), QString());
    EXPECT_EQ(Rom.ReadBytes(Size - 1, 2), QByteArray(2, '\0'));
}

TEST_F(TRomAccess, ValuesAreLittleEndian) {
    WriteDisk(0x1000, QByteArray::fromHex("78563412"));
    EXPECT_EQ(Rom.ReadLong(0x1000), 0x12345678u);
    EXPECT_EQ(Rom.ReadWord(0x1000), 0x5678u);
    EXPECT_EQ(Rom.ReadByte(0x1003), 0x12u);
    WriteDisk(257, QByteArray::fromHex("01020304"));
    EXPECT_EQ(Rom.ReadLong(257), 0x04030201u);

    Rom.WriteLong(1025, 0xA1B2C3D4);
    Rom.WriteWord(0x2000, 0x1234);
    Rom.WriteWord(0x2004, 0x12345); // only the low 16 bits
    Rom.WriteByte(0x2008, 0x1FF);   // only the low 8 bits
    const QByteArray disk = Committed();
    EXPECT_EQ(disk.mid(1025, 4), QByteArray::fromHex("D4C3B2A1"));
    EXPECT_EQ(disk.mid(0x2000, 2), QByteArray::fromHex("3412"));
    EXPECT_EQ(disk.mid(0x2004, 2), QByteArray::fromHex("4523"));
    EXPECT_EQ(disk.mid(0x2008, 1), QByteArray::fromHex("FF"));
    EXPECT_TRUE(Msg.Log.empty());
}

// The byte accesses have no end check: past the end the file layer refuses,
// as an input/output failure, and the file does not grow.
TEST_F(TRomAccess, ByteAccessPastTheEndIsAFileLayerFailure) {
    EXPECT_THROW(Rom.ReadByte(Size), RomIoError);
    EXPECT_THROW(Rom.WriteByte(Size, 1), RomIoError);
    EXPECT_TRUE(Msg.Log.empty());
    EXPECT_EQ(Committed().size(), Size);
    // The last byte itself is read, with its value.
    WriteDisk(Size - 1, QByteArray::fromHex("A7"));
    EXPECT_EQ(Rom.ReadByte(Size - 1), 0xA7);
    EXPECT_EQ(Rom.ReadByteUnchecked(Size - 1), 0xA7);
}

TEST_F(TRomAccess, ReadPointerCases) {
    struct Case {
        uint32_t Value;
        bool AllowZero;
        bool NoCheck;
        RomOffset Expected;
        bool Error5;
    };
    // A top byte of 08 or 09 is accepted and the low 24 bits are the result, so 0x09000010 gives
    // 0x000010. Zero passes if AllowZero is set. NoCheck takes the low bits of a value that would
    // otherwise be refused: 0x00123456 then gives 0x123456. A refused value yields 0 together with
    // error 5.
    const std::vector<Case> cases = {
        {0x08123456, false, false, 0x123456, false}, {0x00123456, false, false, 0, true},
        {0x00000000, true, false, 0, false},         {0x00000000, false, false, 0, true},
        {0x09000010, false, false, 0x000010, false}, {0x00123456, false, true, 0x123456, false},
        {0xF7FFFFFF, false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        Msg.Clear();
        // The number is written in the memory order of the machine, which matches the file's order
        // on a little-endian one.
        WriteDisk(0x1234, QByteArray(reinterpret_cast<const char*>(&c.Value), 4));
        EXPECT_EQ(Rom.ReadPointer(0x1234, c.AllowZero, c.NoCheck), c.Expected);
        // The message names the place that was read, as six hex digits, and not the value found
        // there.
        const QStringList expected =
            c.Error5 ? QStringList{"TolbrekError(5): The value at $001234 is not a Pointer! Please contakt " +
                                   TRom::Contact()}
                     : QStringList{};
        EXPECT_EQ(Msg.Errors(), expected);
    }
    // A refused read yields 0, which is then no pointer either.
    Msg.Clear();
    EXPECT_EQ(Rom.ReadPointer(256), 0);
    EXPECT_EQ(Msg.Errors(),
              (QStringList{RomErrorText(1), "TolbrekError(5): The value at $000100 is not a Pointer! "
                                            "Please contakt " +
                                                TRom::Contact()}));
}

TEST_F(TRomAccess, WritePointerStoresTheLow24BitsAsARomPointer) {
    Rom.WritePointer(0x1000, 0x1234567);
    EXPECT_EQ(Committed().mid(0x1000, 4), QByteArray::fromHex("67452308"));
    EXPECT_EQ(Rom.ReadPointer(0x1000), 0x234567);
}

TEST_F(TRomAccess, ReadHexInFileOrderOrReversed) {
    WriteDisk(0x1000, QByteArray::fromHex("01020304ABCDEF"));
    EXPECT_EQ(Rom.ReadHex(0x1000, 4), "01020304");
    // Reversing swaps whole bytes and keeps the two digits of each byte together.
    EXPECT_EQ(Rom.ReadHex(0x1000, 4, true), "04030201");
    EXPECT_EQ(Rom.ReadHex(0x1004, 3), "ABCDEF"); // upper case
    EXPECT_EQ(Rom.ReadHex(0x1000, 0), QString());
    // 1023 bytes is the largest read and gives two digits per byte. One byte more is refused as a
    // whole, not shortened.
    EXPECT_EQ(Rom.ReadHex(0x1000, 1023).size(), 2046);
    EXPECT_TRUE(Msg.Log.empty());
    EXPECT_EQ(Rom.ReadHex(0x1000, 1024), QString());
    EXPECT_EQ(Msg.Errors(), QStringList{RomErrorText(6)});
}

TEST_F(TRomAccess, WriteHexCases) {
    struct Case {
        QString Text;
        bool Reversed;
        QByteArray Expected; // the 4 bytes at the offset afterwards
    };
    const QByteArray old = PatternBytes(Size).mid(0x3000, 4);
    const std::vector<Case> cases = {
        {"04030201", true, QByteArray::fromHex("01020304")},
        {"04030201", false, QByteArray::fromHex("04030201")},
        {"ABC", false, QByteArray::fromHex("AB") + old.mid(1)},
        {"ABC", true, QByteArray::fromHex("AB") + old.mid(1)},
        {"abcd", false, QByteArray::fromHex("ABCD") + old.mid(2)},
        {"A", false, old},
        {"", false, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        WriteDisk(0x3000, old);
        Rom.WriteHex(0x3000, c.Text, c.Reversed);
        EXPECT_EQ(Committed().mid(0x3000, 4), c.Expected);
    }
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(TRomAccess, WriteHexLimitsAndInvalidDigits) {
    const QByteArray before = Committed();
    Rom.WriteHex(0x1000, QString(2 * 1023, 'E'));
    EXPECT_EQ(Committed().mid(0x1000, 1024), QByteArray(1023, '\xEE') + before.mid(0x1000 + 1023, 1));
    EXPECT_TRUE(Msg.Log.empty());

    const QByteArray full = Committed();
    Rom.WriteHex(0x2000, QString(2 * 1024, 'E'));
    EXPECT_EQ(Msg.Errors(), QStringList{RomErrorText(7)});
    EXPECT_EQ(Committed(), full);

    // A blank, a sign or a wildcard is no hex digit: nothing is written.
    for (const char* bad : {"AB CD", "ABG1", "+1AB", "XX"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Rom.WriteHex(0x2000, bad), ConversionError);
        EXPECT_EQ(Committed(), full);
    }
}

TEST_F(TRomAccess, ReadBlockClampsToTheEndWhenAsked) {
    QByteArray buffer(100, 'x');
    // With the last argument true, the 100 bytes asked for shrink to the 10 that are left. The
    // rest of the buffer is not cleared but keeps its x, and no message appears.
    Rom.ReadBlock(Size - 10, buffer.data(), 100, false, true);
    EXPECT_EQ(buffer.left(10), PatternBytes(Size).right(10));
    EXPECT_EQ(buffer.mid(10), QByteArray(90, 'x'));
    EXPECT_TRUE(Msg.Log.empty());

    buffer.fill('x');
    // Without clamping the same read is refused whole, so not even the 10 available bytes arrive.
    Rom.ReadBlock(Size - 10, buffer.data(), 100);
    EXPECT_EQ(buffer, QByteArray(100, 'x'));
    EXPECT_EQ(Msg.Errors(), QStringList{RomErrorText(2)});

    // Starting behind the end, nothing is left to read.
    Msg.Clear();
    buffer.fill('x');
    Rom.ReadBlock(Size + 50, buffer.data(), 10, false, true);
    EXPECT_EQ(buffer, QByteArray(100, 'x'));
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(TRomAccess, ReadArrayBeyondItsCapacityReadsWhatFits) {
    QByteArray buffer(20, 'x');
    Rom.ReadArray(0x1000, buffer.data(), 16, 20);
    EXPECT_EQ(Msg.Errors(),
              QStringList{"TolbrekError(8): Cannot read 20 Bytes in a Array with the size of 16! "
                          "Have read as much as possible. Please contakt " +
                          TRom::Contact()});
    EXPECT_EQ(buffer.left(16), PatternBytes(Size).mid(0x1000, 16));
    EXPECT_EQ(buffer.mid(16), QByteArray(4, 'x'));

    // Capacity 0 means none given; the start check can be skipped.
    Msg.Clear();
    buffer.fill('x');
    Rom.ReadArray(0xA0, buffer.data(), 0, 20, true);
    EXPECT_EQ(buffer, Committed().mid(0xA0, 20));
    buffer.fill('x');
    Rom.ReadArray(0x1000, buffer.data(), 16, 0);
    EXPECT_EQ(buffer, QByteArray(20, 'x'));
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(TRomAccess, FillBlockWritesExactlyTheRange) {
    for (int count : {1, 1023, 1024, 1025, 2048, 3000}) {
        SCOPED_TRACE(count);
        const QByteArray before = Committed();
        Rom.FillBlock(0x1000, 0x5A, count);
        const QByteArray after = Committed();
        EXPECT_EQ(after.mid(0x1000, count), QByteArray(count, 0x5A));
        EXPECT_EQ(after.left(0x1000), before.left(0x1000));
        EXPECT_EQ(after.mid(0x1000 + count), before.mid(0x1000 + count));
        WriteDisk(0, PatternImage(Size));
    }
    const QByteArray before = Committed();
    Rom.FillBlock(0x1000, 0x5A, 0);
    EXPECT_EQ(Committed(), before);
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(TRomAccess, CopyBlockAcrossTheChunkBorder) {
    const int count = 10240 * 2 + 17;
    const QByteArray source = PatternBytes(count, 5);
    WriteDisk(0x400, source);
    const QByteArray before = Committed();
    Rom.CopyBlock(0x400, 0x400 + count + 3, count);
    const QByteArray after = Committed();
    EXPECT_EQ(after.mid(0x400 + count + 3, count), source);
    EXPECT_EQ(after.left(0x400 + count + 3), before.left(0x400 + count + 3));
    EXPECT_EQ(after.mid(0x400 + 2 * count + 3), before.mid(0x400 + 2 * count + 3));
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(TRomAccess, MoveBlockFreesTheOldPlace) {
    struct Case {
        const char* Name;
        int From, To, Count;
    };
    const std::vector<Case> cases = {
        {"apart", 0x1000, 0x5000, 0x300},
        {"apart, more than a chunk", 0x1000, 0x4000, 10240 + 5},
        {"overlapping forward", 0x1000, 0x1100, 0x300},
        {"overlapping backward", 0x1100, 0x1000, 0x300},
        {"onto itself", 0x1000, 0x1000, 0x300},
    };
    for (const std::uint8_t freeByte : {std::uint8_t(0xFF), std::uint8_t(0x00)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (freeByte ? " (FF)" : " (00)"));
            WriteDisk(0, PatternImage(Size));
            Rom.FreeSpaceByte = freeByte;
            const QByteArray before = Committed();
            Rom.MoveBlock(c.From, c.To, c.Count);
            // Expected: as if the source were read whole, the old range
            // freed, then the source written at the new place.
            QByteArray expected = before;
            expected.replace(c.From, c.Count, QByteArray(c.Count, static_cast<char>(freeByte)));
            expected.replace(c.To, c.Count, before.mid(c.From, c.Count));
            EXPECT_EQ(Committed(), expected);
        }
    }
    EXPECT_TRUE(Msg.Log.empty());
}

// Reads see the file as it is now and the writes made so far; the file
// itself changes only when the writes are committed, all at once.
TEST_F(TRomAccess, WritesReachTheFileWhenCommittedAndReadsAreNotCached) {
    const QByteArray before = Disk();
    Rom.WriteLong(0x2000, 0xCAFEBABE);
    Rom.WriteByte(0x2FFF, 0x77); // the last byte of the next page too
    EXPECT_TRUE(Rom.HasPendingWrites());
    EXPECT_EQ(Rom.ReadLong(0x2000), 0xCAFEBABEu);
    EXPECT_EQ(Rom.ReadBytes(0x1FFE, 4), before.mid(0x1FFE, 2) + QByteArray::fromHex("BEBA"));
    EXPECT_EQ(Disk(), before) << "nothing reaches the file before the commit";
    EXPECT_EQ(Rom.PendingChangedBytes(), 5);

    // Another writer's change to a page without pending writes is seen at once.
    WriteDisk(0x3000, QByteArray::fromHex("11223344"));
    EXPECT_EQ(Rom.ReadLong(0x3000), 0x44332211u);
    EXPECT_EQ(Rom.ReadHex(0x3000, 2), "1122");
    EXPECT_TRUE(Rom.ChangedOnDisk());
    EXPECT_EQ(Rom.Commit(), TRom::CommitResult::ChangedOnDisk) << "the other writer's work is not overwritten unasked";
    EXPECT_EQ(Disk().mid(0x2000, 4), before.mid(0x2000, 4));

    ASSERT_EQ(Rom.Commit(QString(), true), TRom::CommitResult::Written);
    const QByteArray after = Disk();
    EXPECT_EQ(after.mid(0x2000, 4), QByteArray::fromHex("BEBAFECA"));
    EXPECT_EQ(uint8_t(after[0x2FFF]), 0x77);
    EXPECT_EQ(after.mid(0x3000, 4), QByteArray::fromHex("11223344"));
    EXPECT_FALSE(Rom.HasPendingWrites());
    EXPECT_FALSE(Rom.ChangedOnDisk());

    // Dropped writes leave the file and the image as they were.
    Rom.WriteLong(0x2000, 0);
    Rom.Rollback();
    EXPECT_EQ(Rom.ReadLong(0x2000), 0xCAFEBABEu);
    EXPECT_EQ(Disk(), after);
}
} // namespace
