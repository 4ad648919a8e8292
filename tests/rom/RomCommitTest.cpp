// Committing the ROM: one atomic replacement of the file, which a failing
// file system leaves exactly as it was, which keeps the file's permissions
// and links, and which does not overwrite another program's work unasked.

#include "app/RomCommit.h"
#include "rom/AtomicFile.h"
#include "rom/RomTestSupport.h"
#include "rom/RomTransaction.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A file system that breaks in one way. The counters are global because
// the calls are plain function pointers.
int BytesUntilFailure = -1;
int FailingErrno = 0;

ssize_t BreakingWrite(int fd, const void* buffer, size_t count, off_t offset) {
    if (BytesUntilFailure >= 0) {
        if (BytesUntilFailure == 0) {
            errno = FailingErrno;
            return -1;
        }
        count = std::min(count, size_t(BytesUntilFailure));
        BytesUntilFailure -= int(count);
    }
    return ::pwrite(fd, buffer, count, offset);
}
int FailingSync(int) {
    errno = EIO;
    return -1;
}
int FailingRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}

class Commit : public RomFixture {
protected:
    static constexpr int Size = 0x40000;

    void SetUp() override {
        OpenImage(PatternImage(Size));
        BytesUntilFailure = -1;
    }

    QStringList FolderFiles() const {
        return QDir(Program.Dir()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

TEST_F(Commit, AFailingFileSystemLeavesTheRomAsItWasAndSaysWhy) {
    struct Case {
        const char* Name;
        AtomicFile::SystemCalls Calls;
        int FailAfter;
        int Errno;
        const char* Says;
    };
    const AtomicFile::SystemCalls& real = AtomicFile::RealCalls();
    const std::vector<Case> cases = {
        {"a write that fails half-way",
         {BreakingWrite, real.Read, real.Sync, real.Rename},
         Size / 2,
         EIO,
         "Write failed: Input/output error"},
        {"a full disk",
         {BreakingWrite, real.Read, real.Sync, real.Rename},
         4096,
         ENOSPC,
         "Write failed: No space left on device"},
        {"a flush that fails",
         {real.Write, real.Read, FailingSync, real.Rename},
         -1,
         0,
         "Flushing the new file failed: Input/output error"},
        {"a rename that fails",
         {real.Write, real.Read, real.Sync, FailingRename},
         -1,
         0,
         "Cannot rename the new file to"},
    };
    const QByteArray before = Disk();
    const QStringList files = FolderFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rom.WriteLong(0x1000, 0xDEADBEEF);
        Rom.WriteByte(Size - 1, 0x42);
        BytesUntilFailure = c.FailAfter;
        FailingErrno = c.Errno;
        Rom.Calls = &c.Calls;
        EXPECT_EQ(Rom.Commit(), TRom::CommitResult::Failed);
        EXPECT_TRUE(Rom.CommitError.contains(c.Says)) << Rom.CommitError.toStdString();
        EXPECT_EQ(Disk(), before);
        EXPECT_EQ(FolderFiles(), files) << "no temporary file is left";
        // The writes are still there, for the caller to drop or to write
        // again; the image itself is not torn.
        EXPECT_TRUE(Rom.HasPendingWrites());
        EXPECT_EQ(Rom.ReadLong(0x1000), 0xDEADBEEFu);
    }
    Rom.Calls = &AtomicFile::RealCalls();
    BytesUntilFailure = -1;
    ASSERT_EQ(Rom.Commit(), TRom::CommitResult::Written);
    EXPECT_EQ(Disk().mid(0x1000, 4), QByteArray::fromHex("EFBEADDE"));
    EXPECT_EQ(FolderFiles(), files);
}

TEST_F(Commit, TheNewFileKeepsThePermissionsAndALinkStaysALink) {
    ASSERT_EQ(::chmod(QFile::encodeName(Path).constData(), 0640), 0);
    const QString link = Program.File("link.gba");
    ASSERT_TRUE(QFile::link(Path, link));
    Rom.Close();
    Rom.FileName = link;
    Rom.Open();
    ASSERT_TRUE(Rom.IsOpen);
    Rom.WriteLong(0x2000, 0x01020304);
    ASSERT_EQ(Rom.Commit(), TRom::CommitResult::Written);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), Path) << "the link was not replaced by a file";
    EXPECT_EQ(Disk(Path).mid(0x2000, 4), QByteArray::fromHex("04030201"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Reads go on from the new file.
    EXPECT_EQ(Rom.ReadLong(0x2000), 0x01020304u);
    EXPECT_FALSE(Rom.ChangedOnDisk());
}

TEST_F(Commit, ACopyIsWrittenWholeAndTheRomStaysAsItIs) {
    const QByteArray before = Disk();
    const QString copy = Program.WriteRom("copy.gba", "an older copy");
    Rom.WriteLong(0x3000, 0xA1B2C3D4);
    ASSERT_EQ(Rom.Commit(copy), TRom::CommitResult::Written);
    QByteArray expected = before;
    expected.replace(0x3000, 4, QByteArray::fromHex("D4C3B2A1"));
    EXPECT_EQ(Disk(copy), expected);
    EXPECT_EQ(Disk(), before);
}

TEST_F(Commit, WhatAKilledCommitLeftIsRemovedWhenTheRomIsOpened) {
    const QString ours = Program.WriteRom(".rom.gba.tolbrek-Ab12Cd", "half a ROM");
    const QStringList kept = {Program.WriteRom(".other.gba.tolbrek-Ab12Cd", "another ROM's"),
                              Program.WriteRom("rom.gba.tolbrek-Ab12Cd", "not hidden: not ours"),
                              Program.WriteRom(".rom.gba.tolbrek-notes.txt", "not our name")};
    Rom.Close();
    Rom.Open();
    ASSERT_TRUE(Rom.IsOpen);
    EXPECT_FALSE(QFileInfo::exists(ours));
    for (const QString& file : kept)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

TEST_F(Commit, ATransactionWritesAllAtItsEndOrNothing) {
    const QByteArray before = Disk();
    {
        RomTransaction action(Rom);
        Rom.WriteLong(0x1000, 1);
        {
            RomTransaction inner(Rom);
            Rom.WriteLong(0x2000, 2);
        }
        EXPECT_EQ(Disk(), before) << "an inner transaction leaves the writing to the outer";
    }
    const QByteArray written = Disk();
    EXPECT_EQ(written.mid(0x1000, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(written.mid(0x2000, 4), QByteArray::fromHex("02000000"));

    {
        RomTransaction refused(Rom);
        Rom.WriteLong(0x1000, 3);
        refused.Abandon();
    }
    EXPECT_FALSE(Rom.HasPendingWrites());
    EXPECT_EQ(Rom.ReadLong(0x1000), 1u);

    try {
        RomTransaction failing(Rom);
        Rom.WriteLong(0x1000, 4);
        throw RomIoError("a failure half-way");
    } catch (const RomIoError&) {
    }
    EXPECT_EQ(Rom.ReadLong(0x1000), 1u);
    EXPECT_EQ(Disk(), written);
}

// The editor's commit: another program changed the file since it was
// opened. Each answer does what it says.
TEST(EditorCommit, AFileChangedByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo) {
    struct Case {
        Messages::Answer Answer;
        bool Written;
        bool Reloaded;
    };
    for (const Case c : {Case{Messages::Answer::Yes, true, false}, Case{Messages::Answer::No, false, true},
                         Case{Messages::Answer::Cancel, false, false}}) {
        SCOPED_TRACE(int(c.Answer));
        SessionFixture f;
        Session& s = *f.S;
        ASSERT_TRUE(f.OpenRom(RomBuilder(GameFamily::E).Build()));
        bool reloaded = false;
        s.ReloadRom = [&] { reloaded = true; };
        // Another program writes to the file in place.
        {
            QFile other(s.Rom.FileName);
            ASSERT_TRUE(other.open(QIODevice::ReadWrite));
            other.seek(0x4000);
            other.write("\x11\x22", 2);
        }
        s.Rom.WriteWord(0x5000, 0x3344);
        f.Msg.Queue(c.Answer);
        EXPECT_EQ(RomCommit::CommitPending(s), c.Written);
        QFile file(s.Rom.FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray disk = file.readAll();
        EXPECT_EQ(disk.mid(0x4000, 2), QByteArray("\x11\x22", 2)) << "the other program's bytes stay";
        EXPECT_EQ(disk.mid(0x5000, 2) == QByteArray::fromHex("4433"), c.Written);
        EXPECT_EQ(reloaded, c.Reloaded);
        EXPECT_FALSE(s.Rom.HasPendingWrites());
        ASSERT_EQ(f.Msg.Texts().size(), 1);
        EXPECT_TRUE(f.Msg.Texts()[0].contains("von einem anderen Programm geändert"));
    }
}

TEST(EditorCommit, AFailedCommitSaysWhyAndThatTheFileIsAsItWas) {
    SessionFixture f;
    Session& s = *f.S;
    ASSERT_TRUE(f.OpenRom(RomBuilder(GameFamily::E).Build()));
    const AtomicFile::SystemCalls& real = AtomicFile::RealCalls();
    const AtomicFile::SystemCalls broken{real.Write, real.Read, FailingSync, real.Rename};
    s.Rom.Calls = &broken;
    s.Rom.WriteWord(0x5000, 0x3344);
    EXPECT_FALSE(RomCommit::CommitPending(s));
    EXPECT_FALSE(s.Rom.HasPendingWrites());
    ASSERT_EQ(f.Msg.Errors().size(), 1);
    EXPECT_EQ(f.Msg.Errors()[0],
              "Die Änderung wurde nicht in die ROM geschrieben: Flushing the new file failed: "
              "Input/output error.\nDie Datei ist unverändert.");
}
} // namespace
