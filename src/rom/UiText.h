#pragma once

#include "rom/IniFile.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class ProfileReader;

// Every text a user sees: looked up by section and key in the active language
// file, with the built-in (German) text as the fallback.
class UiText {
public:
    struct Language {
        QString BaseName;
        QString DisplayName;
    };

    QString operator()(const QString& section, const QString& key, const QString& fallback) const;

    // Folder of the program, ending in "/"; the language files lie in its Ini folder.
    void SetProgramDir(const QString& programDir);
    bool HasLanguageList() const;
    // Reads Ini/Sprachen.ini and opens the stored (or first) language.
    void ReadLanguageList(const IniFile& profile);
    // The same with the settings as the program keeps them.
    void ReadLanguageList(ProfileReader& profile);
    // Opens the language at this position of the list (0 when out of range).
    void OpenLanguage(int index);
    int IndexOf(const QString& displayName) const;
    const QVector<Language>& Languages() const { return List; }
    const QString& CurrentLanguage() const { return Current; }
    void SetCurrentLanguage(const QString& displayName) { Current = displayName; }
    const IniFile& File() const { return LanguageFile; }
    bool IsFileOpen() const { return FileOpen; }

private:
    // stored: the setting "Sprache", when there is one.
    void ReadLanguageList(const std::optional<QString>& stored);
    QString LanguagePath(const QString& baseName) const;
    void CloseLanguage();

    // What the open language file was when it was read.
    struct FileStamp {
        bool Exists = false;
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const FileStamp&) const = default;
    };

    QString ProgramDir;
    QVector<Language> List;
    QString Current;
    IniFile LanguageFile;
    bool FileOpen = false;
    FileStamp OpenStamp;
};
