#include "cli/CliTestSupport.h"
#include "sample/PlayTestProgram.h"
#include "sample/RomBuilder.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct PlayFiles {
    TempDir Dir;
    QString Rom = Dir.File("demo.gba");
    QString Save = Dir.Write("demo.sav", PlayTestProgram::Save(0, 0, 3, 3));
    PlayFiles() { RomBuilder::SampleRom().Build().WriteFile(Rom); }
};

QString LastLine(const QString& out) {
    return out.trimmed().split('\n').last();
}

TEST(PlayCommand, EntersTheMapAndReportsWhereThePlayerStands) {
    PlayFiles files;
    const QByteArray saveBefore = files.Dir.Read("demo.sav");
    const QDateTime savedAt = QFileInfo(files.Save).lastModified();
    const CliRun run = CliRun::Run(
        {"play", files.Rom, "0.1", "4", "5", "--frames", "30", "--shot", files.Dir.File("shot.png")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(LastLine(run.Out), "0.1 4,5");
    const QImage shot(files.Dir.File("shot.png"));
    EXPECT_EQ(shot.size(), QSize(240, 160));
    // The player's white square in the middle of the view.
    EXPECT_EQ(shot.pixel(7 * 16 + 8, 4 * 16 + 8), qRgb(255, 255, 255));
    EXPECT_EQ(files.Dir.Read("demo.sav"), saveBefore);
    EXPECT_EQ(QFileInfo(files.Save).lastModified(), savedAt);
}

TEST(PlayCommand, TheSameArgumentsGiveTheSamePictureByteForByte) {
    PlayFiles files;
    files.Dir.Write("walk.keys", "0 up\n2 none\n4 up\n6 none\n8 up\n10 none\n12 up\n14 none\n");
    QByteArray pictures[2];
    for (int i = 0; i < 2; ++i) {
        const QString shot = files.Dir.File(QString("shot%1.png").arg(i));
        const CliRun run = CliRun::Run({"play", files.Rom, "0.0", "6", "8", "--save", files.Save, "--frames",
                                        "40", "--keys", files.Dir.File("walk.keys"), "--shot", shot});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(LastLine(run.Out), "0.0 6,4"); // four steps up
        pictures[i] = files.Dir.Read(QString("shot%1.png").arg(i));
    }
    EXPECT_FALSE(pictures[0].isEmpty());
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(PlayCommand, RefusedRunsSayWhyAndFail) {
    PlayFiles files;
    const QString noSave = files.Dir.File("nosave.gba");
    QFile::copy(files.Rom, noSave);
    const QString newGame = files.Dir.Write("newgame.sav", QByteArray(128 * 1024, char(0xFF)));
    const QString badKeys = files.Dir.Write("bad.keys", "0 fly\n");
    const struct {
        QStringList Args;
        int Status;
        QString Message;
    } cases[] = {
        {{noSave, "0.0", "1", "1"}, 1, "Spielstand dieses Spiels gebraucht"},
        {{files.Rom, "0.0", "1", "1", "--save", newGame}, 1, "nicht in der Oberwelt angekommen"},
        {{files.Rom, "7.0", "1", "1"}, 1, "Diese Map existiert nicht!"},
        {{files.Rom, "0.1", "-1", "2"}, 1, "-1,2 is not a cell of map 0.1"},
        {{files.Rom, "0.0", "1", "500"}, 1, "1,500 is not a cell of map 0.0"},
        {{files.Rom, "0.0", "1", "1", "--keys", badKeys}, 1, "line 1: unknown key fly"},
        {{files.Rom, "0.0", "1"}, 2, "usage"},
        {{files.Rom, "0.0", "1", "1", "--frames"}, 2, "usage"},
    };
    for (const auto& c : cases) {
        const CliRun run = CliRun::Run(QStringList{"play"} + c.Args);
        EXPECT_EQ(run.ExitCode, c.Status) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(c.Message))
            << c.Args.join(' ').toStdString() << ": " << run.Err.toStdString();
    }
}

} // namespace
