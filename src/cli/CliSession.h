#pragma once

#include "app/Session.h"
#include "rom/Messages.h"

#include <memory>

// A session for the command line: messages go to stderr, dialogs are
// cancelled, and the ROM is opened through the editor's own loading code.
class CliSession {
public:
    CliSession();
    // Opens and loads the ROM; false (with the reason on stderr) when it cannot be edited.
    bool OpenRom(const QString& path);
    Session& S() { return *Data; }

private:
    class NoPrompts : public Prompts {
    public:
        QString OpenFileName(const QString&, const QString&, QObject*) override { return {}; }
        QString SaveFileName(const QString&, const QString&, QObject*) override { return {}; }
        bool InputText(const QString&, const QString&, QString&, QObject*) override { return false; }
    };
    StderrMessages Msg;
    NoPrompts Ask;
    std::unique_ptr<Session> Data;
};
