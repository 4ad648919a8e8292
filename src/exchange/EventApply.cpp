#include "exchange/EventApply.h"

#include "app/Session.h"
#include "events/EventTables.h"
#include "exchange/JsonNumbers.h"
#include "maps/MapOpening.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace EventApply {

namespace {

// The position of a name is the table number, here and in the two arrays below as well as in the
// event header's Counts: warps are 1 everywhere. A change of order has to be made in all of them.
constexpr std::array<const char*, 4> Lists = {"objects", "warps", "coords", "bgs"};
constexpr std::array<const char*, 4> CountKeys = {"objectCount", "warpCount", "coordCount", "bgCount"};
constexpr std::array<const char*, 4> PlaceKeys = {"objectsOffset", "warpsOffset", "coordsOffset",
                                                  "bgsOffset"};

// A field of a record: its range and where it goes. Script pointers are
// given as offsets ("1A2B3C").
struct Field {
    const char* List;
    const char* Key;
    int64_t Min;
    int64_t Max;
    bool Offset;
    // Gets the session, the record's index and the value. It checks neither, so both must be in
    // range before the call.
    std::function<void(Session&, int, int64_t)> Set;
};

// Offset 0 stays a null pointer, meaning no script, instead of becoming a pointer to the ROM's
// first byte.
uint32_t Pointer(int64_t offset) {
    return offset == 0 ? 0u : ToRomPointer(RomOffset(offset));
}

// Replaces the bits under the mask and keeps the others. With mask 0x7F000000, shift 24 and value
// 5, payload 0x01120044 becomes 0x05120044. Value bits that land outside the mask are dropped.
void SetPayload(SignpostEvent& b, uint32_t mask, int shift, int64_t v) {
    b.Payload = (b.Payload & ~mask) | ((uint32_t(v) << shift) & mask);
}

// Built on the first call and never changed afterwards, so pointers to its entries stay valid. A
// new editable field needs one entry here and no change in the path handling.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {"objects", "localId", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].Number = uint8_t(v); }},
        {"objects", "graphicsId", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].Picture = uint8_t(v); }},
        {"objects", "kind", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].Unknown1 = uint8_t(v); }},
        {"objects", "x", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].X = int16_t(v); }},
        {"objects", "y", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].Y = int16_t(v); }},
        {"objects", "elevation", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].Unknown3 = uint8_t(v); }},
        {"objects", "movementType", 0, 255, false,
         [](Session& s, int i, int64_t v) {
             s.LoadedMap.Events.People[size_t(i)].MovementType = uint8_t(v);
         }},
        {"objects", "movementRangeX", 0, 15, false,
         [](Session& s, int i, int64_t v) {
             // Both ranges share one byte, X in the low four bits: 0x23 with X range 5 becomes
             // 0x25. The limit of 15 keeps the value out of the Y half.
             uint8_t& m = s.LoadedMap.Events.People[size_t(i)].Movement;
             m = uint8_t((m & 0xF0) | v);
         }},
        {"objects", "movementRangeY", 0, 15, false,
         [](Session& s, int i, int64_t v) {
             // The Y range takes the high four bits: 0x23 with Y range 4 becomes 0x43.
             uint8_t& m = s.LoadedMap.Events.People[size_t(i)].Movement;
             m = uint8_t((m & 0x0F) | (v << 4));
         }},
        {"objects", "trainerType", 0, 0xFFFF, false,
         [](Session& s, int i, int64_t v) {
             // One 16-bit value is spread over two bytes, the low one first: 0x0102 puts 2 in
             // Trainer and 1 in Unknown5.
             PeopleEvent& p = s.LoadedMap.Events.People[size_t(i)];
             p.Trainer = uint8_t(v);
             p.Unknown5 = uint8_t(v >> 8);
         }},
        {"objects", "trainerRangeBerryTreeId", 0, 0xFFFF, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].ViewRange = uint16_t(v); }},
        {"objects", "script", 0, 0xFFFFFF, true,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].Script = Pointer(v); }},
        {"objects", "flag", 0, 0xFFFF, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.People[size_t(i)].PersonId = uint16_t(v); }},
        {"warps", "x", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Warps[size_t(i)].X = int16_t(v); }},
        {"warps", "y", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Warps[size_t(i)].Y = int16_t(v); }},
        {"warps", "elevation", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Warps[size_t(i)].Unknown = uint8_t(v); }},
        {"warps", "warpId", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Warps[size_t(i)].TargetWarp = uint8_t(v); }},
        {"warps", "mapNum", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Warps[size_t(i)].TargetMap = uint8_t(v); }},
        {"warps", "mapGroup", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Warps[size_t(i)].TargetBank = uint8_t(v); }},
        {"coords", "x", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Scripts[size_t(i)].X = int16_t(v); }},
        {"coords", "y", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Scripts[size_t(i)].Y = int16_t(v); }},
        {"coords", "elevation", 0, 255, false,
         [](Session& s, int i, int64_t v) {
             // Just the low byte is the elevation; the high byte is kept, so 0x1203 with elevation
             // 5 becomes 0x1205.
             uint16_t& u = s.LoadedMap.Events.Scripts[size_t(i)].Unknown1;
             u = uint16_t((u & 0xFF00) | v);
         }},
        {"coords", "var", 0, 0xFFFF, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Scripts[size_t(i)].Var = uint16_t(v); }},
        {"coords", "varValue", 0, 0xFFFF, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Scripts[size_t(i)].Value = uint16_t(v); }},
        {"coords", "script", 0, 0xFFFFFF, true,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Scripts[size_t(i)].Script = Pointer(v); }},
        {"bgs", "x", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Signposts[size_t(i)].X = int16_t(v); }},
        {"bgs", "y", -32768, 32767, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Signposts[size_t(i)].Y = int16_t(v); }},
        {"bgs", "elevation", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Signposts[size_t(i)].Level = uint8_t(v); }},
        {"bgs", "kind", 0, 255, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Signposts[size_t(i)].Type = uint8_t(v); }},
        {"bgs", "script", 0, 0xFFFFFF, true,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Signposts[size_t(i)].Payload = Pointer(v); }},
        {"bgs", "item", 0, 0xFFFF, false,
         [](Session& s, int i, int64_t v) {
             // The item number is the low half of the payload; the flag and the bits above it
             // stay.
             SetPayload(s.LoadedMap.Events.Signposts[size_t(i)], 0xFFFF, 0, v);
         }},
        {"bgs", "hiddenFlag", 0, 0xFFFF, false,
         [](Session& s, int i, int64_t v) {
             // FRLG keeps the flag in bits 16 to 23, since quantity and underfoot lie above it.
             // The other families use the whole upper half.
             const bool frlg = s.Rom.Family == GameFamily::FRLG;
             SetPayload(s.LoadedMap.Events.Signposts[size_t(i)], frlg ? 0x00FF0000u : 0xFFFF0000u, 16, v);
         }},
        {"bgs", "quantity", 0, 127, false,
         [](Session& s, int i, int64_t v) {
             SetPayload(s.LoadedMap.Events.Signposts[size_t(i)], 0x7F000000u, 24, v);
         }},
        {"bgs", "underfoot", 0, 1, false,
         [](Session& s, int i, int64_t v) {
             // The top bit of the payload, above the seven bits of the quantity.
             SetPayload(s.LoadedMap.Events.Signposts[size_t(i)], 0x80000000u, 31, v);
         }},
        {"bgs", "secretBaseId", 0, 0xFFFFFFFF, false,
         [](Session& s, int i, int64_t v) { s.LoadedMap.Events.Signposts[size_t(i)].Payload = uint32_t(v); }},
    };
    return fields;
}

struct Path {
    QString List; // empty: not a record field
    int Index = -1;
    QString Key;
};

// Splits "events.warps[2].x" into warps, 2 and x. The pattern covers the whole text, so
// "events.warps" or a deeper path does not match and gives an empty List.
Path Parse(const QString& field) {
    static const QRegularExpression record(R"(^events\.(objects|warps|coords|bgs)\[(\d+)\]\.(\w+)$)");
    const auto m = record.match(field);
    if (!m.hasMatch())
        return {};
    return {m.captured(1), m.captured(2).toInt(), m.captured(3)};
}

// List and key are compared together, because keys such as x occur in all four lists with
// different targets.
const Field* FieldOf(const Path& p) {
    for (const Field& f : Fields())
        if (p.List == QLatin1String(f.List) && p.Key == QLatin1String(f.Key))
            return &f;
    return nullptr;
}

int ListIndex(const QString& list) {
    for (size_t t = 0; t < Lists.size(); ++t)
        if (list == QLatin1String(Lists[t]))
            return int(t);
    return -1;
}

// The number behind a field's value: offsets are hex texts.
std::optional<int64_t> ValueOf(const Field& f, const QJsonValue& v) {
    if (!f.Offset)
        return v.isDouble() ? std::optional<int64_t>(JsonWhole(v)) : std::nullopt;
    bool ok = false;
    const int64_t n = v.toString().toLongLong(&ok, 16);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

} // namespace

bool Owns(const QString& field) {
    return field == "events" || field.startsWith("events.");
}

void Check(Session& s, const QString& field, const QJsonValue& have, const QJsonValue& want,
           const QJsonObject& wantedMap, QStringList& problems) {
    if (field == "events") {
        if (want.isNull())
            problems << "events: a map keeps its event header (give its lists empty instead)";
        else if (!Events::MapInRom(s) || have.isNull())
            problems << "events: this map has no event header to write events into";
        return;
    }
    const QString key = field.section('.', 1);
    for (size_t t = 0; t < Lists.size(); ++t) {
        if (key == QLatin1String(PlaceKeys[t])) {
            problems << field + ": says where data is in the ROM and cannot be changed";
            return;
        }
        if (key == QLatin1String(CountKeys[t])) {
            const QJsonValue list = wantedMap.value("events").toObject().value(Lists[t]);
            if (!list.isArray() || list.toArray().size() != JsonWhole(want))
                problems << field + ": " + QString::number(JsonWhole(want)) +
                                " does not agree with the length of events." + Lists[t];
            return;
        }
        if (key == QLatin1String(Lists[t])) {
            const qsizetype n = want.toArray().size();
            if (n > 255)
                problems << field + ": " + QString::number(n) + " records; a table holds at most 255";
            for (const QJsonValue& record : want.toArray())
                if (!record.isObject()) {
                    problems << field + ": every record is an object";
                    break;
                }
            // The counts that the wanted lists give must agree too.
            const QJsonValue count = wantedMap.value("events").toObject().value(CountKeys[t]);
            if (!count.isUndefined() && JsonWhole(count) != n)
                problems << QString("events.") + CountKeys[t] + ": " +
                                QString::number(JsonWhole(count)) +
                                " does not agree with the length of events." + Lists[t];
            return;
        }
    }
    const Path p = Parse(field);
    const Field* f = p.List.isEmpty() ? nullptr : FieldOf(p);
    if (!f) {
        problems << field + ": cannot be changed";
        return;
    }
    const std::optional<int64_t> v = ValueOf(*f, want);
    if (!v) {
        problems << field + ": expected " + (f->Offset ? "an offset in hex" : "a number");
        return;
    }
    if (*v < f->Min || *v > f->Max || (f->Offset && *v >= s.Rom.FileSize)) {
        problems << field + ": " + (f->Offset ? want.toString() : QString::number(*v)) +
                        (f->Offset ? " lies outside the ROM"
                                   : " is out of range (" + QString::number(f->Min) + " to " +
                                         QString::number(f->Max) + ")");
        return;
    }
    const QJsonObject record =
        wantedMap.value("events").toObject().value(p.List).toArray().at(p.Index).toObject();
    if (p.List == "warps" && (p.Key == "mapNum" || p.Key == "mapGroup")) {
        const WarpEvent& now =
            s.LoadedMap.Events.Warps[size_t(std::clamp(p.Index, 0, MapEvents::MaxRecords - 1))];
        const int bank = record.value("mapGroup").toInt(now.TargetBank);
        const int map = record.value("mapNum").toInt(now.TargetMap);
        // 127 leads to the map the game noted before: no map of the tables.
        if (map != 127 && bank != 127 && !Maps::MapExists(s, bank, map))
            problems << field + ": there is no map " + QString::number(bank) + "." + QString::number(map);
    }
    if (p.List == "bgs" && p.Key == "kind" &&
        LayoutOf(s.Rom.Family, int(JsonWhole(have))) != LayoutOf(s.Rom.Family, int(*v)))
        problems << field + ": kind " + QString::number(*v) +
                        " reads the sign's data another way; change it on the events page";
}

// Has to run before WriteField, which ignores records beyond the header's counts. False means that
// error holds a message and the fields should not be written.
bool WriteCounts(Session& s, const QJsonObject& wantedMap, QString& error) {
    const QJsonObject events = wantedMap.value("events").toObject();
    MapEvents& e = s.LoadedMap.Events;
    std::array<int, 4> counts{};
    bool changed = false;
    for (size_t t = 0; t < Lists.size(); ++t) {
        const QJsonValue list = events.value(Lists[t]);
        // A list that is not given keeps its present length, while an empty one sets the count to
        // 0.
        counts[t] = list.isArray() ? int(list.toArray().size()) : e.WorkingEventHeader.Counts[t];
        changed |= counts[t] != e.WorkingEventHeader.Counts[t];
    }
    // With equal lengths the tables are left where they are and nothing has to be resized.
    if (!changed)
        return true;
    // All four counts go in with one call, so the tables are not resized list by list.
    if (!Events::ChangeEventCounts(s, counts, nullptr)) {
        error = "events: the tables could not be given their new lengths; nothing was written";
        return false;
    }
    return true;
}

// Leaves unknown paths and unreadable values alone without a message, as reporting is the work of
// Check. It does not look at Min and Max either: a number that is too large would be cut to the
// field's width.
void WriteField(Session& s, const QString& field, const QJsonValue& want) {
    const Path p = Parse(field);
    const Field* f = p.List.isEmpty() ? nullptr : FieldOf(p);
    if (!f)
        return;
    // Cannot be -1 here, because the pattern in Parse allows the same four names as Lists.
    const int table = ListIndex(p.List);
    // The header's count decides which records exist; with 3 warps, index 2 is the last one
    // written.
    if (p.Index < 0 || p.Index >= s.LoadedMap.Events.WorkingEventHeader.Counts[size_t(table)])
        return;
    if (const std::optional<int64_t> v = ValueOf(*f, want)) {
        f->Set(s, p.Index, *v);
        // Set just when a value was stored, so a skipped field does not mark the events as
        // changed.
        s.EventsChanged = true;
    }
}

} // namespace EventApply
