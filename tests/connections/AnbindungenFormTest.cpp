#include "connections/AnbindungenForm.h"
#include "app/TolbrekMainForm.h"
#include "connections/Connections.h"
#include "connections/NeighbourFrameView.h"
#include "gfx/PictureView.h"
#include "maps/MapOpening.h"
#include "maps/MapsFixture.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The connection window of the main window, offscreen, over a RomBuilder
// image whose map 0.0 has a neighbour above (0.1) and one to the left (0.2).
class AnbindungenFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        RomBuilder b = BanksOf(GameFamily::E, {3});
        b.Map(0, 0).Connections = {{2, 0, 0, 1}, {3, 1, 0, 2}};
        Rom = b.Build();
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        F.Ask.OpenNames.push_back(F.WriteRom(Rom));
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(S().Rom.IsOpen);
        S().Chooser = &Chooser;
        Open("0.0");
        Window->Action("Anbindungen1")->trigger();
        Form = Window->findChild<TAnbindungenForm*>("AnbindungenForm");
        ASSERT_NE(Form, nullptr);
        ASSERT_TRUE(Form->isVisible());
    }
    void Open(const QString& ref) {
        Maps::MapOeffnen(S(), ref, true, Window.get());
        ASSERT_EQ(S().CurrentMapRef, ref);
    }
    Session& S() { return *F.S; }
    template <class W> W* Find(const char* name) const {
        W* w = Form->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // What the user's choice and typing do to the current record.
    void ChooseDirection(int direction) {
        auto* box = Find<QComboBox>("Cbo_Richtung");
        box->setCurrentIndex(direction);
        emit box->activated(direction);
    }
    void Edit(const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(field);
        edit->setText(text);
        emit edit->textEdited(text);
    }

    // Members are destroyed in reverse order: the window goes first, then the chooser and the
    // session it uses. Form is found as a child of Window and is not owned here.
    SessionFixture F;
    BuiltRom Rom;
    ScriptedOffsetChooser Chooser;
    std::unique_ptr<TTolbrekMainForm> Window;
    TAnbindungenForm* Form = nullptr;
};

TEST_F(AnbindungenFormTest, TheSideButtonsShowTheConnectionsAndOpenTheNeighbour) {
    EXPECT_TRUE(Find<QPushButton>("Cmd_Oben1")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Cmd_Links1")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Cmd_Unten1")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Cmd_Ab")->isEnabled());
    // One connection on a side gets the whole 180 pixels; several would share them.
    EXPECT_EQ(Find<QPushButton>("Cmd_Oben1")->geometry(), QRect(25, 0, 180, 25));
    EXPECT_EQ(Find<QSpinBox>("Spin_AnbNr")->maximum(), 2);
    // The box index equals the direction number, here 2 for the first record, the one above.
    EXPECT_EQ(Find<QComboBox>("Cbo_Richtung")->currentIndex(), 2);

    Find<QPushButton>("Cmd_Links1")->click();
    EXPECT_EQ(S().CurrentMapRef, "0.2");
    EXPECT_EQ(S().PreviousMapRef, "0.0");
    // The window follows the open map: 0.2 has no connections.
    EXPECT_EQ(Find<QSpinBox>("Spin_AnbNr")->maximum(), 0);
    EXPECT_FALSE(Find<QPushButton>("Cmd_Oben1")->isEnabled());
}

TEST_F(AnbindungenFormTest, AConnectionAddedInTheWindowSurvivesSaveAndReopen) {
    Chooser.Answers = {(Rom.FreeSpaceStart + 0x103) & ~3};
    Find<QPushButton>("Cmd_AnbHinzufugen")->click();
    EXPECT_EQ(Find<QSpinBox>("Spin_AnbNr")->value(), 3);
    ChooseDirection(1);
    Edit("Txt_MapNr", "1");
    Edit("Txt_Verschiebung", "-4");
    EXPECT_TRUE(Find<QPushButton>("Cmd_Unten1")->isEnabled());
    Find<QPushButton>("Cmd_AnbSpeichern")->click();
    EXPECT_FALSE(S().ConnectionsChanged);
    Open("0.1");
    Open("0.0");
    ASSERT_EQ(S().Connections.Count(), 3);
    EXPECT_EQ(S().Connections.Records[2], (Connection{1, -4, 0, 1, 0}));
}

TEST_F(AnbindungenFormTest, ASecondConnectionAboveIsNamedAsOverlappingAndCanBeMovedFirst) {
    Chooser.Answers = {(Rom.FreeSpaceStart + 0x103) & ~3};
    Find<QPushButton>("Cmd_AnbHinzufugen")->click();
    ChooseDirection(2);
    Edit("Txt_MapNr", "2");
    auto* warning = Find<QLabel>("Lbl_Ueberschneidung");
    EXPECT_FALSE(warning->isHidden());
    EXPECT_TRUE(warning->text().startsWith("3: 0.2 überschneidet sich in derselben Richtung mit 1: 0.1"))
        << warning->text().toStdString();
    EXPECT_FALSE(Find<QPushButton>("Cmd_AnbRunter")->isEnabled());
    Find<QPushButton>("Cmd_AnbHoch")->click();
    Find<QPushButton>("Cmd_AnbHoch")->click();
    EXPECT_EQ(Find<QSpinBox>("Spin_AnbNr")->value(), 1);
    EXPECT_FALSE(Find<QPushButton>("Cmd_AnbHoch")->isEnabled());
    EXPECT_EQ(S().Connections.Records[0], (Connection{2, 0, 0, 2, 0}));
    // The button above now leads where the game goes.
    EXPECT_EQ(Find<QPushButton>("Cmd_Oben1")->text(), "0.2");
    Find<QPushButton>("Cmd_AnbSpeichern")->click();
    Open("0.1");
    Open("0.0");
    ASSERT_EQ(S().Connections.Count(), 3);
    EXPECT_EQ(S().Connections.Records[0].Map, 2);
    EXPECT_EQ(S().Connections.Records[1].Map, 1);
}

TEST_F(AnbindungenFormTest, RemovingAsksFirst) {
    F.Msg.Queue(Messages::Answer::No);
    Find<QPushButton>("Cmd_AnbEntfernen")->click();
    EXPECT_EQ(S().Connections.Count(), 2);
    ASSERT_FALSE(F.Msg.Log.empty());
    EXPECT_EQ(F.Msg.Log.back().Text, "Wollen Sie die 1. Anbindung wirklich löschen?");
    // No answer is queued this time, and the fixture's default lets the removal go ahead.
    Find<QPushButton>("Cmd_AnbEntfernen")->click();
    EXPECT_EQ(S().Connections.Count(), 1);
    EXPECT_TRUE(S().ConnectionsChanged);
    // Closing asks whether to save; Cancel keeps the window open.
    F.Msg.Queue(Messages::Answer::Cancel);
    Form->close();
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(AnbindungenFormTest, TheMapPageDrawsTheNeighboursAndAClickOnOneOpensIt) {
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageMap);
    auto* frame = Window->findChild<NeighbourFrameView*>("NeighbourFrame");
    auto* map = Window->findChild<PictureView*>("MapBox");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Neighbours().size(), 2u);
    // The map view sits where the neighbours leave room for it.
    const NeighbourPicture above = frame->Neighbours()[0];
    const NeighbourPicture left = frame->Neighbours()[1];
    // Areas are measured from the map's top left corner, so neighbours above and to the left have
    // negative coordinates. A left edge of -128 moves the map view to x = 128.
    EXPECT_EQ(map->pos(), QPoint(-left.Area.left(), -above.Area.top()));
    const QRect all = QRect(QPoint(0, 0), map->size()).united(above.Area).united(left.Area);
    EXPECT_EQ(frame->size(), all.size());

    // Switched off, the frame is the map view alone.
    Window->Action("NachbarMapsZeigen1")->trigger();
    EXPECT_EQ(frame->size(), map->size());
    EXPECT_EQ(map->pos(), QPoint(0, 0));
    Window->Action("NachbarMapsZeigen1")->trigger();

    // Turns the area into frame coordinates by adding the map view's position; the 5 pixels put
    // the click inside the picture.
    const QPoint inside = map->pos() + above.Area.topLeft() + QPoint(5, 5);
    QTest::mouseClick(frame, Qt::LeftButton, {}, inside);
    EXPECT_EQ(S().CurrentMapRef, "0.1");
}

TEST_F(AnbindungenFormTest, DivingKeepsTheSpotOfTheMapInView) {
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageMap);
    // A small window with the map at double size makes the page scroll, which the test depends on.
    Window->resize(420, 360);
    Window->Action("MapDoppelt1")->trigger();
    QCoreApplication::processEvents();
    const int dive = Connections::Add(S());
    Connections::SetDirection(S(), dive, 5);
    Connections::SetMap(S(), dive, "1");
    // The calls above change the session without going through the window, so its buttons must be
    // loaded again before Cmd_Ab can be used.
    Form->KnoepfeLaden();
    ASSERT_TRUE(Find<QPushButton>("Cmd_Ab")->isEnabled());
    QScrollArea* area = Window->ScrollAreaOf(TTolbrekMainForm::PageMap);
    // A scroll bar with a smaller range would clamp the 20 set below, and the final check would
    // prove nothing.
    ASSERT_GT(area->verticalScrollBar()->maximum(), 20);
    area->verticalScrollBar()->setValue(20);
    F.Msg.Queue(Messages::Answer::No); // the connections edited above are not saved
    Find<QPushButton>("Cmd_Ab")->click();
    EXPECT_EQ(S().CurrentMapRef, "0.1");
    EXPECT_EQ(area->verticalScrollBar()->value(), 20);
}

} // namespace
