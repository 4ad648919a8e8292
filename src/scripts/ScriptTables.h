#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class IniFile;
class ProfileReader;

// What an argument of a script command means, as far as the viewer shows it
// by meaning rather than as a bare number.
enum class ScriptArgKind {
    Number,     // shown as it is
    Condition,  // the comparison a conditional command tests
    Script,     // pointer to a script: a branch the viewer follows
    Text,       // pointer to a game text
    TextOrData, // loadword's word: a text when the data index is 0
    Movement,   // pointer to a movement list
    MartList,   // pointer to a list of item (or decoration) numbers
    Pointer,    // any other word: shown in hex, not followed
    Flag,
    Var,
    Item,
    Species,
    MapBank, // with the map number right behind it: one map
    MapNumber,
    Std,
    StringVar,
    BattleType,
    LocalId, // an object of the map by its 1-based number, or the player or the camera
};

struct ScriptArgLayout {
    int Size = 1; // 1, 2 or 4 bytes, little-endian, unaligned
    ScriptArgKind Kind = ScriptArgKind::Number;
    // A half that the engine reads through its variables: from 0x4000 up it
    // names a variable whose content is used.
    bool VarOrValue = false;
};

// Why a script cannot go on with the byte after a command.
enum class ScriptCommandStop { None, End, Warp };

struct ScriptCommandInfo {
    bool Known = false; // false beyond the family's command table: the engine stops
    QString Name;
    std::vector<ScriptArgLayout> Args;
    int Length = 1;        // bytes with the command byte
    bool Variable = false; // trainerbattle: its words follow from its type
    ScriptCommandStop Stop = ScriptCommandStop::None;
};

// The words behind a trainerbattle's five fixed bytes.
enum class BattleWord { Intro, Defeat, NotEnough, Victory, Script };

struct BattleTypeInfo {
    QString Name;
    std::vector<BattleWord> Words;
};

// One family's names of the script engine: commands, trainerbattle types,
// std scripts, movement bytes and the text codes. Read from the ini the
// version section names ("SkriptIni").
class ScriptTables {
public:
    std::array<ScriptCommandInfo, 256> Commands;
    std::vector<BattleTypeInfo> BattleTypes; // by type byte; others read like type 0
    QStringList StdNames;                    // by std number; the table ends there
    std::array<QString, 256> Movements;
    std::array<QString, 256> ControlCodes; // FC code
    std::array<QString, 256> Placeholders; // FD id
    std::array<QString, 256> CharCodes;    // bytes that take the next byte as their argument

    // Fills the tables from the sections of a script ini; false when it has
    // no commands at all (a missing file).
    bool Load(const IniFile& file);

    const BattleTypeInfo& BattleType(int type) const;
    // A command's argument layout from its text in the ini ("byte:condition,
    // word:script").
    static std::vector<ScriptArgLayout> ParseArgs(const QString& text);
};

// The tables of the open ROM's family, from the file the profile names;
// false when there is none.
bool LoadScriptTables(ScriptTables& tables, ProfileReader& profile, const QString& programDir);
