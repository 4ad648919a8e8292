#include "maps/MapJson.h"

#include "app/Session.h"
#include "maps/MapNames.h"
#include "maps/MapRef.h"
#include "rom/Conversions.h"
#include "wild/WildPokemonHeader.h"

#include <QStringList>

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
        .Raw("wild", WildJson(s));
    return map.Json();
}

} // namespace MapJson
