#include "exchange/MapApply.h"

#include "app/PendingWrites.h"
#include "app/Session.h"
#include "exchange/ConnectionApply.h"
#include "exchange/EventApply.h"
#include "exchange/JsonNumbers.h"
#include "exchange/MapScriptApply.h"
#include "exchange/WildApply.h"
#include "mapedit/MapEdits.h"
#include "maps/MapJson.h"
#include "maps/MapLayout.h"
#include "maps/MapNames.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace MapApply {

namespace {

// What a field of the dump is to apply.
enum class Kind {
    Place,   // an offset or table index: where data is, never an instruction
    Derived, // follows from other fields
    Byte,    // a header byte
    Word,    // a header 16-bit value
    Size,    // the layout's width or height: a resize
    Tileset, // a tileset number: a tileset change
    Border,  // the border cells
    Cells,   // the map cells
};

struct Rule {
    const char* Field; // array indexes left out: "cells", "events.objects.x"
    Kind What;
};

const Rule Rules[] = {
    {"ref", Kind::Derived},
    {"layout", Kind::Derived},
    {"name", Kind::Derived},
    {"headerOffset", Kind::Place},
    {"header.footer", Kind::Place},
    {"header.events", Kind::Place},
    {"header.mapScripts", Kind::Place},
    {"header.connections", Kind::Place},
    {"header.footerIndex", Kind::Place},
    {"header.music", Kind::Word},
    {"header.nameNumber", Kind::Byte},
    {"header.cave", Kind::Byte},
    {"header.weather", Kind::Byte},
    {"header.mapType", Kind::Byte},
    {"header.byte18", Kind::Byte},
    {"header.byte19", Kind::Byte},
    {"header.byte1A", Kind::Byte},
    {"header.showName", Kind::Byte},
    {"header.battleType", Kind::Byte},
    {"footer.width", Kind::Size},
    {"footer.height", Kind::Size},
    {"footer.border", Kind::Place},
    {"footer.mapData", Kind::Place},
    {"footer.primaryTileset", Kind::Place},
    {"footer.secondaryTileset", Kind::Place},
    {"footer.borderWidth", Kind::Derived},
    {"footer.borderHeight", Kind::Derived},
    {"primaryTilesetNumber", Kind::Tileset},
    {"secondaryTilesetNumber", Kind::Tileset},
    {"border", Kind::Border},
    {"cells", Kind::Cells},
};

struct Difference {
    QString Field; // with indexes: "cells[12]"
    QJsonValue Have;
    QJsonValue Want;
};

QString Shown(const QJsonValue& v) {
    if (v.isArray())
        return QString::number(v.toArray().size()) + " values";
    if (v.isString())
        return v.toString();
    if (v.isNull())
        return "null";
    if (v.isObject())
        return "{...}";
    return QString::number(JsonWhole(v));
}

QString TypeName(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Array:
        return "a list";
    case QJsonValue::Object:
        return "an object";
    case QJsonValue::String:
        return "a text";
    case QJsonValue::Double:
        return "a number";
    case QJsonValue::Bool:
        return "true or false";
    default:
        return "null";
    }
}

// The bound lies just under 2^53, up to which a double holds each whole number exactly, so a later
// conversion to int64_t loses nothing. 3.5 fails, and so does a value that is no number.
bool WholeNumber(const QJsonValue& v) {
    const double d = v.toDouble();
    return v.isDouble() && std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15;
}

// An empty list passes too, which is why Compare tests for emptiness besides.
bool AllNumbers(const QJsonArray& a) {
    for (const QJsonValue& v : a)
        if (!v.isDouble())
            return false;
    return true;
}

// Whether a wanted number, text, truth value or null is what the dump
// holds, so that comparing it reports nothing: the cells of a map are
// thousands of these, and naming each one's field would cost more than the
// whole comparison.
bool SamePlainValue(const QJsonValue& have, const QJsonValue& want) {
    if (have.type() != want.type() || want.isObject() || want.isArray() || want.isUndefined())
        return false;
    if (want.isDouble())
        return WholeNumber(want) && JsonWhole(have) == JsonWhole(want);
    return have == want;
}

// Compares what the dump of the ROM holds with what is wanted; fields not
// given are taken as they are.
void Compare(const QJsonValue& have, const QJsonValue& want, const QString& field,
             std::vector<Difference>& out, QStringList& errors) {
    if (want.isUndefined())
        return;
    const bool nullable = have.isNull() || want.isNull();
    if (have.type() != want.type()) {
        if (nullable)
            out.push_back({field, have, want});
        else
            errors << field + ": expected " + TypeName(have) + ", got " + TypeName(want);
        return;
    }
    switch (want.type()) {
    case QJsonValue::Object: {
        const QJsonObject h = have.toObject();
        const QJsonObject w = want.toObject();
        for (auto it = w.begin(); it != w.end(); ++it) {
            const auto held = h.constFind(it.key());
            if (held != h.constEnd() && SamePlainValue(*held, *it))
                continue;
            const QString sub = field.isEmpty() ? it.key() : field + "." + it.key();
            if (!h.contains(it.key()))
                errors << sub + ": unknown key";
            else
                Compare(h.value(it.key()), it.value(), sub, out, errors);
        }
        return;
    }
    case QJsonValue::Array: {
        const QJsonArray h = have.toArray();
        const QJsonArray w = want.toArray();
        if (!AllNumbers(w) && !w.isEmpty() && AllNumbers(h) && !h.isEmpty()) {
            errors << field + ": expected a list of numbers";
            return;
        }
        if (h.size() != w.size()) {
            out.push_back({field, have, want});
            return;
        }
        for (qsizetype i = 0; i < w.size(); ++i)
            if (!SamePlainValue(h[i], w[i]))
                Compare(h[i], w[i], field + "[" + QString::number(i) + "]", out, errors);
        return;
    }
    case QJsonValue::Double:
        if (!WholeNumber(want))
            errors << field + ": expected a whole number, got " + QString::number(want.toDouble());
        else if (JsonWhole(have) != JsonWhole(want))
            out.push_back({field, have, want});
        return;
    default:
        if (have != want)
            out.push_back({field, have, want});
        return;
    }
}

QString RuleField(const QString& field) {
    static const QRegularExpression index(R"(\[\d+\])");
    return QString(field).remove(index);
}

// Null when the table has no entry, which both callers test for. "cells[12]" is looked up as
// "cells".
const Rule* RuleOf(const QString& field) {
    const QString plain = RuleField(field);
    for (const Rule& r : Rules)
        if (plain == QLatin1String(r.Field))
            return &r;
    return nullptr;
}

// In "cells[12]" the bracket is at 5 and the length is 9, so two characters from 6 on are read:
// 12. A field without a bracket gives -1.
int IndexIn(const QString& field) {
    const int open = int(field.lastIndexOf('['));
    return open < 0 ? -1 : field.mid(open + 1, field.size() - open - 2).toInt();
}

int64_t Number(const QJsonValue& v) {
    return JsonWhole(v);
}

// The dump of what is open: a map, or a layout without a map.
QJsonObject CurrentDump(Session& s) {
    const QString json = s.LoadedMap.LayoutNumber != 0 ? MapJson::OpenLayoutJson(s) : MapJson::OpenMapJson(s);
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The whole-number value of field in wanted (as given) or else in have.
int64_t Wanted(const QJsonObject& wanted, const QJsonObject& have, const char* section, const char* key) {
    const QJsonValue w = wanted.value(section).toObject().value(key);
    return Number(w.isUndefined() ? have.value(section).toObject().value(key) : w);
}

class Applier {
public:
    Applier(Session& s, const QJsonObject& wanted, Outcome& out) : S(s), Want(wanted), Out(out) {}

    // Checks every difference; false when the map must be left alone.
    bool Check(const QJsonObject& have) {
        std::vector<Difference> diffs;
        QStringList problems;
        Compare(have, Want, {}, diffs, problems);
        for (const Difference& d : diffs)
            CheckOne(d, have, problems);
        // Runs even when no size differs, since a cells list of the wrong length must also be
        // caught against the unchanged size.
        CheckSize(have, problems);
        for (const QString& p : problems)
            Out.Errors << Out.Ref + " " + p;
        // One problem refuses the whole map: the problems are reported together and Changes stays
        // empty.
        if (!Out.Errors.isEmpty())
            return false;
        for (const Difference& d : diffs)
            Out.Changes.push_back({d.Field, Shown(d.Have), Shown(d.Want)});
        return true;
    }

    // Writes what Check accepted. Moves through the repoint service come
    // first, so that a move that cannot be done leaves the map as it was.
    bool Write(const QJsonObject& have) {
        LoadedMap& m = S.LoadedMap;
        const int width = int(Wanted(Want, have, "footer", "width"));
        const int height = int(Wanted(Want, have, "footer", "height"));
        if (width != m.MapWidth || height != m.MapHeight) {
            Maps::ResizeMap(S, width, height);
            if (S.LoadedMap.MapWidth != width || S.LoadedMap.MapHeight != height) {
                Out.Errors << Out.Ref +
                                  " footer: the map could not be given its new size; nothing was written";
                return false;
            }
        }
        QString refused;
        if (!EventApply::WriteCounts(S, Want, refused) || !WildApply::WriteCategories(S, Want, refused)) {
            Out.Errors << Out.Ref + " " + refused;
            return false;
        }
        const QJsonObject sized = CurrentDump(S);
        const int primary = int(JsonWhole(Want.value("primaryTilesetNumber"), m.PrimaryTilesetNumber));
        const int secondary = int(JsonWhole(Want.value("secondaryTilesetNumber"), m.SecondaryTilesetNumber));
        if (primary != m.PrimaryTilesetNumber || secondary != m.SecondaryTilesetNumber)
            Maps::ChangeTilesets(S, primary, secondary);

        std::vector<Difference> diffs;
        QStringList unused;
        Compare(sized, Want, {}, diffs, unused);
        bool connections = false;
        bool mapScripts = false;
        for (const Difference& d : diffs) {
            if (EventApply::Owns(d.Field))
                EventApply::WriteField(S, d.Field, d.Want);
            else if (ConnectionApply::Owns(d.Field))
                connections = true;
            else if (MapScriptApply::Owns(d.Field))
                mapScripts = true;
            else if (WildApply::Owns(d.Field))
                WildApply::WriteField(S, d.Field, d.Want);
            else
                WriteOne(d);
        }
        if (connections)
            ConnectionApply::Write(S, Want);
        if (mapScripts)
            MapScriptApply::Write(S, Want);
        if (S.HeaderChanged || S.MapChanged || S.EventsChanged || S.MapScriptsChanged ||
            S.ConnectionsChanged || S.WildPokemonChanged)
            PendingWrites::WriteAll(S);
        // A writer that refused (no room for what must move) leaves its part
        // pending: the map is not what was asked for.
        if (S.HeaderChanged || S.MapChanged || S.FooterChanged || S.EventsChanged || S.MapScriptsChanged ||
            S.ConnectionsChanged || S.WildPokemonChanged) {
            Out.Errors << Out.Ref + ": not every change could be written (see above)";
            S.HeaderChanged = S.MapChanged = S.FooterChanged = S.EventsChanged = S.MapScriptsChanged =
                S.ConnectionsChanged = S.WildPokemonChanged = false;
            return false;
        }
        return true;
    }

private:
    void CheckOne(const Difference& d, const QJsonObject& have, QStringList& problems) {
        if (EventApply::Owns(d.Field)) {
            EventApply::Check(S, d.Field, d.Have, d.Want, Want, problems);
            return;
        }
        if (ConnectionApply::Owns(d.Field)) {
            ConnectionApply::Check(S, d.Field, d.Want, Want, problems);
            return;
        }
        if (MapScriptApply::Owns(d.Field)) {
            MapScriptApply::Check(S, d.Field, d.Have, d.Want, Want, problems);
            return;
        }
        if (WildApply::Owns(d.Field)) {
            WildApply::Check(S, d.Field, d.Have, d.Want, Want, problems);
            return;
        }
        const Rule* rule = RuleOf(d.Field);
        if (!rule) {
            problems << d.Field + ": cannot be changed";
            return;
        }
        const int64_t v = Number(d.Want);
        switch (rule->What) {
        case Kind::Place:
            problems << d.Field + ": says where data is in the ROM and cannot be changed (was " +
                            Shown(d.Have) + ")";
            return;
        case Kind::Derived:
            problems << d.Field + ": follows from other fields and cannot be changed";
            return;
        case Kind::Byte:
            if (v < 0 || v > 0xFF)
                problems << d.Field + ": " + QString::number(v) + " is not a byte (0 to 255)";
            else if (d.Field == "header.nameNumber" && !KnownName(int(v)))
                problems << d.Field + ": " + QString::number(v) + " is not a map name of this game";
            return;
        case Kind::Word:
            if (v < 0 || v > 0xFFFF)
                problems << d.Field + ": " + QString::number(v) + " is not a 16-bit value (0 to 65535)";
            return;
        case Kind::Size:
            return; // checked with the cells, in CheckSize
        case Kind::Tileset: {
            const int count = S.Profile.ReadProfileInt("AnzTilesets", ProfileSectionKind::Version, 0);
            if (v < 0 || v >= count)
                problems << d.Field + ": " + QString::number(v) + " is not a tileset of this game (0 to " +
                                QString::number(count - 1) + ")";
            return;
        }
        case Kind::Border:
            if (d.Want.isArray())
                problems << d.Field + ": " + QString::number(d.Want.toArray().size()) +
                                " cells for a border of " +
                                QString::number(have.value("border").toArray().size());
            else if (v < 0 || v > 0xFFFF)
                problems << d.Field + ": " + QString::number(v) + " is not a cell value (0 to 65535)";
            return;
        case Kind::Cells:
            if (!d.Want.isArray() && (v < 0 || v > 0xFFFF))
                problems << d.Field + ": " + QString::number(v) + " is not a cell value (0 to 65535)";
            return;
        }
    }

    // The size the map gets, and that the cells fit it.
    void CheckSize(const QJsonObject& have, QStringList& problems) {
        const int64_t width = Wanted(Want, have, "footer", "width");
        const int64_t height = Wanted(Want, have, "footer", "height");
        const bool resized = width != Number(have.value("footer").toObject().value("width")) ||
                             height != Number(have.value("footer").toObject().value("height"));
        // A map of 20 x 20 counts as (20 + 15) * (20 + 14) = 1190 against the buffer size, so the
        // rule is stricter than the plain number of cells.
        if (resized) {
            if (!S.LoadedMap.FooterValid || !S.LoadedMap.CellsRead)
                problems << "footer: this map has no layout that could be resized";
            else if (width < 1 || height < 1 || (width + 15) * (height + 14) > Maps::MapBufferSize)
                problems << "footer: " + QString::number(width) + " x " + QString::number(height) +
                                " breaks the game's size rule (width + 15) * (height + 14) <= " +
                                QString::number(Maps::MapBufferSize);
        }
        const QJsonValue cells = Want.value("cells");
        // Without wanted cells the present ones are counted. A resize from 20 x 10 to 10 x 20
        // therefore passes with no cells given, as both need 200, while 20 x 11 needs a list of
        // 220.
        const int64_t count = cells.isArray() ? cells.toArray().size() : have.value("cells").toArray().size();
        // A map whose size and cells are both left alone is not tested, so a mismatch already in
        // the dump does not block a change of, say, its music.
        if ((resized || cells.isArray()) && count != width * height)
            problems << "cells: " + QString::number(count) + " cells for a map of " + QString::number(width) +
                            " x " + QString::number(height);
        // When a resize changes the number of cells, Compare has seen the list only as a whole, so
        // the values are checked here. The first bad one ends the loop, which keeps a wholly wrong
        // list from giving one message per cell.
        for (qsizetype i = 0; resized && cells.isArray() && i < cells.toArray().size(); ++i) {
            const QJsonValue v = cells.toArray()[i];
            if (!WholeNumber(v) || Number(v) < 0 || Number(v) > 0xFFFF) {
                problems << "cells[" + QString::number(i) + "]: not a cell value (0 to 65535)";
                break;
            }
        }
    }

    // Name numbers need not start at 0: with a first number of 10, value 12 is entry 2 of the
    // list, and 9 gives -1 and is refused.
    bool KnownName(int value) const {
        const int number = value - MapNames::FirstNameNumber(S);
        return number >= 0 && number < S.MapNameList.size();
    }

    void WriteOne(const Difference& d) {
        const Rule* rule = RuleOf(d.Field);
        if (!rule)
            return;
        LoadedMap& m = S.LoadedMap;
        MapHeader& h = m.EditedHeader;
        const int64_t v = Number(d.Want);
        // The part behind the first dot: "header.music" gives "music". Only the header branch uses
        // it.
        const QString key = d.Field.section('.', 1);
        switch (rule->What) {
        case Kind::Byte:
        case Kind::Word:
            // The narrowing casts lose nothing, because CheckOne has held the values to 0xFF or
            // 0xFFFF. A new header field needs a branch here as well as a rule, or it would be
            // accepted and marked as changed without being stored.
            if (key == "music")
                h.Music = uint16_t(v);
            else if (key == "nameNumber")
                h.NameNumber = uint8_t(v);
            else if (key == "cave")
                h.Cave = uint8_t(v);
            else if (key == "weather")
                h.Weather = uint8_t(v);
            else if (key == "mapType")
                h.MapType = uint8_t(v);
            else if (key == "byte18")
                h.Byte18 = uint8_t(v);
            else if (key == "byte19")
                h.Byte19 = uint8_t(v);
            else if (key == "byte1A")
                h.Byte1A = uint8_t(v);
            else if (key == "showName")
                h.SetShowName(S.Rom.Family, uint8_t(v));
            else if (key == "battleType")
                h.BattleType = uint8_t(v);
            S.HeaderChanged = true;
            return;
        case Kind::Border: {
            const int i = IndexIn(d.Field);
            // The footer's border width counts only when the border has more than four cells;
            // otherwise the width is 2. Index 3 is then column 1, row 1.
            const int borderWidth = m.BorderBytes / 2 > 4 ? int(m.EditedFooter.BorderWidth) : 2;
            if (i >= 0 && borderWidth > 0)
                MapEdits::SetBorderCell(S, i % borderWidth, i / borderWidth, uint16_t(v));
            return;
        }
        case Kind::Cells: {
            const int i = IndexIn(d.Field);
            // A width of 0 would make the division below fail.
            if (i < 0 || m.MapWidth == 0)
                return;
            // A cell value holds the block in its low ten bits and the permission in the six
            // above: 0x3005 is block 5 with permission 12. Cells run row by row, so index 45 on a
            // map 20 wide is column 5, row 2.
            MapEdits::SetCellBlock(S, i % m.MapWidth, i / m.MapWidth, int(v & 0x3FF));
            MapEdits::SetCellPermission(S, i % m.MapWidth, i / m.MapWidth, int(v >> 10));
            return;
        }
        // Size and tileset numbers are dealt with in Write before this is called; places and
        // derived fields are refused by Check.
        default:
            return;
        }
    }

    Session& S;
    const QJsonObject& Want;
    Outcome& Out;
};

} // namespace

namespace {
// Opens what the object names, a map by its "ref" or a layout by its
// "layout" number; false with the reason in out.
bool OpenTarget(Session& s, const QJsonObject& wanted, Outcome& out) {
    const QJsonValue layout = wanted.value("layout");
    if (!layout.isUndefined() && !wanted.contains("ref")) {
        const int number = WholeNumber(layout) ? int(Number(layout)) : 0;
        out.Ref = "layout:" + (WholeNumber(layout) ? QString::number(Number(layout)) : Shown(layout));
        if (number < 1 || number > s.FooterCount) {
            out.Errors << out.Ref + " layout: there is no such layout in this ROM (the table has " +
                              QString::number(s.FooterCount) + " entries)";
            return false;
        }
        if (!Maps::OpenLayout(s, number) || s.LoadedMap.LayoutNumber != number || !s.LoadedMap.FooterValid) {
            out.Errors << out.Ref + " layout: the layout could not be opened";
            return false;
        }
        return true;
    }
    const QJsonValue refValue = wanted.value("ref");
    out.Ref = refValue.toString();
    if (!refValue.isString()) {
        out.Errors << "ref: every map object needs its \"ref\" (\"bank.map\"), every layout object its "
                      "\"layout\" number";
        return false;
    }
    const MapRef ref = MapRef::Parse(out.Ref);
    if (!ref.Valid || !Maps::MapExists(s, ref.Bank, ref.Map)) {
        out.Errors << out.Ref + " ref: there is no such map in this ROM";
        return false;
    }
    Maps::OpenMap(s, out.Ref);
    if (s.CurrentMapRef != out.Ref || s.LoadedMap.HeaderOffset == 0) {
        out.Errors << out.Ref + " ref: the map could not be opened";
        return false;
    }
    return true;
}
} // namespace

Outcome ApplyMap(Session& s, const QJsonObject& wanted, bool dryRun) {
    Outcome out;
    if (!OpenTarget(s, wanted, out))
        return out;
    const QJsonObject have = CurrentDump(s);
    Applier applier(s, wanted, out);
    if (!applier.Check(have) || dryRun || out.Changes.empty())
        return out;
    applier.Write(have);
    return out;
}

} // namespace MapApply
