#include "cli/CliTestSupport.h"
#include "robustness/DamageKinds.h"
#include "robustness/DamagedRomSupport.h"

#include <QProcess>

// The command-line tool as a separate process over damaged images: every
// command ends with an exit status of its own (never a signal), says only
// the program's texts, and leaves the ROM file as it was.
namespace {

struct CliResult {
    bool Finished = false;
    bool Crashed = false;
    int ExitCode = -1;
    QStringList Messages; // what the tool's message seam printed
    QStringList Foreign;  // stderr lines that are no message at all
};

CliResult RunCli(const QStringList& args) {
    QProcess process;
    process.setProcessEnvironment(CliEnvironment());
    process.start(QStringLiteral(TOLBREK_BINARY_DIR) + "/tolbrek-cli", args);
    CliResult r;
    r.Finished = process.waitForFinished(60000);
    if (!r.Finished) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.Crashed = process.exitStatus() != QProcess::NormalExit;
    r.ExitCode = process.exitCode();
    // "Error: text" and "Info: text"; the lines of a text with line breaks
    // go on with "\r" (the breaks of the language texts are "\n\r").
    const QString err = QString::fromUtf8(process.readAllStandardError());
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("Error: ") || line.startsWith("Info: "))
            r.Messages << line.mid(line.indexOf(": ") + 2);
        else if (line.startsWith('\r') && !r.Messages.isEmpty())
            r.Messages.last() += "\n" + line;
        else
            r.Foreign << line;
    }
    return r;
}

class DamagedRomCli : public ::testing::TestWithParam<std::tuple<GameFamily, std::string>> {};

TEST_P(DamagedRomCli, EveryCommandEndsWithAStatusAndLeavesTheFileAlone) {
    const auto& [family, kind] = GetParam();
    BuiltRom rom = DefaultImage(family);
    DamageNamed(kind.c_str()).Apply(rom);
    TempDir dir;
    const QString path = dir.Write("damaged.gba", rom.Image);
    const QStringList commands[] = {
        {"info", path},
        {"list", path},
        {"dump", path, "all"},
        {"render-all", path, dir.File("pictures")},
        {"worldmap", path, "--json"},
        {"worldmap", path, dir.File("worldmap.png")},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.first().toStdString());
        const CliResult r = RunCli(args);
        ASSERT_TRUE(r.Finished) << "still running after a minute";
        EXPECT_FALSE(r.Crashed) << "ended by a signal";
        EXPECT_TRUE(r.ExitCode == 0 || r.ExitCode == 1) << "exit status " << r.ExitCode;
        EXPECT_TRUE(r.Foreign.isEmpty()) << Lines(r.Foreign);
        const QStringList foreign = ForeignTexts(r.Messages);
        EXPECT_TRUE(foreign.isEmpty()) << Lines(foreign);
        EXPECT_LE(r.Messages.size(), MaxMessages);
        EXPECT_TRUE(dir.Read("damaged.gba") == rom.Image) << "the ROM file was changed";
    }
}

// A few kinds from each part of the image: the tables, a map's layout, the
// tilesets, and whole files cut short or blank.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedRomCli,
    ::testing::Combine(::testing::Values(GameFamily::RS, GameFamily::E, GameFamily::FRLG),
                       ::testing::Values<std::string>("BankTablePastEnd", "FooterPastEnd", "SizeHuge",
                                                      "TilesetCutByEnd", "StreamGarbage", "CutInTilesets",
                                                      "AllFFButCode")),
    [](const auto& info) {
        return std::string(FamilyName(std::get<0>(info.param))) + "_" + std::get<1>(info.param);
    });

// What the tool answers is the state of the ROM: a ROM without map table
// fails every command, a map without cells fails the commands that need
// them, and the maps that could be opened are dumped and drawn.
TEST(DamagedRomCliStatus, TheExitStatusSaysWhatCouldBeDone) {
    struct Case {
        const char* Kind;
        int Info, List, Dump, RenderAll;
        int Pictures; // files render-all wrote
    };
    const Case cases[] = {
        {"BankTablePastEnd", 1, 1, 1, 1, 0},   // a map table past the end: none found
        {"CutAfterHeaderText", 1, 1, 1, 1, 0}, // no map table found
        {"EmptyFile", 1, 1, 1, 1, 0},          // not a ROM at all
        {"CutInCode", 1, 1, 1, 1, 0},          // a map table past the end: none found
        {"CellsPastEnd", 0, 0, 1, 1, 2},       // map 0.0 has no cells to dump or draw
        {"StreamGarbage", 0, 0, 0, 0, 3},      // wrong pictures are still pictures
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        BuiltRom rom = DefaultImage(GameFamily::E);
        DamageNamed(c.Kind).Apply(rom);
        TempDir dir;
        const QString path = dir.Write("damaged.gba", rom.Image);
        EXPECT_EQ(RunCli({"info", path}).ExitCode, c.Info);
        EXPECT_EQ(RunCli({"list", path}).ExitCode, c.List);
        EXPECT_EQ(RunCli({"dump", path, "all"}).ExitCode, c.Dump);
        EXPECT_EQ(RunCli({"render-all", path, dir.File("pictures")}).ExitCode, c.RenderAll);
        EXPECT_EQ(QDir(dir.File("pictures")).entryList({"*.png"}).size(), c.Pictures);
    }
}

} // namespace
