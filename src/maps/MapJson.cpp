#include "maps/MapJson.h"

#include "app/Session.h"
#include "connections/Connections.h"
#include "maps/MapNames.h"
#include "maps/MapRef.h"
#include "maps/MapScripts.h"
#include "rom/Conversions.h"
#include "wild/WildPokemonHeader.h"

#include <QStringList>
#include <charconv>

namespace MapJson {

namespace {
QString Quote(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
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
    // Keys are plain words, written as they stand.
    Object& Raw(const char* key, const QString& json) {
        if (!Body.isEmpty())
            Body += u", ";
        Body += u'"';
        Body += QLatin1StringView(key);
        Body += u"\": ";
        Body += json;
        return *this;
    }
    QString Json() const { return "{" + Body + "}"; }

private:
    QString Body;
};

template <class Get> QString Objects(int count, Get get) {
    QString out = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ", ";
        out += get(i).Json();
    }
    return out + "]";
}

// Numbers are written straight into the text: a map's cells are thousands
// of them.
template <class Get> QString Array(int count, Get get) {
    QString out;
    out.reserve(2 + qsizetype(count) * 7);
    out += u'[';
    char digits[24];
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += u", ";
        const auto written = std::to_chars(digits, digits + sizeof digits, get(i));
        out += QLatin1StringView(digits, written.ptr);
    }
    out += u']';
    return out;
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

namespace {
// One category of a wild table entry as stored, or null without one.
QString WildCategoryJson(TRom& rom, const WildPokemonHeader& header, int category) {
    const EncounterCategory c = WildTable::ReadCategory(rom, header, category);
    if (!c.Present || !c.Readable)
        return "null";
    QStringList slotTexts;
    for (int i = 0; i < c.SlotCount; ++i) {
        const EncounterSlot& slot = c.Slots[size_t(i)];
        slotTexts << Object()
                         .Number("minLevel", slot.MinLevel)
                         .Number("maxLevel", slot.MaxLevel)
                         .Number("species", slot.Species)
                         .Json();
    }
    return Object()
        .Offset("infoOffset", c.Info)
        .Number("rate", c.Rate())
        .Offset("monsOffset", c.SlotList)
        .Raw("slots", "[" + slotTexts.join(", ") + "]")
        .Json();
}

// Every entry of the wild table that belongs to bank.map, in table order.
QString WildJson(Session& s) {
    const MapRef ref = MapRef::Parse(s.CurrentMapRef);
    QStringList entries;
    if (ref.Valid)
        for (const WildTableEntry& e : WildTable::EntriesOf(s, ref.Bank, ref.Map))
            entries << Object()
                           .Number("tableIndex", e.Index)
                           .Offset("headerOffset", e.Offset)
                           .Raw("land", WildCategoryJson(s.Rom, e.Header, WildCategory::Grass))
                           .Raw("water", WildCategoryJson(s.Rom, e.Header, WildCategory::Water))
                           .Raw("rockSmash", WildCategoryJson(s.Rom, e.Header, WildCategory::Trees))
                           .Raw("fishing", WildCategoryJson(s.Rom, e.Header, WildCategory::Fishing))
                           .Json();
    return "[" + entries.join(", ") + "]";
}
} // namespace

// The event data with the names map makers know from the games' own map
// data, every value as stored; null for a map without an event header.
static QString EventsJson(Session& s) {
    const MapEvents& e = s.LoadedMap.Events;
    if (e.HeaderPlace == 0)
        return "null";
    const EventHeader& h = e.StoredEventHeader;
    const GameFamily family = s.Rom.Family;
    Object events;
    events.Number("objectCount", h.Counts[0])
        .Number("warpCount", h.Counts[1])
        .Number("coordCount", h.Counts[2])
        .Number("bgCount", h.Counts[3])
        .Offset("objectsOffset", h.Tables[0])
        .Offset("warpsOffset", h.Tables[1])
        .Offset("coordsOffset", h.Tables[2])
        .Offset("bgsOffset", h.Tables[3]);
    events.Raw("objects", Objects(h.Counts[0], [&](int i) {
                   const PeopleEvent& p = e.People[size_t(i)];
                   Object o;
                   o.Number("localId", p.Number)
                       .Number("graphicsId", p.Picture)
                       .Number("kind", p.Unknown1)
                       .Number("x", p.X)
                       .Number("y", p.Y)
                       .Number("elevation", p.Unknown3)
                       .Number("movementType", p.MovementType)
                       .Number("movementRangeX", p.Movement & 0x0F)
                       .Number("movementRangeY", p.Movement >> 4)
                       .Number("trainerType", p.Trainer | (p.Unknown5 << 8))
                       .Number("trainerRangeBerryTreeId", p.ViewRange)
                       .Offset("script", ToRomOffset(p.Script))
                       .Number("flag", p.PersonId);
                   return o;
               }));
    events.Raw("warps", Objects(h.Counts[1], [&](int i) {
                   const WarpEvent& w = e.Warps[size_t(i)];
                   Object o;
                   o.Number("x", w.X)
                       .Number("y", w.Y)
                       .Number("elevation", w.Unknown)
                       .Number("warpId", w.TargetWarp)
                       .Number("mapNum", w.TargetMap)
                       .Number("mapGroup", w.TargetBank);
                   return o;
               }));
    events.Raw("coords", Objects(h.Counts[2], [&](int i) {
                   const ScriptEvent& c = e.Scripts[size_t(i)];
                   Object o;
                   o.Number("x", c.X)
                       .Number("y", c.Y)
                       .Number("elevation", c.Unknown1 & 0xFF)
                       .Number("var", c.Var)
                       .Number("varValue", c.Value)
                       .Offset("script", ToRomOffset(c.Script));
                   return o;
               }));
    events.Raw("bgs", Objects(h.Counts[3], [&](int i) {
                   const SignpostEvent& b = e.Signposts[size_t(i)];
                   Object o;
                   o.Number("x", b.X).Number("y", b.Y).Number("elevation", b.Level).Number("kind", b.Type);
                   switch (LayoutOf(family, b.Type)) {
                   case SignpostLayout::Script:
                       o.Offset("script", ToRomOffset(b.Payload));
                       break;
                   case SignpostLayout::HiddenItem:
                       o.Number("item", b.Payload & 0xFFFF);
                       if (family == GameFamily::FRLG)
                           o.Number("hiddenFlag", (b.Payload >> 16) & 0xFF)
                               .Number("quantity", (b.Payload >> 24) & 0x7F)
                               .Number("underfoot", b.Payload >> 31);
                       else
                           o.Number("hiddenFlag", b.Payload >> 16);
                       break;
                   case SignpostLayout::SecretBase:
                       o.Number("secretBaseId", b.Payload);
                       break;
                   }
                   return o;
               }));
    return events.Json();
}

QString ListedName(Session& s, int nameByte) {
    const int number = nameByte - MapNames::FirstNameNumber(s);
    return number >= 0 && number < s.MapNameList.size() ? s.MapNameList[number] : QString();
}

namespace {
// The layout part, the same for a map and a layout of its own.
Object FooterObject(Session& s) {
    const MapFooter& f = s.LoadedMap.EditedFooter;
    const GameFamily family = s.Rom.Family;
    Object footer;
    footer.Number("width", f.Width)
        .Number("height", f.Height)
        .Offset("border", f.Border)
        .Offset("mapData", f.MapData)
        .Offset("primaryTileset", f.PrimaryTileset)
        .Offset("secondaryTileset", f.SecondaryTileset)
        .Number("borderWidth", family == GameFamily::FRLG ? f.BorderWidth : 2)
        .Number("borderHeight", family == GameFamily::FRLG ? f.BorderHeight : 2);
    return footer;
}

Object& LayoutFields(Session& s, Object& out) {
    const LoadedMap& m = s.LoadedMap;
    const int borderCells = m.FooterValid ? std::min(m.BorderBytes / 2, int(LoadedMap::MaxBorderCells)) : 0;
    const int cells = m.CellsRead ? m.CellCount() : 0;
    return out.Raw("footer", FooterObject(s).Json())
        .Number("primaryTilesetNumber", m.PrimaryTilesetNumber)
        .Number("secondaryTilesetNumber", m.SecondaryTilesetNumber)
        .Raw("border", Array(borderCells, [&](int i) { return m.BorderCells[size_t(i)]; }))
        .Raw("cells", Array(cells, [&](int i) { return m.Cell(i); }));
}
} // namespace

QString OpenMapJson(Session& s) {
    const LoadedMap& m = s.LoadedMap;
    const MapHeader& h = m.StoredHeader;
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

    Object map;
    map.Text("ref", s.CurrentMapRef)
        .Text("name", ListedName(s, h.NameNumber))
        .Offset("headerOffset", m.HeaderOffset)
        .Raw("header", header.Json());
    LayoutFields(s, map)
        .Raw("mapScripts", MapScriptsJson(s))
        .Raw("connections", ConnectionsJson(s))
        .Raw("events", EventsJson(s))
        .Raw("wild", WildJson(s));
    return map.Json();
}

QString OpenLayoutJson(Session& s) {
    Object layout;
    layout.Number("layout", s.LoadedMap.LayoutNumber);
    return LayoutFields(s, layout).Json();
}

} // namespace MapJson
