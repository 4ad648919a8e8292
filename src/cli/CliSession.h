#pragma once

#include "app/Session.h"
#include "rom/Messages.h"

#include <memory>

struct MapRef;
class OffsetChooser;

// A session for the command line: messages go to stderr, dialogs are
// cancelled, and the ROM is opened through the editor's own loading code.
class CliSession {
public:
    CliSession();
    ~CliSession();
    // Opens and loads the ROM; false (with the reason on stderr) when it
    // cannot be edited. readOnly: for commands that only read the file and
    // open no map (a read-only file or file system is no obstacle then).
    bool OpenRom(const QString& path, bool readOnly = false);
    // For commands that only read but open maps: loading a map may repair it
    // (a border too large for the editor becomes 2 x 2), so these open the
    // ROM for reading with its writes kept in memory and never written, and
    // build the map list.
    bool OpenRomCopy(const QString& path);
    // For commands that edit maps: opens and loads the ROM at path and builds
    // the map list; written in place (not into a copy) the ROM is backed up
    // first when the "Backup" setting says so, as the editor does.
    bool OpenRomForEditing(const QString& path, bool inPlace);
    // Whether path can be opened as a ROM at all, without writing to it and
    // without loading it; the reason goes to stderr when it cannot.
    bool CheckRom(const QString& path);
    // Prints that count of the total maps could not be read.
    void ReportUnreadable(int count, int total);
    // Parses "Bank.Map" of an existing map; otherwise says why and gives the
    // exit status in status.
    bool ExistingMap(const QString& text, MapRef& ref, int& status);
    Session& S() { return *Data; }

    // For commands that write: the repoint service finds free space on its
    // own, as the automatic search does, whatever the settings say.
    void SearchFreeSpaceAutomatically();

private:
    StderrMessages Msg;
    std::unique_ptr<OffsetChooser> Automatic;
    CancellingPrompts Ask;
    std::unique_ptr<Session> Data;
};
