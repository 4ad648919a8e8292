/*
 * Changes wild encounter data through the JSON form of a map and checks the outcome by dumping the
 * map again. A test dumps a map, alters the object and hands it to MapApply::ApplyMap, which
 * returns errors and a list of changes; plain values can be written in place, while added
 * categories or entries need places from the chooser, queued beforehand. Refused input must
 * produce an error and leave the file bytes as they were.
 */
#include "exchange/MapApply.h"

#include "maps/MapJson.h"
#include "repoint/RelocationFixture.h"
#include "rom/RomTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace {

class WildApplyTest : public RelocationTest {
protected:
    // Opens the map before exporting it, so a dump made after ApplyMap shows what was stored and
    // not the object that was passed in.
    QJsonObject Dump(const QString& ref) {
        Open(ref);
        return QJsonDocument::fromJson(MapJson::OpenMapJson(S()).toUtf8()).object();
    }
    // The map object with one part of the first wild entry changed.
    static QJsonObject WithFirst(QJsonObject map, const std::function<void(QJsonObject&)>& change) {
        QJsonArray wild = map["wild"].toArray();
        QJsonObject first = wild[0].toObject();
        change(first);
        wild[0] = first;
        map["wild"] = wild;
        return map;
    }
    // Goes down from entry to category to slot and stores the copies back in reverse order;
    // leaving out one of these steps would drop the new value.
    static void SetSlot(QJsonObject& entry, const char* category, int slot, const char* key, int value) {
        QJsonObject c = entry[category].toObject();
        // Not named slots, because Qt's headers by default define that word as a macro.
        QJsonArray slotList = c["slots"].toArray();
        QJsonObject s = slotList[slot].toObject();
        s[key] = value;
        slotList[slot] = s;
        c["slots"] = slotList;
        entry[category] = c;
    }
    // Two maps in one bank, with grass data for map 0.1 alone; map 0.0 serves as the map without
    // an entry.
    static BuiltRom Wild(GameFamily family) {
        RomBuilder b = BanksOf(family, {2});
        b.Map(0, 1).Wild.Grass = {.Rate = 20, .Slots = {{2, 4, 1}, {3, 5, 2}}};
        return b.Build();
    }
};

TEST_F(WildApplyTest, RatesLevelsAndSpeciesAreWrittenInEveryFamily) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(FamilyName(family));
        F.Reset();
        Load(Wild(family));
        const QJsonObject wanted = WithFirst(Dump("0.1"), [](QJsonObject& e) {
            QJsonObject land = e["land"].toObject();
            land["rate"] = 33;
            e["land"] = land;
            SetSlot(e, "land", 0, "maxLevel", 9);
            SetSlot(e, "land", 1, "species", 6);
        });
        const MapApply::Outcome out = MapApply::ApplyMap(S(), wanted, false);
        ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
        // One change each for the rate, the highest level of slot 0 and the species of slot 1.
        EXPECT_EQ(out.Changes.size(), 3u);
        // Comparing the whole map also shows that nothing besides these three values has changed.
        EXPECT_EQ(Dump("0.1"), wanted);
    }
}

// A category added, and a first entry for a map without one, are laid out
// anew through the repoint service.
TEST_F(WildApplyTest, NewCategoriesAndEntriesAreLaidOutAnew) {
    Load(Wild(GameFamily::E));
    QJsonObject wanted = WithFirst(Dump("0.1"), [](QJsonObject& e) {
        QJsonArray slotList;
        // Water is given five slots here, whereas land needs twelve further down.
        for (int i = 0; i < 5; ++i)
            slotList.append(QJsonObject{{"minLevel", 10}, {"maxLevel", 20}, {"species", 3}});
        e["water"] = QJsonObject{{"rate", 4}, {"slots", slotList}};
    });
    // Adds 0x200 and rounds up to a multiple of four: an offset ending in 1 gives 0x204 past the
    // rounded-down start, one ending in 0 gives 0x200.
    Chooser.Answers = {(Rom.FreeSpaceStart + 0x203) & ~3};
    MapApply::Outcome out = MapApply::ApplyMap(S(), wanted, false);
    ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
    const QJsonObject water = Dump("0.1")["wild"].toArray()[0].toObject()["water"].toObject();
    EXPECT_EQ(water["rate"].toInt(), 4);
    EXPECT_EQ(water["slots"], wanted["wild"].toArray()[0].toObject()["water"].toObject()["slots"]);

    QJsonObject none = Dump("0.0");
    // Confirms that the map has no entry yet, so the next call has to create one and not merely
    // extend it.
    ASSERT_TRUE(none["wild"].toArray().isEmpty());
    QJsonArray slotList;
    for (int i = 0; i < 12; ++i)
        slotList.append(QJsonObject{{"minLevel", 2}, {"maxLevel", 3}, {"species", 1}});
    none["wild"] = QJsonArray{QJsonObject{{"land", QJsonObject{{"rate", 10}, {"slots", slotList}}}}};
    // The table has no reserve left: it moves first, then the data is placed.
    Chooser.Answers = {(Rom.FreeSpaceStart + 0x403) & ~3, (Rom.FreeSpaceStart + 0x1003) & ~3};
    // The answers are used in order: the place near 0x400 for the table and the one near 0x1000
    // for the data, with a gap wide enough to keep them apart.
    out = MapApply::ApplyMap(S(), none, false);
    ASSERT_TRUE(out.Errors.isEmpty()) << out.Errors.join('\n').toStdString();
    const QJsonArray entries = Dump("0.0")["wild"].toArray();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toObject()["land"].toObject()["slots"], slotList);
}

TEST_F(WildApplyTest, BadWildInputIsRefusedAndNothingIsWritten) {
    // Expected is a part of the error text, beginning with the map and the JSON path of the bad
    // value; Change brings that single mistake into a valid entry.
    struct Case {
        const char* Expected;
        std::function<void(QJsonObject&)> Change;
    };
    const Case cases[] = {
        {"0.1 wild[0].land.slots[0].maxLevel: 101 is not a level",
         [](QJsonObject& e) { SetSlot(e, "land", 0, "maxLevel", 101); }},
        {"0.1 wild[0].land.slots[0].species: 9999 is not a species",
         [](QJsonObject& e) { SetSlot(e, "land", 0, "species", 9999); }},
        {"0.1 wild[0].headerOffset: says where data is",
         [](QJsonObject& e) { e["headerOffset"] = "000500"; }},
        {"0.1 wild[0].land.rate: 300 is not a rate",
         [](QJsonObject& e) {
             QJsonObject land = e["land"].toObject();
             land["rate"] = 300;
             e["land"] = land;
         }},
        {"0.1 wild[0].land.slots: a category has 12 slots",
         [](QJsonObject& e) {
             QJsonObject land = e["land"].toObject();
             QJsonArray slotList = land["slots"].toArray();
             // Leaves 11 slots, one fewer than the category must have.
             slotList.removeLast();
             land["slots"] = slotList;
             e["land"] = land;
         }},
    };
    Load(Wild(GameFamily::E));
    const QJsonObject map = Dump("0.1");
    // Kept once before the loop, so a write by one case would fail that case and the ones after
    // it.
    const QByteArray file = FileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        // Starts from the unchanged dump each time, so mistakes do not pile up and the error
        // belongs to this case.
        const MapApply::Outcome out = MapApply::ApplyMap(S(), WithFirst(map, c.Change), false);
        ASSERT_FALSE(out.Errors.isEmpty());
        EXPECT_TRUE(out.Errors.join('\n').contains(QString::fromUtf8(c.Expected)))
            << out.Errors.join('\n').toStdString();
        EXPECT_EQ(FileBytes(), file);
    }
}

} // namespace
