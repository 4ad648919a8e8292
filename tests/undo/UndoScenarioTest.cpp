#include "events/EventsPageFixture.h"

#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapEdits.h"

#include <QMouseEvent>

namespace {

// On the sample ROM: paint, fill, move an event and change the music; undo
// all four and nothing is left to save (a save writes no byte); redo them,
// save, and the reopened map has all four.
class UndoScenarioTest : public EventsPageTest {};

TEST_F(UndoScenarioTest, FourEditsUndoneSaveNothingAndRedoneSurviveReopening) {
    StartSample("0.0");
    QUndoStack& stack = S().History.Stack();
    const QByteArray loaded = FileBytes();
    LoadedMap& m = S().LoadedMap;
    const uint16_t paintedBefore = m.CellBlocks[5];
    const uint16_t filledBefore = m.CellBlocks[0];

    // Paint one block by a stroke, fill from another corner.
    S().Gfx.Selection.SelectedBlock = paintedBefore == 3 ? 4 : 3;
    const int painted = S().Gfx.Selection.SelectedBlock;
    MapCanvasInput::MapMouseDown(S(), {5 * 16 + 4, 4}, Qt::LeftButton, {});
    MapCanvasInput::MapMouseUp(S());
    const int filled = filledBefore == 2 ? 6 : 2;
    MapEdits::FillCells(S(), CellLayer::Blocks, 0, 0, filled);
    // Drag the first person one block to the right.
    int x = 0, y = 0;
    ASSERT_TRUE(Events().Position(EventKind::Person, 0, x, y));
    Window->findChild<QAction*>("andereausblenden1")->setChecked(true);
    QTest::mousePress(Box(), Qt::LeftButton, {}, At(x, y));
    QMouseEvent move(QEvent::MouseMove, At(x + 1, y), Box()->mapToGlobal(At(x + 1, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Box(), &move);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, At(x + 1, y));
    ASSERT_EQ(Events().People[0].X, x + 1);
    // A new piece of music.
    ShowPage(TTolbrekMainForm::PageHeader);
    auto* music = Window->findChild<QComboBox*>("Cbo_Musik");
    ASSERT_NE(music, nullptr);
    const uint16_t musicBefore = m.EditedHeader.Music;
    const int chosen = music->currentIndex() == 1 ? 2 : 1;
    music->setCurrentIndex(chosen);
    emit music->activated(chosen);
    const uint16_t musicAfter = m.EditedHeader.Music;
    ASSERT_NE(musicAfter, musicBefore);
    ASSERT_EQ(stack.count(), 4);

    for (int i = 0; i < 4; ++i)
        stack.undo();
    EXPECT_EQ(m.CellBlocks[5], paintedBefore);
    EXPECT_EQ(m.CellBlocks[0], filledBefore);
    EXPECT_EQ(Events().People[0].X, x);
    EXPECT_EQ(m.EditedHeader.Music, musicBefore);
    EXPECT_FALSE(S().MapChanged || S().EventsChanged || S().HeaderChanged);
    Window->Action("Save1")->trigger();
    EXPECT_EQ(FileBytes(), loaded);

    for (int i = 0; i < 4; ++i)
        stack.redo();
    Window->Action("Save1")->trigger();
    EXPECT_NE(FileBytes(), loaded);
    OpenMap("0.1");
    OpenMap("0.0");
    EXPECT_EQ(m.CellBlocks[5], painted);
    EXPECT_EQ(m.CellBlocks[0], filled);
    EXPECT_EQ(Events().People[0].X, x + 1);
    EXPECT_EQ(m.StoredHeader.Music, musicAfter);
}

} // namespace
