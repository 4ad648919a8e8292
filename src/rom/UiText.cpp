#include "rom/UiText.h"

#include "rom/FileLookup.h"
#include "rom/ProfileReader.h"

#include <QFileInfo>

QString UiText::operator()(const QString& section, const QString& key, const QString& fallback) const {
    return FileOpen ? LanguageFile.ReadString(section, key, fallback) : fallback;
}

void UiText::SetProgramDir(const QString& programDir) { ProgramDir = programDir; }

QString UiText::LanguagePath(const QString& baseName) const {
    return FindFileIgnoringCase(ProgramDir, "Ini/Sprachen/" + baseName + ".ini");
}

bool UiText::HasLanguageList() const {
    return QFileInfo(ProgramDir + "Ini/Sprachen.ini").isFile();
}

void UiText::ReadLanguageList(const IniFile& profile) {
    ReadLanguageList(profile.KeyExists("Einstellungen", "Sprache")
                         ? std::optional(profile.ReadString("Einstellungen", "Sprache"))
                         : std::nullopt);
}

void UiText::ReadLanguageList(ProfileReader& profile) {
    ReadLanguageList(profile.SettingExists("Sprache")
                         ? std::optional(profile.ReadProfileString("Sprache", ProfileSectionKind::Settings))
                         : std::nullopt);
}

void UiText::ReadLanguageList(const std::optional<QString>& stored) {
    List.clear();
    if (!HasLanguageList()) {
        CloseLanguage();
        Current = stored.value_or(QString());
        return;
    }
    const IniFile languages(ProgramDir + "Ini/Sprachen.ini");
    const QStringList keys = languages.Keys("Sprachen");
    // The list needs each file's name only, which its header gives.
    IniFile header;
    for (int i = 0; i < keys.size(); ++i) {
        Language language;
        language.BaseName =
            languages.ReadString("Sprachen", keys[i], "[" + QString::number(i) + " Sprachen]");
        header.OpenLanguageHeader(LanguagePath(language.BaseName));
        language.DisplayName = header.ReadString("INI-Version", "Sprache", language.BaseName);
        List.push_back(language);
    }
    Current = stored.value_or(List.isEmpty() ? QString() : List[0].DisplayName);
    OpenLanguage(IndexOf(Current));
}

int UiText::IndexOf(const QString& displayName) const {
    for (int i = 0; i < List.size(); ++i)
        if (List[i].DisplayName == displayName)
            return i;
    return -1;
}

void UiText::OpenLanguage(int index) {
    if (List.isEmpty()) {
        CloseLanguage();
        return;
    }
    if (index < 0 || index >= List.size())
        index = 0;
    const QString path = LanguagePath(List[index].BaseName);
    // The file open already is read again only when it has changed since.
    const QFileInfo info(path);
    const FileStamp stamp{info.isFile(), info.size(), info.lastModified()};
    if (FileOpen && LanguageFile.Path() == path && stamp == OpenStamp)
        return;
    LanguageFile.OpenLanguageFile(path);
    FileOpen = LanguageFile.FileExists();
    OpenStamp = FileOpen ? stamp : FileStamp{};
}

void UiText::CloseLanguage() {
    FileOpen = false;
    LanguageFile.Clear();
    OpenStamp = {};
}
