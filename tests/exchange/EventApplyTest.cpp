#include "exchange/MapApply.h"

#include "maps/MapJson.h"
#include "maps/MapsFixture.h"
#include "rom/Conversions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace {

// A map with one record of every kind, and a second map a warp can lead to.
BuiltRom EventMap(GameFamily family) {
    // One bank with two maps, so the warp's target 0.1 exists.
    RomBuilder b = BanksOf(family, {2});
    MapPlan& m = b.Map(0, 0);
    m.People = {{.X = 2, .Y = 3, .Picture = 1}};
    m.Warps = {{.X = 4, .Y = 4, .TargetWarp = 0, .TargetBank = 0, .TargetMap = 1}};
    m.ScriptTriggers = {{.X = 1, .Y = 1}};
    // In FireRed and LeafGreen this is item 4, quantity 1, with the underfoot bit set. The 0x23 in
    // between belongs to neither edit below.
    m.Signposts = {{.X = 5, .Y = 2, .Type = 7, .Payload = 0x81230004u}};
    return b.Build();
}

class EventApplyTest : public MapsTest {
protected:
    QJsonObject Dump() {
        // Loads the map anew each time, so a dump taken after an apply shows the stored values.
        Open("0.0");
        return QJsonDocument::fromJson(MapJson::OpenMapJson(S()).toUtf8()).object();
    }
    // The map object with one field of one record of the events changed.
    static QJsonObject WithRecordField(QJsonObject map, const char* list, int index, const char* key,
                                       const QJsonValue& value) {
        // Each level is a copy, so the record, the list and the events are put back from the
        // inside out.
        QJsonObject events = map["events"].toObject();
        QJsonArray records = events[list].toArray();
        QJsonObject record = records[index].toObject();
        record[key] = value;
        records[index] = record;
        events[list] = records;
        map["events"] = events;
        return map;
    }
    static QJsonObject WithEventsField(QJsonObject map, const char* key, const QJsonValue& value) {
        QJsonObject events = map["events"].toObject();
        events[key] = value;
        map["events"] = events;
        return map;
    }
};

// Every kind of record field changed alone is written and the dump shows
// exactly the applied value.
TEST_F(EventApplyTest, RecordFieldsAreWrittenAndReadBack) {
    struct Case {
        const char* List;
        const char* Key;
        QJsonValue Value;
    };
    // The -1 needs a signed coordinate, and 0x0102 needs both bytes of the trainer field to be
    // written. The other values differ from what the map was built with or test a plain field of
    // each list.
    const Case cases[] = {
        {"objects", "x", 7},
        {"objects", "y", -1},
        {"objects", "graphicsId", 4},
        {"objects", "movementRangeY", 3},
        {"objects", "trainerType", 0x0102},
        {"objects", "flag", 0x0456},
        {"warps", "x", 9},
        {"warps", "warpId", 2},
        {"coords", "var", 0x4060},
        {"coords", "varValue", 2},
        {"bgs", "item", 0x0045},
        {"bgs", "elevation", 1},
    };
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(FamilyName(family));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.List) + "." + c.Key);
            // A new session and image for every case, so no earlier change can hide or cause a
            // difference.
            F.Reset();
            Load(EventMap(family));
            const QJsonObject wanted = WithRecordField(Dump(), c.List, 0, c.Key, c.Value);
            const MapApply::Outcome out = MapApply::ApplyMap(S(), wanted, false);
            EXPECT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
            EXPECT_EQ(Dump(), wanted);
        }
    }
}

// A field that shares its bytes with others is written into them: the
// record in the ROM changes in exactly that field's bits. The fixture gives
// every neighbouring field bits of its own.
TEST_F(EventApplyTest, PackedFieldsKeepTheBitsOfTheirNeighbours) {
    struct Case {
        GameFamily Family;
        const char* List;
        const char* Key;
        int Value;
        int At;            // the record's byte the field lives in
        QByteArray Before; // the bytes from there on, before and after
        QByteArray After;
    };
    const Case cases[] = {
        // movement range: x in the low nibble, y in the high one
        {GameFamily::E, "objects", "movementRangeY", 1, 10, "\x21", "\x11"},
        {GameFamily::E, "objects", "movementRangeX", 3, 10, "\x21", "\x23"},
        // a trigger's elevation is the low byte of a 16-bit field
        {GameFamily::E, "coords", "elevation", 5, 4, QByteArray::fromHex("0307"),
         QByteArray::fromHex("0507")},
        // a hidden item: item, then the flag (RS, E: 16 bits; FRLG: 8 bits,
        // then quantity in 7 bits and underfoot in the top bit)
        {GameFamily::E, "bgs", "item", 0x45, 8, QByteArray::fromHex("04002381"),
         QByteArray::fromHex("45002381")},
        {GameFamily::E, "bgs", "hiddenFlag", 0x0999, 8, QByteArray::fromHex("04002381"),
         QByteArray::fromHex("04009909")},
        {GameFamily::FRLG, "bgs", "item", 0x45, 8, QByteArray::fromHex("04002381"),
         QByteArray::fromHex("45002381")},
        {GameFamily::FRLG, "bgs", "hiddenFlag", 0x44, 8, QByteArray::fromHex("04002381"),
         QByteArray::fromHex("04004481")},
        {GameFamily::FRLG, "bgs", "quantity", 5, 8, QByteArray::fromHex("04002381"),
         QByteArray::fromHex("04002385")},
        {GameFamily::FRLG, "bgs", "underfoot", 0, 8, QByteArray::fromHex("04002381"),
         QByteArray::fromHex("04002301")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FamilyName(c.Family)) + " " + c.List + "." + c.Key);
        F.Reset();
        RomBuilder b = BanksOf(c.Family, {2});
        MapPlan& m = b.Map(0, 0);
        m.People = {{.X = 2, .Y = 3, .Picture = 1, .Movement = 0x21}};
        m.ScriptTriggers = {{.X = 1, .Y = 1, .Elevation = 0x0703}};
        m.Signposts = {{.X = 5, .Y = 2, .Type = 7, .Payload = 0x81230004u}};
        Load(b.Build());
        const BuiltMap& built = Rom.Map(0, 0);
        const RomOffset record = QByteArray(c.List) == "objects"  ? built.People
                                 : QByteArray(c.List) == "coords" ? built.ScriptTriggers
                                                                  : built.Signposts;
        const int size = QByteArray(c.List) == "objects" ? 24 : QByteArray(c.List) == "coords" ? 16 : 12;
        QByteArray expected = FileBytes().mid(record, size);
        ASSERT_EQ(expected.mid(c.At, c.Before.size()).toHex(), c.Before.toHex());
        expected.replace(c.At, c.After.size(), c.After);

        const QJsonObject wanted = WithRecordField(Dump(), c.List, 0, c.Key, c.Value);
        const MapApply::Outcome out = MapApply::ApplyMap(S(), wanted, false);
        ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
        EXPECT_EQ(FileBytes().mid(record, size).toHex(), expected.toHex());
        EXPECT_EQ(Dump()["events"].toObject()[c.List].toArray()[0].toObject()[c.Key].toInt(), c.Value);
    }
}

TEST_F(EventApplyTest, FireRedHiddenItemsTakeQuantityAndUnderfoot) {
    Load(EventMap(GameFamily::FRLG));
    QJsonObject wanted = WithRecordField(Dump(), "bgs", 0, "quantity", 5);
    // Builds on the object from the line above, so both edits are applied together.
    wanted = WithRecordField(wanted, "bgs", 0, "underfoot", 0);
    ASSERT_TRUE(MapApply::ApplyMap(S(), wanted, false).Errors.isEmpty());
    EXPECT_EQ(Dump(), wanted);
    // The top byte goes from 0x81 to 0x05: quantity 5 without the underfoot bit. The 0x23 and the
    // item 4 stay.
    EXPECT_EQ(S().LoadedMap.Events.Signposts[0].Payload, 0x05230004u);
}

// A longer list moves the tables through the repoint service and takes the
// new record; a shorter one drops the last.
TEST_F(EventApplyTest, ListsOfAnotherLengthChangeTheCounts) {
    Load(EventMap(GameFamily::E));
    QJsonObject map = Dump();
    QJsonObject events = map["events"].toObject();
    QJsonArray people = events["objects"].toArray();
    // A copy of the first person, so every field a new record must give is there.
    QJsonObject second = people[0].toObject();
    second["x"] = 6;
    // The local number follows the position in the list, so the second person is 2.
    second["localId"] = 2;
    people.append(second);
    events["objects"] = people;
    // The count has to be changed with the list, or the input is refused.
    events["objectCount"] = 2;
    QJsonArray none;
    events["coords"] = none;
    events["coordCount"] = 0;
    map["events"] = events;
    // The first multiple of 4 at least 0x100 past the start of the free space. Only the longer
    // list needs it; the emptied one does not.
    const RomOffset place = (Rom.FreeSpaceStart + 0x103) & ~3;
    Chooser.Answers.push_back(place);

    const MapApply::Outcome out = MapApply::ApplyMap(S(), map, false);
    ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
    const QJsonObject after = Dump();
    // The whole dumps cannot be compared here, since the table's offset has changed.
    EXPECT_EQ(after["events"].toObject()["objects"].toArray(), people);
    EXPECT_EQ(after["events"].toObject()["coordCount"].toInt(), 0);
    EXPECT_EQ(after["events"].toObject()["objectsOffset"].toString(), Hex6(place));
}

TEST_F(EventApplyTest, BadEventInputIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* Expected;
        std::function<QJsonObject(const QJsonObject&)> Change;
    };
    // 40000 would fit an unsigned 16-bit field but is above 32767, the largest signed value. An
    // objectCount of 3 contradicts a list of one, and map 9 is not in a bank of two.
    const Case cases[] = {
        {"0.0 events.objectsOffset: says where data is",
         [](const QJsonObject& m) { return WithEventsField(m, "objectsOffset", "123456"); }},
        {"0.0 events.objectCount: 3 does not agree with the length of events.objects",
         [](const QJsonObject& m) { return WithEventsField(m, "objectCount", 3); }},
        {"0.0 events.objects[0].x: 40000 is out of range",
         [](const QJsonObject& m) { return WithRecordField(m, "objects", 0, "x", 40000); }},
        {"0.0 events.objects[0].script: FFFFFF lies outside the ROM",
         [](const QJsonObject& m) { return WithRecordField(m, "objects", 0, "script", "FFFFFF"); }},
        {"0.0 events.warps[0].mapNum: there is no map 0.9",
         [](const QJsonObject& m) { return WithRecordField(m, "warps", 0, "mapNum", 9); }},
        {"0.0 events.objects[0].colour: unknown key",
         [](const QJsonObject& m) { return WithRecordField(m, "objects", 0, "colour", 1); }},
        {"0.0 events.bgs[0].kind: kind 0 reads the sign's data another way",
         [](const QJsonObject& m) { return WithRecordField(m, "bgs", 0, "kind", 0); }},
        {"0.0 events: a map keeps its event header",
         [](const QJsonObject& m) {
             // The argument is const, so the change is made on a copy.
             QJsonObject c = m;
             c["events"] = QJsonValue::Null;
             return c;
         }},
    };
    Load(EventMap(GameFamily::E));
    const QJsonObject map = Dump();
    // One snapshot serves all cases, so a write by an earlier one would also fail the later ones.
    const QByteArray file = FileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        // Each wrong input also carries a valid change of y to 5. The good part must not be
        // written either, because the input is refused as a whole.
        const MapApply::Outcome out =
            MapApply::ApplyMap(S(), c.Change(WithRecordField(map, "objects", 0, "y", 5)), false);
        ASSERT_FALSE(out.Errors.isEmpty());
        EXPECT_TRUE(out.Errors.join('\n').contains(QString::fromUtf8(c.Expected)))
            << out.Errors.join('\n').toStdString();
        EXPECT_EQ(FileBytes(), file);
    }
    // A warp to the map the game noted before is no map of the tables.
    EXPECT_TRUE(
        MapApply::ApplyMap(S(), WithRecordField(map, "warps", 0, "mapNum", 127), false).Errors.isEmpty());
}

} // namespace
