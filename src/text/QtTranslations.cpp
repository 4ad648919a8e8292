/*
 * Keeps at most one Qt translator installed, chosen by the locale in the open language file, and
 * takes it out again on a change or on destruction.
 */
#include "text/QtTranslations.h"

#include "rom/UiText.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslations::~QtTranslations() {
    Remove();
}

QString QtTranslations::Folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtTranslations::Remove() {
    // The application holds bare pointers, so each translator is taken out before clear() destroys
    // it.
    for (auto& translator : Installed)
        QCoreApplication::removeTranslator(translator.get());
    Installed.clear();
    Current.clear();
}

void QtTranslations::Apply(const UiText& texts) {
    // Done first, so that each early return below leaves Qt's English texts and an empty locale.
    Remove();
    if (!texts.IsFileOpen())
        return;
    const QString locale = texts.File().ReadString("INI-Version", "QtSprache").trimmed();
    if (locale.isEmpty())
        return;
    for (const char* catalogue : {"qtbase", "qt"}) {
        auto translator = std::make_unique<QTranslator>();
        // A translator that fails to load is destroyed here and the next catalogue is tried.
        if (!translator->load(QLocale(locale), catalogue, "_", Folder()))
            continue;
        QCoreApplication::installTranslator(translator.get());
        Installed.push_back(std::move(translator));
        // "qt" is the meta catalogue that includes "qtbase": one is enough.
        break;
    }
    if (!Installed.empty())
        Current = locale;
}
