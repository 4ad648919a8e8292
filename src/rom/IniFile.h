#pragma once

#include "rom/IniFileCache.h"

#include <QString>
#include <QStringList>
#include <memory>

struct IniFileData;

// One ini file: sections in brackets, key=value lines, UTF-8. Keys and
// sections are listed in file order and every write reaches the disk at once.
// Lookups ignore the case of section and key names.
class IniFile {
public:
    IniFile();
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Reads the file at path; a missing file gives an empty ini that is
    // created on the first write.
    void Open(const QString& path);
    // Opens a file that may be in a legacy code page: when it is not valid
    // UTF-8 it is decoded by the number its section "INI-Version" gives as
    // "Charset" (a language file). Such a file is only read.
    void OpenLanguageFile(const QString& path);
    // Reads only the section "INI-Version" of a language file (its name,
    // font and code page), as OpenLanguageFile would read it.
    void OpenLanguageHeader(const QString& path);
    void Clear();
    const QString& Path() const { return FilePath; }
    // The parse this file shares with every other opener of the unchanged
    // file; none (null Parsed) while it has one of its own.
    IniFileCache::Contents SharedParse() const { return Shared; }
    bool FileExists() const;

    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    double ReadFloat(const QString& section, const QString& key, double fallback) const;
    bool KeyExists(const QString& section, const QString& key) const;
    bool SectionExists(const QString& section) const;
    QStringList Keys(const QString& section) const;
    QStringList Sections() const;

    // Each write saves the file; false when it could not be written.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool WriteFloat(const QString& section, const QString& key, double value);
    bool DeleteKey(const QString& section, const QString& key);
    bool EraseSection(const QString& section);

    // The integer text syntax of the profile: decimal, or hex after "$" or "0x".
    static bool ParseInteger(const QString& text, int& value);

private:
    bool Save();
    void OpenLanguage(const QString& path, bool headerOnly);
    // What reads see: the own parse, or the one shared with every other
    // opener of the unchanged file.
    const IniFileData& View() const;
    // The own parse, made from the shared one's bytes at the first write.
    IniFileData& Writable();

    QString FilePath;
    std::unique_ptr<IniFileData> Own;
    IniFileCache::Contents Shared;
};
