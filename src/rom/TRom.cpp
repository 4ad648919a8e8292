#include "rom/TRom.h"

#include "rom/IniFile.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "rom/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int CopyChunk = 10240;
constexpr int FillChunk = 1024;

QString Hex6(RomOffset offset) {
    return QString::number(offset, 16).toUpper().rightJustified(6, '0');
}
} // namespace

TRom::TRom(Messages& messages, const IniFile& profile) : Msg(messages), Profile(profile) {}

TRom::~TRom() {
    Close();
}

QString TRom::Contact() {
    return QStringLiteral(TOLBREK_CONTACT);
}

const QString& TRom::FileFilter() {
    static const QString filter = "GameBoy Roms (*.gba)|*.gba|All Files (*.*)|*.*";
    return filter;
}

void TRom::Fail(const QString& text) {
    Msg.ShowError(text);
}

// Offsets up to and including 256 are refused, which catches zero, negative and other tiny offsets
// that come from a failed lookup. Header reads have to bypass this check.
bool TRom::CheckReadStart(RomOffset offset) {
    if (offset > 256)
        return true;
    Fail("TolbrekError(1): Try to read at pos 0! Please contakt " + Contact());
    return false;
}

// end is the offset just behind the last byte, so it may equal FileSize. Callers add in 64 bits,
// so a large offset plus count cannot wrap to a small number and pass.
bool TRom::CheckReadEnd(int64_t end) {
    if (end <= FileSize)
        return true;
    Fail("TolbrekError(2): Cannot read bytes behind end of file! Please contakt " + Contact());
    return false;
}

// The limit is higher than for reading: bytes from 257 to 1024 can be read but not changed.
bool TRom::CheckWriteStart(RomOffset offset) {
    if (offset > 1024)
        return true;
    Fail("TolbrekError(3): Cannot change bytes at pos 0! Please contakt " + Contact());
    return false;
}

bool TRom::CheckWriteEnd(int64_t end) {
    if (end <= FileSize)
        return true;
    Fail("TolbrekError(4): Cannot change bytes behind end of file! Please contakt " + Contact());
    return false;
}

void TRom::ReadFromFile(int64_t offset, void* buffer, int count) {
    auto* out = static_cast<char*>(buffer);
    if (HasImage) {
        if (offset < 0 || offset + count > Image.size())
            throw RomIoError("Read beyond end of file");
        std::memcpy(out, Image.constData() + offset, size_t(count));
        return;
    }
    int done = 0;
    while (done < count) {
        const ssize_t n = ::pread(Fd, out + done, count - done, static_cast<off_t>(offset) + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw RomIoError(std::string("Read failed: ") + std::strerror(errno));
        if (n == 0)
            throw RomIoError("Read beyond end of file");
        done += static_cast<int>(n);
    }
}

void TRom::RawRead(RomOffset offset, void* buffer, int count) {
    if (count <= 0)
        return;
    if (!HasBase())
        throw RomIoError("File not open");
    if (offset < 0)
        throw RomIoError("Read before the start of the file");
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t at = offset;
    const int64_t end = at + count;
    // Runs of pages as the file holds them are read in one call; pages with
    // pending writes come from memory.
    while (at < end) {
        const int64_t page = at / PageSize;
        const int64_t pageEnd = std::min(end, (page + 1) * PageSize);
        if (page < int64_t(Pages.size()) && Pages[size_t(page)]) {
            std::memcpy(out + (at - offset), Pages[size_t(page)].get() + (at - page * PageSize),
                        size_t(pageEnd - at));
            at = pageEnd;
            continue;
        }
        int64_t runEnd = pageEnd;
        while (runEnd < end &&
               !(runEnd / PageSize < int64_t(Pages.size()) && Pages[size_t(runEnd / PageSize)]))
            runEnd = std::min(end, (runEnd / PageSize + 1) * PageSize);
        ReadFromFile(at, out + (at - offset), int(runEnd - at));
        at = runEnd;
    }
}

uint8_t* TRom::PendingPage(int index) {
    if (size_t(index) >= Pages.size())
        Pages.resize(size_t(index) + 1);
    std::unique_ptr<uint8_t[]>& page = Pages[size_t(index)];
    if (!page) {
        // Read first: a page that cannot be read is not taken in half.
        auto fresh = std::make_unique<uint8_t[]>(PageSize);
        const int64_t start = int64_t(index) * PageSize;
        const int inFile = int(std::min<int64_t>(PageSize, FileSize - start));
        ReadFromFile(start, fresh.get(), inFile);
        page = std::move(fresh);
        ++PendingPages;
    }
    return page.get();
}

void TRom::RawWrite(RomOffset offset, const void* buffer, int count) {
    if (count <= 0)
        return;
    if (!HasBase())
        throw RomIoError("File not open");
    // The file never grows: a write past its end is a failure of the file layer.
    if (offset < 0 || static_cast<int64_t>(offset) + count > FileSize)
        throw RomIoError("Write beyond end of file");
    if (ReadOnly)
        throw RomIoError("The ROM was opened for reading only");
    const auto* in = static_cast<const uint8_t*>(buffer);
    int64_t at = offset;
    const int64_t end = at + count;
    while (at < end) {
        const int64_t page = at / PageSize;
        const int64_t pageEnd = std::min(end, (page + 1) * PageSize);
        std::memcpy(PendingPage(int(page)) + (at - page * PageSize), in + (at - offset),
                    size_t(pageEnd - at));
        at = pageEnd;
    }
}

int64_t TRom::PendingChangedBytes() {
    int64_t changed = 0;
    std::vector<uint8_t> onDisk(PageSize);
    for (size_t i = 0; i < Pages.size(); ++i) {
        if (!Pages[i])
            continue;
        const int64_t start = int64_t(i) * PageSize;
        const int inFile = int(std::min<int64_t>(PageSize, FileSize - start));
        ReadFromFile(start, onDisk.data(), inFile);
        for (int b = 0; b < inFile; ++b)
            changed += Pages[i][size_t(b)] != onDisk[size_t(b)];
    }
    return changed;
}

void TRom::Rollback() {
    Pages.clear();
    PendingPages = 0;
}

uint8_t TRom::ReadByte(RomOffset offset) {
    // Only the start is checked here; an offset at or behind the end of the file makes RawRead
    // throw instead of showing a message.
    if (!CheckReadStart(offset))
        return 0;
    return ReadByteUnchecked(offset);
}

uint8_t TRom::ReadByteUnchecked(RomOffset offset) {
    uint8_t b = 0;
    RawRead(offset, &b, 1);
    return b;
}

void TRom::WriteByte(RomOffset offset, int value) {
    if (!CheckWriteStart(offset))
        return;
    // Only the low 8 bits are kept, so 0x1FF and -1 both write 0xFF.
    const uint8_t b = static_cast<uint8_t>(value);
    RawWrite(offset, &b, 1);
}

uint16_t TRom::ReadWord(RomOffset offset) {
    if (!CheckReadStart(offset) || !CheckReadEnd(int64_t(offset) + 2))
        return 0;
    uint8_t b[2];
    RawRead(offset, b, 2);
    // The low byte comes first: the bytes 34 12 give 0x1234. Building the value by shifts makes
    // the result independent of the machine's byte order.
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void TRom::WriteWord(RomOffset offset, int value) {
    if (!CheckWriteStart(offset) || !CheckWriteEnd(int64_t(offset) + 2))
        return;
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    RawWrite(offset, b, 2);
}

uint32_t TRom::ReadLong(RomOffset offset) {
    if (!CheckReadStart(offset) || !CheckReadEnd(int64_t(offset) + 4))
        return 0;
    uint8_t b[4];
    RawRead(offset, b, 4);
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more would
    // otherwise be shifted into the sign bit of an int.
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

void TRom::WriteLong(RomOffset offset, uint32_t value) {
    if (!CheckWriteStart(offset) || !CheckWriteEnd(int64_t(offset) + 4))
        return;
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    RawWrite(offset, b, 4);
}

RomOffset TRom::ReadPointer(RomOffset offset, bool allowZero, bool noCheck) {
    const uint32_t v = ReadLong(offset);
    // A stored 0x08123456 gives the offset 0x123456. With allowZero a stored 0 gives offset 0
    // without a message; with noCheck any value is just cut to its low 24 bits.
    if (IsRomPointer(v) || noCheck || (v == 0 && allowZero))
        return ToRomOffset(v);
    Fail("TolbrekError(5): The value at $" + Hex6(offset) + " is not a Pointer! Please contakt " + Contact());
    return 0;
}

void TRom::WritePointer(RomOffset offset, RomOffset target) {
    WriteLong(offset, ToRomPointer(target));
}

QString TRom::ReadHex(RomOffset offset, int count, bool reversed) {
    if (count <= 0 || !CheckReadStart(offset) || !CheckReadEnd(int64_t(offset) + count))
        return {};
    if (count > 1023) {
        Fail("TolbrekError(6): Try to read more than 1023 Bytes a time! Please contakt " + Contact());
        return {};
    }
    QByteArray bytes(count, '\0');
    // Reversing works on whole bytes before they become digits, so the bytes 12 34 give "3412" and
    // not "4321".
    RawRead(offset, bytes.data(), count);
    if (reversed)
        std::reverse(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex().toUpper());
}

void TRom::WriteHex(RomOffset offset, const QString& text, bool reversed) {
    if (text.isEmpty())
        return;
    // Two digits make a byte; a single digit left over at the end is not written.
    const int n = static_cast<int>(text.size() / 2);
    if (!CheckWriteStart(offset) || !CheckWriteEnd(int64_t(offset) + n))
        return;
    if (n > 1023) {
        Fail("TolbrekError(7): Try to save more than 1023 Bytes a time! Please contakt " + Contact());
        return;
    }
    // The text is converted completely before RawWrite runs, so an invalid digit throws while the
    // ROM is still unchanged.
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i) {
        // Reversed, the last pair goes first: "1234" writes the bytes 34 12, the mirror of what
        // ReadHex does.
        const int pair = reversed ? n - 1 - i : i;
        // Strictly two hex digits: a blank or a sign inside the text is an
        // error, not part of a number.
        const QString digits = text.mid(pair * 2, 2);
        int v = 0;
        for (const QChar c : digits) {
            const int d = c >= '0' && c <= '9'   ? c.unicode() - '0'
                          : c >= 'A' && c <= 'F' ? c.unicode() - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c.unicode() - 'a' + 10
                                                 : -1;
            if (d < 0)
                throw ConversionError(("'" + digits + "' is not a valid hex value").toStdString());
            v = v * 16 + d;
        }
        bytes[i] = static_cast<char>(v);
    }
    RawWrite(offset, bytes.constData(), n);
}

void TRom::ReadArray(RomOffset offset, void* buffer, int capacity, int count, bool skipStartCheck,
                     bool clampToEnd) {
    if (count <= 0)
        return;
    if (!skipStartCheck && !CheckReadStart(offset))
        return;
    if (!clampToEnd) {
        if (!CheckReadEnd(int64_t(offset) + count))
            return;
    } else if (int64_t(offset) + count > FileSize) {
        count = std::max(0, FileSize - offset);
    }
    if (capacity > 0 && count > capacity) {
        Fail("TolbrekError(8): Cannot read " + QString::number(count) +
             " Bytes in a Array with the size of " + QString::number(capacity) +
             "! Have read as much as possible. Please contakt " + Contact());
        count = capacity;
    }
    RawRead(offset, buffer, count);
}

void TRom::ReadBlock(RomOffset offset, void* buffer, int count, bool skipStartCheck, bool clampToEnd) {
    ReadArray(offset, buffer, 0, count, skipStartCheck, clampToEnd);
}

QByteArray TRom::ReadBytes(RomOffset offset, int count, bool skipStartCheck, bool clampToEnd) {
    // The result has count bytes even when the read is refused or cut short; what was not read
    // stays zero.
    QByteArray bytes(std::max(0, count), '\0');
    ReadBlock(offset, bytes.data(), count, skipStartCheck, clampToEnd);
    return bytes;
}

void TRom::WriteBlock(const void* buffer, RomOffset offset, int count) {
    if (count <= 0 || !CheckWriteStart(offset) || !CheckWriteEnd(int64_t(offset) + count))
        return;
    RawWrite(offset, buffer, count);
}

void TRom::CopyBlock(RomOffset from, RomOffset to, int count) {
    if (count <= 0 || !CheckReadStart(from) || !CheckReadEnd(int64_t(from) + count) || !CheckWriteStart(to) ||
        !CheckWriteEnd(int64_t(to) + count))
        return;
    // Both ranges exclude their end, so blocks that merely touch do not overlap. The checks above
    // keep the sums within FileSize, so they fit an int.
    const bool overlapping = from < to + count && to < from + count;
    if (overlapping) {
        // Read the whole source first so that an overlapping target cannot
        // overwrite source bytes before they are copied.
        std::vector<char> all(count);
        RawRead(from, all.data(), count);
        RawWrite(to, all.data(), count);
        return;
    }
    std::vector<char> chunk(CopyChunk);
    for (int done = 0; done < count; done += CopyChunk) {
        const int n = std::min(CopyChunk, count - done);
        RawRead(from + done, chunk.data(), n);
        RawWrite(to + done, chunk.data(), n);
    }
}

void TRom::MoveBlock(RomOffset from, RomOffset to, int count) {
    // CopyBlock makes the same checks but does not report a refusal; without them here, a refused
    // copy would be followed by the filling of the source.
    if (count <= 0 || !CheckReadStart(from) || !CheckReadEnd(int64_t(from) + count) || !CheckWriteStart(to) ||
        !CheckWriteEnd(int64_t(to) + count))
        return;
    CopyBlock(from, to, count);
    // Free only the part of the old place that the new place does not cover.
    const RomOffset oldEnd = from + count;
    const RomOffset newEnd = to + count;
    // Moving 0x40 bytes from 0x2000 to 0x2010 frees 0x2000 to 0x200F; moving them from 0x2010 to
    // 0x2000 frees 0x2040 to 0x204F. With equal places no branch applies and nothing is freed.
    if (to >= oldEnd || newEnd <= from) {
        FillBlock(from, FreeSpaceByte, count);
    } else if (to > from) {
        FillBlock(from, FreeSpaceByte, to - from);
    } else if (to < from) {
        FillBlock(newEnd, FreeSpaceByte, oldEnd - newEnd);
    }
}

void TRom::FillBlock(RomOffset offset, int value, int count) {
    if (count <= 0 || !CheckWriteStart(offset) || !CheckWriteEnd(int64_t(offset) + count))
        return;
    const std::vector<char> chunk(std::min(count, FillChunk), static_cast<char>(value));
    int done = 0;
    // The comparison is strict so that 1 to 1024 bytes remain for the last write: 2048 bytes are
    // one round here and 1024 below.
    while (count - done > FillChunk) {
        RawWrite(offset + done, chunk.data(), FillChunk);
        done += FillChunk;
    }
    RawWrite(offset + done, chunk.data(), count - done);
}

void TRom::Open() {
    if (IsOpen)
        return;
    const QFileInfo info(FileName);
    if (!info.exists()) {
        Fail("TolbrekError(13): The file \"" + FileName + "\" does not exist.");
        return;
    }
    if (!info.isFile()) {
        Fail("TolbrekError(13): \"" + FileName + "\" is not a file.");
        return;
    }
    if (info.size() > MaxFileSize) {
        Fail("TolbrekError(16): The file \"" + FileName +
             "\" is larger than 32 MiB, the largest cartridge; it was not opened.");
        return;
    }
    // IsOpen is a plain field that callers may clear; a handle left behind
    // that way is closed here instead of being leaked.
    if (HasBase())
        Close();
    const bool forReading = ReadOnly || Scratch;
    const int flags = (forReading ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    const QByteArray path = QFile::encodeName(FileName);
    Fd = OpenFile ? OpenFile(path.constData(), flags) : ::open(path.constData(), flags);
    if (Fd < 0) {
        Fail("TolbrekError(14): The file \"" + FileName + "\" cannot be opened for " +
             (forReading ? "reading" : "reading and writing") + " (" +
             QString::fromLocal8Bit(std::strerror(errno)) + "). Check its permissions; it was not opened.");
        return;
    }
    if (!forReading) {
        // A save writes a new file beside the ROM and renames it over the
        // ROM, so the folder must take new files too.
        const QString folder = QFileInfo(AtomicFile::ResolvedTarget(FileName)).absolutePath();
        if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
            Fail("TolbrekError(14): The folder \"" + folder + "\" of the file \"" + FileName +
                 "\" cannot be written (" + QString::fromLocal8Bit(std::strerror(errno)) +
                 "); Tolbrek saves a ROM by writing it anew in its folder. It was not opened.");
            ::close(Fd);
            Fd = -1;
            return;
        }
        // What a save killed half-way left behind is no longer needed: the
        // ROM itself is whole, before or after that save.
        AtomicFile::RemoveLeftovers(FileName);
    }
    Rollback();
    TakeStamp();
    IsOpen = true;
    Identify();
}

void TRom::OpenImage(const QByteArray& image) {
    if (IsOpen)
        return;
    if (image.size() > MaxFileSize) {
        Fail("TolbrekError(16): The image is larger than 32 MiB, the largest cartridge; it was not opened.");
        return;
    }
    if (HasBase())
        Close();
    Image = image;
    HasImage = true;
    Rollback();
    OpenedAs = {};
    IsOpen = true;
    Identify();
}

void TRom::Close() {
    if (Fd >= 0)
        ::close(Fd);
    Fd = -1;
    Image.clear();
    HasImage = false;
    IsOpen = false;
    Rollback();
}

void TRom::TakeStamp() {
    struct stat info {};
    if (Fd < 0 || ::fstat(Fd, &info) != 0) {
        OpenedAs = {};
        return;
    }
    OpenedAs = {info.st_dev, info.st_ino, int64_t(info.st_size),
                int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool TRom::ChangedOnDisk() const {
    if (HasImage)
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(FileName).constData(), &info) != 0)
        return true;
    return info.st_dev != OpenedAs.Device || info.st_ino != OpenedAs.Inode ||
           int64_t(info.st_size) != OpenedAs.Size ||
           int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec != OpenedAs.ChangedNs;
}

bool TRom::FillNewImage(int fd, const AtomicFile::SystemCalls& calls, QString& error) {
    constexpr int Chunk = 1 << 20;
    std::vector<uint8_t> chunk(Chunk);
    for (int64_t at = 0; at < FileSize; at += Chunk) {
        const int n = int(std::min<int64_t>(Chunk, FileSize - at));
        int done = 0;
        while (done < n) {
            const ssize_t got = calls.Read(Fd, chunk.data() + done, size_t(n - done), off_t(at + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                error = got < 0 ? QString("Read failed: ") + QString::fromLocal8Bit(std::strerror(errno))
                                : QString("The ROM file became shorter while it was copied");
                return false;
            }
            done += int(got);
        }
        // The pending pages of this chunk replace what the file holds.
        for (int64_t page = at / PageSize; page * PageSize < at + n; ++page)
            if (page < int64_t(Pages.size()) && Pages[size_t(page)]) {
                const int inFile = int(std::min<int64_t>(PageSize, FileSize - page * PageSize));
                std::memcpy(chunk.data() + (page * PageSize - at), Pages[size_t(page)].get(), size_t(inFile));
            }
        if (!AtomicFile::WriteAll(calls, fd, chunk.data(), n, off_t(at), error))
            return false;
    }
    return true;
}

bool TRom::CommitAction() {
    if (!HasPendingWrites())
        return true;
    const bool written = ActionCommitter ? ActionCommitter() : Commit() == CommitResult::Written;
    if (!written) {
        if (!ActionCommitter)
            Fail("TolbrekError(17): Nothing was written: " + CommitError + ". The file is as it was.");
        Rollback();
    }
    return written;
}

TRom::CommitResult TRom::Commit(const QString& target, bool overwrite) {
    CommitError.clear();
    if (HasImage) {
        CommitError = "The ROM is held in memory only";
        return CommitResult::Failed;
    }
    if (Fd < 0) {
        CommitError = "File not open";
        return CommitResult::Failed;
    }
    if (ReadOnly || Scratch) {
        CommitError = "The ROM was opened for reading only";
        return CommitResult::Failed;
    }
    const bool inPlace = target.isEmpty();
    if (inPlace && !HasPendingWrites())
        return CommitResult::Written;
    if (!overwrite && ChangedOnDisk()) {
        CommitError = "The file \"" + FileName + "\" was changed by another program since it was opened";
        return CommitResult::ChangedOnDisk;
    }
    const QString destination = inPlace ? FileName : target;
    const bool written = AtomicFile::Replace(
        destination, FileName,
        [this](int fd, const AtomicFile::SystemCalls& calls, QString& error) {
            return FillNewImage(fd, calls, error);
        },
        CommitError, *Calls);
    if (!written)
        return CommitResult::Failed;
    if (inPlace) {
        // The name now stands for the new file: read from it from now on.
        const int fresh =
            ::open(QFile::encodeName(AtomicFile::ResolvedTarget(FileName)).constData(), O_RDWR | O_CLOEXEC);
        if (fresh < 0) {
            // Written, but not to be reopened: nothing more may be written
            // through the old file's image.
            CommitError = "The ROM was written but cannot be opened again (" +
                          QString::fromLocal8Bit(std::strerror(errno)) + ")";
            Close();
            return CommitResult::Failed;
        }
        ::close(Fd);
        Fd = fresh;
        Rollback();
        TakeStamp();
    }
    return CommitResult::Written;
}

void TRom::Identify() {
    const off_t size = HasImage ? off_t(Image.size()) : ::lseek(Fd, 0, SEEK_END);
    FileSize = size < 0 ? 0 : static_cast<int32_t>(std::min<off_t>(size, INT32_MAX));
    char raw[16] = {};
    ReadBlock(0xA0, raw, 16, true, false);
    QByteArray text(raw, 16);
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    if (text.size() == 16 && (uint8_t(text[15]) == 0x80 || uint8_t(text[15]) == 0xC0))
        text.chop(1);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    Header = QString::fromLatin1(text);
    GameCode = Header.mid(12, 3);
    LanguageCode = Header.mid(15, 1);
    Title = Header.left(12);
    if (GameCode == "AXP" || GameCode == "AXV")
        Family = GameFamily::RS;
    else if (GameCode == "BPE")
        Family = GameFamily::E;
    else if (GameCode == "BPR" || GameCode == "BPG")
        Family = GameFamily::FRLG;
    // A file too short to hold the revision byte reads revision 0.
    Version = "1." + QString::number(FileSize > 0xBC ? ReadByteUnchecked(0xBC) : 0);
    const QString known = Profile.ReadString("Allgemein", "BekannteRomTypen");
    if (GameCode.isEmpty() || !known.contains(GameCode)) {
        Fail("TolbrekError(12): Unknown Rom Type! This Rom cannot be edited with Tolbrek.");
        Close();
    }
}

void TRom::OpenWithDialog(Prompts& prompts, bool createBackup) {
    const QString chosen = prompts.OpenFileName(FileName, FileFilter());
    // Close() rather than only clearing IsOpen: a handle still open here
    // would otherwise be lost by the next Open.
    if (chosen.isEmpty()) {
        Close();
        return;
    }
    if (chosen.endsWith(".zip") || chosen.endsWith(".rar")) {
        Fail("TolbrekError(9): Pleace Extract the gba file from your zip/rar archive and open the gba file.");
        Close();
        return;
    }
    FileName = chosen;
    Open();
    // Open has already shown its own errors, so a failure just skips the backup. The copy is taken
    // here, before the caller can edit the newly opened ROM.
    if (IsOpen && QFileInfo(FileName).isFile() && createBackup)
        MakeBackup();
}

QString TRom::BackupName(const QString& romPath) {
    // "Game.GBA" gives "Game.bak", while "game.rom" keeps its ending and gives "game.rom.bak".
    if (romPath.endsWith(".gba", Qt::CaseInsensitive))
        return romPath.left(romPath.size() - 4) + ".bak";
    return romPath + ".bak";
}

bool TRom::MakeBackup() {
    const QString backup = BackupName(FileName);
    // A link named like the backup may lead back to the ROM; replacing it
    // would replace the ROM.
    if (SafeFiles::SameFile(backup, FileName)) {
        Fail("TolbrekError(15): The backup copy \"" + backup + "\" is the ROM itself; no backup was made.");
        return false;
    }
    if (!SafeFiles::CopyFile(FileName, backup)) {
        Fail("TolbrekError(15): The backup copy \"" + backup + "\" could not be written.");
        return false;
    }
    return true;
}

bool TRom::SaveAsWithDialog(Prompts& prompts) {
    QString chosen = prompts.SaveFileName(FileName, FileFilter());
    if (chosen.isEmpty())
        return false;
    if (chosen.right(4).toLower() != ".gba")
        chosen += ".gba";
    if (chosen == FileName)
        return true;
    // QFile::copy does not overwrite: an existing target gives false, and the current ROM stays
    // open. Earlier edits are in the copy because writes go directly to the file.
    if (!QFile::copy(FileName, chosen))
        return false;
    Close();
    FileName = chosen;
    Open();
    return true;
}
