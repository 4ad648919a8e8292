// The "tileset" and "blocks" commands: every tileset of every family
// exported and imported back leaves every map's picture as it was and
// changes no byte of the ROM.

#include "cli/CliTestSupport.h"
#include "sample/RomBuilder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace {

// Reads the file anew at each call, so a comparison sees what the last command left on disk.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Keyed by file name, so comparing two of these maps finds a picture that is missing or extra as
// well as one that differs.
QMap<QString, QByteArray> Pictures(const QString& dir) {
    QMap<QString, QByteArray> pictures;
    for (const QString& name : QDir(dir).entryList({"*.png"}, QDir::Files))
        pictures[name] = ReadAll(dir + "/" + name);
    return pictures;
}

class TilesetCommands : public ::testing::TestWithParam<GameFamily> {};

TEST_P(TilesetCommands, RoundTripsEveryTilesetWithoutChangingAMap) {
    const GameFamily family = GetParam();
    // The profile's free-space search starts where the real games' free space
    // does, so the image is as large as theirs.
    const BuiltRom built = RomBuilder(family).SetImageSize(16 * 1024 * 1024).Build();
    TempDir dir;
    const QString rom = dir.File("game.gba");
    ASSERT_TRUE(built.WriteFile(rom));
    QDir().mkpath(dir.File("before"));
    QDir().mkpath(dir.File("after"));
    CliRun run = CliRun::Run({"render-all", rom, dir.File("before")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    std::set<std::pair<int, int>> pairs;
    for (const BuiltMap& m : built.Maps) {
        const RomOffset footer = built.PointerAt(m.Header);
        const int primary = int((built.PointerAt(footer + 16) - built.TilesetTable) / 24);
        int secondary = int((built.PointerAt(footer + 20) - built.TilesetTable) / 24);
        if (family == GameFamily::E && secondary > 57)
            secondary = int((built.PointerAt(footer + 20) - built.TilesetTable - 8) / 24);
        if (!pairs.insert({primary, secondary}).second)
            continue;
        const QString ref = QString::number(m.Bank) + "." + QString::number(m.Map);
        for (const char* side : {"primary", "secondary"}) {
            const QString picture = dir.File(ref + side + ".png");
            const QString blocks = dir.File(ref + side + ".bvd");
            for (const QStringList& args : {QStringList{"tileset", rom, ref, side, picture},
                                            {"tileset", rom, ref, side, picture, "--import"},
                                            {"blocks", rom, ref, side, blocks},
                                            {"blocks", rom, ref, side, blocks, "--import"}}) {
                run = CliRun::Run(args);
                ASSERT_EQ(run.ExitCode, 0) << args.join(' ').toStdString() << "\n" << run.Err.toStdString();
            }
        }
    }
    run = CliRun::Run({"render-all", rom, dir.File("after")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const auto before = Pictures(dir.File("before"));
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(Pictures(dir.File("after")), before);

    const QByteArray after = ReadAll(rom);
    ASSERT_EQ(after.size(), built.Image.size());
    int changed = 0;
    for (qsizetype i = 0; i < after.size(); ++i)
        if (after.at(i) != built.Image.at(i) && ++changed < 5)
            ADD_FAILURE() << "changed at " << std::hex << i;
    EXPECT_EQ(changed, 0);
}

// The test runs once for each family, with the family's name in the test name.
INSTANTIATE_TEST_SUITE_P(Families, TilesetCommands,
                         ::testing::Values(GameFamily::RS, GameFamily::E, GameFamily::FRLG),
                         [](const auto& info) { return std::string(FamilyName(info.param)); });

TEST(TilesetCommandsUsage, ExportsLeaveTheRomAloneAndImportsCanGoToACopy) {
    const BuiltRom built = RomBuilder(GameFamily::E).SetImageSize(16 * 1024 * 1024).Build();
    TempDir dir;
    const QString rom = dir.File("game.gba");
    ASSERT_TRUE(built.WriteFile(rom));
    CliRun run = CliRun::Run({"tileset", rom, "0.0", "secondary", dir.File("t.png")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(ReadAll(rom), built.Image);
    QImage picture(dir.File("t.png"));
    picture.scanLine(0)[0] = 5;
    ASSERT_TRUE(picture.save(dir.File("t.png")));
    run = CliRun::Run(
        {"tileset", rom, "0.0", "secondary", dir.File("t.png"), "--import", "--to", dir.File("c.gba")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(ReadAll(rom), built.Image);
    EXPECT_NE(ReadAll(dir.File("c.gba")), built.Image);

    EXPECT_EQ(CliRun::Run({"tileset", rom, "0.0", "middle", dir.File("t.png")}).ExitCode, 2);
    EXPECT_EQ(CliRun::Run({"blocks", rom, "0.0", "primary", dir.File("b.bvd"), "--to", "x.gba"}).ExitCode, 2);
    run = CliRun::Run({"blocks", rom, "0.0", "primary", dir.File("missing.bvd"), "--import"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("Datei nicht gefunden!")) << run.Err.toStdString();
    EXPECT_EQ(ReadAll(rom), built.Image);
}

} // namespace
