// The writing commands killed at every call that changes a file: the ROM is
// always exactly as it was before the command or exactly as after it.

#include "cli/CliTestSupport.h"
#include "cli/SampleInFolder.h"
#include "sample/RomBuilder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs the tool with the kill library preloaded; killAt 0 runs it whole.
// Gives whether it was killed.
bool RunKilledAt(const QStringList& args, int killAt, int* exitCode = nullptr) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", TOLBREK_KILL_AT_LIBRARY);
    env.insert("TOLBREK_KILL_AT", QString::number(killAt));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TOLBREK_BINARY_DIR) + "/tolbrek-cli", args);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitCode();
    return process.exitStatus() == QProcess::CrashExit;
}

// One command on a fresh copy of the ROM in a folder of its own: what the
// inputs need is made by prepare (in that folder), then the command runs.
struct Command {
    const char* Name;
    std::function<QStringList(const QString& rom, const TempDir& dir)> Prepare;
};

const QByteArray& Rom() {
    static const QByteArray image = RomBuilder::SampleRom().Build().Image;
    return image;
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"relocate",
         [](const QString& rom, const TempDir&) {
             return QStringList{"relocate", rom, "wild", "--reserve", "4"};
         }},
        {"apply",
         [](const QString& rom, const TempDir& dir) {
             const CliRun dump = CliRun::Run({"dump", rom, "0.1"});
             QJsonObject map = QJsonDocument::fromJson(dump.Out.toUtf8()).object();
             QJsonArray cells = map["cells"].toArray();
             for (qsizetype i = 0; i < cells.size(); i += 7)
                 cells[i] = cells[i].toInt() ^ 1;
             map["cells"] = cells;
             QFile out(dir.File("edit.json"));
             out.open(QIODevice::WriteOnly);
             out.write(QJsonDocument(map).toJson(QJsonDocument::Compact));
             return QStringList{"apply", rom, dir.File("edit.json")};
         }},
        {"insert",
         [](const QString& rom, const TempDir& dir) {
             CliRun::Run({"export", rom, "0.1", dir.File("route.map")});
             return QStringList{"insert", rom, dir.File("route.map"), "0"};
         }},
        {"tileset --import",
         [](const QString& rom, const TempDir& dir) {
             CliRun::Run({"tileset", rom, "0.1", "secondary", dir.File("tiles.png")});
             QImage picture(dir.File("tiles.png"));
             for (int x = 0; x < 8; ++x)
                 picture.setPixel(x, 0, uint(x % picture.colorCount()));
             picture.save(dir.File("tiles.png"));
             return QStringList{"tileset", rom, "0.1", "secondary", dir.File("tiles.png"), "--import"};
         }},
    };
    return commands;
}

void PrintTo(const Command& c, std::ostream* out) {
    *out << c.Name;
}

class KillDuringWrite : public ::testing::TestWithParam<Command> {};

TEST_P(KillDuringWrite, LeavesTheRomAsBeforeOrAsAfter) {
    const Command& c = GetParam();
    // The command run whole: what the ROM is after it.
    TempDir whole;
    const QString wholeRom = whole.Write("hack.gba", Rom());
    int status = -1;
    ASSERT_FALSE(RunKilledAt(c.Prepare(wholeRom, whole), 0, &status));
    ASSERT_EQ(status, 0);
    const QByteArray after = ReadAll(wholeRom);
    ASSERT_NE(after, Rom()) << "the command changes the ROM";

    int killedBefore = 0, killedAfter = 0;
    for (int killAt = 1;; ++killAt) {
        ASSERT_LT(killAt, 2000) << "the command never ended";
        TempDir dir;
        const QString rom = dir.Write("hack.gba", Rom());
        const QStringList args = c.Prepare(rom, dir);
        if (!RunKilledAt(args, killAt))
            break; // it ran to its end before the call numbered killAt
        const QByteArray found = ReadAll(rom);
        SCOPED_TRACE(killAt);
        ASSERT_TRUE(found == Rom() || found == after) << "a torn ROM";
        (found == Rom() ? killedBefore : killedAfter) += 1;
        // Besides the ROM and what the command was given, only its backup
        // and the temporary file of an unfinished commit may be there.
        for (const QString& name : QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden)) {
            const bool ours = name == "hack.gba" || name == "hack.bak" ||
                              name.startsWith(".hack.gba.tolbrek-") || name.startsWith(".hack.bak") ||
                              name.startsWith("edit.json") || name.startsWith("route.") ||
                              name.startsWith("tiles.");
            EXPECT_TRUE(ours) << name.toStdString();
        }
    }
    RecordProperty("KilledBefore", killedBefore);
    RecordProperty("KilledAfter", killedAfter);
    EXPECT_GT(killedBefore, 0);
    EXPECT_GT(killedAfter, 0) << "a kill after the rename finds the new ROM";
}

INSTANTIATE_TEST_SUITE_P(Commands, KillDuringWrite, ::testing::ValuesIn(Commands()), [](const auto& info) {
    QString name = info.param.Name;
    return name.remove(' ').remove('-').toStdString();
});

} // namespace
