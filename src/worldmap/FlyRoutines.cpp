#include "worldmap/FlyRoutines.h"

#include "app/Session.h"
#include "maps/MapTables.h"
#include "repoint/FreeSpace.h"
#include "rom/Conversions.h"
#include "worldmap/FlyRoutineCode.h"
#include "worldmap/WorldMapData.h"
#include "rom/RomTransaction.h"

#include <algorithm>
#include <array>

namespace FlyRoutines {

namespace {
const QString Section = "WorldMapEditor";
// Both words follow the last entry of a flag table. They belong to its stored size but not to its
// count.
constexpr uint16_t EndWord = 0x0000;
constexpr uint16_t ReserveWord = 0x7777;
constexpr int MaxTableEntries = 255; // the routines compare with an 8-bit count

#define FRLG_FLAG_ANCHOR "00B50006000E002808D00128"
// Each signature covers bytes that are the same in every installed copy. The position routine's
// starts at 16, because its call at 2 and its count at 12 are patched and would differ from the
// template. A change to the code arrays has to be repeated here, or installed routines are no
// longer recognised.
const RoutineLayout Layouts[] = {
    {Kind::EmeraldFlags, "00B50004000C011C", "00B518B40004000C", 0, 324, 324, 324,
     "00B50004000C0904090CFFF7E1", FlyRoutineCode::EmeraldCountByte, FlyRoutineCode::EmeraldTablePointer, 0,
     2, true},
    {Kind::FrlgLowerFlags, "00B50006000E58386D28", "00B51CB40004000C", 0, 668, 666, 1260, FRLG_FLAG_ANCHOR,
     FlyRoutineCode::FrlgLowerCountByte, FlyRoutineCode::FrlgLowerTablePointer, 0x58, 2, true},
    {Kind::FrlgUpperFlags, "00B50006000E7E384728", "00B512B40004000C", 0, 592, 590, 592, FRLG_FLAG_ANCHOR,
     FlyRoutineCode::FrlgUpperCountByte, FlyRoutineCode::FrlgUpperTablePointer, 0x7E, 2, true},
    {Kind::FrlgPositions, "30B5FFF7DDFE0004000C66385C28", "0BE040000F490918", 16, 1060, 1056, 1060,
     "30B50006000E051C09060C0E", FlyRoutineCode::FrlgPositionsCountByte,
     FlyRoutineCode::FrlgPositionsTablePointer, 0x66, 2, false},
};
#undef FRLG_FLAG_ANCHOR

// Distances from g, the game's "current map name" function, to the
// functions the position routine calls.
constexpr int DefaultPositionDistance = 0x28;
// Negative, as this function lies before g; EncodeBl keeps the low 23 bits of the distance, so the
// sign survives.
constexpr int RegionMapDistance = -0x2CE0;
constexpr int SectionDistance = 0x664;

// Emerald and FRLG's lower layer can share a profile entry because KindsOf never returns both for
// one family.
const char* EntryOf(Kind kind) {
    switch (kind) {
    case Kind::EmeraldFlags:
    case Kind::FrlgLowerFlags:
        return "FlugShowFlag";
    case Kind::FrlgUpperFlags:
        return "FlugShowFlagBlau";
    case Kind::FrlgPositions:
        return "WeltkarteSetIconLocation";
    }
    return "";
}

// The order is the order of installation. An empty list, as for RS, makes InstallAll refuse and
// AddOwnedRanges add nothing.
std::vector<Kind> KindsOf(GameFamily family) {
    if (family == GameFamily::E)
        return {Kind::EmeraldFlags};
    if (family == GameFamily::FRLG)
        return {Kind::FrlgLowerFlags, Kind::FrlgUpperFlags, Kind::FrlgPositions};
    return {};
}

bool BytesAre(TRom& rom, RomOffset at, const char* hex) {
    const QByteArray expected = QByteArray::fromHex(hex);
    return at > 0 && at + expected.size() <= rom.FileSize &&
           MapTables::QuietRead(rom, at, expected.size()) == expected;
}

uint16_t QuietU16(TRom& rom, RomOffset at) {
    const QByteArray b = MapTables::QuietRead(rom, at, 2);
    return uint16_t(uint8_t(b[0]) | uint8_t(b[1]) << 8);
}

bool InstalledAt(TRom& rom, const RoutineLayout& layout, RomOffset place) {
    return place > 0 && BytesAre(rom, place + layout.SignatureAt, layout.Signature);
}

// Offset is set only when the routine, its pointer and the whole table check out. A table whose
// range fails still has its Count, so callers have to test Offset and not Count.
Table TableAt(TRom& rom, const RoutineLayout& layout, RomOffset place) {
    Table t;
    t.First = layout.FirstValue;
    if (!InstalledAt(rom, layout, place) || !MapTables::IsPointerAt(rom, place + layout.TablePointer))
        return t;
    // Read as unsigned, since counts above 127 occur. A flag table of 213 entries stores (213 + 2)
    // * 2 = 430 bytes with its two end words; a position table of 95 stores (95 + 1) * 2 = 192.
    t.Count = uint8_t(MapTables::QuietRead(rom, place + layout.CountByte, 1).at(0));
    // The position table has one entry more, for the empty value.
    t.StoredBytes = (t.Count + (layout.EndWords ? 2 : 1)) * layout.EntryBytes;
    const RomOffset offset = ToRomOffset(MapTables::QuietLong(rom, place + layout.TablePointer));
    if (offset >= WritableStart && offset + t.StoredBytes <= rom.FileSize)
        t.Offset = offset;
    return t;
}

// A profile lookup that shows nothing: the free-space search runs in the
// middle of other work and must not pop up the profile's error boxes.
class SilentMessages : public Messages {
public:
    void ShowInfo(const QString&, QObject*) override {}
    void ShowError(const QString&, QObject*) override {}
    // Questions are answered with no or cancel, so a silent lookup never agrees to anything.
    bool AskYesNo(const QString&, QObject*) override { return false; }
    Answer AskYesNoCancel(const QString&, QObject*) override { return Answer::Cancel; }
};

// Goes through the profile rather than PlaceOf, so it does not depend on the world map having been
// opened. 0 stands for "not found", which TableAt treats as not installed.
RomOffset LocateQuietly(Session& s, Kind kind) {
    SilentMessages silent;
    ProfileReader quiet(s.ProfileIni, s.Rom, s.Search, silent, s.Texts);
    if (quiet.ResolveSection(EntryOf(kind)).isEmpty())
        return 0;
    return quiet.TableOffsetOf(EntryOf(kind));
}

// ---- the initial tables ----------------------------------------------------

void Rising(std::vector<uint16_t>& t, int from, int to, int firstFlag) {
    // Both ends are included and t must already be long enough. Rising(t, 55, 61, 0x089B) sets
    // t[55] to 0x089B and t[61] to 0x08A1.
    for (int i = from; i <= to; ++i)
        t[size_t(i)] = uint16_t(firstFlag + i - from);
}

// The index is the map name minus the layout's first value, and 0xFFFF, a route, is the starting
// point for every entry. Positions have no flags and get an empty list.
std::vector<uint16_t> InitialFlags(Kind kind) {
    std::vector<uint16_t> t;
    switch (kind) {
    case Kind::EmeraldFlags:
        t.assign(74, 0xFFFF);
        Rising(t, 0, 15, 0x086F); // the towns and cities
        t[58] = 0x08A8;           // Battle Frontier
        // Southern Island is the game's only "route once a flag is set"
        // name; a table can only say shown or not, and shown for good keeps
        // it reachable as the game leaves it.
        t[73] = 0xFFFF;
        break;
    case Kind::FrlgLowerFlags:
        t.assign(62, 0xFFFF);
        Rising(t, 0, 10, 0x0890);
        // Index 11 is name 0x58 + 11 = 0x63, the one for which the routine checks the fly
        // permission before it reads this flag.
        t[11] = 0x08A2;
        t[12] = 0x08A3;
        // The flags run on from index 10, which has 0x089A; indexes 11 and 12 take the two after
        // this run, 0x08A2 and 0x08A3.
        Rising(t, 55, 61, 0x089B);
        break;
    case Kind::FrlgUpperFlags:
        t.assign(62, 0xFFFF);
        Rising(t, 0, 16, 0x08A4);
        Rising(t, 48, 61, 0x08B5);
        break;
    case Kind::FrlgPositions:
        break;
    }
    return t;
}

// (x, y) of the upper-layer names that the game places by hand; 0xFF 0xFF for the others.
std::vector<std::array<uint8_t, 2>> InitialPositions() {
    std::vector<std::array<uint8_t, 2>> t(95, {0xFF, 0xFF});
    // Each row is index, x, y, with the index counted from name 0x66: the first row puts name 0x7E
    // at (4, 6). An index not listed, such as 83, keeps 0xFF 0xFF.
    const int listed[][3] = {{24, 4, 6},  {25, 9, 3},   {26, 14, 9}, {27, 14, 7},  {28, 12, 6},  {29, 15, 9},
                             {30, 2, 4},  {31, 11, 6},  {32, 14, 6}, {33, 4, 14},  {34, 12, 12}, {35, 2, 3},
                             {36, 18, 3}, {37, 8, 14},  {38, 18, 6}, {39, 13, 2},  {40, 18, 4},  {72, 10, 8},
                             {73, 2, 3},  {74, 14, 12}, {75, 3, 4},  {76, 17, 11}, {77, 5, 6},   {78, 16, 8},
                             {79, 18, 9}, {80, 17, 3},  {81, 15, 0}, {82, 9, 12},  {84, 16, 11}, {85, 18, 13},
                             {86, 3, 12}, {87, 4, 12},  {88, 5, 12}, {89, 6, 12},  {90, 6, 12},  {91, 7, 12},
                             {92, 8, 12}, {93, 2, 3},   {94, 11, 6}};
    for (const auto& e : listed)
        t[size_t(e[0])] = {uint8_t(e[1]), uint8_t(e[2])};
    return t;
}

// The table bytes for count entries: the initial entries, "none" for the
// rest, then (flag tables) the end word and the reserve word.
QByteArray TableBytes(Kind kind, int count) {
    QByteArray bytes;
    if (kind == Kind::FrlgPositions) {
        const auto initial = InitialPositions();
        // One entry more than the count: the routine reads index count too
        // (the empty value), and it must say "none".
        for (int i = 0; i <= count; ++i) {
            // The test against count matters when the table is shorter than the initial list:
            // entry number count must stay "none" even if the list has a square for it.
            const auto e = i < int(initial.size()) && i < count ? initial[size_t(i)]
                                                                : std::array<uint8_t, 2>{0xFF, 0xFF};
            bytes.append(char(e[0])).append(char(e[1]));
        }
        return bytes;
    }
    const std::vector<uint16_t> initial = InitialFlags(kind);
    for (int i = 0; i < count; ++i) {
        // The initial list is cut or filled up with routes to fit: with 213 entries Emerald's 74
        // are followed by 139 times 0xFFFF.
        const uint16_t v = i < int(initial.size()) ? initial[size_t(i)] : 0xFFFF;
        bytes.append(char(v & 0xFF)).append(char(v >> 8));
    }
    // The routines' compare lets an index equal to the count through, so the empty value reads
    // EndWord. Its 0 is what makes them answer "none"; without it they would take whatever follows
    // for a flag.
    for (const uint16_t w : {EndWord, ReserveWord})
        bytes.append(char(w & 0xFF)).append(char(w >> 8));
    return bytes;
}

// Stores the low byte first, in place. The array must already reach at + 4, so callers resize it
// beforehand.
void Put32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t RamAddress(Session& s, uint32_t english, uint32_t japanese) {
    return s.Rom.LanguageCode == "J" ? japanese : english;
}

// The empty value itself is not counted. With Empty at 0xC5 this gives 109 lower flags, 71 upper
// flags and 95 positions.
int CountFor(Session& s, Kind kind) {
    const WorldMapGeometry& g = s.WorldMap.Geometry;
    return g.Empty - RoutineLayoutOf(kind).FirstValue;
}

// What the installer writes at the routine's place (the routine, its data
// and, for FRLG, its table), or a reason why it cannot.
struct Plan {
    RomOffset Place = 0;
    QByteArray Bytes;
    QString Refused;
};

// Writes nothing to the ROM. A refused plan carries its reason and no bytes; Place is set first
// because the error message shows it.
Plan PlanFor(Session& s, Kind kind) {
    const RoutineLayout& layout = RoutineLayoutOf(kind);
    TRom& rom = s.Rom;
    Plan plan;
    plan.Place = PlaceOf(s, kind);
    const RomOffset p = plan.Place;
    if (p <= 0) {
        plan.Refused = s.Texts(Section, "74", "Die Stelle der Routine wurde nicht gefunden.");
        return plan;
    }
    // THUMB rounds pc down to a multiple of 4 for its data loads. Emerald's ldr at 14 uses (14 +
    // 4) rounded to 16, plus 52, which is 68; at a place two bytes off it would read from 70
    // instead.
    if (p % 4 != 0) {
        plan.Refused = s.Texts(Section, "75", "Die Stelle der Routine ist kein Vielfaches von 4.");
        return plan;
    }
    // The editor's own routine is accepted too, so that installing again can renew it.
    if (p + layout.Room > rom.FileSize ||
        !(BytesAre(rom, p, layout.GameStart) || InstalledAt(rom, layout, p))) {
        plan.Refused = s.Texts(
            Section, "76", "An der Stelle steht weder die Funktion des Spiels noch die Routine des Editors.");
        return plan;
    }
    // The bytes of the following function prove that the replaced one has the expected length.
    // Without this check the filler at the end could overwrite other code.
    if (!BytesAre(rom, p + layout.AnchorAt, layout.Anchor)) {
        plan.Refused = s.Texts(Section, "77", "Die nächste Funktion liegt nicht im erwarteten Abstand.");
        return plan;
    }
    const int count = CountFor(s, kind);
    if (count < 1 || count > MaxTableEntries) {
        plan.Refused =
            s.Texts(Section, "78", "Die Routine passt nicht in den Platz der Funktion, die sie ersetzt.");
        return plan;
    }

    QByteArray b;
    // Stays 0 for Emerald, whose table is placed and written by InstallOne.
    int tableAt = 0;
    switch (kind) {
    case Kind::EmeraldFlags:
        b = FlyRoutineCode::EmeraldFlags();
        break;
    case Kind::FrlgLowerFlags:
        b = FlyRoutineCode::FrlgLowerFlags();
        tableAt = FlyRoutineCode::FrlgLowerTable;
        break;
    case Kind::FrlgUpperFlags:
        b = FlyRoutineCode::FrlgUpperFlags();
        tableAt = FlyRoutineCode::FrlgUpperTable;
        break;
    case Kind::FrlgPositions:
        b = FlyRoutineCode::FrlgPositions();
        tableAt = FlyRoutineCode::FrlgPositionsTable;
        break;
    }
    // The count is the operand of a compare instruction, which is why it has to fit in one byte.
    b[layout.CountByte] = char(count);

    if (kind == Kind::FrlgPositions) {
        const RomOffset g = s.WorldMap.Fly.CurrentLocation;
        // In the same order as sources below: the loop pairs them by index.
        const int64_t targets[] = {g, g + DefaultPositionDistance, g + RegionMapDistance,
                                   g + SectionDistance};
        const int sources[] = {
            FlyRoutineCode::FrlgPositionsCallCurrent, FlyRoutineCode::FrlgPositionsCallDefault,
            FlyRoutineCode::FrlgPositionsCallRegion, FlyRoutineCode::FrlgPositionsCallSection};
        // The function being replaced calls g first, as ours does: a g that
        // is not called there is not the function the routine needs.
        const int64_t called = FlyRoutineCode::DecodeBl(p + 2, QuietU16(rom, p + 2), QuietU16(rom, p + 4));
        const bool inFile = std::all_of(std::begin(targets), std::end(targets),
                                        [&](int64_t t) { return t > 0 && t < rom.FileSize; });
        // The comparison also holds when the editor's routine is already there, since its call to
        // g sits at offset 2 as well.
        if (g <= 0 || called != g || !inFile) {
            plan.Refused = s.Texts(
                Section, "79", "Die Funktionen des Spiels, die die Routine aufruft, wurden nicht gefunden.");
            return plan;
        }
        // A BL stores the distance from its own place, so each call is encoded from p plus its
        // offset and the bytes are valid only at p.
        for (int i = 0; i < 4; ++i)
            Put32(b, sources[i], FlyRoutineCode::EncodeBl(p + sources[i], targets[i]));
        b.resize(FlyRoutineCode::FrlgPositionsTable);
        Put32(b, FlyRoutineCode::FrlgPositionsTablePointer, ToRomPointer(p + tableAt));
        const uint32_t cursor = RamAddress(s, 0x020399E4, 0x0203995C);
        Put32(b, FlyRoutineCode::FrlgPositionsCursorPointer, cursor);
        Put32(b, FlyRoutineCode::FrlgPositionsCursorPointer + 4, cursor);
    } else {
        const RomOffset check = CheckFlagFunction(s);
        if (check == 0) {
            plan.Refused = s.Texts(Section, "80", "Die Flag-Abfrage des Spiels wurde nicht gefunden.");
            return plan;
        }
        int flagGet = 0, noneWord = 0;
        switch (kind) {
        case Kind::EmeraldFlags:
            flagGet = FlyRoutineCode::EmeraldFlagGetPointer;
            noneWord = FlyRoutineCode::EmeraldNoneWord;
            break;
        case Kind::FrlgLowerFlags:
            flagGet = FlyRoutineCode::FrlgLowerFlagGetPointer;
            noneWord = FlyRoutineCode::FrlgLowerNoneWord;
            break;
        default:
            flagGet = FlyRoutineCode::FrlgUpperFlagGetPointer;
            noneWord = FlyRoutineCode::FrlgUpperNoneWord;
            break;
        }
        // Makes room for the data words behind the code. For FRLG this also brings the length to
        // exactly tableAt, so the table appended below lands where its pointer says.
        b.resize(noneWord + 4);
        if (kind == Kind::FrlgLowerFlags) {
            Put32(b, FlyRoutineCode::FrlgLowerRegionMapPointer, RamAddress(s, 0x020399D4, 0x0203994C));
            Put32(b, FlyRoutineCode::FrlgLowerPermissionOffset, 0x4797);
        }
        // Bit 0 keeps the processor in THUMB state when the routine jumps with bx r4; an even
        // address would switch it to ARM.
        Put32(b, flagGet, ToRomPointer(check + 1)); // a THUMB address
        Put32(b, noneWord, 0xFFFF);
        // Emerald's pointer is still open here and is filled in by InstallOne once the table has a
        // place.
        if (kind != Kind::EmeraldFlags)
            Put32(b, layout.TablePointer, ToRomPointer(p + tableAt));
    }
    if (tableAt != 0)
        b.append(TableBytes(kind, count));
    // The table's size decides this: FRLG's lower routine with 109 entries needs 120 + (109 + 2) *
    // 2 = 342 bytes.
    if (b.size() > layout.WrittenEnd) {
        plan.Refused =
            s.Texts(Section, "78", "Die Routine passt nicht in den Platz der Funktion, die sie ersetzt.");
        return plan;
    }
    // The rest of the replaced function is reserve.
    b.append(QByteArray(layout.WrittenEnd - int(b.size()), char(MapTables::ReservedByte)));
    plan.Bytes = b;
    return plan;
}

// A table of our own that is not where the new routine puts its table goes
// back to free space, end words included.
void FreeOldTable(Session& s, const RoutineLayout& layout, const Table& old, RomOffset place) {
    if (old.Offset == 0)
        return;
    const int bytes = old.StoredBytes;
    // True as soon as the two ranges share a byte. Such a table must not be filled as free space,
    // because its bytes are part of the routine's place.
    if (old.Offset + bytes > place && old.Offset < place + layout.Room)
        return; // inside the place: overwritten anyway
    if (old.Offset + bytes <= s.Rom.FileSize)
        s.Rom.FillBlock(old.Offset, s.Rom.FreeSpaceByte, bytes);
}

// Expects a plan that was not refused. Saying yes to the question puts the initial tables back, so
// flags or squares edited since then are lost; no leaves the routine and its table as they are.
Result InstallOne(Session& s, Kind kind, const Plan& plan, QObject* owner) {
    const RoutineLayout& layout = RoutineLayoutOf(kind);
    const RomOffset p = plan.Place;
    const bool before = InstalledAt(s.Rom, layout, p);
    if (before &&
        !s.Msg.AskYesNo(
            kind == Kind::FrlgPositions
                ? s.Texts(Section, "63",
                          "Die PosDatenRoutine wurde bereits geändert. Sollen die Daten neu überschrieben "
                          "werden?")
                : s.Texts(
                      Section, "33",
                      "Die FlagRoutine wurde Bereits geändert. Sollen die Daten neu überschrieben werden?"),
            owner))
        return Result::Skipped;
    // Has to be read before anything is written, as the count and pointer of the old table are
    // stored in the routine that gets replaced.
    const Table old = TableAt(s.Rom, layout, p);
    QByteArray bytes = plan.Bytes;
    if (kind == Kind::EmeraldFlags) {
        const int count = CountFor(s, kind);
        const QByteArray table = TableBytes(kind, count);
        RomOffset at = -1;
        // A table of the same size is simply written anew where it is; a
        // new one needs a place.
        if (old.Offset != 0 && old.Count == count) {
            at = old.Offset;
        } else if (!AskForOffset(s, int(table.size()), at, s.Texts(Section, "34", "Flug-/Show-FlagHeader"),
                                 s.Texts(Section, "35", "FlagRoutine ändern abgebrochen!"), owner)) {
            // Nothing has been written at this point, and the old routine and its table still work
            // together.
            return Result::Cancelled;
        } else {
            // Freed only once the new place is settled, and before the new table is written, so
            // the filling cannot erase it should the two overlap.
            FreeOldTable(s, layout, old, p);
        }
        s.Rom.WriteBytes(at, table);
        Put32(bytes, layout.TablePointer, ToRomPointer(at));
    } else {
        FreeOldTable(s, layout, old, p);
    }
    // The routine goes in last, after the Emerald table it points to.
    s.Rom.WriteBytes(p, bytes);
    return Result::Installed;
}
} // namespace

const RoutineLayout& RoutineLayoutOf(Kind kind) {
    for (const RoutineLayout& layout : Layouts)
        if (layout.What == kind)
            return layout;
    return Layouts[0];
}

// Without a usable table every value gives -1. With First 0x58 and Count 109, 0x58 gives 0, 0xC4
// gives 108 and 0xC5 gives -1.
int Table::IndexOf(int value) const {
    const int index = value - First;
    return Offset != 0 && index >= 0 && index < Count ? index : -1;
}

// LowerRoutine is filled for RS too, where ReadFlag uses it as the place of the game's own code,
// so the family is checked before it counts as a routine of the editor.
RomOffset PlaceOf(Session& s, Kind kind) {
    const FlyPlaces& f = s.WorldMap.Fly;
    switch (kind) {
    case Kind::EmeraldFlags:
        return s.Rom.Family == GameFamily::E ? f.LowerRoutine : 0;
    case Kind::FrlgLowerFlags:
        return s.Rom.Family == GameFamily::FRLG ? f.LowerRoutine : 0;
    case Kind::FrlgUpperFlags:
        return f.UpperRoutine;
    case Kind::FrlgPositions:
        return f.PositionRoutine;
    }
    return 0;
}

bool IsInstalled(Session& s, Kind kind) {
    return InstalledAt(s.Rom, RoutineLayoutOf(kind), PlaceOf(s, kind));
}

Table InstalledTable(Session& s, Kind kind) {
    return TableAt(s.Rom, RoutineLayoutOf(kind), PlaceOf(s, kind));
}

// Finds the game's flag check by way of a script command that calls it: from the command table to
// entry 43, 172 bytes in, then to that command's code and the target of its BL. Returns 0 when a
// step fails.
RomOffset CheckFlagFunction(Session& s) {
    TRom& rom = s.Rom;
    const RomOffset place = s.WorldMap.Fly.ScriptCommandsPlace;
    if (place == 0 || !MapTables::IsPointerAt(rom, place))
        return 0;
    const RomOffset entry = ToRomOffset(MapTables::QuietLong(rom, place)) + 43 * 4;
    if (!MapTables::IsPointerAt(rom, entry))
        return 0;
    // The command's pointer carries the THUMB bit; its BL sits 12 bytes in.
    const RomOffset bl = ToRomOffset(MapTables::QuietLong(rom, entry)) + 11;
    // When the halfwords are not a BL, DecodeBl gives -1, which fails the range test and ends as
    // 0.
    const int64_t target = FlyRoutineCode::DecodeBl(bl, QuietU16(rom, bl), QuietU16(rom, bl + 2));
    return target >= WritableStart && target < rom.FileSize ? RomOffset(target) : 0;
}

Result InstallAll(Session& s, QObject* owner) {
    RomTransaction action(s.Rom);
    if (!s.WorldMap.Loaded)
        WorldMap::Open(s);
    const std::vector<Kind> kinds = KindsOf(s.Rom.Family);
    if (kinds.empty())
        return Result::Refused;
    std::vector<Plan> plans;
    for (const Kind kind : kinds) {
        plans.push_back(PlanFor(s, kind));
        if (!plans.back().Refused.isEmpty()) {
            s.Msg.ShowError(
                s.Texts(Section, "73", "Die Routinen wurden nicht geändert, nichts wurde geschrieben:") +
                    " $" + Hex6(plans.back().Place) + "\n" + plans.back().Refused,
                owner);
            return Result::Refused;
        }
    }
    if (s.Rom.Family == GameFamily::E &&
        !s.Msg.AskYesNo(
            s.Texts(Section, "70",
                    "Mit der Tabelle ändern zwei Namen ihr Verhalten: Die Kampfzone wird wie eine "
                    "Stadt behandelt, und die Südliche Insel wird immer angezeigt, aber nie als Flugziel. "
                    "Routinen trotzdem ändern?"),
            owner))
        return Result::Cancelled;
    Result overall = Result::Skipped;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Result r = InstallOne(s, kinds[i], plans[i], owner);
        if (r == Result::Cancelled)
            return r;
        if (r == Result::Installed)
            overall = Result::Installed;
    }
    return overall;
}

// Reports the tables of installed routines with their end words or extra entry, so their 0xFFFF or
// 0xFF bytes count as in use. The routines themselves are not reported.
void AddOwnedRanges(Session& s, std::vector<OwnedRange>& ranges) {
    if (!s.Rom.IsOpen)
        return;
    for (const Kind kind : KindsOf(s.Rom.Family)) {
        const RoutineLayout& layout = RoutineLayoutOf(kind);
        const RomOffset place = LocateQuietly(s, kind);
        const Table t = TableAt(s.Rom, layout, place);
        if (t.Offset == 0)
            continue;
        ranges.push_back({t.Offset, t.StoredBytes});
    }
}

} // namespace FlyRoutines
