#include "rom/UiText.h"

#include <QFileInfo>

QString UiText::operator()(const QString& section, const QString& key, const QString& fallback) const {
    return FileOpen ? LanguageFile.ReadString(section, key, fallback) : fallback;
}

void UiText::SetProgramDir(const QString& programDir) { ProgramDir = programDir; }

bool UiText::HasLanguageList() const { return QFileInfo(ProgramDir + "Ini/Sprachen.ini").isFile(); }

void UiText::ReadLanguageList(const IniFile& profile) {
    List.clear();
    FileOpen = false;
    LanguageFile.Clear();
    if (!HasLanguageList()) {
        Current = profile.ReadString("Einstellungen", "Sprache", {});
        return;
    }
    const IniFile languages(ProgramDir + "Ini/Sprachen.ini");
    const QStringList keys = languages.Keys("Sprachen");
    for (int i = 0; i < keys.size(); ++i) {
        Language language;
        language.BaseName = languages.ReadString("Sprachen", keys[i], "[" + QString::number(i) + " Sprachen]");
        const IniFile file(ProgramDir + "Ini/Sprachen/" + language.BaseName + ".ini");
        language.DisplayName = file.ReadString("INI-Version", "Sprache", language.BaseName);
        List.push_back(language);
    }
    Current = profile.ReadString("Einstellungen", "Sprache", List.isEmpty() ? QString() : List[0].DisplayName);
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
        FileOpen = false;
        LanguageFile.Clear();
        return;
    }
    if (index < 0 || index >= List.size())
        index = 0;
    LanguageFile.Open(ProgramDir + "Ini/Sprachen/" + List[index].BaseName + ".ini");
    FileOpen = LanguageFile.FileExists();
}
