#pragma once

#include "rom/Messages.h"
#include "rom/Prompts.h"

class QWidget;
class UiText;

// The desktop program's answers to the core's seams: message boxes with
// their captions from the language file, and the file and input dialogs.
class MessageBoxDialog : public Messages, public Prompts {
public:
    // The captions come from these texts once they are set.
    void SetTexts(const UiText* texts) { Texts = texts; }
    // The window that owns a box when a caller names none.
    void SetMainWindow(QWidget* window) { MainWindow = window; }

    void ShowInfo(const QString& text, QObject* owner = nullptr) override;
    void ShowError(const QString& text, QObject* owner = nullptr) override;
    bool AskYesNo(const QString& text, QObject* owner = nullptr) override;
    Answer AskYesNoCancel(const QString& text, QObject* owner = nullptr) override;

    QString OpenFileName(const QString& preset, const QString& filter, QObject* owner = nullptr) override;
    QString SaveFileName(const QString& preset, const QString& filter, QObject* owner = nullptr) override;
    bool InputText(const QString& caption, const QString& prompt, QString& value, QObject* owner = nullptr) override;

private:
    QWidget* Owner(QObject* owner) const;
    QString Caption(const QString& key, const QString& fallback) const;

    const UiText* Texts = nullptr;
    QWidget* MainWindow = nullptr;
};
