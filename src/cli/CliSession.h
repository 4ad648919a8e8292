#pragma once

#include "app/Session.h"
#include "rom/Messages.h"

#include <QTemporaryDir>
#include <memory>

struct MapRef;

// The file a writing command changes: source itself, or (with a copy named
// that is not source) that copy, written anew from source. Empty, after the
// reason on stderr, when the copy cannot be written.
QString WritableTarget(const QString& source, const QString& copy);

// A session for the command line: messages go to stderr, dialogs are
// cancelled, and the ROM is opened through the editor's own loading code.
class CliSession {
public:
    CliSession();
    // Opens and loads the ROM; false (with the reason on stderr) when it cannot be edited.
    bool OpenRom(const QString& path);
    // For commands that only read: loading a map may repair it in the file
    // (a border too large for the editor becomes 2 x 2), so these open a
    // private copy of the ROM, and build the map list.
    bool OpenRomCopy(const QString& path);
    // Parses "Bank.Map" of an existing map; otherwise says why and gives the
    // exit status in status.
    bool ExistingMap(const QString& text, MapRef& ref, int& status);
    Session& S() { return *Data; }

private:
    StderrMessages Msg;
    CancellingPrompts Ask;
    std::unique_ptr<Session> Data;
    QTemporaryDir CopyFolder;
};
