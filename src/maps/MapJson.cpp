#include "maps/MapJson.h"

#include "app/Session.h"
#include "connections/Connections.h"
#include "maps/MapNames.h"
#include "maps/MapScripts.h"
#include "rom/Conversions.h"

namespace MapJson {

namespace {
QString Quote(const QString& text) {
    QString out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else
                out += c;
        }
    }
    return out + "\"";
}

// Builds an object in the order its fields are added.
class Object {
public:
    Object& Text(const char* key, const QString& value) { return Raw(key, Quote(value)); }
    Object& Offset(const char* key, int64_t value) { return Raw(key, Quote(Hex6(value))); }
    Object& Number(const char* key, int64_t value) { return Raw(key, QString::number(value)); }
    Object& Raw(const char* key, const QString& json) {
        if (!Body.isEmpty())
            Body += ", ";
        Body += Quote(QString::fromLatin1(key)) + ": " + json;
        return *this;
    }
    QString Json() const { return "{" + Body + "}"; }

private:
    QString Body;
};

template <class Get> QString Array(int count, Get get) {
    QString out = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ", ";
        out += QString::number(get(i));
    }
    return out + "]";
}
template <class Get> QString ObjectArray(int count, Get get) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << get(i).Json();
    return "[" + items.join(", ") + "]";
}

// The list as the ROM holds it, up to its end byte; tables of types 2 and 4
// up to their variable 0.
QString MapScriptsJson(Session& s) {
    const MapScriptList& list = s.LoadedMap.MapScripts;
    const int count = list.Items.empty() ? 0 : std::min(list.LoadedCount, list.Count());
    return ObjectArray(count, [&](int i) {
        const MapScriptEntry& e = list.Items[size_t(i)].Entry;
        Object entry;
        entry.Number("type", e.Type).Offset("script", ToRomOffset(e.Pointer));
        if (MapScriptItem::UsesRecord(e.Type)) {
            const std::vector<MapScriptFlagRecord> table =
                MapScripts::ReadScriptTable(s.Rom, ToRomOffset(e.Pointer));
            entry.Raw("table", ObjectArray(int(table.size()), [&](int r) {
                          Object record;
                          record.Number("var", table[size_t(r)].Flag)
                              .Number("value", table[size_t(r)].Value)
                              .Offset("script", ToRomOffset(table[size_t(r)].Script));
                          return record;
                      }));
        }
        return entry;
    });
}

QString ConnectionsJson(Session& s) {
    const RomOffset header = s.LoadedMap.StoredHeader.Connections;
    if (header == 0)
        return "null";
    ConnectionHeader h;
    std::vector<Connection> records;
    Connections::ReadList(s.Rom, header, h, records);
    Object out;
    out.Number("count", h.Count)
        .Offset("listOffset", h.List)
        .Raw("list", ObjectArray(int(records.size()), [&](int i) {
                 const Connection& c = records[size_t(i)];
                 Object record;
                 record.Number("direction", c.Direction)
                     .Number("offset", c.Offset)
                     .Number("mapGroup", c.Bank)
                     .Number("mapNum", c.Map);
                 return record;
             }));
    return out.Json();
}
} // namespace

QString ListedName(Session& s, int nameByte) {
    const int number = nameByte - MapNames::FirstNameNumber(s);
    return number >= 0 && number < s.MapNameList.size() ? s.MapNameList[number] : QString();
}

QString OpenMapJson(Session& s) {
    const LoadedMap& m = s.LoadedMap;
    const MapHeader& h = m.StoredHeader;
    const MapFooter& f = m.EditedFooter;
    const GameFamily family = s.Rom.Family;

    Object header;
    header.Offset("footer", h.Footer)
        .Offset("events", h.Events)
        .Offset("mapScripts", h.MapScripts)
        .Offset("connections", h.Connections)
        .Number("music", h.Music)
        .Number("footerIndex", h.FooterIndex)
        .Number("nameNumber", h.NameNumber)
        .Number("cave", h.Cave)
        .Number("weather", h.Weather)
        .Number("mapType", h.MapType)
        .Number("byte18", h.Byte18)
        .Number("byte19", h.Byte19)
        .Number("byte1A", h.Byte1A)
        .Number("showName", h.ShowName(family))
        .Number("battleType", h.BattleType);

    Object footer;
    footer.Number("width", f.Width)
        .Number("height", f.Height)
        .Offset("border", f.Border)
        .Offset("mapData", f.MapData)
        .Offset("primaryTileset", f.PrimaryTileset)
        .Offset("secondaryTileset", f.SecondaryTileset)
        .Number("borderWidth", family == GameFamily::FRLG ? f.BorderWidth : 2)
        .Number("borderHeight", family == GameFamily::FRLG ? f.BorderHeight : 2);

    const int borderCells = m.FooterValid ? std::min(m.BorderBytes / 2, int(LoadedMap::MaxBorderCells)) : 0;
    const int cells = m.CellsRead ? m.CellCount() : 0;
    Object map;
    map.Text("ref", s.CurrentMapRef)
        .Text("name", ListedName(s, h.NameNumber))
        .Offset("headerOffset", m.HeaderOffset)
        .Raw("header", header.Json())
        .Raw("footer", footer.Json())
        .Number("primaryTilesetNumber", m.PrimaryTilesetNumber)
        .Number("secondaryTilesetNumber", m.SecondaryTilesetNumber)
        .Raw("border", Array(borderCells, [&](int i) { return m.BorderCells[size_t(i)]; }))
        .Raw("cells", Array(cells, [&](int i) { return m.Cell(i); }))
        .Raw("mapScripts", MapScriptsJson(s))
        .Raw("connections", ConnectionsJson(s));
    return map.Json();
}

} // namespace MapJson
