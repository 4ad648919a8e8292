/*
 * Builds the document in two passes, first the squares of each world map and then the names by
 * value. The session holds the layers of one map at a time, so Document switches through the maps
 * and puts the shown one back before it reads the names.
 */
#include "worldmap/WorldMapJson.h"

#include "app/Session.h"
#include "worldmap/FlyData.h"
#include "worldmap/WorldMapData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace WorldMapJson {

namespace {
// The outer array is y and the inner one x, and empty squares keep their stored number.
QJsonArray Squares(const WorldMapState& st, int layer) {
    QJsonArray rows;
    for (int y = 0; y < st.Geometry.Height; ++y) {
        QJsonArray row;
        for (int x = 0; x < st.Geometry.Width; ++x)
            row.append(st.Value(layer, x, y));
        rows.append(row);
    }
    return rows;
}

// Every key is present for each name: a missing flag, fly value or target is null, while a missing
// position reads as 0, 0.
QJsonObject Name(Session& s, int value) {
    const WorldMapName name = WorldMap::LowerName(s, value);
    const FlyData::Flag flag = FlyData::ReadFlag(s, 0, value);
    const FlyData::Fly fly = FlyData::ReadFly(s, value);
    QJsonObject o;
    o["value"] = value;
    o["name"] = name.Name;
    o["x"] = name.X;
    o["y"] = name.Y;
    o["flag"] = flag.Value ? QJsonValue(*flag.Value) : QJsonValue();
    // The three fly-value bytes as the window shows them: bank, map, target.
    o["flyValue"] = fly.HasValue
                        ? QJsonValue(fly.ValueBytes[0] << 16 | fly.ValueBytes[1] << 8 | fly.ValueBytes[2])
                        : QJsonValue();
    if (fly.HasTarget) {
        const auto& t = fly.TargetBytes;
        o["flyTarget"] =
            QJsonObject{{"bank", t[0]}, {"map", t[1]}, {"x", t[2] | t[3] << 8}, {"y", t[4] | t[5] << 8}};
    } else {
        o["flyTarget"] = QJsonValue();
    }
    return o;
}
} // namespace

QString Document(Session& s) {
    WorldMapState& st = s.WorldMap;
    if (!st.Loaded)
        WorldMap::Open(s);
    // Taken after Open, which resets Map to 1.
    const int shown = st.Map;
    QJsonArray maps;
    for (int map = 1; map <= st.MapCount; ++map) {
        // A map that is already loaded is not read again, so with a single world map unsaved edits
        // appear in the document.
        if (st.Map != map)
            WorldMap::SwitchMap(s, map);
        for (int layer = 0; layer < st.Geometry.Layers; ++layer)
            maps.append(QJsonObject{{"map", map},
                                    {"layer", layer},
                                    {"width", st.Geometry.Width},
                                    {"height", st.Geometry.Height},
                                    {"squares", Squares(st, layer)}});
    }
    if (st.Map != shown)
        WorldMap::SwitchMap(s, shown);
    QJsonArray names;
    // The same range as NamesLower; for FRLG 0x58 to 0xC4, which is 109 names.
    for (int value = st.Geometry.FirstName; value < st.Geometry.Empty; ++value)
        names.append(Name(s, value));
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"maps", maps}, {"names", names}}).toJson(QJsonDocument::Compact));
}

} // namespace WorldMapJson
