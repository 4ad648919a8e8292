#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <array>
#include <optional>

class QObject;
class Session;

// The fly and show flags of the map names, their fly values and fly targets.
namespace FlyData {

// The flag of a value on a layer (0 lower, 1 upper).
struct Flag {
    // The routine that reads the flags is not installed (E, FRLG): the flags
    // cannot be read or changed until "Routinen ändern".
    bool RoutineMissing = false;
    std::optional<int> Value; // none when the value has no entry
    bool Writable = false;    // RS: read only
};
Flag ReadFlag(Session& session, int layer, int value);

// The flag of one past the game's flags that is not a special flag.
bool OutsideGameFlags(GameFamily family, int flag);

enum class SaveResult { Saved, Refused, NotSaved };
// "FlugShowFlag Speichern": flagText as typed (hex, padded on the left).
// Asks before saving a flag the game does not have; FRLG's lower layer keeps
// the script flag list in step.
SaveResult SaveFlag(Session& session, int layer, int value, const QString& flagText,
                    QObject* owner = nullptr);

// FRLG: the flags the scripts set for the region map; the game reads
// exactly this many.
constexpr int ScriptFlagCount = 17;
RomOffset ScriptFlagList(Session& session);

// FRLG: the square of an upper-layer name in the installed position table
// (x, y); none without the routine or outside its table. 0xFF 0xFF is the
// table's "none": the game places that name itself.
std::optional<std::array<int, 2>> UpperPosition(Session& session, int value);
bool SaveUpperPosition(Session& session, int value, int x, int y);

struct Fly {
    bool HasValue = false;
    std::array<uint8_t, 3> ValueBytes{}; // bank, map, target number
    bool HasTarget = false;
    int TargetNumber = 0;
    std::array<uint8_t, 6> TargetBytes{}; // bank, map, x (16 bits), y (16 bits)
    // The map to open: the target's, else the fly value's; -1 when neither.
    int Bank = -1;
    int Map = -1;
};
Fly ReadFly(Session& session, int value);

} // namespace FlyData
