#include "undo/HistoryWindow.h"

#include "app/TolbrekMainForm.h"
#include "mapedit/MapEdits.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "repoint/FreeSpace.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SampleWindowTest.h"
#include "support/TestShell.h"

#include <QAction>
#include <QUndoView>
#include <gtest/gtest.h>

namespace {

// The undo items of the "Bearbeiten" menu and the toolbar, and the history
// window, on the sample ROM with map 0.0 open.
class HistoryWindowTest : public SampleWindowTest {
protected:
    QAction* Undo() { return Window->Action("Rueckgaengig1"); }
    QAction* Redo() { return Window->Action("Wiederholen1"); }
};

TEST_F(HistoryWindowTest, TheItemsNameTheStepAndFollowTheHistory) {
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_FALSE(Redo()->isEnabled());
    EXPECT_EQ(Undo()->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_TRUE(Redo()->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));

    const int block = S().LoadedMap.CellBlocks[0];
    const int filled = MapEdits::FillCells(S(), CellLayer::Blocks, 0, 0, block == 2 ? 3 : 2);
    const QString step = "Füllen (" + QString::number(filled) + (filled == 1 ? " Feld)" : " Felder)");
    EXPECT_TRUE(Undo()->isEnabled());
    EXPECT_EQ(Undo()->text(), "Rückgängig: " + step);
    EXPECT_TRUE(Window->Action("Img_Undo")->isEnabled());

    Undo()->trigger();
    EXPECT_EQ(S().LoadedMap.CellBlocks[0], block);
    EXPECT_FALSE(S().MapChanged);
    EXPECT_EQ(Undo()->text(), "Rückgängig");
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_EQ(Redo()->text(), "Wiederholen: " + step);
    Window->Action("Img_Redo")->trigger();
    EXPECT_NE(S().LoadedMap.CellBlocks[0], block);
    EXPECT_TRUE(S().MapChanged);

    // The history window lists the loaded state and the step.
    Window->Action("Verlauf1")->trigger();
    auto* history = Window->findChild<THistoryWindow*>("HistoryWindow");
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(history->Steps()->model()->rowCount(), 2);
    EXPECT_EQ(history->Steps()->model()->index(0, 0).data().toString(), "<Map wie geladen>");
    EXPECT_EQ(history->Steps()->model()->index(1, 0).data().toString(), step);
}

TEST_F(HistoryWindowTest, AfterAWriteToTheRomTheItemSaysWhyNothingCanBeUndone) {
    MapEdits::SetCellBlock(S(), 0, 0, 2);
    ScriptedOffsetChooser chooser;
    S().Chooser = &chooser;
    // 64 bytes before the end of the file leaves room for the 16 asked for.
    chooser.Answers.push_back(RomOffset(S().Rom.FileSize - 64));
    RomOffset place = -1;
    ASSERT_TRUE(AskForOffset(S(), 16, place, "", "abgebrochen!", nullptr));
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_EQ(Undo()->text(), "Rückgängig: nichts vor der letzten Änderung im ROM");
    // The chooser is local to this test while the session lives on in the fixture, so the pointer
    // is taken back before the chooser goes.
    S().Chooser = nullptr;
}

// The history installs into any shell: here one without the main window,
// its menus or any other page.
TEST(HistoryWindowInAShell, TheUndoItemsWorkWithoutTheMainWindow) {
    SessionFixture f;
    Session& s = *f.S;
    ASSERT_TRUE(f.LoadRom(RomBuilder::SampleRom().Build()));
    MapListBuilder::BuildMapList(s);
    TestShell shell(s);
    THistoryWindow::Install(shell);
    Maps::OpenMap(s, "0.0");
    QAction* undo = shell.Action("Rueckgaengig1");
    EXPECT_FALSE(undo->isEnabled());
    const int block = s.LoadedMap.CellBlocks[0];
    MapEdits::FillCells(s, CellLayer::Blocks, 0, 0, block == 2 ? 3 : 2);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->text().startsWith("Rückgängig: Füllen (")) << undo->text().toStdString();
    undo->trigger();
    EXPECT_EQ(s.LoadedMap.CellBlocks[0], block);
    EXPECT_FALSE(s.MapChanged);
    EXPECT_FALSE(undo->isEnabled());
}

} // namespace
