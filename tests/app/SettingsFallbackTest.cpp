// An installed copy cannot write its own Ini folder: the user's settings and
// the files the program writes then live in $XDG_CONFIG_HOME/tolbrek/, with
// the shipped settings as defaults. A portable copy keeps its own folder.
#include "app/TolbrekMainForm.h"
#include "maps/MapListBuilder.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

class SettingsFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Home.reset(new TempDir);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home->Path() + "config"));
        // The shipped profile's settings are the defaults of an installed copy.
        F.S->ProfileIni.WriteString("Einstellungen", "Gitter", "1");
        F.S->ProfileIni.WriteString("Einstellungen", "Sprache", "Deutsch");
        Shipped = F.Dir.Read("Ini/Tolbrek.ini");
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", Saved); }

    std::unique_ptr<Session> Installed() {
        return std::make_unique<Session>(F.Dir.Path(), F.Msg, F.Ask, false);
    }
    QString UserFile(const QString& name) const { return Home->Path() + "config/tolbrek/" + name; }

    QByteArray Saved = qgetenv("XDG_CONFIG_HOME");
    std::unique_ptr<TempDir> Home;
    SessionFixture F;
    QByteArray Shipped;
};

TEST_F(SettingsFallbackTest, SettingsGoToTheUsersFolderWithTheShippedOnesAsDefaults) {
    auto s = Installed();
    EXPECT_EQ(s->WritableDir, Home->Path() + "config/tolbrek/");
    EXPECT_TRUE(s->Profile.ReadProfileBool("Gitter", ProfileSectionKind::Settings, false));
    s->Profile.WriteSetting("Gitter", false);
    s->Profile.WriteSetting("AnzLetzteDateienMax", 7);
    EXPECT_FALSE(s->Profile.ReadProfileBool("Gitter", ProfileSectionKind::Settings, true));
    // The program's own file is untouched.
    EXPECT_EQ(F.Dir.Read("Ini/Tolbrek.ini"), Shipped);
    const IniFile user(UserFile("Tolbrek.ini"));
    EXPECT_EQ(user.ReadString("Einstellungen", "AnzLetzteDateienMax"), "7");
    // And so it is at the next start, window and language included.
    s.reset();
    s = Installed();
    EXPECT_EQ(s->Profile.ReadProfileInt("AnzLetzteDateienMax", ProfileSectionKind::Settings, 5), 7);
    TTolbrekMainForm window(*s);
    EXPECT_FALSE(window.IsChecked("Gitter1"));
    window.Action("Toolbaranzeigen1")->trigger();
    EXPECT_EQ(IniFile(UserFile("Tolbrek.ini")).ReadString("Einstellungen", "Toolbar"), "0");
    EXPECT_EQ(F.Dir.Read("Ini/Tolbrek.ini"), Shipped);
}

TEST_F(SettingsFallbackTest, TheOtherWrittenFilesGoBesideThem) {
    F.Dir.Write("Ini/MapDateien.ini", "[Meine Map]\nDatei=x.map\n");
    auto s = Installed();
    EXPECT_EQ(s->MapFilesIni.Path(), UserFile("MapDateien.ini"));
    EXPECT_EQ(s->MapFilesIni.ReadString("Meine Map", "Datei"), "x.map");
    s->Rom.FileName = F.WriteRom(RomBuilder(GameFamily::E).SetGameCode("BPE", 'Z').Build());
    s->Rom.Open();
    ASSERT_TRUE(s->Rom.IsOpen);
    ASSERT_TRUE(RomLoader::FindTables(*s));
    RomLoader::LoadRomData(*s);
    MapListBuilder::BuildMapList(*s);
    ASSERT_TRUE(MapListBuilder::NeuesIniAusHeadererstellen(*s)) << F.Msg.Texts().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(UserFile("NewMain.ini")));
    EXPECT_FALSE(QFileInfo::exists(F.Dir.File("Ini/NewMain.ini")));
}

TEST_F(SettingsFallbackTest, APortableCopyKeepsItsOwnFolder) {
    Session s(F.Dir.Path(), F.Msg, F.Ask); // the folder is asked: it is writable
    EXPECT_EQ(s.WritableDir, F.Dir.Path() + "Ini/");
    s.Profile.WriteSetting("Gitter", false);
    EXPECT_EQ(IniFile(F.Dir.File("Ini/Tolbrek.ini")).ReadString("Einstellungen", "Gitter"), "0");
    EXPECT_FALSE(QFileInfo::exists(UserFile("Tolbrek.ini")));
}

} // namespace
