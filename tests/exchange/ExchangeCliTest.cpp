#include "cli/CliTestSupport.h"
#include "sample/RomBuilder.h"
#include "support/FamilyPrinter.h"
#include "support/TempDir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// A failed run is only an EXPECT, so the caller goes on with whatever the output parses to; text
// that is not JSON gives an empty object.
QJsonObject Dump(const QString& rom, const QString& ref) {
    const CliRun run = CliRun::Run({"dump", rom, ref});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    return QJsonDocument::fromJson(run.Out.toUtf8()).object();
}

// What a map file and its event file carry: size, tilesets, border, cells
// and the records of the four event tables (their places in the ROM aside).
QJsonObject CarriedByFiles(QJsonObject map) {
    // Event fields get the prefix "events." in the flat result, so "objects" ends up as
    // "events.objects". Header fields and offsets are left out, because an inserted map may differ
    // there.
    QJsonObject footer = map["footer"].toObject();
    QJsonObject carried;
    for (const char* key : {"width", "height", "borderWidth", "borderHeight"})
        carried[key] = footer[key];
    for (const char* key : {"primaryTilesetNumber", "secondaryTilesetNumber", "border", "cells"})
        carried[key] = map[key];
    QJsonObject events = map["events"].toObject();
    for (const char* key :
         {"objects", "warps", "coords", "bgs", "objectCount", "warpCount", "coordCount", "bgCount"})
        carried[QString("events.") + key] = events[key];
    return carried;
}

class ExchangeCli : public ::testing::TestWithParam<GameFamily> {};

TEST_P(ExchangeCli, ExportedMapInsertedAsANewMapDumpsLikeTheOriginal) {
    RomBuilder b(GetParam());
    // The automatic search starts where the profile says, far into a cartridge.
    b.SetImageSize(16 << 20);
    b.ClearBanks();
    b.AddBank();
    b.AddBank(2);
    MapPlan plan;
    plan.Width = 11;
    plan.Height = 9;
    // 11 x 9 gives 99 cells. The low part stays below 400 and so never touches bits 10 and up: i =
    // 98 gives 1274 % 400 = 74 and 3 << 10 = 3072, together 3146.
    for (int i = 0; i < 99; ++i)
        plan.Cells.push_back(uint16_t((i * 13) % 400 | ((i % 5) << 10)));
    plan.BorderWidth = plan.BorderHeight = 3;
    plan.People = {PersonPlan{.X = 1, .Y = 1, .Picture = 3}, PersonPlan{.X = 4, .Y = 2, .Trainer = 1}};
    plan.Warps = {WarpPlan{.X = 2, .Y = 8, .TargetWarp = 1}};
    plan.ScriptTriggers = {ScriptTriggerPlan{.X = 5, .Y = 5}};
    plan.Signposts = {SignpostPlan{.X = 7, .Y = 3}};
    b.AddMap(0, plan);
    b.AddMap(1);
    b.SetReservedFooterSlots(2);
    TempDir dir;
    const QString rom = dir.File("rom.gba");
    ASSERT_TRUE(b.Build().WriteFile(rom));
    const QByteArray original = dir.Read("rom.gba");

    const CliRun exported = CliRun::Run({"export", rom, "0.0", dir.File("out.map")});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err.toStdString();
    // Four count bytes, two people of 24 bytes, then one warp, one trigger and one signpost: 88
    // bytes in all.
    EXPECT_EQ(dir.Read("out.evt").size(), 4 + 2 * 24 + 8 + 16 + 12);

    // Bank 1 holds one map, so the next number there is 1 and the result is 1.1.
    const CliRun inserted =
        CliRun::Run({"insert", rom, dir.File("out.map"), "1", "--to", dir.File("copy.gba")});
    ASSERT_EQ(inserted.ExitCode, 0) << inserted.Err.toStdString();
    EXPECT_TRUE(inserted.Out.contains("inserted as 1.1")) << inserted.Out.toStdString();
    EXPECT_EQ(dir.Read("rom.gba"), original); // --to leaves the ROM alone

    const QJsonObject before = Dump(rom, "0.0");
    const QJsonObject after = Dump(dir.File("copy.gba"), "1.1");
    EXPECT_EQ(CarriedByFiles(after), CarriedByFiles(before));
    EXPECT_NE(after["headerOffset"], before["headerOffset"]);
    // The copy opens as its neighbours do, and they are as they were.
    EXPECT_EQ(Dump(dir.File("copy.gba"), "0.0"), before);

    // Bank 0 has no reserved entry: its list moves first; bank 2 is new.
    for (const QString& bank : {QString("0"), QString("2")}) {
        // Without --to the insert writes into the ROM it is given, here the copy, so bank 2 is
        // added to a file that already has the new 0.1.
        const CliRun more = CliRun::Run({"insert", dir.File("copy.gba"), dir.File("out.map"), bank});
        ASSERT_EQ(more.ExitCode, 0) << more.Err.toStdString();
    }
    EXPECT_EQ(CarriedByFiles(Dump(dir.File("copy.gba"), "0.1")), CarriedByFiles(before));
    EXPECT_EQ(CarriedByFiles(Dump(dir.File("copy.gba"), "2.0")), CarriedByFiles(before));
}

INSTANTIATE_TEST_SUITE_P(Families, ExchangeCli,
                         ::testing::Values(GameFamily::RS, GameFamily::E, GameFamily::FRLG),
                         [](const auto& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, and each must be unique.
                             return info.param == GameFamily::RS  ? "RS"
                                    : info.param == GameFamily::E ? "E"
                                                                  : "FRLG";
                         });

TEST(ExchangeCliUsage, RefusesWhatItCannotDo) {
    TempDir dir;
    RomBuilder b(GameFamily::E);
    const QString rom = dir.File("rom.gba");
    ASSERT_TRUE(b.Build().WriteFile(rom));
    const QByteArray original = dir.Read("rom.gba");
    ASSERT_EQ(CliRun::Run({"export", rom, "0.0", dir.File("m.map")}).ExitCode, 0);
    const struct {
        QStringList Args;
        int Status;
    } cases[] = {
        {{"insert", rom, dir.File("m.map")}, 2},
        {{"insert", rom, dir.File("m.map"), "0", "--replace"}, 2},
        {{"insert", rom, dir.File("m.map"), "x"}, 2},
        {{"insert", rom, dir.File("missing.map"), "0"}, 1},
        {{"insert", rom, dir.File("m.map"), "0.9"}, 1}, // not the bank's next number
        {{"insert", rom, dir.File("m.map"), "0", "--header-from"}, 2},
        {{"insert", rom, dir.File("m.map"), "0", "--header-from", "x"}, 2},
        {{"insert", rom, dir.File("m.map"), "0", "--header-from", "9.9"}, 1}, // no such map
        {{"export", rom, "9.9", dir.File("n.map")}, 1},
    };
    for (const auto& c : cases) {
        const CliRun run = CliRun::Run(c.Args);
        EXPECT_EQ(run.ExitCode, c.Status) << c.Args.join(' ').toStdString() << "\n" << run.Err.toStdString();
    }
    EXPECT_EQ(dir.Read("rom.gba"), original);
}

// An inserted map file says where its header values came from: by default
// the first map of the target bank, or the map --header-from names.
TEST(ExchangeCliHeader, TheHeaderValuesComeFromTheFirstMapOfTheBankOrTheChosenOne) {
    RomBuilder b(GameFamily::E);
    b.SetImageSize(16 << 20);
    b.ClearBanks();
    b.AddBank();
    b.AddBank(3);
    MapPlan first;
    first.Music = 0x0111;
    first.Weather = 5;
    MapPlan other;
    other.Music = 0x0222;
    other.Weather = 1;
    b.AddMap(0, other);
    b.AddMap(1, first);
    b.SetReservedFooterSlots(4);
    TempDir dir;
    const QString rom = dir.File("rom.gba");
    ASSERT_TRUE(b.Build().WriteFile(rom));
    ASSERT_EQ(CliRun::Run({"export", rom, "0.0", dir.File("m.map")}).ExitCode, 0);

    const CliRun byDefault = CliRun::Run({"insert", rom, dir.File("m.map"), "1"});
    ASSERT_EQ(byDefault.ExitCode, 0) << byDefault.Err.toStdString();
    EXPECT_TRUE((byDefault.Out + byDefault.Err).contains("stammen von Map 1.0"))
        << byDefault.Out.toStdString();
    const QJsonObject defaultHeader = Dump(rom, "1.1")["header"].toObject();
    EXPECT_EQ(defaultHeader["music"].toInt(), 0x0111) << QJsonDocument(defaultHeader).toJson().toStdString();
    EXPECT_EQ(defaultHeader["weather"].toInt(), 5);

    const CliRun chosen = CliRun::Run({"insert", rom, dir.File("m.map"), "1", "--header-from", "0.0"});
    ASSERT_EQ(chosen.ExitCode, 0) << chosen.Err.toStdString();
    EXPECT_TRUE((chosen.Out + chosen.Err).contains("stammen von Map 0.0")) << chosen.Out.toStdString();
    EXPECT_EQ(Dump(rom, "1.2")["header"].toObject()["music"].toInt(), 0x0222);

    // A map file of another game is refused, naming what does not fit.
    QByteArray other3x3 = dir.Read("m.map");
    other3x3[16] = 3;
    other3x3[17] = 3;
    other3x3.insert(20 + 8, QByteArray(10, '\x01'));
    dir.Write("frlg.map", other3x3);
    const QByteArray before = dir.Read("rom.gba");
    const CliRun refused = CliRun::Run({"insert", rom, dir.File("frlg.map"), "1"});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE((refused.Out + refused.Err).contains("Rand 3 x 3 (dieses Spiel: 2 x 2)"))
        << (refused.Out + refused.Err).toStdString();
    EXPECT_EQ(dir.Read("rom.gba"), before);
}

} // namespace
