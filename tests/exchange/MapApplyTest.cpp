#include "exchange/MapApply.h"

#include "maps/MapJson.h"
#include "maps/MapsFixture.h"
#include "rom/Conversions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace {

const GameFamily Families[] = {GameFamily::RS, GameFamily::E, GameFamily::FRLG};

class MapApplyTest : public MapsTest {
protected:
    // Resets the fixture before loading, because one test calls this many times and must not see
    // the previous case's image or slots. Bank 0 gets two maps and bank 1 one. Map 0.1 is 6 x 5,
    // that is 30 cells, and as the sides differ, a swap of width and height would show.
    void LoadFamily(GameFamily family) {
        F.Reset();
        Slots.clear();
        RomBuilder b = BanksOf(family, {2, 1});
        MapPlan& plan = b.Map(0, 1);
        plan.Width = 6;
        plan.Height = 5;
        Load(b.Build());
    }
    // What the dump prints for a map now.
    QJsonObject Dump(const QString& ref) {
        Open(ref);
        return QJsonDocument::fromJson(MapJson::OpenMapJson(S()).toUtf8()).object();
    }
    // Writes to the ROM unless dryRun is set; the outcome lists errors and changes either way.
    MapApply::Outcome Apply(const QJsonObject& map, bool dryRun = false) {
        return MapApply::ApplyMap(S(), map, dryRun);
    }
    // Returns a changed copy and leaves the caller's object alone. An empty section means a key at
    // the top level.
    static QJsonObject With(QJsonObject map, const QString& section, const QString& key,
                            const QJsonValue& v) {
        if (section.isEmpty()) {
            map[key] = v;
            return map;
        }
        // toObject gives a copy, so the changed section has to be put back into the map or the
        // edit would be lost.
        QJsonObject inner = map[section].toObject();
        inner[key] = v;
        map[section] = inner;
        return map;
    }
    // The list is a copy as well and is stored back after the change. The index must lie inside
    // the list.
    static QJsonObject WithCell(QJsonObject map, const char* list, int index, int value) {
        QJsonArray cells = map[list].toArray();
        cells[index] = value;
        map[list] = cells;
        return map;
    }
};

// Each editable field changed alone is written and the dump shows exactly
// the applied value; nothing else of the map changes.
TEST_F(MapApplyTest, EachFieldChangedAloneIsWrittenAndReadBack) {
    struct Case {
        const char* Name;
        std::function<QJsonObject(const QJsonObject&)> Change;
        size_t Changes = 1; // fields of the dump that differ
    };
    const Case cases[] = {
        {"music", [](const QJsonObject& m) { return With(m, "header", "music", 0x0123); }},
        {"weather", [](const QJsonObject& m) { return With(m, "header", "weather", 3); }},
        {"mapType", [](const QJsonObject& m) { return With(m, "header", "mapType", 5); }},
        {"battleType", [](const QJsonObject& m) { return With(m, "header", "battleType", 2); }},
        {"cave", [](const QJsonObject& m) { return With(m, "header", "cave", 1); }},
        // The show-name value is the byte it lives in, which the dump shows as well.
        {"showName",
         [](const QJsonObject& m) {
             const QString byte =
                 m["header"].toObject()["byte19"] == m["header"].toObject()["showName"] ? "byte19" : "byte1A";
             return With(With(m, "header", "showName", 0), "header", byte, 0);
         },
         2},
        {"cell", [](const QJsonObject& m) { return WithCell(m, "cells", 7, 0x0C05); }},
        // Blocks 512 to 1023 take the tenth bit of the block number.
        {"cell of a high block",
         [](const QJsonObject& m) { return WithCell(m, "cells", 8, 0x0C05 | 0x200); }},
        {"border", [](const QJsonObject& m) { return WithCell(m, "border", 1, 0x0003); }},
        {"border of a high block", [](const QJsonObject& m) { return WithCell(m, "border", 2, 0x0203); }},
    };
    for (GameFamily family : Families) {
        SCOPED_TRACE(FamilyName(family));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            LoadFamily(family);
            const QJsonObject before = Dump("0.1");
            const QJsonObject wanted = c.Change(before);
            ASSERT_NE(wanted, before);

            const MapApply::Outcome out = Apply(wanted);
            EXPECT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
            EXPECT_EQ(out.Changes.size(), c.Changes);
            EXPECT_EQ(Dump("0.1"), wanted);
            EXPECT_FALSE(S().MapChanged || S().HeaderChanged);
        }
    }
}

// A resize moves the layout through the repoint service and takes the
// cells of the new size.
TEST_F(MapApplyTest, ANewSizeMovesTheLayoutAndTakesTheCells) {
    LoadFamily(GameFamily::E);
    QJsonObject wanted = Dump("0.1");
    wanted = With(wanted, "footer", "width", 7);
    wanted = With(wanted, "footer", "height", 3);
    // 7 x 3 needs exactly 21 cells, numbered 0x0400 to 0x0414 so that a shifted or reordered cell
    // shows.
    QJsonArray cells;
    for (int i = 0; i < 21; ++i)
        cells.append(0x0400 | i);
    wanted["cells"] = cells;
    // Adds 0x100 to the start of the free space and rounds up to a multiple of 4. For a start of
    // 0x1002, 0x1105 & ~3 gives 0x1104.
    const RomOffset place = (Rom.FreeSpaceStart + 0x103) & ~3;
    Chooser.Answers.push_back(place);

    const MapApply::Outcome out = Apply(wanted);
    ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
    const QJsonObject after = Dump("0.1");
    EXPECT_EQ(after["footer"].toObject()["width"].toInt(), 7);
    EXPECT_EQ(after["footer"].toObject()["height"].toInt(), 3);
    EXPECT_EQ(after["cells"].toArray(), cells);
    // The border is the piece that lands at the chosen place itself. The move happens although the
    // new map has fewer cells than the old one, 21 against 30.
    EXPECT_EQ(after["footer"].toObject()["border"].toString(), Hex6(place));

    // Without a place the map stays as it was.
    const QByteArray file = FileBytes();
    QJsonObject bigger = With(after, "footer", "width", 8);
    // 24 cells fit the new 8 x 3, so the cell count is no ground for refusal. The chooser's only
    // answer went to the first resize, and the lack of a place is what remains.
    bigger["cells"] = QJsonArray::fromVariantList(QVariantList(24, 1));
    const MapApply::Outcome refused = Apply(bigger);
    EXPECT_FALSE(refused.Errors.isEmpty());
    EXPECT_EQ(FileBytes(), file);
}

// Bad input is refused with the map and the field named, and the file is
// left byte-identical.
TEST_F(MapApplyTest, EveryRefusalNamesTheFieldAndWritesNothing) {
    struct Case {
        const char* Expected; // part of the message
        std::function<QJsonObject(QJsonObject)> Change;
    };
    // The message starts with the map's ref and the path of the field. Limits are tested one past
    // the end: 256 for a byte, 65536 for 16 bits. Numbers such as 250 and 500 fit their storage
    // but name nothing in this game. The last case changes the ref itself, so its message starts
    // with 7.7.
    const Case cases[] = {
        {"0.1 header.events: says where data is",
         [](QJsonObject m) { return With(m, "header", "events", "123456"); }},
        {"0.1 headerOffset: says where data is",
         [](QJsonObject m) { return With(m, {}, "headerOffset", "000400"); }},
        {"0.1 header.colour: unknown key", [](QJsonObject m) { return With(m, "header", "colour", 1); }},
        {"0.1 header.music: expected a number, got a text",
         [](QJsonObject m) { return With(m, "header", "music", "loud"); }},
        {"0.1 header.weather: 256 is not a byte",
         [](QJsonObject m) { return With(m, "header", "weather", 256); }},
        {"0.1 header.weather: expected a whole number",
         [](QJsonObject m) { return With(m, "header", "weather", 1.5); }},
        {"0.1 header.music: 65536 is not a 16-bit value",
         [](QJsonObject m) { return With(m, "header", "music", 65536); }},
        {"0.1 cells[3]: 65536 is not a cell value",
         [](QJsonObject m) { return WithCell(m, "cells", 3, 65536); }},
        {"0.1 cells: 29 cells for a map of 6 x 5",
         [](QJsonObject m) {
             // Taking one cell from the 30 of a 6 x 5 map leaves 29, with the size in the footer
             // unchanged.
             QJsonArray c = m["cells"].toArray();
             c.removeLast();
             m["cells"] = c;
             return m;
         }},
        {"0.1 footer: 200 x 200 breaks the game's size rule",
         [](QJsonObject m) { return With(With(m, "footer", "width", 200), "footer", "height", 200); }},
        {"0.1 header.nameNumber: 250 is not a map name",
         [](QJsonObject m) { return With(m, "header", "nameNumber", 250); }},
        {"0.1 primaryTilesetNumber: 500 is not a tileset",
         [](QJsonObject m) { return With(m, {}, "primaryTilesetNumber", 500); }},
        {"0.1 name: follows from other fields",
         [](QJsonObject m) { return With(m, {}, "name", "ELSEWHERE"); }},
        {"7.7 ref: there is no such map", [](QJsonObject m) { return With(m, {}, "ref", "7.7"); }},
    };
    // One image serves the whole list. That works only because no case may write; the byte
    // comparison at the end of each pass keeps this true for the next.
    LoadFamily(GameFamily::FRLG);
    const QJsonObject map = Dump("0.1");
    const QByteArray file = FileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        // A good change beside the bad one is not written either.
        const MapApply::Outcome out = Apply(c.Change(With(map, "header", "cave", 1)));
        ASSERT_FALSE(out.Errors.isEmpty());
        // Looks for a part of the joined messages, since one bad change can raise several errors.
        // With 200 x 200, for instance, the 30 cells no longer match either.
        EXPECT_TRUE(out.Errors.join('\n').contains(QString::fromUtf8(c.Expected)))
            << out.Errors.join('\n').toStdString();
        EXPECT_EQ(FileBytes(), file);
    }
}

TEST_F(MapApplyTest, ADryRunListsTheChangesAndWritesNothing) {
    LoadFamily(GameFamily::RS);
    const QJsonObject map = Dump("0.0");
    const QByteArray file = FileBytes();
    // Two edits in different parts of the map, so that the order of the list can be checked. Both
    // must differ from the sample's values, or the count of 2 below would fail.
    const MapApply::Outcome out = Apply(WithCell(With(map, "header", "music", 0x0200), "cells", 2, 5), true);
    ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
    ASSERT_EQ(out.Changes.size(), 2u);
    // Fields come in the order of their names.
    EXPECT_EQ(out.Changes[0].Field, QString("cells[2]"));
    EXPECT_EQ(out.Changes[0].New, QString("5"));
    EXPECT_EQ(out.Changes[1].Field, QString("header.music"));
    // Values are listed as decimal text: 0x0200 appears as 512.
    EXPECT_EQ(out.Changes[1].Old, QString::number(map["header"].toObject()["music"].toInt()));
    EXPECT_EQ(out.Changes[1].New, QString("512"));
    EXPECT_EQ(FileBytes(), file);
}

// What the dump prints goes back unchanged, for every map of the sample.
TEST_F(MapApplyTest, TheSamplesDumpAppliesWithoutChangingAByte) {
    Load(RomBuilder::SampleRom().Build(), "demo.gba");
    const QByteArray file = FileBytes();
    int maps = 0;
    for (int b = 0; b < S().BankCount; ++b)
        for (int m = 0; m < S().MapCount[size_t(b)]; ++m) {
            const QString ref = QString::number(b) + "." + QString::number(m);
            // Dump opens the map before Apply sees it. A field that did not survive the trip
            // through JSON would show up here as a change or an error.
            const MapApply::Outcome out = Apply(Dump(ref));
            EXPECT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
            EXPECT_TRUE(out.Changes.empty()) << ref.toStdString();
            ++maps;
        }
    // Makes sure the loops really ran; with no maps the checks inside them would pass unseen.
    EXPECT_GT(maps, 3);
    EXPECT_EQ(FileBytes(), file);
}

} // namespace
