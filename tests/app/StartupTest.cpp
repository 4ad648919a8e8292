/*
 * Checks the parts of the start that need no window: reading the command line, reporting a missing
 * Ini folder and keeping the list of recent ROMs. The parser is a plain function from arguments to
 * fields and is run over a table. The recent list works on a session's profile, which is reset at
 * the end to show that the entries outlive it. The folder check receives its message sink as an
 * argument, so one call can be watched failing and then passing.
 */
#include "app/RecentFiles.h"
#include "app/StartupArgs.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupArgs, ReadsRomMapAndPageDigit) {
    struct Case {
        QStringList Args;
        QString Rom, Map;
        int Page;
    };
    // 255 is the result wherever the page is missing or does not begin with a digit. Only the
    // first character counts, so "9z" gives 9, and a fourth argument is ignored.
    const Case cases[] = {
        {{}, "", "", 255},
        {{"/x/rom.gba"}, "/x/rom.gba", "", 255},
        {{"/x/rom.gba", "3.1"}, "/x/rom.gba", "3.1", 255},
        {{"/x/rom.gba", "3.1", "2"}, "/x/rom.gba", "3.1", 2},
        {{"/x/rom.gba", "3.1", "x"}, "/x/rom.gba", "3.1", 255},
        {{"/x/rom.gba", "3.1", "9z", "ignored"}, "/x/rom.gba", "3.1", 9},
        {{"/x/rom.gba", "3.1", ""}, "/x/rom.gba", "3.1", 255},
    };
    for (const Case& c : cases) {
        const StartupArgs args = StartupArgs::Parse(c.Args);
        EXPECT_EQ(args.StartRom, c.Rom) << c.Args.join(' ').toStdString();
        EXPECT_EQ(args.StartMap, c.Map) << c.Args.join(' ').toStdString();
        EXPECT_EQ(args.StartPage, c.Page) << c.Args.join(' ').toStdString();
    }
}

TEST(StartupArgs, MissingIniFolderMessageNamesTheFolderInBothLanguages) {
    const QString text = MissingIniFolderText("/opt/tolbrek/");
    EXPECT_TRUE(text.startsWith("Der Ordner \"/opt/tolbrek/Ini/\" existiert nicht. Alle \".ini\"-Dateien müssen"));
    EXPECT_TRUE(text.contains("Bitte korrigieren Sie dies!\n\rThe directory \"/opt/tolbrek/Ini/\" does not exist."));
    EXPECT_TRUE(text.endsWith("or Tolbrek will not work. Please correct this!"));
}

TEST(RecentFiles, MostRecentFirstWithoutDuplicatesAndBounded) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    ProfileReader& p = f.S->Profile;
    RecentFiles::Add(p, "/a.gba");
    RecentFiles::Add(p, "/b.gba");
    RecentFiles::Add(p, "/a.gba");
    EXPECT_EQ(RecentFiles::Read(p), QStringList({"/a.gba", "/b.gba"}));

    // From a, b the list grows to e, d, c, a, b. Adding f then drops b and not a, because a was
    // added again after b.
    for (const char* name : {"/c.gba", "/d.gba", "/e.gba", "/f.gba"})
        RecentFiles::Add(p, name);
    // The sixth distinct ROM drops the oldest entry.
    EXPECT_EQ(RecentFiles::Read(p), QStringList({"/f.gba", "/e.gba", "/d.gba", "/c.gba", "/a.gba"}));

    // Reopening a listed ROM moves it to the top.
    RecentFiles::Add(p, "/d.gba");
    EXPECT_EQ(RecentFiles::Read(p), QStringList({"/d.gba", "/f.gba", "/e.gba", "/c.gba", "/a.gba"}));

    // The list lives in the settings, so a restarted program sees it.
    f.Reset();
    // Read through f.S, since p refers to the profile of the session before the reset.
    EXPECT_EQ(RecentFiles::Read(f.S->Profile).size(), 5);
}

} // namespace

namespace {
TEST(StartupArgs, AMissingIniFolderIsReportedAndStopsTheStart) {
    TempDir dir;
    ScriptedMessages messages;
    EXPECT_FALSE(IniFolderPresent(dir.Path(), messages));
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_EQ(messages.Errors()[0], MissingIniFolderText(dir.Path()));

    QDir().mkpath(dir.File("Ini"));
    messages.Clear();
    EXPECT_TRUE(IniFolderPresent(dir.Path(), messages));
    EXPECT_TRUE(messages.Log.empty());
}
} // namespace
