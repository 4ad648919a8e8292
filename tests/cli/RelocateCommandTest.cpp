/*
 * Moves tables of a ROM with the relocate command and checks that the content read back stays the
 * same. Each test works on files in its own TempDir, so the sample ROM serves as source and
 * reference. Results are compared either as a dump, which must not depend on where tables lie, or
 * byte for byte where a file must stay untouched.
 */
#include "cli/CliTestSupport.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString Sample() {
    return QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba";
}

// dump all, without where the wild entries lie in their table.
QString DumpAll(const QString& rom) {
    const CliRun run = CliRun::Run({"dump", rom, "all"});
    // An EXPECT, because ASSERT macros cannot be used in a function that returns a value; a failed
    // dump still returns its text.
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The pattern keeps the index through \1 and drops headerOffset, which changes when the wild
    // table moves and would make equal maps look different.
    static const QRegularExpression entryPlace(R"("tableIndex": (\d+), "headerOffset": "[0-9A-F]+")");
    return QString(run.Out).replace(entryPlace, "\"tableIndex\": \\1");
}

// Any sequence of moves leaves every map as it was; the list shows the new
// reserves, and saving every map unchanged changes nothing.
TEST(RelocateCommand, MovesEachTableAndTheMapsStayAsTheyWere) {
    TempDir dir;
    const QString copy = dir.File("moved.gba");
    const QString before = DumpAll(Sample());
    // Without wild entries in the sample, the comparison below would say nothing about moving the
    // wild table.
    ASSERT_TRUE(before.contains("\"wild\": [{"));

    CliRun run = CliRun::Run({"relocate", Sample(), "banks", "--reserve", "6", "--to", copy});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Field("reserve"), "6");
    EXPECT_NE(run.Field("old"), run.Field("new"));
    EXPECT_TRUE(run.Field("new").startsWith("$"));
    // Without --to these moves change the copy itself, each starting from the result of the one
    // before. The banks move a second time, so their reserve goes from 6 to 1, which the list
    // below must show.
    for (const QStringList& args :
         {QStringList{"maps:1", "--reserve", "9"}, QStringList{"footers", "--reserve", "0"},
          QStringList{"wild", "--reserve", "12"}, QStringList{"banks", "--reserve", "1"}}) {
        run = CliRun::Run(QStringList{"relocate", copy} + args);
        ASSERT_EQ(run.ExitCode, 0) << args.join(' ').toStdString() << run.Err.toStdString();
        EXPECT_EQ(run.Field("reserve"), args[2]);
    }
    EXPECT_EQ(DumpAll(copy), before);

    const CliRun list = CliRun::Run({"list", copy});
    EXPECT_TRUE(list.Out.contains("banks: 3, reserved bank slots: 1")) << list.Out.toStdString();
    EXPECT_TRUE(list.Out.contains("bank 1: 2 maps, 9 reserved map slots"));
    EXPECT_TRUE(list.Out.contains("entries, 0 reserved\n"));
    EXPECT_TRUE(list.Out.contains("wild table: 2 entries, 12 reserved"));

    const CliRun resave = CliRun::Run({"resave", copy});
    // The leading space keeps a count such as 10 from matching.
    EXPECT_TRUE(resave.Out.contains(" 0 bytes changed")) << resave.Out.toStdString();
}

TEST(RelocateCommand, RefusesWhatItCannotDoAndLeavesTheFile) {
    TempDir dir;
    const QString copy = dir.File("copy.gba");
    ASSERT_TRUE(QFile::copy(Sample(), copy));
    // QFile::copy takes over the permissions of the source; a write-protected copy could make the
    // commands fail for the wrong reason.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = dir.Read("copy.gba");
    // Arguments that cannot be understood give 2: an unknown table, a negative reserve, a missing
    // reserve. Well-formed requests that the ROM cannot meet give 1, as the two below do.
    EXPECT_EQ(CliRun::Run({"relocate", copy, "tables", "--reserve", "1"}).ExitCode, 2);
    EXPECT_EQ(CliRun::Run({"relocate", copy, "wild", "--reserve", "-3"}).ExitCode, 2);
    EXPECT_EQ(CliRun::Run({"relocate", copy, "wild"}).ExitCode, 2);
    // 126 is the first value above the range of 0 to 125 that the message names for this bank.
    const CliRun tooMany = CliRun::Run({"relocate", copy, "maps:0", "--reserve", "126"});
    EXPECT_EQ(tooMany.ExitCode, 1);
    EXPECT_TRUE(tooMany.Err.contains("von 0 bis 125")) << tooMany.Err.toStdString();
    const CliRun noBank = CliRun::Run({"relocate", copy, "maps:7", "--reserve", "1"});
    EXPECT_EQ(noBank.ExitCode, 1);
    EXPECT_TRUE(noBank.Err.contains("Diese MapBank gibt es nicht: 7")) << noBank.Err.toStdString();
    EXPECT_EQ(dir.Read("copy.gba"), before);
}

// With --to the ROM is only read; COPY is replaced only by a finished
// move, and never when it is the ROM under another name.
TEST(RelocateCommand, ACopyIsReplacedOnlyByAFinishedMove) {
    TempDir dir;
    const QString rom = dir.File("rom.gba");
    ASSERT_TRUE(QFile::copy(Sample(), rom));
    QFile::setPermissions(rom, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original = dir.Read("rom.gba");
    dir.Write("copy.gba", "an older copy");
    // A reserve of 500 is refused, so the older copy must survive the failed run.
    EXPECT_EQ(
        CliRun::Run({"relocate", rom, "wild", "--reserve", "500", "--to", dir.File("copy.gba")}).ExitCode, 1);
    EXPECT_EQ(dir.Read("copy.gba"), QByteArray("an older copy"));
    ASSERT_TRUE(QFile::link(rom, dir.File("link.gba")));
    EXPECT_EQ(CliRun::Run({"relocate", rom, "wild", "--reserve", "5", "--to", dir.File("link.gba")}).ExitCode,
              1);
    EXPECT_EQ(CliRun::Run({"relocate", rom, "wild", "--reserve", "5", "--to", dir.File("copy.gba")}).ExitCode,
              0);
    EXPECT_EQ(dir.Read("rom.gba"), original);
    EXPECT_NE(dir.Read("copy.gba"), original);
    // Hidden files are listed too, since a name that starts with a dot would otherwise be left out
    // on Unix and a leftover work file missed.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).filter(".tolbrek-").size(), 0);
}

} // namespace
