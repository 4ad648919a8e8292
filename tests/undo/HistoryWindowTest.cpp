#include "undo/HistoryWindow.h"

#include "app/TolbrekMainForm.h"
#include "mapedit/MapEdits.h"
#include "maps/MapOpening.h"
#include "repoint/FreeSpace.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QUndoView>
#include <gtest/gtest.h>

namespace {

// The undo items of the "Bearbeiten" menu and the toolbar, and the history
// window, on the sample ROM with map 0.0 open.
class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        const QString path = F.Dir.File("demo.gba");
        QFile::copy(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba", path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        F.Ask.OpenNames.push_back(path);
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(S().Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
        Maps::MapOeffnen(S(), "0.0", true, Window.get());
        ASSERT_EQ(S().CurrentMapRef, "0.0");
    }
    Session& S() { return *F.S; }
    QAction* Undo() { return Window->Action("Rueckgaengig1"); }
    QAction* Redo() { return Window->Action("Wiederholen1"); }

    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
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
    chooser.Answers.push_back(RomOffset(S().Rom.FileSize - 64));
    RomOffset place = -1;
    ASSERT_TRUE(AskForOffset(S(), 16, place, "", "abgebrochen!", nullptr));
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_EQ(Undo()->text(), "Rückgängig: nichts vor der letzten Änderung im ROM");
    S().Chooser = nullptr;
}

} // namespace
