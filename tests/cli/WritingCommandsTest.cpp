// What every writing command of the command-line tool shares: one write
// target that refuses an alias of the ROM, a backup before the ROM itself is
// written, an existing COPY replaced only by a complete success, and a
// failure that says why and exits non-zero.

#include "cli/CliTestSupport.h"
#include "cli/SampleInFolder.h"
#include "sample/RomBuilder.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The sample ROM in a folder of its own with inputs for every writing
// command: a good and a bad one each ("%ROM%", "%DIR%" are filled in).
struct Workbench {
    TempDir Dir;
    QString Rom = Dir.File("hack.gba");
    QByteArray Bytes;

    Workbench() {
        const BuiltRom built = RomBuilder::SampleRom().Build();
        Bytes = built.Image;
        EXPECT_TRUE(built.WriteFile(Rom));
        // A change for apply, and one with a value out of range.
        const CliRun dump = CliRun::Run({"dump", Rom, "0.1"});
        QJsonObject map = QJsonDocument::fromJson(dump.Out.toUtf8()).object();
        QJsonArray cells = map["cells"].toArray();
        cells[0] = cells[0].toInt() ^ 1;
        map["cells"] = cells;
        WriteAll(Dir.File("good.json"), QJsonDocument(map).toJson(QJsonDocument::Compact));
        QJsonObject header = map["header"].toObject();
        header["music"] = 70000;
        map["header"] = header;
        WriteAll(Dir.File("bad.json"), QJsonDocument(map).toJson(QJsonDocument::Compact));
        // A map file, a changed tileset picture and a changed block file, and
        // files that are none of these.
        CliRun::Run({"export", Rom, "0.1", Dir.File("route.map")});
        CliRun::Run({"tileset", Rom, "0.1", "secondary", Dir.File("tiles.png")});
        QImage picture(Dir.File("tiles.png"));
        picture.setPixel(0, 0, uint((picture.pixelIndex(0, 0) + 1) % picture.colorCount()));
        picture.save(Dir.File("tiles.png"));
        CliRun::Run({"blocks", Rom, "0.1", "secondary", Dir.File("blocks.bvd")});
        QByteArray blocks = ReadAll(Dir.File("blocks.bvd"));
        blocks[4] = char(blocks[4] ^ 1);
        WriteAll(Dir.File("blocks.bvd"), blocks);
        WriteAll(Dir.File("bad.png"), "not a picture");
        WriteAll(Dir.File("bad.bvd"), "not a block file");
        EXPECT_EQ(ReadAll(Rom), Bytes) << "making the inputs wrote nothing";
    }

    QStringList Filled(QStringList args) const {
        return args.replaceInStrings("%ROM%", Rom).replaceInStrings("%DIR%", Dir.Path());
    }
};

struct Writing {
    const char* Name;
    QStringList Good; // succeeds and changes the ROM
    QStringList Bad;  // refused
};

const std::vector<Writing>& Commands() {
    static const std::vector<Writing> commands = {
        {"apply", {"apply", "%ROM%", "%DIR%/good.json"}, {"apply", "%ROM%", "%DIR%/bad.json"}},
        {"insert",
         {"insert", "%ROM%", "%DIR%/route.map", "0"},
         {"insert", "%ROM%", "%DIR%/route.map", "200"}},
        {"relocate",
         {"relocate", "%ROM%", "wild", "--reserve", "3"},
         {"relocate", "%ROM%", "maps:40", "--reserve", "3"}},
        {"tileset",
         {"tileset", "%ROM%", "0.1", "secondary", "%DIR%/tiles.png", "--import"},
         {"tileset", "%ROM%", "0.1", "secondary", "%DIR%/bad.png", "--import"}},
        {"blocks",
         {"blocks", "%ROM%", "0.1", "secondary", "%DIR%/blocks.bvd", "--import"},
         {"blocks", "%ROM%", "0.1", "secondary", "%DIR%/bad.bvd", "--import"}},
    };
    return commands;
}

void PrintTo(const Writing& w, std::ostream* out) {
    *out << w.Name;
}

class WritingCommand : public ::testing::TestWithParam<Writing> {};

TEST_P(WritingCommand, BacksUpTheRomBeforeWritingItInPlace) {
    Workbench w;
    const CliRun run = CliRun::Run(w.Filled(GetParam().Good));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_NE(ReadAll(w.Rom), w.Bytes);
    EXPECT_EQ(ReadAll(w.Dir.File("hack.bak")), w.Bytes);
}

TEST_P(WritingCommand, ARefusalWritesNothingAndLeavesAnExistingCopy) {
    Workbench w;
    const QString copy = w.Dir.File("copy.gba");
    WriteAll(copy, "the user's older copy");
    QStringList args = w.Filled(GetParam().Bad);
    args << "--to" << copy;
    const CliRun run = CliRun::Run(args);
    EXPECT_EQ(run.ExitCode, 1) << run.Err.toStdString();
    EXPECT_FALSE(run.Err.trimmed().isEmpty()) << "the refusal says why";
    EXPECT_EQ(ReadAll(copy), "the user's older copy");
    EXPECT_EQ(ReadAll(w.Rom), w.Bytes);

    // In place, the ROM stays as it was.
    const CliRun inPlace = CliRun::Run(w.Filled(GetParam().Bad));
    EXPECT_EQ(inPlace.ExitCode, 1);
    EXPECT_EQ(ReadAll(w.Rom), w.Bytes);
}

TEST_P(WritingCommand, RefusesACopyThatIsTheRomUnderAnotherName) {
    Workbench w;
    ASSERT_TRUE(QFile::link(w.Rom, w.Dir.File("alias.gba")));
    ASSERT_TRUE(QFile::link(w.Dir.Path(), w.Dir.File("linked")));
    ASSERT_EQ(
        ::link(QFile::encodeName(w.Rom).constData(), QFile::encodeName(w.Dir.File("hard.gba")).constData()),
        0);
    for (const QString& alias :
         {w.Dir.File("alias.gba"), w.Dir.File("linked/hack.gba"), w.Dir.File("hard.gba")}) {
        SCOPED_TRACE(alias.toStdString());
        QStringList args = w.Filled(GetParam().Good);
        args << "--to" << alias;
        const CliRun run = CliRun::Run(args);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains("is the ROM")) << run.Err.toStdString();
        EXPECT_EQ(ReadAll(w.Rom), w.Bytes);
        EXPECT_FALSE(QFileInfo::exists(w.Dir.File("hack.bak"))) << "nothing was done, not even a backup";
    }
}

TEST_P(WritingCommand, ACopyIsWrittenWholeAndTheRomStays) {
    Workbench w;
    const QString copy = w.Dir.File("copy.gba");
    WriteAll(copy, "the user's older copy");
    QStringList args = w.Filled(GetParam().Good);
    args << "--to" << copy;
    const CliRun run = CliRun::Run(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(ReadAll(w.Rom), w.Bytes);
    const QByteArray written = ReadAll(copy);
    EXPECT_EQ(written.size(), w.Bytes.size());
    EXPECT_NE(written, w.Bytes);
    EXPECT_FALSE(QFileInfo::exists(w.Dir.File("hack.bak"))) << "the ROM itself is not written";
}

INSTANTIATE_TEST_SUITE_P(Commands, WritingCommand, ::testing::ValuesIn(Commands()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Failures that used to end with status 0 or said nothing of their cause.
TEST(WritingCommands, FailuresSayWhyAndEndNonZero) {
    Workbench w;
    QDir(w.Dir.Path()).mkdir("folder.map");
    QDir(w.Dir.Path()).mkdir("route2.evt");
    QFile::copy(w.Dir.File("route.map"), w.Dir.File("route2.map"));
    WriteAll(w.Dir.File("empty.json"), "");
    WriteAll(w.Dir.File("twice.json"), R"({"ref": "0.1", "header": {"music": 1, "music": 2}})");
    struct Case {
        const char* What;
        QStringList Args;
        const char* Says;
    };
    const Case cases[] = {
        {"apply of an empty file", {"apply", "%ROM%", "%DIR%/empty.json"}, "holds no map object"},
        {"a key given twice", {"apply", "%ROM%", "%DIR%/twice.json"}, "\"header.music\" twice"},
        {"a map file that is a folder", {"insert", "%ROM%", "%DIR%/folder.map", "0"}, "Ordner"},
        {"an event file that is a folder", {"insert", "%ROM%", "%DIR%/route2.map", "0"}, "Ordner"},
        {"a bank that does not exist",
         {"insert", "%ROM%", "%DIR%/route.map", "200"},
         "Die Bank 200 gibt es nicht (Banken 0–2; 3 wäre die nächste neue)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const CliRun run = CliRun::Run(w.Filled(c.Args));
        EXPECT_EQ(run.ExitCode, 1) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(c.Says)) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains("Nothing was written") || run.Err.contains("nothing was written"))
            << run.Err.toStdString();
        EXPECT_EQ(ReadAll(w.Rom), w.Bytes);
    }
}

// A ROM without free space where the search looks (it starts where the
// game's own free space begins, behind this small image): the search says
// how much it needed and how much there is.
TEST(WritingCommands, NoFreeSpaceNamesWhatWasNeededAndWhatThereIs) {
    TempDir dir;
    RomBuilder b(GameFamily::E);
    b.SetImageSize(256 * 1024);
    const BuiltRom built = b.Build();
    const QString rom = dir.Write("full.gba", built.Image);
    const CliRun run =
        CliRun::Run({"relocate", rom, "wild", "--reserve", "100"}, {"TOLBREK_LANGUAGE=English"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("No free space of ")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("(the largest free run is 0 bytes)")) << run.Err.toStdString();
    EXPECT_EQ(ReadAll(rom), built.Image);
}

// Without a language in the settings the tool speaks English, every line.
TEST(WritingCommands, TheToolSpeaksEnglishWhenNoLanguageIsChosen) {
    TempDir program;
    const QString binary = QStringLiteral(TOLBREK_BINARY_DIR) + "/tolbrek-cli";
    ASSERT_TRUE(QFile::copy(binary, program.File("tolbrek-cli")));
    QFile::setPermissions(program.File("tolbrek-cli"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SessionFixture::CopyFolder(QStringLiteral(TOLBREK_BINARY_DIR) + "/Ini", program.File("Ini"));
    // The build's own settings (a language chosen at an editor's first start)
    // are not this user's.
    IniFile(program.File("Ini/Tolbrek.ini")).EraseSection("Einstellungen");
    const QString rom = program.Write("demo.gba", RomBuilder::SampleRom().Build().Image);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TOLBREK_LANGUAGE");
    process.setProcessEnvironment(env);
    process.start(program.File("tolbrek-cli"), {"insert", rom, program.File("missing.map"), "200"});
    process.waitForFinished(60000);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains("Bank 200 does not exist")) << err.toStdString();
    EXPECT_FALSE(err.contains("gibt es nicht")) << err.toStdString();
}
} // namespace
