#include "exchange/ConnectionApply.h"

#include "app/Session.h"
#include "connections/Connections.h"
#include "exchange/JsonNumbers.h"
#include "exchange/ListApply.h"
#include "maps/MapOpening.h"

#include <QJsonArray>

namespace ConnectionApply {

namespace {
const QString List = "connections.list";

int64_t Number(const QJsonValue& v, int64_t otherwise) {
    return v.isDouble() ? JsonWhole(v) : otherwise;
}
} // namespace

// The dot keeps out other names that merely begin the same way, such as "connectionsX".
bool Owns(const QString& field) {
    return field == "connections" || field.startsWith("connections.");
}

// Goes from the whole object to the list and then to one field of a record. The wanted map comes
// along because some fields are valid just in combination with others.
void Check(Session& s, const QString& field, const QJsonValue& want, const QJsonObject& wantedMap,
           QStringList& problems) {
    const QJsonObject wanted = wantedMap.value("connections").toObject();
    if (field == "connections") {
        if (want.isNull())
            problems << "connections: give the map an empty list instead of none";
        else if (!s.Connections.InRom || s.Connections.Damaged)
            problems << "connections: this map's list cannot be written";
        return;
    }
    if (field == "connections.listOffset") {
        problems << field + ": says where data is in the ROM and cannot be changed";
        return;
    }
    if (field == "connections.count" || field == List) {
        const QJsonValue list = wanted.value("list");
        const QJsonValue count = wanted.value("count");
        // Without a wanted list the count is held against the present number of records, so a
        // count alone cannot lengthen or shorten the list.
        const qsizetype n = list.isArray() ? list.toArray().size() : s.Connections.Count();
        // A count that is no number becomes -1, which no length equals, and is reported as well.
        if (!count.isUndefined() && Number(count, -1) != n)
            problems << "connections.count: " + QString::number(Number(count, -1)) +
                            " does not agree with the length of connections.list";
        if (n > 14)
            problems << List + ": " + QString::number(n) + " connections; a map holds at most 14";
        if (s.Connections.Damaged)
            problems << "connections: this map's list is damaged and is not written";
        // A list of another length is checked record by record here.
        if (field == List)
            for (qsizetype i = 0; list.isArray() && i < list.toArray().size(); ++i)
                for (const char* key : {"direction", "offset", "mapGroup", "mapNum"}) {
                    const QJsonValue v = list.toArray()[i].toObject().value(key);
                    // An existing record may leave a field out and keeps its value, but a new one
                    // has nothing to fall back on. With 2 records present, index 2 must give all
                    // four fields.
                    if (v.isUndefined() && i >= s.Connections.Count())
                        problems << List + "[" + QString::number(i) + "]." + key +
                                        ": a new record gives every field";
                    else if (!v.isUndefined())
                        Check(s, List + "[" + QString::number(i) + "]." + key, v, wantedMap, problems);
                }
        return;
    }
    const ListField f = ListField::Of(field, List);
    const int64_t v = Number(want, -1);
    if (!f.IsRecordField()) {
        problems << field + ": cannot be changed";
    } else if (f.Key == "direction") {
        // The fallback -1 lies outside the range, so a value that is not a number is refused here
        // too.
        if (v < 1 || v > 6)
            problems << field + ": " + QString::number(v) + " is not a direction (1 to 6)";
    } else if (f.Key == "offset") {
        // Needs its own test for a number, because the fallback -1 would be a valid offset.
        if (!want.isDouble() || v < INT32_MIN || v > INT32_MAX)
            problems << field + ": expected a signed 32-bit number";
    } else if (f.Key == "mapGroup" || f.Key == "mapNum") {
        // Bank and map are looked up as a pair. If just mapNum 5 is wanted and the record now
        // leads to bank 3, map 3.5 must exist. Where neither the wanted nor the present record has
        // a value, -1 stands in for it.
        const QJsonObject record = wanted.value("list").toArray().at(f.Index).toObject();
        const std::vector<Connection>& now = s.Connections.Records;
        const bool known = size_t(f.Index) < now.size();
        const int bank = int(Number(record.value("mapGroup"), known ? now[size_t(f.Index)].Bank : -1));
        const int map = int(Number(record.value("mapNum"), known ? now[size_t(f.Index)].Map : -1));
        if (v < 0 || v > 255)
            problems << field + ": " + QString::number(v) + " is not a byte (0 to 255)";
        else if (!Maps::MapExists(s, bank, map))
            problems << field + ": there is no map " + QString::number(bank) + "." + QString::number(map);
    } else {
        problems << field + ": cannot be changed";
    }
}

// Without a wanted list the connections stay as they are; an empty list removes them all.
void Write(Session& s, const QJsonObject& wantedMap) {
    const QJsonValue list = wantedMap.value("connections").toObject().value("list");
    if (!list.isArray())
        return;
    const QJsonArray records = list.toArray();
    // Removing from the end keeps the indexes of the remaining records.
    while (s.Connections.Count() > records.size())
        Connections::Remove(s, s.Connections.Count() - 1);
    // A negative result from Add ends the loop, which would otherwise never finish when no record
    // can be added.
    while (s.Connections.Count() < records.size() && Connections::Add(s) >= 0) {
    }
    // Bounded by both lengths, as the list can be shorter than wanted if Add gave up.
    for (int i = 0; i < s.Connections.Count() && i < records.size(); ++i) {
        const QJsonObject r = records[i].toObject();
        // A reference into the record list, so nothing may be added or removed while it is in use.
        // It supplies the present value when a given one is not a number.
        const Connection& c = s.Connections.Records[size_t(i)];
        if (r.contains("direction"))
            Connections::SetDirection(s, i, int(Number(r.value("direction"), c.Direction)));
        // This setter takes text, as do those for bank and map, so the number is turned into
        // decimal digits.
        if (r.contains("offset"))
            Connections::SetOffset(s, i, QString::number(Number(r.value("offset"), c.Offset)));
        if (r.contains("mapGroup"))
            Connections::SetBank(s, i, QString::number(Number(r.value("mapGroup"), c.Bank)));
        if (r.contains("mapNum"))
            Connections::SetMap(s, i, QString::number(Number(r.value("mapNum"), c.Map)));
    }
}

} // namespace ConnectionApply
