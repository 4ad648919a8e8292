#pragma once

#include <QString>

class QObject;

// Input boxes and file dialogs that a core operation needs. The desktop
// program shows real dialogs; tests answer from a script. An empty file name
// or a false result means the user cancelled.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual QString OpenFileName(const QString& preset, const QString& filter, QObject* owner = nullptr) = 0;
    virtual QString SaveFileName(const QString& preset, const QString& filter, QObject* owner = nullptr) = 0;
    virtual bool InputText(const QString& caption, const QString& prompt, QString& value,
                           QObject* owner = nullptr) = 0;
};

// Cancels every dialog: for the command line and the benchmarks, where
// nobody sits in front of one.
class CancellingPrompts : public Prompts {
public:
    QString OpenFileName(const QString&, const QString&, QObject* = nullptr) override { return {}; }
    QString SaveFileName(const QString&, const QString&, QObject* = nullptr) override { return {}; }
    bool InputText(const QString&, const QString&, QString&, QObject* = nullptr) override { return false; }
};

// Converts the platform's filter syntax "Name (*.a)|*.a|Other|*.*" into the
// "Name (*.a);;Other (*.*)" form of the file dialogs.
QString DialogFilter(const QString& pipeFilter);
