// A ROM held in memory: read like a file, written in memory, never committed.

#include "rom/RomTestSupport.h"

#include <QDir>

namespace {
class TRomImage : public RomFixture {};

TEST_F(TRomImage, ReadsAndWritesLikeAFileWithoutTouchingTheDisk) {
    QByteArray image = PatternImage(0x3000);
    Rom.OpenImage(image);
    ASSERT_TRUE(Rom.IsOpen) << Msg.Texts().join(" | ").toStdString();
    EXPECT_TRUE(Rom.InMemory());
    EXPECT_EQ(Rom.FileSize, 0x3000);
    EXPECT_EQ(Rom.GameCode, "BPR");
    EXPECT_EQ(Rom.ReadLong(0x1FFE), uint32_t(uint8_t(image[0x1FFE])) | uint32_t(uint8_t(image[0x1FFF])) << 8 |
                                        uint32_t(uint8_t(image[0x2000])) << 16 |
                                        uint32_t(uint8_t(image[0x2001])) << 24);

    // A write across a page boundary is seen at once and changes neither the
    // caller's bytes nor any file.
    const QStringList before = QDir(Program.Dir()).entryList(QDir::Files);
    const QByteArray original = image;
    Rom.WriteLong(0x1FFE, 0x11223344);
    EXPECT_EQ(Rom.ReadLong(0x1FFE), 0x11223344u);
    EXPECT_EQ(Rom.PendingChangedBytes(), 4);
    EXPECT_EQ(image, original);
    EXPECT_EQ(QDir(Program.Dir()).entryList(QDir::Files), before);

    // Reads past the end are refused as for a file.
    Msg.Clear();
    EXPECT_EQ(Rom.ReadLong(0x2FFE), 0u);
    EXPECT_EQ(Msg.Texts(), QStringList{RomErrorText(2)});

    Rom.Rollback();
    EXPECT_EQ(Rom.ReadBytes(0x1FFE, 4), original.mid(0x1FFE, 4));
}

TEST_F(TRomImage, CommitRefusesAndKeepsThePendingWrites) {
    Rom.OpenImage(PatternImage(0x3000));
    ASSERT_TRUE(Rom.IsOpen);
    Rom.WriteByte(0x2000, 0x5A);
    EXPECT_FALSE(Rom.ChangedOnDisk());
    EXPECT_EQ(Rom.Commit(), TRom::CommitResult::Failed);
    EXPECT_FALSE(Rom.CommitError.isEmpty());
    EXPECT_EQ(Rom.Commit(Program.File("copy.gba")), TRom::CommitResult::Failed);
    EXPECT_FALSE(QFile::exists(Program.File("copy.gba")));
    EXPECT_TRUE(Rom.HasPendingWrites());
    EXPECT_EQ(Rom.ReadByte(0x2000), 0x5A);
}

TEST_F(TRomImage, RefusesWhatAFileWouldBeRefusedFor) {
    // An unknown game code closes it, as for a file.
    Rom.OpenImage(TestProgram::Image(0x1000, "XXXE"));
    EXPECT_FALSE(Rom.IsOpen);
    EXPECT_EQ(Msg.Texts(), QStringList{RomErrorText(12)});
    Msg.Clear();
    Rom.OpenImage(QByteArray(int(TRom::MaxFileSize) + 1, '\0'));
    EXPECT_FALSE(Rom.IsOpen);
    EXPECT_EQ(Msg.Log.size(), 1u);
}

TEST_F(TRomImage, AFileOpenedAfterAnImageIsReadFromTheFile) {
    Rom.OpenImage(PatternImage(0x3000));
    ASSERT_TRUE(Rom.IsOpen);
    // A caller may clear IsOpen instead of closing.
    Rom.IsOpen = false;
    QByteArray onDisk = PatternImage(0x4000);
    onDisk[0x2000] = '\x77';
    OpenImage(onDisk); // the fixture's: writes the file and opens it
    EXPECT_FALSE(Rom.InMemory());
    EXPECT_EQ(Rom.FileSize, 0x4000);
    EXPECT_EQ(Rom.ReadByte(0x2000), 0x77);
}
} // namespace
