#include "play/GameWindow.h"
#include "app/TolbrekMainForm.h"
#include "mapedit/MapEdits.h"
#include "play/GameScreenView.h"
#include "play/PlayFixture.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The editor with the sample ROM (and a save of its test game beside it)
// open on the town, in the German built-in texts.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
    }

    void Open(const BuiltRom& rom, bool withSave = true) {
        Rom = rom;
        const QString path = F.WriteRom(rom, "demo.gba");
        if (withSave)
            F.Dir.Write("demo.sav", PlayTestProgram::Save(0, 1, 1, 1));
        F.Ask.OpenNames.push_back(path);
        Window->Action("Load1")->trigger();
        Window->show();
        emit Window->OpenMapRequested("0.0");
        QApplication::processEvents();
    }

    bool WaitForPhase(PlayPhase phase) {
        return QTest::qWaitFor([&] { return Game()->Procedure().Phase() == phase; }, 10000);
    }

    // A cell of the game's view as the game window shows it.
    QImage ShownCell(int column, int row) const {
        return PlayFixture::ViewCell(Game()->findChild<GameScreenView*>("GameScreen")->Picture(), column, row);
    }
    int BlockAt(int x, int y) const {
        return F.S->LoadedMap.CellBlocks[size_t(y) * F.S->LoadedMap.MapWidth + x] & 0x3FF;
    }
    QImage BlockPicture(int block) const { return PlayFixture::BlockPicture(Rom, 0, 0, block); }

    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
    // The game window, built by the first start of a game.
    GameWindow* Game() const { return Window->findChild<GameWindow*>("GameWindow"); }
    BuiltRom Rom;
};

TEST_F(GameWindowTest, RunsTheOpenMapFromItsFirstWarpAndStopsWhenClosed) {
    Open(PlayFixture::Rom());
    EXPECT_EQ(Game(), nullptr);
    QAction* play = Window->Action("ImSpielTesten1");
    ASSERT_TRUE(play->isEnabled());
    EXPECT_EQ(play->shortcut(), QKeySequence("Ctrl+F5"));
    EXPECT_TRUE(Window->Action("Img_Play")->isEnabled());
    play->trigger();
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(Game()->isVisible()) << F.Msg.Texts().join('\n').toStdString();
    ASSERT_TRUE(WaitForPhase(PlayPhase::Running)) << F.Msg.Texts().join('\n').toStdString();
    const WarpEvent& warp = F.S->LoadedMap.Events.Warps[0];
    EXPECT_EQ(Game()->Procedure().Place(), (PlayPlace{0, 0, warp.X, warp.Y}));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !Game()->findChild<GameScreenView*>("GameScreen")->Picture().isNull(); }));
    EXPECT_EQ(ShownCell(8, 4), BlockPicture(BlockAt(warp.X + 1, warp.Y)));
    EXPECT_TRUE(F.Msg.Texts().isEmpty()) << F.Msg.Texts().join('\n').toStdString();

    // The game runs at its own speed while the editor goes on.
    const uint32_t before = Game()->Engine().FrameCount();
    QTest::qWait(200);
    const uint32_t ran = Game()->Engine().FrameCount() - before;
    EXPECT_GT(ran, 3u);
    EXPECT_LT(ran, 40u);

    Game()->close();
    EXPECT_FALSE(Game()->Engine().IsOn());
}

TEST_F(GameWindowTest, PendingEditsAreOfferedFirstAndEachAnswerDoesWhatItSays) {
    Open(PlayFixture::Rom());
    const WarpEvent warp = F.S->LoadedMap.Events.Warps[0];
    const int saved = BlockAt(warp.X + 1, warp.Y);
    const int edited = saved == 7 ? 8 : 7;
    ASSERT_NE(BlockPicture(saved), BlockPicture(edited));
    MapEdits::SetCellBlock(*F.S, warp.X + 1, warp.Y, edited);
    ASSERT_TRUE(F.S->MapChanged);

    F.Msg.Queue(Messages::Answer::Cancel);
    Window->Action("ImSpielTesten1")->trigger();
    EXPECT_EQ(F.Msg.Texts(), QStringList{"Änderungen speichern?"});
    EXPECT_FALSE(Game()->isVisible());
    EXPECT_TRUE(F.S->MapChanged);

    // "Nein": the ROM as saved, and the edit stays pending.
    F.Msg.Queue(Messages::Answer::No);
    Window->Action("ImSpielTesten1")->trigger();
    ASSERT_TRUE(WaitForPhase(PlayPhase::Running));
    QTest::qWait(50);
    EXPECT_EQ(ShownCell(8, 4), BlockPicture(saved));
    EXPECT_TRUE(F.S->MapChanged);

    // "Nochmal hier" with "Ja": saved, into the running game, and shown on entering again.
    const uint32_t framesBefore = Game()->Engine().FrameCount();
    F.Msg.Queue(Messages::Answer::Yes);
    Game()->findChild<QPushButton*>("Cmd_NochmalHier")->click();
    EXPECT_FALSE(F.S->MapChanged);
    ASSERT_TRUE(WaitForPhase(PlayPhase::Running));
    QTest::qWait(50);
    EXPECT_EQ(ShownCell(8, 4), BlockPicture(edited));
    EXPECT_GT(Game()->Engine().FrameCount(), framesBefore); // the same run, not a new power-on
}

TEST_F(GameWindowTest, KeysPlayTheButtonsAndTabHoldsTheFastForward) {
    Open(PlayFixture::Rom());
    Window->Action("ImSpielTesten1")->trigger();
    ASSERT_TRUE(WaitForPhase(PlayPhase::Running));
    const PlayPlace start = Game()->Procedure().Place();
    // A tap shorter than a frame still reaches the game.
    QTest::keyClick(Game(), Qt::Key_Up);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Game()->Procedure().Place().Y == start.Y - 1; }, 2000));
    const PlayPlace moved{start.Bank, start.Map, start.X, start.Y - 1};
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Game()->findChild<QLabel*>("Lbl_ImSpielStatus")->text().contains(moved.Text()); }, 2000));
    QTest::keyPress(Game(), Qt::Key_Tab);
    EXPECT_TRUE(Game()->FastForward());
    QTest::keyRelease(Game(), Qt::Key_Tab);
    EXPECT_FALSE(Game()->FastForward());
    Game()->findChild<QPushButton*>("Cmd_Pause")->click();
    EXPECT_TRUE(Game()->Paused());
    const uint32_t paused = Game()->Engine().FrameCount();
    QTest::qWait(100);
    EXPECT_EQ(Game()->Engine().FrameCount(), paused);
}

TEST_F(GameWindowTest, HereInTheGameStartsOnTheCellUnderTheMouse) {
    Open(PlayFixture::Rom());
    auto* view = Window->findChild<QWidget*>("MapBox");
    ASSERT_NE(view, nullptr);
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        auto* here = popup->findChild<QAction*>("HierImSpielTesten");
        ASSERT_NE(here, nullptr);
        EXPECT_EQ(here->text(), "Hier im Spiel testen");
        popup->setActiveAction(here);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    const int scale = F.S->Profile.ReadProfileBool("MapDoppelt", ProfileSectionKind::Settings, false) ? 2 : 1;
    QTest::mouseClick(view, Qt::RightButton, Qt::ShiftModifier, QPoint(3 * 16 + 8, 6 * 16 + 8) * scale);
    ASSERT_TRUE(WaitForPhase(PlayPhase::Running)) << F.Msg.Texts().join('\n').toStdString();
    EXPECT_EQ(Game()->Procedure().Place(), (PlayPlace{0, 0, 3, 6}));
}

TEST_F(GameWindowTest, AGameWithoutAddressesHasTheCommandDisabledWithTheReason) {
    Open(RomBuilder::SampleRom().SetRevision(1).Build());
    for (const char* name : {"ImSpielTesten1", "Img_Play"}) {
        QAction* play = Window->Action(name);
        EXPECT_FALSE(play->isEnabled()) << name;
        EXPECT_TRUE(play->statusTip().contains("[ImSpiel:BPEZ:1]")) << play->statusTip().toStdString();
    }
}

TEST_F(GameWindowTest, WithoutASaveTheUserMayChooseOneThatIsKeptForTheRom) {
    Open(PlayFixture::Rom(), false);
    ASSERT_TRUE(Window->Action("ImSpielTesten1")->isEnabled());
    F.Msg.Clear();
    F.Msg.Queue(Messages::Answer::No);
    Window->Action("ImSpielTesten1")->trigger();
    EXPECT_FALSE(Game()->isVisible());
    ASSERT_EQ(F.Msg.Log.size(), 1u);
    EXPECT_EQ(F.Msg.Log[0].Kind, "yesno");
    EXPECT_TRUE(F.Msg.Log[0].Text.contains("Spielstand dieses Spiels gebraucht: " + F.Dir.File("demo.sav")))
        << F.Msg.Log[0].Text.toStdString();
    EXPECT_TRUE(F.Msg.Log[0].Text.endsWith("Einen Spielstand an anderer Stelle wählen?"));

    const QString elsewhere = F.Dir.Write("emulator/saves/demo.sav", PlayTestProgram::Save(0, 1, 2, 3));
    F.Msg.Clear();
    F.Ask.OpenNames.push_back(elsewhere);
    Window->Action("ImSpielTesten1")->trigger();
    ASSERT_TRUE(WaitForPhase(PlayPhase::Running)) << F.Msg.Texts().join('\n').toStdString();
    EXPECT_EQ(F.S->RomIniFile.ReadString("ImSpiel", "Spielstand"), elsewhere);
    Game()->close();

    // Chosen once, it is used from then on without asking.
    F.Msg.Clear();
    Window->Action("ImSpielTesten1")->trigger();
    ASSERT_TRUE(WaitForPhase(PlayPhase::Running));
    EXPECT_TRUE(F.Msg.Log.empty()) << F.Msg.Texts().join('\n').toStdString();
}

TEST_F(GameWindowTest, TheRunsSaveIsKeptInAFileOfItsOwnOnlyWhenTheSettingSaysSo) {
    Open(PlayFixture::Rom());
    const QString kept = F.Dir.File("demo.test.sav");
    for (const bool keep : {false, true}) {
        F.S->Profile.WriteSetting("ImSpielSpielstandBehalten", keep);
        Window->Action("ImSpielTesten1")->trigger();
        ASSERT_TRUE(WaitForPhase(PlayPhase::Running));
        Game()->close();
        EXPECT_EQ(QFile::exists(kept), keep);
    }
    EXPECT_EQ(F.Dir.Read("demo.test.sav"), PlayTestProgram::Save(0, 1, 1, 1));
    EXPECT_EQ(F.Dir.Read("demo.sav"), PlayTestProgram::Save(0, 1, 1, 1));
}

} // namespace
