#pragma once

#include <QString>

class QObject;

// Where the core needs a person to read or answer something. The desktop
// program shows message boxes; tests script the answers.
class Messages {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Messages() = default;
    virtual void ShowInfo(const QString& text, QObject* owner = nullptr) = 0;
    virtual void ShowError(const QString& text, QObject* owner = nullptr) = 0;
    virtual bool AskYesNo(const QString& text, QObject* owner = nullptr) = 0;
    virtual Answer AskYesNoCancel(const QString& text, QObject* owner = nullptr) = 0;
};

// Writes every message to stderr and answers "No" to questions: for the
// command-line tool, where nobody sits in front of a box.
class StderrMessages : public Messages {
public:
    void ShowInfo(const QString& text, QObject* owner = nullptr) override;
    void ShowError(const QString& text, QObject* owner = nullptr) override;
    bool AskYesNo(const QString& text, QObject* owner = nullptr) override;
    Answer AskYesNoCancel(const QString& text, QObject* owner = nullptr) override;
};
