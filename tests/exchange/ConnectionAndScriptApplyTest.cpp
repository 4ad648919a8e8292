#include "exchange/MapApply.h"

#include "maps/MapJson.h"
#include "maps/MapsFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace {

// Map 0.0 with a connection to 0.1 and two map scripts, one with a table.
BuiltRom Linked(GameFamily family) {
    RomBuilder b = BanksOf(family, {3});
    MapPlan& m = b.Map(0, 0);
    m.Connections = {{.Direction = 1, .Offset = 0, .Bank = 0, .Map = 1}};
    // Type 1 points straight at a script. Type 2 leads to a table whose first row tests 0x4050
    // against 1.
    m.MapScripts = {{.Type = 1}, {.Type = 2, .Flag = 0x4050, .Value = 1}};
    return b.Build();
}

class ListApplyTest : public MapsTest {
protected:
    QJsonObject Dump() {
        // Opens the map again on each call, so the dump shows what was stored and not what an
        // earlier step left loaded.
        Open("0.0");
        return QJsonDocument::fromJson(MapJson::OpenMapJson(S()).toUtf8()).object();
    }
    MapApply::Outcome Apply(const QJsonObject& map) { return MapApply::ApplyMap(S(), map, false); }
    // The first multiple of 4 at least 0x100 past the start of the free space, then 0x100 more for
    // each k. A start of 0x700001 gives 0x700104 for k = 0. The steps keep the places of different
    // calls apart.
    RomOffset FreePlace(int k) const { return ((Rom.FreeSpaceStart + 0x103) & ~3) + 0x100 * k; }

    static QJsonObject WithConnections(QJsonObject map, const std::function<void(QJsonArray&)>& change) {
        // Qt's JSON objects and arrays are values, so c and list are copies. Each has to be put
        // back into its parent or the change is lost.
        QJsonObject c = map["connections"].toObject();
        QJsonArray list = c["list"].toArray();
        change(list);
        c["list"] = list;
        // The count must agree with the list, so it is set again after every change.
        c["count"] = list.size();
        map["connections"] = c;
        return map;
    }
    static QJsonObject WithScripts(QJsonObject map, const std::function<void(QJsonArray&)>& change) {
        // Map scripts are a plain array in the map object, with no count to keep in step.
        QJsonArray list = map["mapScripts"].toArray();
        change(list);
        map["mapScripts"] = list;
        return map;
    }
    static void Set(QJsonArray& list, int i, const char* key, const QJsonValue& v) {
        QJsonObject r = list[i].toObject();
        r[key] = v;
        list[i] = r;
    }
};

TEST_F(ListApplyTest, ConnectionsAreEditedAddedAndRemoved) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(FamilyName(family));
        F.Reset();
        Load(Linked(family));
        // The length stays the same, so the list is written in place and no offset is queued.
        QJsonObject wanted = WithConnections(Dump(), [](QJsonArray& l) { Set(l, 0, "offset", -2); });
        ASSERT_TRUE(Apply(wanted).Errors.isEmpty());
        EXPECT_EQ(Dump()["connections"].toObject()["list"], wanted["connections"].toObject()["list"]);

        wanted = WithConnections(Dump(), [](QJsonArray& l) {
            l.append(QJsonObject{{"direction", 2}, {"offset", 1}, {"mapGroup", 0}, {"mapNum", 2}});
        });
        // A second connection does not fit at the old place; this is where the longer list goes.
        Chooser.Answers.push_back(FreePlace(0));
        const MapApply::Outcome grown = Apply(wanted);
        ASSERT_TRUE(grown.Errors.isEmpty()) << grown.Errors.join('\n').toStdString();
        const QJsonObject after = Dump()["connections"].toObject();
        // Only the lists are compared, because the offset in the dump changes with the move.
        EXPECT_EQ(after["list"], wanted["connections"].toObject()["list"]);
        EXPECT_EQ(after["count"].toInt(), 2);

        // Removes the first record, so the one added before has to move up.
        wanted = WithConnections(Dump(), [](QJsonArray& l) { l.removeFirst(); });
        ASSERT_TRUE(Apply(wanted).Errors.isEmpty());
        EXPECT_EQ(Dump()["connections"].toObject()["list"].toArray().size(), 1);
    }
}

TEST_F(ListApplyTest, MapScriptsAreEditedAndAdded) {
    Load(Linked(GameFamily::E));
    const QJsonObject map = Dump();
    // A script offset known to be valid in this image, used again for the record added below.
    const QString script = map["mapScripts"].toArray()[0].toObject()["script"].toString();
    QJsonObject wanted = WithScripts(map, [](QJsonArray& l) {
        // 1 and 3 both point straight at a script, so this change of type is allowed. One to or
        // from a table type is refused.
        Set(l, 0, "type", 3);
        // The table lies inside record 1, so the changed row goes back into the table and the
        // table into the record.
        QJsonArray table = l[1].toObject()["table"].toArray();
        QJsonObject first = table[0].toObject();
        first["var"] = 0x4077;
        first["value"] = 9;
        table[0] = first;
        Set(l, 1, "table", table);
    });
    const MapApply::Outcome out = Apply(wanted);
    ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
    EXPECT_EQ(Dump()["mapScripts"], wanted["mapScripts"]);

    wanted = WithScripts(Dump(), [&](QJsonArray& l) {
        l.append(QJsonObject{{"type", 5}, {"script", script}});
    });
    // The third record makes the list longer, so it needs a new place.
    Chooser.Answers.push_back(FreePlace(1));
    const MapApply::Outcome added = Apply(wanted);
    ASSERT_TRUE(added.Errors.isEmpty()) << added.Errors.join('\n').toStdString();
    const QJsonArray after = Dump()["mapScripts"].toArray();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[2].toObject()["type"].toInt(), 5);
    EXPECT_EQ(after[2].toObject()["script"].toString(), script);
}

TEST_F(ListApplyTest, BadListInputIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* Expected;
        std::function<QJsonObject(const QJsonObject&)> Change;
    };
    const Case cases[] = {
        {"0.0 connections.listOffset: says where data is",
         [](const QJsonObject& m) {
             QJsonObject c = m;
             QJsonObject con = c["connections"].toObject();
             con["listOffset"] = "000500";
             c["connections"] = con;
             return c;
         }},
        {"0.0 connections.list[0].mapNum: there is no map 0.7",
         [](const QJsonObject& m) {
             return WithConnections(m, [](QJsonArray& l) { Set(l, 0, "mapNum", 7); });
         }},
        {"0.0 connections.list[0].direction: 9 is not a direction",
         [](const QJsonObject& m) {
             return WithConnections(m, [](QJsonArray& l) { Set(l, 0, "direction", 9); });
         }},
        {"0.0 connections.list[1].mapGroup: a new record gives every field",
         [](const QJsonObject& m) {
             return WithConnections(m, [](QJsonArray& l) { l.append(QJsonObject{{"direction", 2}}); });
         }},
        {"0.0 mapScripts[1].script: says where the table is",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) { Set(l, 1, "script", "000400"); });
         }},
        {"0.0 mapScripts[0].type: a change between a table type",
         [](const QJsonObject& m) { return WithScripts(m, [](QJsonArray& l) { Set(l, 0, "type", 2); }); }},
        {"0.0 mapScripts[1].table: the header page edits the first record",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) {
                 QJsonArray table = l[1].toObject()["table"].toArray();
                 table.append(table[0]);
                 Set(l, 1, "table", table);
             });
         }},
        {"0.0 mapScripts[0].script: FFFFFF lies outside the ROM",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) { Set(l, 0, "script", "FFFFFF"); });
         }},
        // Offsets the writers cannot read are refused before anything is
        // written, not thrown out of the middle of the write.
        {"0.0 mapScripts[0].script: expected an offset in hex inside the ROM",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) { Set(l, 0, "script", " 000400"); });
         }},
        {"0.0 mapScripts[0].script: expected an offset in hex inside the ROM",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) { Set(l, 0, "script", "0x400"); });
         }},
        {"0.0 mapScripts[1].table[0].script: expected an offset in hex inside the ROM",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) {
                 QJsonArray table = l[1].toObject()["table"].toArray();
                 QJsonObject first = table[0].toObject();
                 first["script"] = "+000400";
                 table[0] = first;
                 Set(l, 1, "table", table);
             });
         }},
        // A list of another length is checked whole: the records of its
        // tables as well.
        {"0.0 mapScripts[1].table[0].script: expected an offset in hex inside the ROM",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) {
                 QJsonArray table = l[1].toObject()["table"].toArray();
                 QJsonObject first = table[0].toObject();
                 first["script"] = "021)9C";
                 table[0] = first;
                 Set(l, 1, "table", table);
                 l.append(QJsonObject{{"type", 1}, {"script", "000400"}});
             });
         }},
        {"0.0 mapScripts[2].table[0].var: a variable of 0 ends the table",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) {
                 l.append(QJsonObject{{"type", 2},
                                      {"table", QJsonArray{QJsonObject{{"var", 0}, {"value", 0}, {"script", "000400"}}}}});
             });
         }},
        {"0.0 mapScripts[2].table[0].script: expected an offset in hex inside the ROM",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) {
                 l.append(QJsonObject{
                     {"type", 2},
                     {"table", QJsonArray{QJsonObject{{"var", 0x4050}, {"value", 0}, {"script", "4 00"}}}}});
             });
         }},
        {"0.0 mapScripts[2].script: expected an offset in hex inside the ROM",
         [](const QJsonObject& m) {
             return WithScripts(m, [](QJsonArray& l) {
                 l.append(QJsonObject{{"type", 1}, {"script", "4 00"}});
             });
         }},
    };
    Load(Linked(GameFamily::E));
    const QJsonObject map = Dump();
    const QByteArray file = FileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        const MapApply::Outcome out = Apply(c.Change(map));
        ASSERT_FALSE(out.Errors.isEmpty());
        EXPECT_TRUE(out.Errors.join('\n').contains(QString::fromUtf8(c.Expected)))
            << out.Errors.join('\n').toStdString();
        EXPECT_EQ(FileBytes(), file);
    }
}

} // namespace
