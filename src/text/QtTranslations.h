#pragma once

#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

class UiText;

// Qt's own texts (the buttons of the message boxes, the file dialogs)
// follow the program's language: its file names the locale in
// "INI-Version"/"QtSprache" (for example "de"), and the translations that
// the system ships for Qt are loaded for it. Without that key, or without
// the system's files, Qt keeps its English texts.
class QtTranslations {
public:
    QtTranslations() = default;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;
    ~QtTranslations();

    // Replaces the installed translations with those of the open language.
    void Apply(const UiText& texts);
    // The locale now translated ("" for Qt's own English).
    const QString& Locale() const { return Current; }

    // The folder the system keeps Qt's translations in.
    static QString Folder();

private:
    void Remove();

    std::vector<std::unique_ptr<QTranslator>> Installed;
    QString Current;
};
