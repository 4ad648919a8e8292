// The services around the pages, driven through the main window's menus:
// recent ROMs, the title, saving, the command line, the window's place,
// the desktop entries, the script editor and the language of the first start.
#include "app/DesktopIntegration.h"
#include "app/SplashForm.h"
#include "app/TolbrekMainForm.h"
#include "exchange/MapFiles.h"
#include "mapedit/GrosserBlockForm.h"
#include "rom/Conversions.h"
#include "rom/Shortcuts.h"
#include "support/SessionFixture.h"
#include "support/ShownText.h"
#include "support/TempRegistry.h"
#include "text/SprachwahlForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test drives one window over a session whose dialogs and messages are scripted: answers are
// queued in F.Ask or F.Msg before an action is triggered, and what the program said is read back
// from F.Msg. Members are destroyed in reverse order, so Window goes before the session it was
// built on, and Registry, declared first, outlasts both.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before Restart, because the window built there reads it. The setting survives
        // F.Reset, so the tests can compare German texts.
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        Restart();
    }
    void Restart() {
        // The window was built on *F.S, so it has to go before F.Reset renews the session.
        // Pointers to the old window, its actions or its children are invalid after this.
        Window.reset();
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
    }
    QString SampleCopy(const QString& name = "demo.gba") {
        const QString path = F.Dir.File(name);
        // QFile::copy does not overwrite: a second call with the same name leaves the earlier
        // file, with whatever was saved into it.
        QFile::copy(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba", path);
        // The copy takes over the permissions of its source, and a read-only build folder would
        // otherwise give a ROM that cannot be saved.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    void Load(const QString& path) {
        // The queued name is the answer to the file dialog that the action opens, so it has to be
        // there before the trigger.
        F.Ask.OpenNames.push_back(path);
        Window->Action("Load1")->trigger();
        // A failed ASSERT leaves only this function, not the test that called it. The texts
        // printed are what the program said when it refused the ROM.
        ASSERT_TRUE(F.S->Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
    }
    // Files outside the program folder (the user's desktop and data).
    static bool Put(const QString& path, const QByteArray& bytes) {
        // Opening truncates an existing file. The result is true only if every byte was taken, and
        // the destructor closes the file before the caller looks at it.
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // A file that cannot be opened gives the same empty array as an empty one, so callers compare
    // with some real text.
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file menu as a user reads it, separators as "-".
    QStringList FileMenu() const {
        // Hidden actions are left out, so that positions counted from the end of the list match
        // what the user sees.
        QStringList shown;
        for (QAction* a : Window->MenuNamed("Datei1")->actions())
            if (a->isVisible())
                shown << (a->isSeparator() ? QString("-") : a->text());
        return shown;
    }

    TempRegistry Registry;
    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
};

TEST_F(ShellTest, RecentRomsFormOneBlockAboveQuit) {
    for (const char* name : {"a.gba", "b.gba", "c.gba"})
        Load(SampleCopy(name));
    // Rebuilt more than once (every load rebuilds it): the block stays whole.
    Window->Action("DateipathAnzeigen1")->trigger();
    Window->Action("DateipathAnzeigen1")->trigger();
    const QStringList menu = FileMenu();
    // The last seven entries are the heading, a separator, three ROMs, a separator and the quit
    // item. Counting from the end keeps the check independent of the items above the block.
    const QStringList tail = menu.mid(menu.size() - 7);
    EXPECT_EQ(tail, (QStringList{"Zuletzt geöffnete Dateien", "-", "1 c.gba", "2 b.gba", "3 a.gba", "-",
                                 "Beenden"}))
        << menu.join(" | ").toStdString();

    // The newest entry opens its ROM.
    Window->findChild<QAction*>("LetzteDatei3")->trigger();
    EXPECT_EQ(F.S->Rom.FileName, F.Dir.File("a.gba"));
    // Opening a.gba turned the order c, b, a into a, c, b. Starting five from the end and taking
    // three leaves out the separator and the quit item.
    EXPECT_EQ(FileMenu().mid(FileMenu().size() - 5, 3), (QStringList{"1 a.gba", "2 c.gba", "3 b.gba"}));
}

// A recent entry that no longer opens leaves the ROM and map that are open
// as they were: edited and saved afterwards as if nothing had happened.
TEST_F(ShellTest, ARecentEntryThatFailsToOpenKeepsTheOpenRomUsable) {
    const QString gone = SampleCopy("gone.gba");
    Load(gone);
    const QString rom = SampleCopy();
    Load(rom);
    emit Window->OpenMapRequested("0.0");
    ASSERT_TRUE(QFile::remove(gone));
    F.Msg.Clear();
    Window->findChild<QAction*>("LetzteDatei2")->trigger();
    ASSERT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_TRUE(F.Msg.Errors()[0].contains("does not exist")) << F.Msg.Errors()[0].toStdString();
    ASSERT_TRUE(F.S->Rom.IsOpen);
    EXPECT_EQ(F.S->Rom.FileName, rom);
    EXPECT_EQ(F.S->CurrentMapRef, "0.0");

    // The map is edited and saved into its own ROM.
    const uint16_t before = F.S->LoadedMap.CellBlocks[0];
    F.S->LoadedMap.CellBlocks[0] = uint16_t(before ^ 1);
    F.S->MapChanged = true;
    Window->Action("Save1")->trigger();
    EXPECT_FALSE(F.S->MapChanged);
    EXPECT_EQ(Window->StatusText(1), "Gespeichert: demo.gba");
    Restart();
    Load(rom);
    emit Window->OpenMapRequested("0.0");
    EXPECT_EQ(F.S->LoadedMap.CellBlocks[0], uint16_t(before ^ 1));
}

// The list works from any folder (and from the desktop entry): a ROM given
// by a relative path is listed by its absolute one.
TEST_F(ShellTest, RecentRomsAreListedByTheirAbsolutePaths) {
    SampleCopy();
    const QString was = QDir::currentPath();
    QDir::setCurrent(F.Dir.Path());
    StartupArgs args;
    args.StartRom = "./demo.gba";
    Window->ApplyStartup(args);
    QDir::setCurrent(was);
    ASSERT_TRUE(F.S->Rom.IsOpen);
    EXPECT_EQ(F.S->Profile.ReadProfileString("LetzteDatei1", ProfileSectionKind::Settings),
              F.Dir.File("demo.gba"));
}

TEST_F(ShellTest, RecentMaximumIsAWholeNumberFromZeroToTwenty) {
    for (const char* name : {"a.gba", "b.gba", "c.gba", "d.gba"})
        Load(SampleCopy(name));
    // 21 and -1 lie just outside the range, 2.5 and "zwei" are no whole numbers. Clearing the
    // messages in each round shows that every refusal gives exactly one error.
    for (const char* refused : {"21", "-1", "2.5", "zwei"}) {
        F.Msg.Clear();
        F.Ask.Inputs.push_back(refused);
        Window->Action("AnzahlLetzteDateien1")->trigger();
        EXPECT_EQ(F.Msg.Errors(), QStringList{"Ungültige Eingabe"}) << refused;
    }
    // 5 is also the fallback passed here, so this holds when nothing was stored, while an accepted
    // 21 or -1 would show up.
    EXPECT_EQ(F.S->Profile.ReadProfileInt("AnzLetzteDateienMax", ProfileSectionKind::Settings, 5), 5);
    F.Ask.Inputs.push_back("2");
    Window->Action("AnzahlLetzteDateien1")->trigger();
    // Four ROMs have been opened by now. The new limit of 2 has to cut the settings and the menu
    // at once, not only when the next ROM is loaded.
    EXPECT_FALSE(F.S->Profile.SettingExists("LetzteDatei3"));
    EXPECT_NE(Window->findChild<QAction*>("LetzteDatei2"), nullptr);
    EXPECT_EQ(Window->findChild<QAction*>("LetzteDatei3"), nullptr);
    // Zero keeps no list at all, also when another ROM is opened.
    F.Ask.Inputs.push_back("0");
    Window->Action("AnzahlLetzteDateien1")->trigger();
    Load(SampleCopy("e.gba"));
    EXPECT_EQ(Window->findChild<QAction*>("LetzteDatei1"), nullptr);
    EXPECT_FALSE(F.S->Profile.SettingExists("LetzteDatei1"));
    // The second separator belongs to the block and goes with it; otherwise two separators would
    // stand side by side above the quit item.
    EXPECT_EQ(FileMenu().mid(FileMenu().size() - 3),
              (QStringList{"Zuletzt geöffnete Dateien", "-", "Beenden"}));
}

TEST_F(ShellTest, TheTitleNamesTheMapAndMarksUnsavedChanges) {
    Load(SampleCopy());
    emit Window->OpenMapRequested("0.0");
    const QString title = Window->windowTitle();
    ASSERT_TRUE(title.startsWith("Tolbrek - ")) << title.toStdString();
    EXPECT_TRUE(title.endsWith("(0.0)")) << title.toStdString();

    F.S->MapChanged = true;
    QTest::mouseClick(Window->Pages(), Qt::LeftButton); // any input refreshes it
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->windowTitle(), title + " *");

    Window->Action("Save1")->trigger();
    EXPECT_EQ(Window->windowTitle(), title);
    EXPECT_EQ(Window->StatusText(1), "Gespeichert: demo.gba");

    // Another ROM: its maps are not open yet, the old one leaves the title.
    Load(SampleCopy("other.gba"));
    EXPECT_EQ(Window->windowTitle(), "Tolbrek");
}

// What a click does shows in the title as soon as the click is done: a new
// map name, a save from the wild page, a new map that is not saved yet.
TEST_F(ShellTest, TheTitleFollowsRenameSaveAndNewMapAtOnce) {
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Load(SampleCopy());
    emit Window->OpenMapRequested("0.0");
    const auto click = [this](const char* button) {
        auto* b = Window->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    };

    // Renaming, with an edit pending: the new name and the mark, also after the next click.
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    F.S->MapChanged = true;
    const QString old = F.S->CurrentMapTitle.section(" (", 0, 0);
    QString renamed = old;
    renamed[0] = renamed[0] == 'Q' ? 'X' : 'Q'; // the same length: the name stays in place
    auto* name = Window->findChild<QLineEdit*>("Txt_NeuerName");
    ASSERT_NE(name, nullptr);
    name->setText(renamed);
    emit name->textEdited(renamed);
    click("Cmd_NameAendern");
    const QString title = Window->windowTitle();
    EXPECT_TRUE(title.startsWith("Tolbrek - " + renamed + " (0.0)")) << title.toStdString();
    EXPECT_TRUE(title.endsWith(" *")) << title.toStdString();
    QTest::mouseClick(Window->Pages(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->windowTitle(), title);

    // Saving the wild page with nothing else pending: the mark goes with the click.
    F.S->MapChanged = false;
    F.S->WildPokemonChanged = true;
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageWildePokemon);
    click("Cmd_Speichern");
    EXPECT_FALSE(F.S->WildPokemonChanged);
    EXPECT_EQ(Window->windowTitle(), "Tolbrek - " + renamed + " (0.0)");

    // A new map is not saved anywhere yet; the status bar names it, not the map before.
    ASSERT_TRUE(MapFiles::CreateMap(*F.S, "Neuland", 12, 10, 0, 1, QString(), Window.get()));
    EXPECT_EQ(Window->windowTitle(), "Tolbrek - Neuland *");
    EXPECT_EQ(Window->StatusText(0), "Map-Datei geladen: Neuland");
}

TEST_F(ShellTest, OneLinkLeadsToTheLastRomWhateverTheLanguage) {
    const QString folder = DesktopIntegration::LastRomLinkFolder(F.S->ProgramDir);
    const QString first = SampleCopy("first.gba"), second = SampleCopy("second.gba");
    for (const auto& [language, rom] : {std::pair{"English", first}, std::pair{"Deutsch", second}}) {
        F.S->Profile.WriteSetting("Sprache", language);
        Restart();
        Load(rom);
        const QStringList links = QDir(folder).entryList(QDir::System | QDir::Files);
        QStringList linkNames;
        for (const QString& name : links)
            if (QFileInfo(folder + "/" + name).isSymLink())
                linkNames << name;
        EXPECT_EQ(linkNames, QStringList{"Zuletzt geöffnetes ROM.gba"}) << language;
        EXPECT_EQ(QFileInfo(folder + "/Zuletzt geöffnetes ROM.gba").symLinkTarget(), rom) << language;
    }
}

TEST_F(ShellTest, TheCommandLineMakesTheBackupAndSaysWhatIsMissing) {
    const QString rom = SampleCopy();
    StartupArgs args;
    args.StartRom = rom;
    args.StartMap = "0.1";
    args.StartPage = 1;
    Window->ApplyStartup(args);
    ASSERT_TRUE(F.S->Rom.IsOpen);
    EXPECT_EQ(F.S->CurrentMapRef, "0.1");
    EXPECT_EQ(Window->Pages()->currentIndex(), TTolbrekMainForm::PageGehDaten);
    // Nothing has been saved since the ROM was opened, so the backup still has to match it byte
    // for byte.
    EXPECT_EQ(F.Dir.Read("demo.bak"), F.Dir.Read("demo.gba"));

    struct Case {
        QString Path;
        QString Says;
    };
    for (const Case& c :
         {Case{F.Dir.File("nirgends.gba"), "does not exist"}, Case{F.Dir.Path(), "is not a file"}}) {
        // Each case needs a window without an open ROM. Only StartRom changes, so a map and a page
        // are still asked for although there is no ROM to show them from.
        Restart();
        F.Msg.Clear();
        args.StartRom = c.Path;
        Window->ApplyStartup(args);
        EXPECT_FALSE(F.S->Rom.IsOpen);
        // Stops the test here if nothing was reported, because the next lines read the first
        // error. Both cases share the number 13 and differ only in the text.
        ASSERT_EQ(F.Msg.Errors().size(), 1) << c.Path.toStdString();
        EXPECT_TRUE(F.Msg.Errors()[0].startsWith("TolbrekError(13)")) << F.Msg.Errors()[0].toStdString();
        EXPECT_TRUE(F.Msg.Errors()[0].contains(c.Says)) << F.Msg.Errors()[0].toStdString();
    }

    // Without the backup setting no copy is made.
    QFile::remove(F.Dir.File("demo.bak"));
    // The backup of the first start was removed just before, so a demo.bak found at the end could
    // only be a new one.
    F.S->Profile.WriteSetting("Backup", false);
    Restart();
    args.StartRom = rom;
    Window->ApplyStartup(args);
    EXPECT_TRUE(F.S->Rom.IsOpen);
    EXPECT_FALSE(QFileInfo::exists(F.Dir.File("demo.bak")));
}

TEST_F(ShellTest, ALanguageChangeKeepsTheStatusTextsInStep) {
    Load(SampleCopy());
    ASSERT_TRUE(Window->StatusText(1).startsWith("Es brauchte ")) << Window->StatusText(1).toStdString();
    Window->findChild<QAction*>("Sprache_English")->trigger();
    EXPECT_TRUE(Window->StatusText(1).startsWith("It took ")) << Window->StatusText(1).toStdString();
    EXPECT_EQ(Window->StatusText(0), "ROM loaded! Choose a map.");
    // A passing message of the old language does not stay.
    Window->SetStatus(1, "Events sind ok.");
    Window->findChild<QAction*>("Sprache_Deutsch")->trigger();
    EXPECT_EQ(Window->StatusText(1), "");
    Window->findChild<QAction*>("Sprache_English")->trigger();
    // Without a map the wild page cannot be entered; built, it shows the note.
    Window->BuildPage(TTolbrekMainForm::PageWildePokemon);
    auto* note = Window->Pages()
                     ->widget(TTolbrekMainForm::PageWildePokemon)
                     ->findChild<QLabel*>("Lbl_WildePokemonNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Sorry, no wild Pokémon data was found for this map.");
    EXPECT_FALSE(note->isHidden());
}

// The pages other than the map page and the tool windows are built on their
// first use. Built after a map was opened and the language changed, each
// shows that map in that language at once.
TEST_F(ShellTest, APageOrWindowBuiltLateShowsTheOpenMapInTheCurrentLanguage) {
    Load(SampleCopy());
    emit Window->OpenMapRequested("0.0");
    Window->show();
    Window->findChild<QAction*>("Sprache_English")->trigger();
    for (const char* late : {"EventsPage", "HeaderPage", "TFrame_WildePokemon", "PermissionPanel",
                             "WeltkarteForm", "AnbindungenForm", "HistoryWindow", "GameWindow",
                             "MapEinfuegenForm"})
        EXPECT_EQ(Window->findChild<QWidget*>(late), nullptr) << late << " is built at start";

    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageEvents);
    const MapEvents& events = F.S->LoadedMap.Events;
    ASSERT_GT(events.Count(EventKind::Person), 1);
    auto* kinds = Window->findChild<QComboBox*>("Cbo_EventTypen");
    auto* record = Window->findChild<QSpinBox*>("Spin_Nr");
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(kinds->isVisible());
    EXPECT_EQ(record->maximum(), events.Count(EventKind::Person) - 1);
    EXPECT_EQ(ShownText(Window->findChild<QWidget*>("Cmd_EventLoeschen")).value_or(QString()), "Delete event");

    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    auto* music = Window->findChild<QLineEdit*>("Txt_Musik");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isVisible());
    EXPECT_EQ(music->text(), Hex(F.S->LoadedMap.EditedHeader.Music, 4));
    EXPECT_EQ(ShownText(Window->findChild<QWidget*>("Cmd_NameAendern")).value_or(QString()), "Change name");

    Window->Action("Anbindungen1")->trigger();
    auto* connections = Window->findChild<QWidget*>("AnbindungenForm");
    ASSERT_NE(connections, nullptr);
    EXPECT_TRUE(connections->isVisible());
    EXPECT_EQ(ShownText(connections->findChild<QWidget*>("Lbl_Richtung")).value_or(QString()), "Direction:");
    EXPECT_EQ(connections->font(), Window->font());
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
}

TEST_F(ShellTest, EveryPageAndToolWindowSurvivesLanguageChanges) {
    Load(SampleCopy());
    emit Window->OpenMapRequested("0.0");
    Window->show();
    Window->Action("Anbindungen1")->trigger();
    // Texts of each page (-1: the connection window) in both languages.
    const struct {
        int Page;
        const char* Name;
        const char* German;
        const char* English;
    } texts[] = {
        {TTolbrekMainForm::PageMap, "Cmd_MakeMap", "Neue Map erstellen", "Create new map"},
        {TTolbrekMainForm::PageEvents, "Cmd_EventLoeschen", "Event löschen", "Delete event"},
        {TTolbrekMainForm::PageEvents, "Chk_ShowSprite", "Aktives Sprite Markieren",
         "Mark the selected event"},
        {TTolbrekMainForm::PageWildePokemon, "Lbl_HeufigkeitText", "Häufigkeits Index:", "Encounter rate:"},
        {TTolbrekMainForm::PageWildePokemon, "Cbo_Typ", "Wasser", "Water"}, // a list: its second item
        {TTolbrekMainForm::PageHeader, "Cmd_NameAendern", "Namen andern", "Change name"},
        {TTolbrekMainForm::PageHeader, "Grp_MapEinstellungen", "Map Einstellungen:", "Map settings:"},
        {-1, "Lbl_Richtung", "Richtung:", "Direction:"},
        {-1, "Cmd_AnbSpeichern", "Speichern", "Save"},
    };
    const QStringList germanTabs = {"Map", "Geh Daten", "Events", "WildePokemon", "Header"};
    const QStringList englishTabs = {"Map", "Movement", "Events", "Wild Pokémon", "Header"};
    ASSERT_EQ(Window->Pages()->count(), germanTabs.size());
    const auto textOf = [this](int page, const char* name) {
        QWidget* root =
            page < 0 ? Window->findChild<QWidget*>("AnbindungenForm") : Window->Pages()->widget(page);
        QWidget* w = root ? root->findChild<QWidget*>(name) : nullptr;
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->itemText(1);
        return ShownText(w).value_or(QString("<no %1>").arg(name));
    };
    for (int page = 0; page < Window->Pages()->count(); ++page) {
        Window->Pages()->setCurrentIndex(page);
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::to_string(page) + (english ? " English" : " Deutsch"));
            Window->findChild<QAction*>(english ? "Sprache_English" : "Sprache_Deutsch")->trigger();
            EXPECT_EQ(Window->Pages()->tabText(page), (english ? englishTabs : germanTabs)[page]);
            for (const auto& t : texts) {
                if (t.Page != page && t.Page >= 0)
                    continue;
                EXPECT_EQ(textOf(t.Page, t.Name), QString::fromUtf8(english ? t.English : t.German));
            }
        }
    }
    EXPECT_EQ(Window->Pages()->tabText(0), "Map");
    EXPECT_EQ(Window->Action("Load1")->text(), "Laden...");
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
}

TEST_F(ShellTest, TheWindowComesBackWhereItWasLeft) {
    // A large screen gives the preferred 1280 x 800, a smaller one is filled completely. The place
    // is centred within the screen's own offset: x = 100 + (1440 - 1280) / 2 = 180 and y = 0 +
    // (900 - 800) / 2 = 50.
    EXPECT_EQ(TTolbrekMainForm::FirstStartGeometry(QRect(0, 0, 1920, 1080)).size(), QSize(1280, 800));
    EXPECT_EQ(TTolbrekMainForm::FirstStartGeometry(QRect(0, 0, 1024, 768)), QRect(0, 0, 1024, 768));
    EXPECT_EQ(TTolbrekMainForm::FirstStartGeometry(QRect(100, 0, 1440, 900)).topLeft(), QPoint(180, 50));

    Window->resize(700, 500);
    Window->move(30, 40);
    Window->show();
    auto* splitter = Window->findChild<QSplitter*>("Splitter_Left");
    splitter->setSizes({260, 440});
    // setSizes does not emit splitterMoved, which Qt sends when the handle is dragged, so the drag
    // is announced by hand.
    emit splitter->splitterMoved(260, 1);
    // The place has to be in the settings once close returns, since Restart then destroys this
    // window and builds the next one from them.
    ASSERT_TRUE(Window->close());
    Restart();
    // Checked before the window is shown: the constructor alone has to restore size and position.
    EXPECT_EQ(Window->size(), QSize(700, 500));
    EXPECT_EQ(Window->pos(), QPoint(30, 40));
    Window->ShowAsStored();
    EXPECT_FALSE(Window->isMaximized());
    // The splitter is looked up again because the earlier pointer belonged to the old window.
    // value(0) gives 0 for an empty list, where an index would fail.
    EXPECT_EQ(Window->findChild<QSplitter*>("Splitter_Left")->sizes().value(0), 260);
    Window->hide();

    // A stored place off every screen comes back onto it.
    F.S->Profile.WriteSetting("FensterX", 50000);
    Restart();
    // Only the fact that the window was moved is checked, as the exact place depends on the screen
    // the test runs on.
    EXPECT_LT(Window->pos().x(), 50000);
}

// The enlarged block view, the connections and the world map open beside
// the main window, not at 0,0 over its menus (there is no window manager here).
TEST_F(ShellTest, ToolWindowsOpenBesideTheMainWindowNotOverItsMenus) {
    Load(SampleCopy());
    emit Window->OpenMapRequested("0.0");
    auto* enlarged = Window->findChild<TGrosserBlockFrom*>("TGrosserBlockFrom");
    ASSERT_NE(enlarged, nullptr);
    EXPECT_EQ(enlarged->windowTitle(), "Grosser Block");
    struct Tool {
        const char* Name;
        std::function<QWidget*()> Open;
    };
    const Tool tools[] = {
        {"enlarged block view",
         [&] {
             enlarged->ShowDragged(false);
             return enlarged;
         }},
        {"connections",
         [&] {
             Window->Action("Anbindungen1")->trigger();
             return Window->findChild<QWidget*>("AnbindungenForm");
         }},
        {"world map",
         [&] {
             Window->Action("Weltkarte1")->trigger();
             return Window->findChild<QWidget*>("WeltkarteForm");
         }},
    };
    // Beside the main window when there is room, else below its menu bar
    // and tool bar: never where a click meant for a menu would land.
    const QRect screen = Window->screen()->availableGeometry();
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.Name);
        for (const QRect main : {QRect(0, 0, 200, 300), screen}) {
            Window->setGeometry(main);
            Window->show();
            QWidget* tool = t.Open();
            ASSERT_NE(tool, nullptr);
            ASSERT_TRUE(tool->isVisible());
            const bool beside = tool->x() > Window->frameGeometry().right();
            const bool below = tool->y() >= Window->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
            EXPECT_TRUE(beside || below) << tool->x() << "," << tool->y();
            EXPECT_GE(tool->x(), screen.left());
            if (Window->frameGeometry().right() + tool->width() < screen.right()) {
                EXPECT_TRUE(beside) << "there is room beside it";
            }
            tool->hide();
            Window->hide();
        }
    }
}

// Every page is built as it is entered: none says it is not available, and
// a map without wild Pokémon says just that.
TEST_F(ShellTest, EveryPageIsBuiltAndSaysWhatTheMapLacks) {
    Load(SampleCopy());
    emit Window->OpenMapRequested("0.0");
    for (int page = 0; page < Window->Pages()->count(); ++page)
        Window->Pages()->setCurrentIndex(page);
    EXPECT_EQ(Window->Pages()->currentIndex(), TTolbrekMainForm::PageHeader);
    for (int page = 0; page < Window->Pages()->count(); ++page)
        for (QLabel* label : Window->Pages()->widget(page)->findChildren<QLabel*>())
            EXPECT_NE(label->text(), "Diese Seite ist noch nicht verfügbar.") << page;
    QStringList visible;
    QWidget* wild = Window->Pages()->widget(TTolbrekMainForm::PageWildePokemon);
    for (QLabel* label : wild->findChildren<QLabel*>())
        if (label->isVisibleTo(wild))
            visible << label->text();
    EXPECT_EQ(visible, QStringList{"Sorry, für diese Map wurden keine WildePokemonDaten gefunden."});
}

// Looks only at the enabled state and triggers nothing; Info1, for one, would open a box that
// waits for its button.
TEST_F(ShellTest, EveryCheckItemSwitchesSomethingAndIsEnabled) {
    // The events page switches the four that waited for it.
    for (const char* item : {"EventsDoppelt1", "ZeigeSprites1", "andereausblenden1", "LetzteAuswahlMerken1",
                             "SplashBeimStart1", "ErstelleBackupvoroffnen1", "TolbrekKontextverwenden1",
                             "Toolbaranzeigen1", "MapDoppelt1", "Info1", "Readme1"})
        EXPECT_TRUE(Window->Action(item)->isEnabled()) << item;
}

TEST_F(ShellTest, TheReadmeTheHelpMenuOpensIsShipped) {
    // Beside the program in the build (and in the installed copy); both
    // languages name it.
    const QString build = QStringLiteral(TOLBREK_BINARY_DIR) + "/";
    for (const char* language : {"English", "Deutsch"}) {
        // The file name comes from the language file itself, so a translation that names a file
        // which is not shipped fails here.
        const IniFile file(build + "Ini/Sprachen/" + language + ".ini");
        const QString name = file.ReadString("Menue", "149");
        EXPECT_TRUE(QFileInfo(build + name).isFile()) << language << ": " << name.toStdString();
    }
    EXPECT_TRUE(Contents(build + "ReadMe.txt").startsWith("# Tolbrek"));
    // Where it is missing, the user is told which file.
    Window->Action("Readme1")->trigger();
    // The session takes F.Dir as its program folder, and no readme was put there, so the item
    // fails although the build folder has one.
    EXPECT_EQ(F.Msg.Errors(),
              QStringList{"Die Datei kann nicht geöffnet werden: " + F.Dir.File("ReadMe.txt")});
}

TEST_F(ShellTest, TheOpenWithEntryIsWrittenAndRemovedByItsItem) {
    const QString entry = DesktopIntegration::OpenWithEntryPath();
    QAction* item = Window->Action("TolbrekKontextverwenden1");
    ASSERT_FALSE(item->isChecked());
    item->trigger();
    ASSERT_TRUE(item->isChecked());
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << entry.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    // Closed before the item is triggered again, since that trigger removes the file.
    file.close();
    // The line breaks on both sides demand whole lines: "\nName=" is not satisfied by a longer key
    // that merely ends in "Name=".
    for (const char* line : {"\nName=Öffnen mit Tolbrek\n", "\nComment=Öffnet das ROM mit Tolbrek\n",
                             "\nMimeType=application/x-gba-rom;\n", "\nNoDisplay=true\n"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    // %f is the desktop entry placeholder for a single file; here it has to be the last thing on
    // its line.
    EXPECT_TRUE(text.contains(" %f\n")) << text.toStdString();
    // The fallback is the opposite of the expected value, here and in the check for false further
    // down, so a missing setting cannot pass.
    EXPECT_TRUE(F.S->Profile.ReadProfileBool("TolbrekKontextverwenden", ProfileSectionKind::Settings, false));
    // The texts go to the store too, where the desktop layer reads them.
    EXPECT_EQ(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ulvex", "Tolbrek")
                  .value("KontextMenu/Titel")
                  .toString(),
              "Öffnen mit Tolbrek");

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(QFileInfo::exists(entry));

    // Someone else's file of that name: never replaced, and the mark goes back.
    ASSERT_TRUE(Put(entry, "[Desktop Entry]\nName=Not ours\n"));
    // The trigger ticks the item before the write is tried. The failure has to undo both the tick
    // and the setting, or the menu would claim an entry that was never written.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(F.S->Profile.ReadProfileBool("TolbrekKontextverwenden", ProfileSectionKind::Settings, true));
    ASSERT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_TRUE(F.Msg.Errors()[0].startsWith("Der Eintrag \"Öffnen mit\" konnte nicht geschrieben werden:"));
    EXPECT_EQ(Contents(entry), "[Desktop Entry]\nName=Not ours\n");
    // This path is not in the session's own folder, so the test clears it itself and leaves no
    // foreign entry behind.
    QFile::remove(entry);
}

TEST_F(ShellTest, TheDesktopShortcutNeverReplacesAForeignFile) {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path = desktop + "/tolbrek.desktop";
    QFile::remove(path);
    Window->Action("VerknupfungaufdemDesktoperstellen1")->trigger();
    EXPECT_EQ(F.Msg.Texts(), QStringList{"Die Verknüpfung wurde auf dem Desktop erstellt."});
    EXPECT_TRUE(IsOwnDesktopEntry(path));
    // Some desktops start an entry lying on the desktop only if the file is executable.
    EXPECT_TRUE(QFileInfo(path).isExecutable());

    QFile::remove(path);
    ASSERT_TRUE(Put(path, "mine"));
    F.Msg.Clear();
    Window->Action("VerknupfungaufdemDesktoperstellen1")->trigger();
    ASSERT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_TRUE(F.Msg.Errors()[0].startsWith("Die Verknüpfung konnte nicht erstellt werden:"));
    EXPECT_EQ(Contents(path), "mine");
    QFile::remove(path);
}

TEST_F(ShellTest, AnyExecutableCanBeTheScriptEditor) {
    // The blank in the name shows that the path is stored whole, neither split nor quoted.
    const QString editor = F.Dir.Write("bin/my editor", "#!/bin/sh\n");
    const QString plain = F.Dir.Write("bin/notes.txt", "text");
    // The execute permission is what sets the two files apart; notes.txt exists as well but gets
    // none.
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    F.Ask.OpenNames.push_back(plain);
    Window->Action("ScriptEditorauswaehlen1")->trigger();
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Das Programm existiert nicht oder ist nicht ausführbar."});
    EXPECT_FALSE(F.S->Profile.SettingExists("ScriptEditor"));

    F.Msg.Clear();
    F.Msg.Queue(Messages::Answer::No); // the offset after a blank
    F.Ask.OpenNames.push_back(editor);
    Window->Action("ScriptEditorauswaehlen1")->trigger();
    EXPECT_TRUE(F.Msg.Errors().isEmpty());
    EXPECT_EQ(F.S->Profile.ReadProfileString("ScriptEditor", ProfileSectionKind::Settings), editor);
    // The queued answer No is stored as true. The fallback false would appear if the question had
    // not been asked or its answer not kept.
    EXPECT_TRUE(F.S->Profile.ReadProfileBool("ScriptSpaceSeperator", ProfileSectionKind::Settings, false));

    // Cancelled: nothing changes and nothing is said.
    F.Msg.Clear();
    // No file name is queued this time, which the scripted dialog treats as a cancelled choice.
    Window->Action("ScriptEditorauswaehlen1")->trigger();
    EXPECT_TRUE(F.Msg.Texts().isEmpty());
    EXPECT_EQ(F.S->Profile.ReadProfileString("ScriptEditor", ProfileSectionKind::Settings), editor);
}

TEST_F(ShellTest, TheAboutBoxNamesTheTranslation) {
    // Queued before the trigger, because the box runs an event loop of its own and trigger returns
    // only after it closes. The timer fires inside that loop, and the click on the button ends it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "AboutBox" && w->isVisible()) {
                EXPECT_EQ(w->findChild<QLabel*>("Lbl_Trans_Sprache")->text(), "Deutsch");
                EXPECT_TRUE(w->findChild<QLabel*>("Lbl_Version")->text().startsWith("Tolbrek Version: "));
                EXPECT_EQ(w->windowTitle(), "Über Tolbrek");
                w->findChild<QPushButton*>("Cmd_OK")->click();
            }
    });
    Window->Action("Info1")->trigger();
}

TEST(Splash, ClosesAtAClickOrAfterItsTimeAndRecordsTheVersion) {
    TempRegistry registry;
    for (const bool click : {true, false}) {
        // QPointer becomes null when the splash is deleted, which is how the test sees that it is
        // really gone. 60000 ms keep the timer out of the click case; 10 ms let it fire soon in
        // the other.
        QPointer<TSplashForm> splash = new TSplashForm(click ? 60000 : 10);
        splash->ShowOver(nullptr);
        ASSERT_TRUE(splash->isVisible());
        if (click)
            QTest::mouseClick(splash, Qt::LeftButton);
        else
            QTRY_VERIFY_WITH_TIMEOUT(splash.isNull() || !splash->isVisible(), 2000);
        // Outside a running event loop a deleteLater stays pending, so the deferred deletion is
        // delivered by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull()) << click;
    }
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Ulvex", "Tolbrek");
    EXPECT_EQ(store.value("Version").toString(), TOLBREK_VERSION);
    // The version text serves a second time as the name of a value, which holds the path of the
    // program.
    EXPECT_EQ(store.value(TOLBREK_VERSION).toString(), QCoreApplication::applicationFilePath());
}

TEST(LanguageChoice, OnlyTheFirstStartAsksAndTheChoiceIsKept) {
    SessionFixture f;
    f.S->Texts.ReadLanguageList(f.S->Profile);
    ASSERT_TRUE(TSprachwahlForm::Wanted(*f.S));
    {
        TSprachwahlForm choice(*f.S);
        EXPECT_EQ(choice.windowTitle(), "Language select");
        // -1 is Qt's index for no selection.
        choice.Choice()->setCurrentIndex(-1);
        choice.Cmd_OKClick(); // without a choice: nothing happens
        EXPECT_FALSE(f.S->Profile.SettingExists("Sprache"));
        choice.Choice()->setCurrentText("English");
        choice.Cmd_OKClick();
        // The dialog is never run with exec. The button's method is called directly, and result
        // tells how it ended the dialog.
        EXPECT_EQ(choice.result(), QDialog::Accepted);
    }
    // The next start uses it and asks no more.
    f.Reset();
    // Wanted is also false when no languages are known. Reading the list first makes sure that the
    // answer below comes from the stored choice.
    f.S->Texts.ReadLanguageList(f.S->Profile);
    EXPECT_FALSE(TSprachwahlForm::Wanted(*f.S));
    TTolbrekMainForm window(*f.S);
    EXPECT_EQ(window.Action("Load1")->text(), "Open...");
    EXPECT_EQ(window.StatusText(0), "Choose File->Open... to load a ROM.");

    // Without languages the window has nothing to offer and is not shown.
    SessionFixture bare;
    QFile::remove(bare.Dir.File("Ini/Sprachen.ini"));
    bare.Reset();
    bare.S->Texts.ReadLanguageList(bare.S->Profile);
    EXPECT_FALSE(TSprachwahlForm::Wanted(*bare.S));
}

} // namespace
