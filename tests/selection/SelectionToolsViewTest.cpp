// The selection tool in the main window offscreen, on the sample ROM: the
// toolbar button, the mouse on the map view, the paste preview as drawn,
// and the two block windows.

#include "gfx/PictureView.h"
#include "maps/MapCell.h"
#include "selection/BlockUsage.h"
#include "selection/BlockUsageDialog.h"
#include "selection/ReplaceBlockDialog.h"
#include "support/QtPrinters.h"
#include "support/SampleWindowTest.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class SelectionToolsViewTest : public SampleWindowTest {
protected:
    PictureView* MapBox() { return Window->findChild<PictureView*>("MapBox"); }
    static QPoint At(int column, int row) { return {column * 16 + 8, row * 16 + 8}; }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(MapBox(), Qt::LeftButton, {}, At(from.x(), from.y()));
        QTest::mouseMove(MapBox(), At(to.x(), to.y()));
        QTest::mouseRelease(MapBox(), Qt::LeftButton, {}, At(to.x(), to.y()));
    }
    template <class W> W* In(QWidget* parent, const char* name) {
        W* w = parent->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(SelectionToolsViewTest, TheToolButtonSelectsInsteadOfPaintingAndItsItemsFollowThePage) {
    QAction* button = Window->Action("Img_Select");
    ASSERT_TRUE(button->isEnabled());
    const std::vector<int> before(Map().CellBlocks.begin(), Map().CellBlocks.begin() + Map().CellCount());
    button->trigger();
    EXPECT_TRUE(Window->Action("Auswahlwerkzeug1")->isChecked());
    Drag({2, 3}, {4, 5});
    EXPECT_EQ(S().CellSelection.Area, QRect(2, 3, 3, 3));
    EXPECT_EQ(std::vector<int>(Map().CellBlocks.begin(), Map().CellBlocks.begin() + Map().CellCount()),
              before);
    EXPECT_FALSE(S().MapChanged);
    auto* outline = In<QWidget>(MapBox(), "MapBoxSelection");
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->size(), MapBox()->size());

    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageEvents);
    EXPECT_FALSE(Window->Action("Kopieren1")->isEnabled());
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageGehDaten);
    EXPECT_TRUE(Window->Action("Kopieren1")->isEnabled());
    // Opening a map gives the selection up.
    Maps::MapOeffnen(S(), "0.1", true, Window.get());
    EXPECT_TRUE(S().CellSelection.Area.isEmpty());
}

// The preview shows the piece's cells with the map's pictures where the
// mouse is; a click puts them there, and undo takes them away again.
TEST_F(SelectionToolsViewTest, ThePastePreviewIsDrawnWhereTheCellsWillLand) {
    Window->Action("Img_Select")->trigger();
    Drag({1, 1}, {2, 2});
    Window->Action("Kopieren1")->trigger();
    const int copied = BlockAt(1, 1);
    ASSERT_NE(copied, BlockAt(6, 6));
    Window->Action("Einfuegen1")->trigger();
    ASSERT_TRUE(S().CellSelection.Pasting);
    QTest::mouseMove(MapBox(), At(6, 6));
    const QImage shown = MapBox()->grab().toImage().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(shown.copy(6 * 16 + 2, 6 * 16 + 2, 12, 12),
              S().Gfx.Tilesets.BlockImage(copied).copy(2, 2, 12, 12));
    EXPECT_NE(BlockAt(6, 6), copied);

    QTest::mouseClick(MapBox(), Qt::LeftButton, {}, At(6, 6));
    EXPECT_EQ(BlockAt(6, 6), copied);
    EXPECT_EQ(BlockAt(7, 7), BlockAt(2, 2));
    EXPECT_TRUE(S().MapChanged);
    Window->Action("Rueckgaengig1")->trigger();
    EXPECT_NE(BlockAt(6, 6), copied);
}

TEST_F(SelectionToolsViewTest, TheUsageListJumpsToTheMapWithTheCellsMarked) {
    const int block = BlockAt(0, 0);
    const std::vector<BlockUsage::Use> uses = BlockUsage::Find(S(), BlockUsage::TilesetOf(S(), block), block);
    ASSERT_GE(uses.size(), 2u);
    BlockUsageDialog dialog(S(), block, true, Window.get());
    QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), int(uses.size()));
    EXPECT_EQ(list->topLevelItem(1)->text(0), uses[1].Ref());
    EXPECT_EQ(list->topLevelItem(1)->text(3), QString::number(uses[1].Cells));
    EXPECT_FALSE(list->topLevelItem(0)->text(1).isEmpty()); // the map's name

    ASSERT_TRUE(dialog.JumpTo(1));
    EXPECT_EQ(S().CurrentMapRef, uses[1].Ref());
    EXPECT_EQ(int(S().CellSelection.Marked.size()), uses[1].Cells);
    for (const int i : S().CellSelection.Marked)
        EXPECT_EQ(Map().CellBlocks[size_t(i)], block);

    BlockUsageDialog listOnly(S(), block, false, Window.get());
    EXPECT_EQ(listOnly.findChild<QPushButton*>("Cmd_Springen"), nullptr);
    EXPECT_FALSE(listOnly.JumpTo(0));
}

TEST_F(SelectionToolsViewTest, TheReplacementWindowPreviewsAndWritesOnOk) {
    const int from = BlockAt(0, 0);
    const int to = from == 2 ? 3 : 2;
    ReplaceBlockDialog dialog(S(), from, Window.get());
    In<QSpinBox>(&dialog, "Spin_Nach")->setValue(to);
    auto* preview = In<QTreeWidget>(&dialog, "Tree_Vorschau");
    ASSERT_EQ(preview->topLevelItemCount(), 1);
    EXPECT_EQ(preview->topLevelItem(0)->text(0), "0.0");
    In<QRadioButton>(&dialog, "Opt_AlleMaps")->setChecked(true);
    const BlockUsage::Replacement planned = dialog.Planned();
    ASSERT_GE(preview->topLevelItemCount(), 2);
    EXPECT_EQ(preview->topLevelItemCount(), int(planned.Maps.size()));
    EXPECT_EQ(In<QLabel>(&dialog, "Lbl_Vorschau")->text(),
              QString("%1 Felder in %2 Maps.").arg(planned.CellCount()).arg(planned.Maps.size()));

    F.Msg.Queue(Messages::Answer::Yes);
    In<QPushButton>(&dialog, "Cmd_OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(F.Msg.Texts().size(), 1);
    EXPECT_EQ(BlockAt(0, 0), to);
    EXPECT_TRUE(BlockUsage::Find(S(), BlockUsage::TilesetOf(S(), from), from).empty());
    EXPECT_EQ(Window->StatusText(1),
              QString("%1 Felder in %2 Maps ersetzt.").arg(planned.CellCount()).arg(planned.Maps.size()));
}

} // namespace
