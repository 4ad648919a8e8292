#pragma once

#include "rom/RomTypes.h"

#include "rom/Errors.h"

#include "rom/AtomicFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

class IniFile;
class Messages;
class Prompts;

// The one way into the open ROM file. The file stays open and is read with
// positional reads; writes collect in memory, page by page, and reads see
// them at once. The file itself changes only when Commit writes the whole
// new image as one atomic replacement (see AtomicFile), so a user action is
// on disk entirely or not at all, whenever the program is killed.
class TRom {
public:
    TRom(Messages& messages, const IniFile& profile);
    ~TRom();
    TRom(const TRom&) = delete;
    TRom& operator=(const TRom&) = delete;

    bool IsOpen = false;
    int32_t FileSize = 0;
    QString Title;
    QString Header;
    QString GameCode;
    GameFamily Family = GameFamily::RS;
    QString LanguageCode;
    QString FileName;
    QString Version;
    // The byte that marks free space in this ROM; set when the ROM is loaded.
    uint8_t FreeSpaceByte = 0xFF;
    // Set before Open for work that only reads: the file is opened for
    // reading only (so a read-only file or file system does not stop it), and
    // every write fails in the file layer.
    bool ReadOnly = false;
    // Set before Open for work that only reads but opens maps (loading a map
    // may repair it): the file is opened for reading only, writes stay in
    // memory, and Commit refuses.
    bool Scratch = false;

    // The largest cartridge; larger files are refused before they are read.
    static constexpr int64_t MaxFileSize = 32 * 1024 * 1024;

    // How the file is opened: open(2) unless a test puts something in its
    // place to make the open fail as the platform would.
    using FileOpener = int (*)(const char* path, int flags);
    FileOpener OpenFile = nullptr;

    bool CheckReadStart(RomOffset offset);
    bool CheckReadEnd(int64_t end);
    bool CheckWriteStart(RomOffset offset);
    bool CheckWriteEnd(int64_t end);

    uint8_t ReadByte(RomOffset offset);
    uint8_t ReadByteUnchecked(RomOffset offset);
    void WriteByte(RomOffset offset, int value);
    uint16_t ReadWord(RomOffset offset);
    void WriteWord(RomOffset offset, int value);
    uint32_t ReadLong(RomOffset offset);
    void WriteLong(RomOffset offset, uint32_t value);
    RomOffset ReadPointer(RomOffset offset, bool allowZero = false, bool noCheck = false);
    void WritePointer(RomOffset offset, RomOffset target);
    QString ReadHex(RomOffset offset, int count, bool reversed = false);
    void WriteHex(RomOffset offset, const QString& text, bool reversed = false);

    void ReadArray(RomOffset offset, void* buffer, int capacity, int count, bool skipStartCheck = false,
                   bool clampToEnd = false);
    void ReadBlock(RomOffset offset, void* buffer, int count, bool skipStartCheck = false,
                   bool clampToEnd = false);
    // ReadBlock into a fresh array: count bytes, zero where the read was refused.
    QByteArray ReadBytes(RomOffset offset, int count, bool skipStartCheck = false, bool clampToEnd = false);
    void WriteBlock(const void* buffer, RomOffset offset, int count);
    void WriteBytes(RomOffset offset, const QByteArray& bytes) {
        WriteBlock(bytes.constData(), offset, bytes.size());
    }
    void CopyBlock(RomOffset from, RomOffset to, int count);
    void MoveBlock(RomOffset from, RomOffset to, int count);
    void FillBlock(RomOffset offset, int value, int count);

    void Open();
    // Opens bytes held in memory as the ROM, for work without a file (tests
    // and fuzzing): reads come from image, writes stay in memory, and Commit
    // refuses. FileName is left as it is; nothing on disk is touched.
    void OpenImage(const QByteArray& image);
    // Whether the ROM is bytes held in memory (OpenImage) rather than a file.
    bool InMemory() const { return HasImage; }
    // Closes the file; writes not committed are dropped.
    void Close();
    void Identify();
    // Asks for a file and opens it; createBackup then copies it to its
    // backup (MakeBackup).
    void OpenWithDialog(Prompts& prompts, bool createBackup);
    // The backup of a ROM file: the name without a ".gba" suffix (any case)
    // plus ".bak", and any other name with ".bak" after the whole name, so
    // that no name is its own backup.
    static QString BackupName(const QString& romPath);
    // Copies the open file to its backup, as it is now. An older backup is
    // replaced only by a complete copy; a backup name that leads to the open
    // file itself is refused. Says why on failure.
    bool MakeBackup();
    bool SaveAsWithDialog(Prompts& prompts);

    // Pending writes: what the image holds that the file does not yet.
    bool HasPendingWrites() const { return PendingPages > 0; }
    // The number of bytes that pending writes change against the file.
    int64_t PendingChangedBytes();
    // Drops every pending write: the image is the file again.
    void Rollback();
    // Whether another program changed or replaced the file since it was
    // opened or last committed (its size, time of change or identity).
    bool ChangedOnDisk() const;

    enum class CommitResult { Written, Failed, ChangedOnDisk };
    // Writes the file's bytes with every pending write applied, as one
    // atomic replacement, to target (empty: the ROM file itself, which is
    // then reopened and has no pending writes). Refused without writing when
    // the file changed on disk, unless overwrite says so. On failure the
    // pending writes stay and CommitError says why.
    CommitResult Commit(const QString& target = QString(), bool overwrite = false);
    QString CommitError;
    // Open transactions (RomTransaction): while any is open, nobody but the
    // outermost commits.
    int TransactionDepth = 0;
    // Commits a finished user action in place: the session installs one that
    // asks what to do when the file changed on disk and says why a commit
    // failed; without one the plain Commit, its failure shown as an error.
    // False when nothing was written (the pending writes are then dropped).
    std::function<bool()> ActionCommitter;
    bool CommitAction();
    // The system calls of a commit; tests make them fail.
    const AtomicFile::SystemCalls* Calls = &AtomicFile::RealCalls();

    static QString Contact();
    static const QString& FileFilter();

private:
    void RawRead(RomOffset offset, void* buffer, int count);
    void RawWrite(RomOffset offset, const void* buffer, int count);
    void ReadFromFile(int64_t offset, void* buffer, int count);
    // Whether there is a file or an image to read from.
    bool HasBase() const { return Fd >= 0 || HasImage; }
    uint8_t* PendingPage(int index);
    bool FillNewImage(int fd, const AtomicFile::SystemCalls& calls, QString& error);
    void TakeStamp();
    void Fail(const QString& text);

    static constexpr int PageSize = 4096;

    Messages& Msg;
    const IniFile& Profile;
    int Fd = -1;
    // The bytes of an image opened by OpenImage, read in place of the file.
    QByteArray Image;
    bool HasImage = false;
    // The pages written since the last commit, by page number; null where
    // the page is as the file holds it.
    std::vector<std::unique_ptr<uint8_t[]>> Pages;
    int PendingPages = 0;
    // What the file was when it was opened or last committed.
    struct Stamp {
        dev_t Device = 0;
        ino_t Inode = 0;
        int64_t Size = 0;
        int64_t ChangedNs = 0;
    } OpenedAs;
};
