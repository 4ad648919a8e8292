#include "app/RecentFiles.h"
#include "app/StartupArgs.h"
#include "support/SessionFixture.h"

#include <QFile>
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

// Opening the ROM at the top again writes nothing: the settings file, taken
// away, does not come back. Any other change is written.
TEST(RecentFiles, TheTopRomOpenedAgainLeavesTheSettingsFileAlone) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    ProfileReader& p = f.S->Profile;
    RecentFiles::Add(p, "/a.gba");
    RecentFiles::Add(p, "/b.gba");
    const QString file = f.Dir.File("Ini/Tolbrek.ini");
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_TRUE(QFile::remove(file));
    RecentFiles::Add(p, "/b.gba");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(RecentFiles::Read(p), QStringList({"/b.gba", "/a.gba"}));
    // A count beyond the maximum (edited by hand) is set right.
    p.WriteSetting("AnzLetzteDateien", 9);
    ASSERT_TRUE(QFile::remove(file));
    RecentFiles::Add(p, "/b.gba");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(p.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0), 5);
    ASSERT_TRUE(QFile::remove(file));
    RecentFiles::Add(p, "/a.gba");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(RecentFiles::Read(p).value(0), "/a.gba");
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
