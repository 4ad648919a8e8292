#include "exchange/MapScriptApply.h"

#include "app/Session.h"
#include "exchange/JsonNumbers.h"
#include "exchange/ListApply.h"
#include "maps/MapScripts.h"
#include "rom/Conversions.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace MapScriptApply {

namespace {
const QString List = "mapScripts";

bool UsesRecord(int64_t type) {
    return MapScriptItem::UsesRecord(int(type));
}

// An offset as the dump writes it, and as the writers read it: hex digits
// only, without blank, sign or prefix.
bool IsOffsetText(const QJsonValue& v) {
    static const QRegularExpression hex("^[0-9A-Fa-f]{1,8}$");
    return hex.match(v.toString()).hasMatch();
}

// Why v is no offset inside the ROM; empty when it is one.
QString OffsetProblem(Session& s, const QJsonValue& v) {
    if (!IsOffsetText(v))
        return "expected an offset in hex inside the ROM";
    if (uint32_t(HexToInt(v.toString())) >= uint32_t(s.Rom.FileSize))
        return v.toString() + " lies outside the ROM";
    return {};
}

// Why the first record of a table cannot take want for key (var, value or
// script); empty when it can.
QString RecordFieldProblem(Session& s, const QString& key, const QJsonValue& want) {
    if (key == "script")
        return OffsetProblem(s, want);
    if (want.toDouble() < 0 || want.toDouble() > 0xFFFF)
        return QString::number(want.toDouble()) + " is not a 16-bit value";
    if (key == "var" && want.toDouble() == 0)
        return "a variable of 0 ends the table";
    return {};
}

// The first record of a table entry given whole (in a list of another
// length), checked as its fields are when they change one by one.
void CheckFirstRecord(Session& s, const QString& at, const QJsonObject& entry, QStringList& problems) {
    const QJsonObject first = entry.value("table").toArray().at(0).toObject();
    for (const QString key : {"var", "value", "script"})
        if (first.contains(key))
            if (const QString problem = RecordFieldProblem(s, key, first.value(key)); !problem.isEmpty())
                problems << at + ".table[0]." + key + ": " + problem;
}

QString Dollar(const QJsonValue& v) {
    return "$" + v.toString();
}
} // namespace

bool Owns(const QString& field) {
    return field == List || field.startsWith(List + "[");
}

void Check(Session& s, const QString& field, const QJsonValue& have, const QJsonValue& want,
           const QJsonObject& wantedMap, QStringList& problems) {
    const QJsonArray wanted = wantedMap.value(List).toArray();
    const MapScriptList& list = s.LoadedMap.MapScripts;
    if (list.Damaged) {
        problems << List + ": this map's list is damaged and is not written";
        return;
    }
    if (field == List) {
        if (wanted.size() > MapScriptList::MaxEntries)
            problems << field + ": " + QString::number(wanted.size()) + " entries; a list holds at most " +
                            QString::number(MapScriptList::MaxEntries);
        // A list of another length is checked whole here: its fields are not
        // compared one by one with the dump.
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            const QJsonObject e = wanted[i].toObject();
            const QString at = List + "[" + QString::number(i) + "]";
            if (i < list.Count()) {
                const MapScriptItem& item = list.Items[size_t(i)];
                const int64_t type = JsonWhole(e.value("type"), item.Entry.Type);
                if (UsesRecord(type) != item.UsesRecord())
                    problems
                        << at + ".type: a change between a table type (2, 4) and the others is made on the "
                                "header page";
                else if (!item.UsesRecord() && e.contains("script") &&
                         !OffsetProblem(s, e.value("script")).isEmpty())
                    problems << at + ".script: " + OffsetProblem(s, e.value("script"));
                else if (item.UsesRecord())
                    CheckFirstRecord(s, at, e, problems);
                continue;
            }
            const int64_t type = JsonWhole(e.value("type"), -1);
            if (type < 1 || type > 7)
                problems << at + ".type: " + QString::number(type) + " is not a map-script type (1 to 7)";
            else if (!UsesRecord(type) && !OffsetProblem(s, e.value("script")).isEmpty())
                problems << at + ".script: " + OffsetProblem(s, e.value("script"));
            else if (UsesRecord(type) && e.value("table").toArray().size() != 1)
                problems << at + ".table: a new table is given with exactly one record";
            else if (UsesRecord(type))
                CheckFirstRecord(s, at, e, problems);
        }
        return;
    }
    static const QRegularExpression tableField(R"(^mapScripts\[(\d+)\]\.table(\[(\d+)\]\.(\w+))?$)");
    if (const auto m = tableField.match(field); m.hasMatch()) {
        if (m.captured(2).isEmpty() || m.captured(3).toInt() != 0) {
            problems << field + ": the header page edits the first record of a table; so does apply";
            return;
        }
        if (const QString problem = RecordFieldProblem(s, m.captured(4), want); !problem.isEmpty())
            problems << field + ": " + problem;
        return;
    }
    const ListField f = ListField::Of(field, List);
    if (f.Key == "type") {
        const int64_t type = JsonWhole(want);
        if (type < 1 || type > 7)
            problems << field + ": " + QString::number(type) + " is not a map-script type (1 to 7)";
        else if (UsesRecord(type) != UsesRecord(JsonWhole(have)))
            problems
                << field + ": a change between a table type (2, 4) and the others is made on the header page";
    } else if (f.Key == "script") {
        const int type = f.Index < list.Count() ? list.Items[size_t(f.Index)].Entry.Type : 0;
        if (UsesRecord(type))
            problems << field + ": says where the table is in the ROM and cannot be changed";
        else if (!OffsetProblem(s, want).isEmpty())
            problems << field + ": " + OffsetProblem(s, want);
    } else {
        problems << field + ": cannot be changed";
    }
}

void Write(Session& s, const QJsonObject& wantedMap) {
    const QJsonValue value = wantedMap.value(List);
    if (!value.isArray())
        return;
    const QJsonArray wanted = value.toArray();
    while (s.LoadedMap.MapScripts.Count() > wanted.size())
        MapScripts::RemoveEntry(s, s.LoadedMap.MapScripts.Count() - 1);
    const int kept = s.LoadedMap.MapScripts.Count();
    while (s.LoadedMap.MapScripts.Count() < wanted.size() && MapScripts::AddEntry(s) >= 0) {
    }
    for (int i = 0; i < s.LoadedMap.MapScripts.Count() && i < wanted.size(); ++i) {
        const QJsonObject e = wanted[i].toObject();
        const MapScriptItem& item = s.LoadedMap.MapScripts.Items[size_t(i)];
        const int type = e.contains("type") ? e.value("type").toInt() : item.Entry.Type;
        if (type != item.Entry.Type)
            MapScripts::SetType(s, i, type);
        if (!UsesRecord(type)) {
            if (e.contains("script") &&
                ToRomOffset(item.Entry.Pointer) != HexToInt(e.value("script").toString()))
                MapScripts::SetEntryOffset(s, i, Dollar(e.value("script")));
            continue;
        }
        const QJsonObject first = e.value("table").toArray().at(0).toObject();
        if (first.contains("var") && (i >= kept || first.value("var").toInt() != item.Record.Flag))
            MapScripts::SetFlag(s, i, Hex(first.value("var").toInt(), 4));
        if (first.contains("value") && (i >= kept || first.value("value").toInt() != item.Record.Value))
            MapScripts::SetValue(s, i, Hex(first.value("value").toInt(), 4));
        if (first.contains("script") &&
            (i >= kept || ToRomOffset(item.Record.Script) != HexToInt(first.value("script").toString())))
            MapScripts::SetRecordScript(s, i, Dollar(first.value("script")));
    }
}

} // namespace MapScriptApply
