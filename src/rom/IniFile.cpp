#include "rom/IniFile.h"

#include "rom/CodePages.h"

#include <QFile>
#include <QFileInfo>
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <algorithm>
#include <cstring>
#include <list>

// Derived rather than aliased so that the header can declare it forward and stay free of
// SimpleIni.
struct IniFileData : CSimpleIniA {};

namespace {
QByteArray Utf8(const QString& s) { return s.toUtf8(); }

// The lines of every section "INI-Version" of a language file, as the parser
// would see them: a section starts at a line whose first non-blank is "["
// with a "]" later on that line, its name is what lies between (without
// blanks at either end, case ignored), and a byte order mark opens the file.
QByteArray HeaderSectionLines(const QByteArray& bytes) {
    QByteArray header;
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        at += 3;
    bool inHeader = false;
    while (at < end) {
        const char* lineEnd = at;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        const char* p = at;
        while (p < lineEnd && (*p == ' ' || *p == '\t'))
            ++p;
        if (p < lineEnd && *p == '[') {
            const char* close = static_cast<const char*>(std::memchr(p, ']', size_t(lineEnd - p)));
            if (close) {
                const QByteArray name = QByteArray(p + 1, close - p - 1).trimmed();
                inHeader = name.compare("INI-Version", Qt::CaseInsensitive) == 0;
            }
        }
        if (inHeader)
            header.append(at, lineEnd - at).append('\n');
        at = lineEnd + 1;
    }
    return header;
}

template <typename Entries> QStringList InFileOrder(Entries entries) {
    entries.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList names;
    for (const auto& e : entries)
        names << QString::fromUtf8(e.pItem);
    return names;
}
std::unique_ptr<IniFileData> EmptyData() {
    auto data = std::make_unique<IniFileData>();
    data->SetUnicode(true);
    // A value in double quotation marks is read without them, as the platform's
    // ini calls did: the only way to store a value that begins or ends with a
    // blank (the blank of the character tables). Such values are written quoted.
    data->SetQuotes(true);
    data->SetSpaces(false);
    return data;
}
} // namespace

IniFile::IniFile() : Own(EmptyData()) {}

IniFile::IniFile(const QString& path) : IniFile() { Open(path); }

IniFile::~IniFile() = default;

void IniFile::Open(const QString& path) {
    Clear();
    FilePath = path;
    const std::optional<IniFileCache::Stamp> stamp = IniFileCache::StampOf(path);
    if (!stamp)
        return;
    IniFileCache::Contents kept = IniFileCache::Find(path, *stamp);
    if (!kept.Parsed) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        std::unique_ptr<IniFileData> parsed = EmptyData();
        parsed->LoadData(bytes.constData(), size_t(bytes.size()));
        if (!IniFileCache::Settled(*stamp)) {
            Own = std::move(parsed);
            return;
        }
        kept = {bytes, std::move(parsed)};
        IniFileCache::Keep(path, *stamp, kept);
    }
    Own.reset();
    Shared = std::move(kept);
}

void IniFile::OpenLanguageFile(const QString& path) { OpenLanguage(path, false); }

void IniFile::OpenLanguageHeader(const QString& path) { OpenLanguage(path, true); }

void IniFile::OpenLanguage(const QString& path, bool headerOnly) {
    Clear();
    FilePath = path;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // The Charset line is ASCII in every code page: read it first as it
    // stands, from the header alone.
    const QByteArray header = HeaderSectionLines(bytes);
    Own->LoadData(header.constData(), header.size());
    const int charset = ReadInteger("INI-Version", "Charset", 1);
    // The header alone is decoded as the whole file would be: as UTF-8 only
    // when all of it is.
    const QByteArray text =
        (headerOnly ? (IsUtf8(bytes) ? QString::fromUtf8(header) : DecodeCodePageText(header, charset))
                    : DecodeLanguageText(bytes, charset))
            .toUtf8();
    Clear();
    FilePath = path;
    Own->LoadData(text.constData(), text.size());
}

void IniFile::Clear() {
    Own = EmptyData();
    Shared = {};
    FilePath.clear();
}

const IniFileData& IniFile::View() const {
    if (Own)
        return *Own;
    return *Shared.Parsed;
}

IniFileData& IniFile::Writable() {
    if (!Own) {
        Own = EmptyData();
        Own->LoadData(Shared.Bytes.constData(), size_t(Shared.Bytes.size()));
        Shared = {};
    }
    return *Own;
}

// Asks the disk at each call, so the answer turns true once a first write has created the file.
bool IniFile::FileExists() const { return !FilePath.isEmpty() && QFileInfo(FilePath).isFile(); }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    const char* v = View().GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr);
    return v ? QString::fromUtf8(v) : fallback;
}

// Accepts an optional sign, then decimal digits or hex after "$" or "0x". On failure value is left
// untouched, so callers need their own default.
bool IniFile::ParseInteger(const QString& text, int& value) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith('-')) {
        negative = true;
        t = t.mid(1);
    } else if (t.startsWith('+')) {
        t = t.mid(1);
    }
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith('$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith("0x", Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // The limit lets unsigned 32-bit values in: "$FFFFFFFF" parses as 4294967295 and is stored as
    // -1, while "$100000000" is refused. "-$10" gives -16.
    if (!ok || v > 0xFFFFFFFFLL)
        return false;
    // Hex values up to 8 digits wrap into the signed range, as the platform did.
    value = static_cast<int>(static_cast<uint32_t>(negative ? -v : v));
    return true;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int fallback) const {
    const char* v = View().GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr);
    int value = 0;
    return v && ParseInteger(QString::fromUtf8(v), value) ? value : fallback;
}

// Words are tried before numbers, in either case of letters. A number is true unless it is 0, so
// "2" is true; other text, an empty value included, gives the fallback.
bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    const QString text = ReadString(section, key).trimmed();
    if (text.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    int value = 0;
    return ParseInteger(text, value) ? value != 0 : fallback;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double fallback) const {
    QString text = ReadString(section, key).trimmed();
    // Accepts a decimal comma, so "1,5" reads as 1.5. A text with both, such as "1.234,5", becomes
    // "1.234.5" and gives the fallback.
    text.replace(',', '.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : fallback;
}

bool IniFile::KeyExists(const QString& section, const QString& key) const {
    return View().GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr) != nullptr;
}

bool IniFile::SectionExists(const QString& section) const {
    return View().GetSection(Utf8(section).constData()) != nullptr;
}

QStringList IniFile::Keys(const QString& section) const {
    CSimpleIniA::TNamesDepend keys;
    View().GetAllKeys(Utf8(section).constData(), keys);
    return InFileOrder(keys);
}

QStringList IniFile::Sections() const {
    CSimpleIniA::TNamesDepend sections;
    View().GetAllSections(sections);
    return InFileOrder(sections);
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Writable().SetValue(Utf8(section).constData(), Utf8(key).constData(), Utf8(value).constData());
    return Save();
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const QString& section, const QString& key, double value) {
    // Written with a point whatever the locale. 15 significant digits keep 0.1 as "0.1" instead of
    // showing its binary rounding.
    return WriteString(section, key, QString::number(value, 'g', 15));
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
    Writable().Delete(Utf8(section).constData(), Utf8(key).constData(), true);
    return Save();
}

bool IniFile::EraseSection(const QString& section) {
    Writable().Delete(Utf8(section).constData(), nullptr);
    return Save();
}

bool IniFile::Save() {
    if (FilePath.isEmpty())
        return false;
    IniFileData& data = Writable();
    data.SetSpaces(false);
    const bool saved = data.SaveFile(Utf8(FilePath).constData(), false) >= 0;
    IniFileCache::Forget(FilePath);
    return saved;
}
