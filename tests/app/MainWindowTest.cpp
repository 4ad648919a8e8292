#include "app/TolbrekMainForm.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// The main window over a program folder with the shipped Ini folder, in the
// German built-in texts so that the assertions read like the program.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        // Reset replaces the session, so the window is built after it, on the new one.
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
    }

    QString SampleCopy() {
        const QString path = F.Dir.File("demo.gba");
        QFile::copy(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba", path);
        // QFile::copy takes over the permissions of its source. If the sample is read-only, the
        // copy would be too, so write access is set here.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // Declared before Window, and so destroyed after it: the window refers to the session in here.
    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
};

TEST_F(MainWindowTest, StartsWithoutRomOnTheMapPage) {
    EXPECT_EQ(Window->StatusText(0), "Wähle Datei->Laden... um das Rom zu Laden.");
    EXPECT_EQ(Window->Pages()->count(), 5);
    EXPECT_EQ(Window->Pages()->tabText(1), "Geh Daten");
    EXPECT_FALSE(Window->Action("Save1")->isEnabled());
    EXPECT_TRUE(Window->Action("Load1")->isEnabled());
    // A menu is greyed out through its menuAction, so that is where the state is read.
    EXPECT_FALSE(Window->MenuNamed("Map1")->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, LoadsTheSampleRomThroughTheLoadItem) {
    // Queued before the trigger, since the load item takes its file name from here instead of
    // opening a dialog.
    F.Ask.OpenNames.push_back(SampleCopy());
    Window->Action("Load1")->trigger();
    ASSERT_TRUE(F.S->Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    EXPECT_EQ(Window->StatusText(0), "Rom Geladen! Map auswählen.");
    // The time differs from run to run, so the pattern checks just the form, such as 00:00:01.234.
    EXPECT_TRUE(QRegularExpression("^Es brauchte \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d um das Rom zu öffnen\\.$")
                    .match(Window->StatusText(1))
                    .hasMatch())
        << Window->StatusText(1).toStdString();
    EXPECT_EQ(F.S->Rom.GameCode, "BPE");
    EXPECT_NE(F.S->Tables.MapBankTable, 0);
    EXPECT_TRUE(Window->MenuNamed("Map1")->menuAction()->isEnabled());
    EXPECT_EQ(Window->findChild<QLabel*>("Lbl_RomType")->text(), "Rom-Type: BPE");
    // The recent-files list now leads to it.
    QAction* recent = Window->findChild<QAction*>("LetzteDatei1");
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text(), "1 demo.gba");
    // The backup copy was made when the ROM was opened.
    EXPECT_TRUE(QFileInfo::exists(F.Dir.File("demo.bak")));
}

TEST_F(MainWindowTest, PagesStayOnTheMapPageWhileNoMapIsOpen) {
    F.Ask.OpenNames.push_back(SampleCopy());
    Window->Action("Load1")->trigger();
    // The switch is undone at once: without an open map the events page has nothing to show, and
    // the index is back on the map page when the call returns.
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageEvents);
    EXPECT_EQ(Window->Pages()->currentIndex(), TTolbrekMainForm::PageMap);
}

TEST_F(MainWindowTest, ARomWithoutMapTableIsClosedWithTheMessages) {
    // A profile without any map bank entry for this game.
    IniFile profile(F.Dir.File("Ini/Tolbrek.ini"));
    for (const QString& section : profile.Sections())
        if (section.startsWith("MapBankHeader"))
            profile.EraseSection(section);
    // The window holds the session: it goes before the session it was built on.
    Window.reset();
    F.Reset();
    F.S->Profile.WriteSetting("Sprache", "Deutsch");
    Window = std::make_unique<TTolbrekMainForm>(*F.S);

    F.Ask.OpenNames.push_back(SampleCopy());
    Window->Action("Load1")->trigger();
    const QStringList errors = F.Msg.Errors();
    // At least two, because the first message names the missing Ini entry and the last one sums up
    // the failure; others may stand between them. The \n\r in the summary is part of the expected
    // text.
    ASSERT_GE(errors.size(), 2);
    EXPECT_EQ(errors[0], "Es wurde für diese Spielversion keinen ini Eintrag mit name MapBankHeader in der "
                         "Tolbrek.ini gefunden.");
    EXPECT_TRUE(errors.last().startsWith("Für das aktuelle Rom wurde keinen MapHeader gefunden.\n\rLiegen alle"));
    EXPECT_FALSE(F.S->Rom.IsOpen);
    EXPECT_EQ(Window->StatusText(0), "Für das aktuelle Rom wurde keinen MapHeader gefunden.");
    EXPECT_FALSE(Window->LeftPanelWidget()->isEnabled());
    EXPECT_FALSE(Window->Action("OpenMap1")->isEnabled());
}

// The second name ends in .zip and has no file behind it. That load must end with error 9 and
// leave the session on the first ROM.
TEST_F(MainWindowTest, CancelledDialogKeepsThePreviousRomOpen) {
    const QString path = SampleCopy();
    F.Ask.OpenNames.push_back(path);
    Window->Action("Load1")->trigger();
    ASSERT_TRUE(F.S->Rom.IsOpen);
    F.Ask.OpenNames.push_back(F.Dir.File("rom.zip"));
    Window->Action("Load1")->trigger();
    EXPECT_TRUE(F.S->Rom.IsOpen);
    EXPECT_EQ(F.S->Rom.FileName, path);
    EXPECT_TRUE(F.Msg.Errors().last().startsWith("TolbrekError(9):"));
}

TEST_F(MainWindowTest, SaveAsCancelledShowsTheInfo) {
    F.Ask.OpenNames.push_back(SampleCopy());
    Window->Action("Load1")->trigger();
    // No name is queued for saving, which stands for a cancelled dialog.
    Window->Action("SaveAs1")->trigger();
    EXPECT_EQ(F.Msg.Log.back().Text, "Datei konnte nicht gespeichert werden!");
}

TEST_F(MainWindowTest, CheckItemsStoreTheirSettings) {
    QAction* search = Window->Action("AutomatischeOffsetSuche1");
    EXPECT_FALSE(search->isChecked());
    search->trigger();
    // The default passed is the opposite of the expected value, so the check cannot pass unless
    // the setting was really stored. The toolbar check below does the same with true.
    EXPECT_TRUE(F.S->Profile.ReadProfileBool("AutomatischeSuche", ProfileSectionKind::Settings, false));
    Window.reset();
    F.Reset();
    TTolbrekMainForm again(*F.S);
    EXPECT_TRUE(again.Action("AutomatischeOffsetSuche1")->isChecked());
    // Unchecking the toolbar item hides the toolbar and is remembered too.
    again.Action("Toolbaranzeigen1")->trigger();
    // isHidden tells whether the toolbar was hidden explicitly. isVisible would be false here in
    // either case, as the window is never shown.
    EXPECT_TRUE(again.ToolBar()->isHidden());
    EXPECT_FALSE(F.S->Profile.ReadProfileBool("Toolbar", ProfileSectionKind::Settings, true));
}

TEST_F(MainWindowTest, MissingMenuTextsShowTheirTag) {
    // A language file without a "Menue" section: every item reads its tag.
    IniFile english(F.Dir.File("Ini/Sprachen/Deutsch.ini"));
    english.EraseSection("Menue");
    Window.reset();
    F.Reset();
    TTolbrekMainForm window(*F.S);
    // The tag consists of the text's number and its section, which leads straight to the missing
    // entry.
    EXPECT_EQ(window.Action("Save1")->text(), "[112 Menue]");
}

TEST_F(MainWindowTest, WithoutLanguageFilesTheBuiltInTextsStay) {
    QFile::remove(F.Dir.File("Ini/Sprachen.ini"));
    Window.reset();
    F.Reset();
    TTolbrekMainForm window(*F.S);
    EXPECT_EQ(window.Action("Save1")->text(), "Speichern");
    // With no list of languages there is nothing to choose from, so the language menu is disabled.
    EXPECT_FALSE(window.MenuNamed("Sprache1")->menuAction()->isEnabled());
}

} // namespace

namespace {
TEST_F(MainWindowTest, TheMapPagesKeepTheirScrollPositionsInStep) {
    F.Ask.OpenNames.push_back(SampleCopy());
    Window->Action("Load1")->trigger();
    Window->resize(800, 584); // the route must be taller than the page
    Window->show();
    emit Window->OpenMapRequested("0.1");
    QApplication::processEvents();
    auto* mapScroll = Window->findChild<QScrollArea*>("MapScroll");
    ASSERT_NE(mapScroll, nullptr);
    ASSERT_GT(mapScroll->verticalScrollBar()->maximum(), 20);
    mapScroll->verticalScrollBar()->setValue(20);
    // The permission page, built as it is first entered, starts where the map page is.
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageGehDaten);
    QApplication::processEvents();
    auto* gehScroll = Window->findChild<QScrollArea*>("GehScroll");
    ASSERT_NE(gehScroll, nullptr);
    EXPECT_EQ(gehScroll->verticalScrollBar()->value(), 20);
    gehScroll->verticalScrollBar()->setValue(10);
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageMap);
    EXPECT_EQ(mapScroll->verticalScrollBar()->value(), 10);
}
} // namespace

namespace {
TEST_F(MainWindowTest, ClosingWithPendingEditsAsksAndCancelKeepsTheWindow) {
    F.Ask.OpenNames.push_back(SampleCopy());
    Window->Action("Load1")->trigger();
    Window->show();
    F.S->EventsChanged = true; // an edit whose writer comes later: it stays pending on Yes
    // The answer has to be queued before close(), which asks its question while it runs.
    F.Msg.Queue(Messages::Answer::Cancel);
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(F.S->Rom.IsOpen);
    EXPECT_EQ(F.Msg.Log.back().Text, "Änderungen speichern?");

    // No discards the pending edit and closes.
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_TRUE(Window->close());
    EXPECT_FALSE(F.S->EventsChanged);
    EXPECT_FALSE(F.S->Rom.IsOpen);
}
} // namespace

namespace {
// Unlike the map bank table, the wild table may be missing: the ROM stays open, the table's place
// is 0 and a note tells the user.
TEST_F(MainWindowTest, AGameWithoutWildTableSaysSoAboveTheWildPage) {
    IniFile profile(F.Dir.File("Ini/Tolbrek.ini"));
    for (const QString& section : profile.Sections())
        if (section.startsWith("WildePokemon"))
            profile.EraseSection(section);
    Window.reset();
    F.Reset();
    Window = std::make_unique<TTolbrekMainForm>(*F.S);
    F.Ask.OpenNames.push_back(SampleCopy());
    Window->Action("Load1")->trigger();
    ASSERT_TRUE(F.S->Rom.IsOpen);
    EXPECT_EQ(F.S->Tables.WildePokemonTable, 0);
    EXPECT_EQ(Window->findChild<QLabel*>("Lbl_WildePokemonNote")->text(),
              "Sorry, für diese Version des Spiel wurden keine WildePokemonDaten gefunden.");
}
} // namespace
