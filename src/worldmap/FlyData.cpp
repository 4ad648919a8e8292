#include "worldmap/FlyData.h"

#include "app/Session.h"
#include "maps/MapTables.h"
#include "rom/Conversions.h"
#include "worldmap/FlyRoutines.h"
#include "rom/RomTransaction.h"

namespace FlyData {

namespace {
const QString Section = "WorldMapEditor";
constexpr int NoFlag = 0;
constexpr int AlwaysShown = 0xFFFF;
// FRLG keeps fly values for names 0x58 to 0xC3 only.
constexpr int FrlgFlyValues = 108;
// RS and E keep fly values for the towns and routes, names below 50.
constexpr int RsEFlyValues = 50;

int U8(TRom& rom, RomOffset at) {
    return uint8_t(MapTables::QuietRead(rom, at, 1).at(0));
}
int U16(TRom& rom, RomOffset at) {
    return U8(rom, at) | U8(rom, at + 1) << 8;
}

// Offset 0 stands for "not found" and is refused like a range that runs past the end. The sum is
// made in 64 bits so that a large offset cannot wrap around.
bool InFile(const TRom& rom, RomOffset at, int count) {
    return at > 0 && int64_t(at) + count <= rom.FileSize;
}

// No kind means there is no editable flag table: RS on both layers, and Emerald's upper layer.
std::optional<FlyRoutines::Kind> KindOf(GameFamily family, int layer) {
    if (family == GameFamily::E && layer == 0)
        return FlyRoutines::Kind::EmeraldFlags;
    if (family == GameFamily::FRLG)
        return layer == 0 ? FlyRoutines::Kind::FrlgLowerFlags : FlyRoutines::Kind::FrlgUpperFlags;
    return std::nullopt;
}

// FRLG: the quest log reads a fixed list of 17 flags; a changed flag is
// followed there when it is one of them. Growing or moving the list would
// change nothing in the game, which never reads past its 17th flag.
void KeepScriptFlagsInStep(Session& s, int oldFlag, int newFlag, QObject* owner) {
    // 0 and 0xFFFF are table markers, not flags a script could set, so a change from or to one of
    // them leaves the list alone.
    for (const int f : {oldFlag, newFlag})
        if (f == NoFlag || f == AlwaysShown)
            return;
    if (oldFlag == newFlag)
        return;
    const RomOffset list = ScriptFlagList(s);
    if (list == 0)
        return;
    // Only the first match is replaced; a second entry with the same flag would keep its old
    // value.
    for (int i = 0; i < ScriptFlagCount; ++i)
        if (U16(s.Rom, list + i * 2) == oldFlag) {
            s.Rom.WriteWord(list + i * 2, newFlag);
            return;
        }
    s.Msg.ShowInfo(
        s.Texts(Section, "71",
                "Das alte Flag steht nicht in der Flag-Liste der Scripts. Die Liste bleibt, wie sie "
                "ist: Das Spiel liest immer genau ihre 17 Flags."),
        owner);
}
} // namespace

// A result without a Value has two meanings: RoutineMissing tells that the table cannot be read
// yet, otherwise the value simply has no entry. Writable is set only on the table path, and
// SaveFlag relies on that.
Flag ReadFlag(Session& s, int layer, int value) {
    Flag f;
    TRom& rom = s.Rom;
    const WorldMapState& st = s.WorldMap;
    if (value < 0 || value >= st.Geometry.Empty)
        return f;
    if (rom.Family == GameFamily::RS) {
        // RS computes the flag instead of looking it up: the halfword at the start is the flag of
        // value 0 and the byte at 152 is the last value covered. With 0x0800 there, value 3 gives
        // 0x0803. The length 153 includes that last byte.
        const RomOffset code = st.Fly.LowerRoutine;
        if (layer == 0 && InFile(rom, code, 153) && value <= U8(rom, code + 152))
            f.Value = (U16(rom, code) + value) & 0xFFFF;
        return f;
    }
    const auto kind = KindOf(rom.Family, layer);
    if (!kind)
        return f;
    if (!FlyRoutines::IsInstalled(s, *kind)) {
        f.RoutineMissing = true;
        return f;
    }
    const FlyRoutines::Table t = FlyRoutines::InstalledTable(s, *kind);
    // Also -1 when the routine is there but its table pointer is unusable, so such a table reads
    // as "no entry".
    const int index = t.IndexOf(value);
    if (index < 0)
        return f;
    f.Value = U16(rom, t.Offset + index * 2);
    f.Writable = true;
    return f;
}

// The count is exclusive: outside Emerald 0x8FF is accepted and 0x900 is not, unless it lies in
// 0x4000 to 0x407F or is 0xFFFF.
bool OutsideGameFlags(GameFamily family, int flag) {
    const int count = family == GameFamily::E ? 0x960 : 0x900;
    return flag >= count && !(flag >= 0x4000 && flag <= 0x407F) && flag != AlwaysShown;
}

SaveResult SaveFlag(Session& s, int layer, int value, const QString& flagText, QObject* owner) {
    RomTransaction action(s.Rom);
    const Flag old = ReadFlag(s, layer, value);
    if (old.RoutineMissing) {
        s.Msg.ShowError(s.Texts(Section, "32",
                                "Das Auslesen/Ändern der Flug-/Show-Flags ist nicht möglich, bitte zuerst "
                                "FlagRoutine ändern."),
                        owner);
        return SaveResult::Refused;
    }
    if (!old.Writable || !old.Value)
        return SaveResult::NotSaved;
    const QString text = flagText.trimmed();
    bool ok = !text.isEmpty() && text.size() <= 4;
    const int flag = ok ? text.toInt(&ok, 16) : 0;
    if (!ok) {
        s.Msg.ShowError(s.Texts("Allgemein", "44", "Ungültige Eingabe"), owner);
        return SaveResult::Refused;
    }
    if (OutsideGameFlags(s.Rom.Family, flag) &&
        !s.Msg.AskYesNo(
            "$" + Hex(flag, 4) + ": " +
                s.Texts(Section, "72",
                        "Dieses Flag gibt es im Spiel nicht (es liegt hinter seinen Flags und ist kein "
                        "Spezialflag). Trotzdem speichern?"),
            owner))
        return SaveResult::NotSaved;
    const auto kind = KindOf(s.Rom.Family, layer);
    const FlyRoutines::Table t = FlyRoutines::InstalledTable(s, *kind);
    s.Rom.WriteWord(t.Offset + t.IndexOf(value) * 2, flag);
    if (*kind == FlyRoutines::Kind::FrlgLowerFlags)
        KeepScriptFlagsInStep(s, *old.Value, flag, owner);
    return SaveResult::Saved;
}

// Returns 0 unless the pointer is valid and all 17 halfwords, 34 bytes, lie within the file.
RomOffset ScriptFlagList(Session& s) {
    const RomOffset place = s.WorldMap.Fly.ScriptFlagsPlace;
    if (place == 0 || !MapTables::IsPointerAt(s.Rom, place))
        return 0;
    const RomOffset list = ToRomOffset(MapTables::QuietLong(s.Rom, place));
    return InFile(s.Rom, list, ScriptFlagCount * 2) ? list : 0;
}

std::optional<std::array<int, 2>> UpperPosition(Session& s, int value) {
    const FlyRoutines::Table t = FlyRoutines::InstalledTable(s, FlyRoutines::Kind::FrlgPositions);
    const int index = value < s.WorldMap.Geometry.Empty ? t.IndexOf(value) : -1;
    if (index < 0)
        return std::nullopt;
    return std::array<int, 2>{U8(s.Rom, t.Offset + index * 2), U8(s.Rom, t.Offset + index * 2 + 1)};
}

bool SaveUpperPosition(Session& s, int value, int x, int y) {
    RomTransaction action(s.Rom);
    const FlyRoutines::Table t = FlyRoutines::InstalledTable(s, FlyRoutines::Kind::FrlgPositions);
    const int index = value < s.WorldMap.Geometry.Empty ? t.IndexOf(value) : -1;
    if (index < 0)
        return false;
    s.Rom.WriteByte(t.Offset + index * 2, x & 0xFF);
    s.Rom.WriteByte(t.Offset + index * 2 + 1, y & 0xFF);
    return true;
}

Fly ReadFly(Session& s, int value) {
    Fly fly;
    TRom& rom = s.Rom;
    const WorldMapState& st = s.WorldMap;
    const bool frlg = rom.Family == GameFamily::FRLG;
    if (value >= st.Geometry.Empty || value < st.Geometry.FirstName)
        return fly;
    const int index = value - st.Geometry.FirstName;
    int target = 0;
    // Past this limit there is no fly value to read; the index would run into other data.
    if (index < (frlg ? FrlgFlyValues : RsEFlyValues)) {
        const RomOffset at = st.Fly.FlyValues + index * 3;
        if (st.Fly.FlyValues != 0 && InFile(rom, at, 3)) {
            for (int i = 0; i < 3; ++i)
                fly.ValueBytes[size_t(i)] = uint8_t(U8(rom, at + i));
            // FRLG names without a fly destination read Pallet Town without a target.
            fly.HasValue = !(frlg && fly.ValueBytes == std::array<uint8_t, 3>{3, 0, 0});
            target = fly.HasValue ? fly.ValueBytes[2] : 0;
        }
    } else if (!frlg) {
        // Two names lead to a fixed target instead of a fly value.
        const bool e = rom.Family == GameFamily::E;
        target = value == 58 ? (e ? 22 : 21) : value == 73 ? (e ? 21 : 22) : 0;
    }
    const RomOffset code = st.Fly.TargetCode;
    // Two bytes of the game's code bound the target: the number equal to the first has no target,
    // and numbers above the second are past the list.
    if (code != 0 && InFile(rom, code, 8) && target != U8(rom, code) && target <= U8(rom, code + 4)) {
        const RomOffset pointerAt = frlg ? code - 14 : code + 18;
        if (MapTables::IsPointerAt(rom, pointerAt)) {
            // Entries are 8 bytes apart but only the first 6 are used: target 3 starts 24 bytes
            // into the list.
            const RomOffset entry = ToRomOffset(MapTables::QuietLong(rom, pointerAt)) + target * 8;
            if (InFile(rom, entry, 6)) {
                fly.HasTarget = true;
                fly.TargetNumber = target;
                for (int i = 0; i < 6; ++i)
                    fly.TargetBytes[size_t(i)] = uint8_t(U8(rom, entry + i));
            }
        }
    }
    if (fly.HasTarget) {
        fly.Bank = fly.TargetBytes[0];
        fly.Map = fly.TargetBytes[1];
    } else if (fly.HasValue) {
        fly.Bank = fly.ValueBytes[0];
        fly.Map = fly.ValueBytes[1];
    }
    return fly;
}

} // namespace FlyData
