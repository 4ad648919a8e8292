#pragma once

#include "scripts/ScriptDecoder.h"
#include "scripts/ScriptImage.h"
#include "scripts/ScriptNames.h"
#include "scripts/ScriptTables.h"

#include <QByteArray>
#include <optional>

class Session;

// The open ROM as the script viewer reads it: its bytes as they are now
// (read once, so decoding touches the file no more), the family's tables,
// the session's names and, where the game's code shows it, the std script
// table.
class RomScripts {
public:
    explicit RomScripts(Session& session);
    RomScripts(const RomScripts&) = delete;
    RomScripts& operator=(const RomScripts&) = delete;

    // False when the profile names no script tables for the game.
    bool HasTables() const { return TablesLoaded; }
    const ScriptImage& Image() const { return View; }
    ScriptDecodeContext Context() const { return {Tables, Chars, Names, StdTable}; }
    ScriptListing Decode(const std::vector<uint32_t>& pointers, bool follow) const;

private:
    QByteArray Bytes;
    ScriptImage View;
    ScriptTables Tables;
    const CharTable& Chars;
    SessionScriptNames Names;
    std::optional<RomOffset> StdTable;
    bool TablesLoaded = false;
};

// The std script table, found through the game's handler of callstd in the
// script command table: the handler's literal pool holds the table's start
// and its end, stdCount script pointers further on. Nothing when the handler
// or its pool does not look like that.
std::optional<RomOffset> FindStdScriptTable(const ScriptImage& image, RomOffset commandTable, int stdCount);
