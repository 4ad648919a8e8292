/*
 * Checks the JSON that the dump command prints for a map's events. A built ROM is written to a
 * temporary directory, the command is run on it, and its output is parsed and compared with the
 * values given to the builder. Packed fields are expected split into parts, and keys that do not
 * fit a family or signpost kind must be absent.
 */
#include "cli/CliTestSupport.h"
#include "rom/Conversions.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Writes rom.gba anew on each call, so one directory serves several dumps. The exit code is
// checked with EXPECT because ASSERT cannot be used in a function that returns a value; output
// that is not JSON gives an empty object.
QJsonObject Dump(const BuiltRom& rom, const QString& ref, TempDir& dir) {
    const QString path = dir.File("rom.gba");
    rom.WriteFile(path);
    const CliRun run = CliRun::Run({"dump", path, ref});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    return QJsonDocument::fromJson(run.Out.toUtf8()).object();
}

TEST(EventsCli, DumpNamesEveryEventFieldAsStored) {
    RomBuilder b(GameFamily::FRLG);
    MapPlan& town = b.Map(0, 0);
    // Movement 0x21 packs two ranges: the low half is X = 1 and the high half Y = 2.
    town.People = {{.X = 3,
                    .Y = -2,
                    .Picture = 9,
                    .MovementType = 2,
                    .Movement = 0x21,
                    .Trainer = 1,
                    .ViewRange = 4,
                    .PersonId = 0x31,
                    .Elevation = 3}};
    town.Warps = {{.X = 5, .Y = 6, .TargetWarp = 2, .TargetBank = 1, .TargetMap = 0, .Elevation = 0}};
    town.ScriptTriggers = {{.X = 7, .Y = 8, .Var = 0x4050, .Value = 2, .Elevation = 3}};
    // The payload 0x81120004 holds item 4 in its low 16 bits, flag 0x12 in the next byte, and in
    // the top byte quantity 1 with bit 7 for underfoot.
    town.Signposts = {{.X = 1, .Y = 2, .Level = 0, .Type = 0, .Text = "Sign"},
                      {.X = 2, .Y = 3, .Level = 0, .Type = 7, .Payload = 0x81120004u}};
    const BuiltRom rom = b.Build();
    TempDir dir;
    const QJsonObject events = Dump(rom, "0.0", dir)["events"].toObject();
    const BuiltMap& m = rom.Map(0, 0);
    EXPECT_EQ(events["objectCount"].toInt(), 1);
    EXPECT_EQ(events["warpCount"].toInt(), 1);
    EXPECT_EQ(events["coordCount"].toInt(), 1);
    EXPECT_EQ(events["bgCount"].toInt(), 2);
    EXPECT_EQ(events["objectsOffset"].toString(), Hex6(m.People));
    EXPECT_EQ(events["bgsOffset"].toString(), Hex6(m.Signposts));

    const QJsonObject person = events["objects"].toArray()[0].toObject();
    EXPECT_EQ(person["localId"].toInt(), 1);
    EXPECT_EQ(person["graphicsId"].toInt(), 9);
    EXPECT_EQ(person["x"].toInt(), 3);
    EXPECT_EQ(person["y"].toInt(), -2) << "positions are signed";
    EXPECT_EQ(person["elevation"].toInt(), 3);
    EXPECT_EQ(person["movementType"].toInt(), 2);
    EXPECT_EQ(person["movementRangeX"].toInt(), 1);
    EXPECT_EQ(person["movementRangeY"].toInt(), 2);
    EXPECT_EQ(person["trainerType"].toInt(), 1);
    EXPECT_EQ(person["trainerRangeBerryTreeId"].toInt(), 4);
    // The expected script is read from byte 16 of the built person, as the builder chose its
    // place.
    EXPECT_EQ(person["script"].toString(), Hex6(rom.PointerAt(m.People + 16)));
    EXPECT_EQ(person["flag"].toInt(), 0x31);

    const QJsonObject warp = events["warps"].toArray()[0].toObject();
    EXPECT_EQ(warp["warpId"].toInt(), 2);
    EXPECT_EQ(warp["mapNum"].toInt(), 0);
    EXPECT_EQ(warp["mapGroup"].toInt(), 1);
    const QJsonObject coord = events["coords"].toArray()[0].toObject();
    EXPECT_EQ(coord["var"].toInt(), 0x4050);
    EXPECT_EQ(coord["varValue"].toInt(), 2);
    EXPECT_EQ(coord["elevation"].toInt(), 3);
    const QJsonArray bgs = events["bgs"].toArray();
    EXPECT_EQ(bgs[0].toObject()["script"].toString(), Hex6(rom.PointerAt(m.Signposts + 8)));
    const QJsonObject item = bgs[1].toObject();
    EXPECT_EQ(item["kind"].toInt(), 7);
    EXPECT_EQ(item["item"].toInt(), 4);
    EXPECT_EQ(item["hiddenFlag"].toInt(), 0x12);
    EXPECT_EQ(item["quantity"].toInt(), 1);
    EXPECT_EQ(item["underfoot"].toInt(), 1);
    // For a hidden item the same four bytes are no pointer, so no script may be shown.
    EXPECT_FALSE(item.contains("script"));
}

TEST(EventsCli, RubySecretBasesAndEmeraldHiddenItemsAndMapsWithoutEvents) {
    RomBuilder b(GameFamily::E);
    // For kind 8 the payload is the secret base number itself. In 0x00340005 the hidden item is 5
    // and its flag 0x34.
    b.Map(0, 0).Signposts = {{.X = 1, .Y = 1, .Type = 8, .Payload = 0x2A},
                             {.X = 2, .Y = 2, .Type = 7, .Payload = 0x00340005u}};
    MapPlan& empty = b.Map(0, 1);
    empty.People.clear();
    empty.Warps.clear();
    empty.ScriptTriggers.clear();
    empty.Signposts.clear();
    TempDir dir;
    const BuiltRom rom = b.Build();
    const QJsonArray bgs = Dump(rom, "0.0", dir)["events"].toObject()["bgs"].toArray();
    EXPECT_EQ(bgs[0].toObject()["secretBaseId"].toInt(), 0x2A);
    EXPECT_EQ(bgs[1].toObject()["hiddenFlag"].toInt(), 0x34);
    // Only the FireRed/LeafGreen dump above splits off a quantity.
    EXPECT_FALSE(bgs[1].toObject().contains("quantity"));
    const QJsonObject none = Dump(rom, "0.1", dir);
    // The key must be there and hold null. A missing key would read as undefined, which isNull()
    // does not accept, so this check tells the two failures apart.
    ASSERT_TRUE(none.contains("events"));
    EXPECT_TRUE(none["events"].isNull());
}

} // namespace
