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

// An offset as the dump writes it, checked against the file.
bool OffsetIn(Session& s, const QJsonValue& v) {
    bool ok = false;
    // A value that is not a string becomes an empty text, fails to parse and is refused. With a
    // FileSize of 0x1000000 the last accepted offset is FFFFFF.
    const int64_t n = v.toString().toLongLong(&ok, 16);
    return ok && n >= 0 && n < s.Rom.FileSize;
}

// The MapScripts setters are given hex text with a leading $, so 1A2B00 from the dump becomes
// $1A2B00.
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
                else if (!item.UsesRecord() && e.contains("script") && !OffsetIn(s, e.value("script")))
                    problems << at + ".script: expected an offset in hex inside the ROM";
                continue;
            }
            const int64_t type = JsonWhole(e.value("type"), -1);
            if (type < 1 || type > 7)
                problems << at + ".type: " + QString::number(type) + " is not a map-script type (1 to 7)";
            else if (!UsesRecord(type) && !OffsetIn(s, e.value("script")))
                problems << at + ".script: expected an offset in hex inside the ROM";
            else if (UsesRecord(type) && e.value("table").toArray().size() != 1)
                problems << at + ".table: a new table is given with exactly one record";
        }
        return;
    }
    static const QRegularExpression tableField(R"(^mapScripts\[(\d+)\]\.table(\[(\d+)\]\.(\w+))?$)");
    if (const auto m = tableField.match(field); m.hasMatch()) {
        if (m.captured(2).isEmpty() || m.captured(3).toInt() != 0) {
            problems << field + ": the header page edits the first record of a table; so does apply";
            return;
        }
        const QString key = m.captured(4);
        if (key == "script" ? !OffsetIn(s, want) : (want.toDouble() < 0 || want.toDouble() > 0xFFFF))
            problems << field + ": " +
                            (key == "script" ? want.toString() + " lies outside the ROM"
                                             : QString::number(want.toDouble()) + " is not a 16-bit value");
        else if (key == "var" && want.toDouble() == 0)
            problems << field + ": a variable of 0 ends the table";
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
        else if (!OffsetIn(s, want))
            problems << field + ": " + want.toString() + " lies outside the ROM";
    } else {
        problems << field + ": cannot be changed";
    }
}

void Write(Session& s, const QJsonObject& wantedMap) {
    const QJsonValue value = wantedMap.value(List);
    // Without an array the list is left as it is, while an empty array asks for every entry to be
    // removed.
    if (!value.isArray())
        return;
    const QJsonArray wanted = value.toArray();
    // Removing from the end keeps the indexes of the remaining entries: going from 5 entries to 3
    // removes index 4, then 3.
    while (s.LoadedMap.MapScripts.Count() > wanted.size())
        MapScripts::RemoveEntry(s, s.LoadedMap.MapScripts.Count() - 1);
    // Entries from this index on are the ones added below. Their record fields are set even when
    // they already equal the wanted value.
    const int kept = s.LoadedMap.MapScripts.Count();
    // A negative result from AddEntry ends the loop. The list then stays shorter than wanted,
    // which is why the next loop tests both lengths.
    while (s.LoadedMap.MapScripts.Count() < wanted.size() && MapScripts::AddEntry(s) >= 0) {
    }
    for (int i = 0; i < s.LoadedMap.MapScripts.Count() && i < wanted.size(); ++i) {
        const QJsonObject e = wanted[i].toObject();
        const MapScriptItem& item = s.LoadedMap.MapScripts.Items[size_t(i)];
        const int type = e.contains("type") ? e.value("type").toInt() : item.Entry.Type;
        // The type comes first because it decides whether the script or the record fields below
        // apply.
        if (type != item.Entry.Type)
            MapScripts::SetType(s, i, type);
        if (!UsesRecord(type)) {
            if (e.contains("script") &&
                ToRomOffset(item.Entry.Pointer) != HexToInt(e.value("script").toString()))
                MapScripts::SetEntryOffset(s, i, Dollar(e.value("script")));
            continue;
        }
        // Only the first record is edited; a missing table gives an empty object and with it no
        // change.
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
