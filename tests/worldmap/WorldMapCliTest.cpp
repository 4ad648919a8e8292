// tolbrek-cli worldmap: the picture and the JSON document.

#include "cli/CliTestSupport.h"
#include "sample/RomBuilder.h"
#include "support/TempDir.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(WorldMapCli, JsonHoldsEveryMapLayerAndName) {
    TempDir dir;
    const QString rom = dir.File("frlg.gba");
    RomBuilder(GameFamily::FRLG).SetRegionPosition(0x60, 3, 2).Build().WriteFile(rom);
    const CliRun run = CliRun::Run({"worldmap", rom, "--json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    const QJsonArray maps = doc["maps"].toArray();
    // An ASSERT, because the lines below index into the array.
    ASSERT_EQ(maps.size(), 8); // four world maps, two layers each
    const QJsonObject first = maps[0].toObject();
    EXPECT_EQ(first["map"].toInt(), 1);
    EXPECT_EQ(first["layer"].toInt(), 0);
    EXPECT_EQ(first["width"].toInt(), 22);
    const QJsonArray rows = first["squares"].toArray();
    ASSERT_EQ(rows.size(), 15);
    // Rows come first, so the square (3, 2) is rows[2][3].
    EXPECT_EQ(rows[2].toArray()[3].toInt(), 0x60);
    // The second entry is empty at its first square: 0xC5 is this family's empty value.
    EXPECT_EQ(maps[1].toObject()["squares"].toArray()[0].toArray()[0].toInt(), 0xC5);
    const QJsonArray names = doc["names"].toArray();
    // One name per value from 0x58 up to, but not including, the empty value: 197 - 88 = 109.
    // Value 0x60 is therefore entry 8.
    ASSERT_EQ(names.size(), 0xC5 - 0x58);
    const QJsonObject name = names[0x60 - 0x58].toObject();
    EXPECT_EQ(name["value"].toInt(), 0x60);
    EXPECT_EQ(name["x"].toInt(), 3);
    EXPECT_EQ(name["y"].toInt(), 2);
    EXPECT_TRUE(name["flag"].isNull()); // no routine installed
    EXPECT_TRUE(name.contains("flyTarget"));
}

TEST(WorldMapCli, DrawsThePictureAndRefusesMapsTheGameLacks) {
    TempDir dir;
    const QString rom = dir.File("e.gba");
    RomBuilder(GameFamily::E).Build().WriteFile(rom);
    const CliRun run = CliRun::Run({"worldmap", rom, dir.File("map.png")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QImage picture(dir.File("map.png"));
    // The size of the GBA screen.
    EXPECT_EQ(picture.size(), QSize(240, 160));
    // This family has one world map with one layer. Maps count from 1 and layers from 0, so map 2
    // and layer 1 are the first ones to be refused, with exit code 2.
    EXPECT_EQ(CliRun::Run({"worldmap", rom, "--map", "2", dir.File("x.png")}).ExitCode, 2);
    EXPECT_EQ(CliRun::Run({"worldmap", rom, "--layer", "1", dir.File("x.png")}).ExitCode, 2);
    // Neither a picture name nor --json: nothing to produce, which gives the same exit code.
    EXPECT_EQ(CliRun::Run({"worldmap", rom}).ExitCode, 2);
}

} // namespace
