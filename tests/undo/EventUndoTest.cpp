#include "events/EventsPageFixture.h"

#include "events/EventCanvas.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {

BuiltRom TwoWarps() {
    RomBuilder b(GameFamily::E);
    MapPlan& town = b.Map(0, 0);
    town.People = {{.X = 4, .Y = 4, .Picture = 1, .Text = "Hi"},
                   {.X = 2, .Y = 3, .Picture = 1, .Text = "Ho"}};
    town.Warps = {{.X = 6, .Y = 6, .TargetWarp = 0, .TargetBank = 0, .TargetMap = 1}};
    return b.Build();
}

class EventUndoTest : public EventsPageTest {
protected:
    QUndoStack& Stack() { return S().History.Stack(); }
    void Drag(QPoint from, std::initializer_list<QPoint> path) {
        QTest::mousePress(Box(), Qt::LeftButton, {}, At(from.x(), from.y()));
        for (QPoint p : path) {
            QMouseEvent move(QEvent::MouseMove, At(p.x(), p.y()), Box()->mapToGlobal(At(p.x(), p.y())),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(Box(), &move);
        }
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, At(path.end()[-1].x(), path.end()[-1].y()));
    }
};

// A drag, a field edit and a deletion are a step each; undoing all three
// brings back the events as loaded, with the panel showing them and nothing
// left to save.
TEST_F(EventUndoTest, MovesEditsAndDeletionsUndoAndRedo) {
    Start(TwoWarps());
    Drag({4, 4}, {{5, 4}, {6, 5}, {7, 5}});
    ASSERT_EQ(Events().People[0].X, 7);
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), "Event verschieben");

    Choose(0, 1);
    Type("TFrame_People", "Txt_PosX", "9");
    Type("TFrame_People", "Txt_PosY", "8");
    ASSERT_EQ(Events().People[1].X, 9);
    ASSERT_EQ(Stack().count(), 2) << "edits of one record in a row are one step";
    EXPECT_EQ(Stack().undoText(), "Event ändern");

    Choose(0, 0);
    Control<QPushButton>("Cmd_EventLoeschen")->click();
    ASSERT_EQ(Events().Count(EventKind::Person), 1);
    ASSERT_EQ(Stack().count(), 3);
    EXPECT_EQ(Stack().undoText(), "Event löschen");
    EXPECT_TRUE(S().EventsChanged);

    Stack().undo();
    EXPECT_EQ(Events().Count(EventKind::Person), 2);
    EXPECT_EQ(In<QSpinBox>("TEventMengeFrame", "PeopNum")->value(), 2);
    Stack().undo();
    EXPECT_EQ(Events().People[1].X, 2);
    EXPECT_EQ(Events().People[1].Y, 3);
    Stack().undo();
    EXPECT_EQ(Events().People[0].X, 4);
    EXPECT_FALSE(S().EventsChanged);
    Choose(0, 0);
    EXPECT_EQ(Text("TFrame_People", "Txt_PosX"), "0004");

    // Nothing is pending, so saving writes nothing.
    const QByteArray file = FileBytes();
    Window->Action("Save1")->trigger();
    EXPECT_EQ(FileBytes(), file);

    Stack().redo();
    Stack().redo();
    Stack().redo();
    EXPECT_EQ(Events().People[0].X, 9) << "person 1 moved up after the deletion";
    EXPECT_EQ(Events().Count(EventKind::Person), 1);
    EXPECT_TRUE(S().EventsChanged);
}

// A fly position moved on the canvas or through its panel, or given to
// another map, comes back to where it was with undo, mark and all.
TEST_F(EventUndoTest, AFlyPositionMovedOrGivenAwayComesBack) {
    BuiltRom rom = [] {
        RomBuilder b(GameFamily::E);
        b.Map(0, 0).FlyPositions = {{.X = 3, .Y = 5}};
        return b.Build();
    }();
    Start(rom);
    ASSERT_EQ(Events().FlugPos.size(), 1u);
    const auto at = [this] {
        const FlugPosEntry& f = Events().FlugPos[0].Entry;
        return QPoint(f.X, f.Y);
    };
    const auto hit = [this](int x, int y) {
        const EventCanvas::Hit h = EventCanvas::HitTest(Events(), x, y, false, false);
        return h.Kind == EventKind::FlugPos && h.Record == 0;
    };

    // Beside the sprites the page hides the other events at first.
    ASSERT_TRUE(Window->IsChecked("andereausblenden1"));
    Window->Action("andereausblenden1")->trigger();
    ASSERT_FALSE(Window->IsChecked("andereausblenden1"));
    Drag({3, 5}, {{4, 5}, {5, 6}});
    ASSERT_EQ(at(), QPoint(5, 6));
    ASSERT_EQ(Stack().count(), 1);
    Stack().undo();
    EXPECT_EQ(at(), QPoint(3, 5));
    EXPECT_TRUE(hit(3, 5));
    EXPECT_FALSE(S().EventsChanged);

    Choose(4, 0);
    Type("TFrame_FlugPos", "Txt_PosX", "0A");
    Type("TFrame_FlugPos", "Txt_PosY", "0B");
    ASSERT_EQ(at(), QPoint(10, 11));
    Stack().undo();
    EXPECT_EQ(at(), QPoint(3, 5));
    EXPECT_EQ(Text("TFrame_FlugPos", "Txt_PosX"), "0003");
    EXPECT_EQ(Text("TFrame_FlugPos", "Txt_PosY"), "0005");

    In<QSpinBox>("TFrame_FlugPos", "Spin_Map")->setValue(1);
    ASSERT_FALSE(hit(3, 5)) << "on another map it is no longer this map's";
    Stack().undo();
    EXPECT_EQ(Events().FlugPos[0].Entry.Map, 0);
    EXPECT_TRUE(hit(3, 5));
    EXPECT_FALSE(S().EventsChanged);
}

// A count change writes to the ROM at once: the history ends there, and the
// edits after it undo back to the new counts, never before them.
TEST_F(EventUndoTest, ACountChangeEndsTheHistory) {
    Start(TwoWarps());
    Drag({4, 4}, {{5, 4}});
    ASSERT_EQ(Stack().count(), 1);
    In<QSpinBox>("TEventMengeFrame", "PeopNum")->setValue(3);
    Chooser.Answers = {Built.FreeSpaceStart + 0x400};
    In<QPushButton>("TEventMengeFrame", "Cmd_EventsAendern")->click();
    ASSERT_EQ(Events().Count(EventKind::Person), 3);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_TRUE(S().History.PastBarrier());

    Choose(0, 2);
    Type("TFrame_People", "Txt_PosX", "3");
    ASSERT_EQ(Stack().count(), 1);
    Stack().undo();
    EXPECT_EQ(Events().Count(EventKind::Person), 3);
    EXPECT_EQ(Events().People[0].X, 5) << "the move before the count change stays";
}

} // namespace
