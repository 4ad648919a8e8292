#include "events/EventsPageFixture.h"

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
