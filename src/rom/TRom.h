#pragma once

#include "rom/RomTypes.h"

#include "rom/Errors.h"

#include <QByteArray>
#include <QString>

class IniFile;
class Messages;
class Prompts;

// The one way into the open ROM file. The file stays open; every access is a
// positional read or write on it, so nothing is cached: a write is on disk
// when the call returns and a read sees what is on disk now.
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
    void WriteBytes(RomOffset offset, const QByteArray& bytes) { WriteBlock(bytes.constData(), offset, bytes.size()); }
    void CopyBlock(RomOffset from, RomOffset to, int count);
    void MoveBlock(RomOffset from, RomOffset to, int count);
    void FillBlock(RomOffset offset, int value, int count);

    void Open();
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

    static QString Contact();
    static const QString& FileFilter();

private:
    void RawRead(RomOffset offset, void* buffer, int count);
    void RawWrite(RomOffset offset, const void* buffer, int count);
    void Fail(const QString& text);

    Messages& Msg;
    const IniFile& Profile;
    int Fd = -1;
};
