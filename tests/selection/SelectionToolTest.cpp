// The selection tool headless: the mouse on the map and border pictures,
// the clipboard, paste placing and the commands of the Bearbeiten menu.

#include "mapedit/MapEditFixture.h"

#include "selection/PieceClipboard.h"
#include "selection/SelectionCommands.h"
#include "selection/SelectionInput.h"
#include "undo/StepNames.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

using Rows = std::vector<std::vector<int>>;

class SelectionToolTest : public MapEditTest {
protected:
    void SetUp() override {
        OpenMap({{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}, {31, 32, 33, 34, 35}},
                {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}});
        SelectionCommands::SetToolOn(S(), true);
        S().Gfx.Selection.SelectedBlock = 99;
        S().MapUi.SetStatus = [this](int panel, const QString& text) {
            if (panel == 1)
                Notes << text;
        };
    }
    static QPoint Pixel(int x, int y) { return {16 * x + 8, 16 * y + 8}; }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        EXPECT_TRUE(SelectionInput::MapMouseDown(S(), Pixel(from.x(), from.y()), Qt::LeftButton, modifiers));
        EXPECT_TRUE(SelectionInput::MapMouseMove(S(), Pixel(to.x(), to.y())));
        EXPECT_TRUE(SelectionInput::MapMouseUp(S()));
    }
    CellSelectionState& Selection() { return S().CellSelection; }
    int Steps() { return S().History.Stack().count(); }
    QStringList Notes;
};

TEST_F(SelectionToolTest, DraggingSelectsTheSpannedCellsWhicheverWayAndKeepsToTheMap) {
    Drag({3, 1}, {1, 2});
    EXPECT_EQ(Selection().Area, QRect(1, 1, 3, 2));
    EXPECT_FALSE(Selection().OnBorder);
    Drag({3, 3}, {40, -5}); // dragged out past the top-right corner
    EXPECT_EQ(Selection().Area, QRect(3, 0, 2, 4));
    EXPECT_EQ(Blocks()[0], (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Steps(), 0);
    SelectionCommands::SelectAll(S());
    EXPECT_EQ(Selection().Area, QRect(0, 0, 5, 4));
    SelectionCommands::Cancel(S());
    EXPECT_TRUE(Selection().Area.isEmpty());
}

TEST_F(SelectionToolTest, WithTheToolOffTheMouseGoesOnToPainting) {
    SelectionCommands::SetToolOn(S(), false);
    EXPECT_FALSE(SelectionInput::MapMouseDown(S(), Pixel(1, 1), Qt::LeftButton, {}));
    EXPECT_FALSE(SelectionInput::MapMouseMove(S(), Pixel(2, 1)));
    EXPECT_FALSE(SelectionInput::MapMouseUp(S()));
    // The right button still picks a block with the tool on.
    SelectionCommands::SetToolOn(S(), true);
    EXPECT_FALSE(SelectionInput::MapMouseDown(S(), Pixel(1, 1), Qt::RightButton, {}));
}

TEST_F(SelectionToolTest, DraggingTheInsideMovesTheCellsAndWithCtrlCopiesThem) {
    Drag({0, 0}, {1, 1});
    Drag({1, 0}, {3, 1}); // two right, one down
    EXPECT_EQ(Blocks(),
              (Rows{{99, 99, 3, 4, 5}, {99, 99, 1, 2, 15}, {21, 22, 11, 12, 25}, {31, 32, 33, 34, 35}}));
    EXPECT_EQ(Permissions()[1], (std::vector<int>{1, 1, 0, 0, 1}));
    EXPECT_EQ(Selection().Area, QRect(2, 1, 2, 2));
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(S().History.Stack().text(0).startsWith(StepNames::Move(S()) + " (")) << S().History.Stack().text(0).toStdString();

    Drag({2, 1}, {2, 3}, Qt::ControlModifier); // the copy is cut off at the bottom
    EXPECT_EQ(Blocks()[1], (std::vector<int>{99, 99, 1, 2, 15}));
    EXPECT_EQ(Blocks()[3], (std::vector<int>{31, 32, 1, 2, 35}));
    EXPECT_TRUE(S().History.Stack().text(1).startsWith(StepNames::CopyMove(S()) + " (")) << S().History.Stack().text(1).toStdString();

    // A press inside that is let go on its own cell moves nothing.
    Drag({2, 3}, {2, 3});
    EXPECT_EQ(Steps(), 2);
}

TEST_F(SelectionToolTest, ShiftDraggingOnTheBorderSelectsBorderCells) {
    EXPECT_FALSE(SelectionInput::BorderMouseDown(S(), Pixel(0, 0), Qt::LeftButton, {}));
    EXPECT_TRUE(SelectionInput::BorderMouseDown(S(), Pixel(1, 1), Qt::LeftButton, Qt::ShiftModifier));
    EXPECT_TRUE(SelectionInput::BorderMouseMove(S(), Pixel(-3, 0)));
    EXPECT_TRUE(SelectionInput::BorderMouseUp(S()));
    EXPECT_TRUE(Selection().OnBorder);
    EXPECT_EQ(Selection().Area, QRect(0, 0, 2, 2));
    const uint16_t bottomRight = Map().BorderCells[3];
    ASSERT_TRUE(SelectionCommands::Flip(S(), false));
    EXPECT_EQ(Map().BorderCells[1], bottomRight);
    ASSERT_TRUE(SelectionCommands::Delete(S()));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MapCell::BlockOf(Map().BorderCells[size_t(i)]), 99);
}

// With border cells selected there is nothing to place with the mouse: the
// piece goes into the border at the selection's corner, cut at its edges.
TEST_F(SelectionToolTest, APasteIntoTheSelectedBorderLandsAtOnce) {
    SelectionCommands::Select(S(), QRect(1, 0, 1, 1), true);
    CellPiece piece;
    piece.Width = 2;
    piece.Height = 2;
    piece.Cells = {MapCell::Pack(70, 1), MapCell::Pack(71, 1), MapCell::Pack(72, 1), MapCell::Pack(73, 1)};
    SelectionCommands::BeginPaste(S(), piece);
    EXPECT_FALSE(Selection().Pasting);
    EXPECT_EQ(MapCell::BlockOf(Map().BorderCells[1]), 70);
    EXPECT_EQ(MapCell::BlockOf(Map().BorderCells[3]), 72);
    EXPECT_NE(MapCell::BlockOf(Map().BorderCells[0]), 71);
    EXPECT_EQ(Selection().Area, QRect(1, 0, 1, 2));
    EXPECT_EQ(Steps(), 1);
}

TEST_F(SelectionToolTest, CopyPutsThePieceOnTheClipboardInEveryForm) {
    Drag({1, 2}, {2, 3});
    ASSERT_TRUE(SelectionCommands::Copy(S()));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray expected = SelectionCommands::SelectedPiece(S()).ToJson();
    EXPECT_TRUE(expected.startsWith(R"({"width": 2, "height": 2, "cells": [2070,2071,3104,3105])"));
    EXPECT_EQ(data->data(CellPiece::MimeType), expected);
    EXPECT_EQ(data->text().toUtf8(), expected);
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(32, 32));
    EXPECT_EQ(Notes.back(), "2 x 2 Blöcke kopiert.");
}

// The piece follows the mouse and lands on a click; right click gives it up.
TEST_F(SelectionToolTest, APasteIsPlacedWithTheMouse) {
    Drag({0, 0}, {1, 0});
    ASSERT_TRUE(SelectionCommands::Copy(S()));
    SelectionCommands::PasteFromClipboard(S());
    ASSERT_TRUE(Selection().Pasting);
    EXPECT_TRUE(SelectionInput::MapMouseMove(S(), Pixel(4, 2)));
    EXPECT_EQ(Selection().PasteAt, QPoint(4, 2));
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(SelectionInput::MapMouseDown(S(), Pixel(3, 2), Qt::LeftButton, {}));
    EXPECT_FALSE(Selection().Pasting);
    EXPECT_EQ(Blocks()[2], (std::vector<int>{21, 22, 23, 1, 2}));
    EXPECT_EQ(Selection().Area, QRect(3, 2, 2, 1));
    EXPECT_EQ(Steps(), 1);

    SelectionCommands::PasteFromClipboard(S());
    EXPECT_TRUE(SelectionInput::MapMouseDown(S(), Pixel(0, 3), Qt::RightButton, {}));
    EXPECT_FALSE(Selection().Pasting);
    EXPECT_EQ(Blocks()[3], (std::vector<int>{31, 32, 33, 34, 35}));
    // Escape gives a paste up too, and only then the selection.
    SelectionCommands::PasteFromClipboard(S());
    SelectionCommands::Cancel(S());
    EXPECT_FALSE(Selection().Pasting);
    EXPECT_EQ(Selection().Area, QRect(3, 2, 2, 1));
    EXPECT_EQ(Steps(), 1);
}

TEST_F(SelectionToolTest, TextOnTheClipboardIsTakenWhenItIsAPiece) {
    QGuiApplication::clipboard()->setText(R"({"width": 1, "height": 1, "cells": [1103]})");
    SelectionCommands::PasteFromClipboard(S());
    ASSERT_TRUE(Selection().Pasting);
    EXPECT_EQ(Selection().Pasting->At(0, 0), MapCell::Pack(79, 1));
    SelectionCommands::Cancel(S());

    QGuiApplication::clipboard()->setText("hello");
    SelectionCommands::PasteFromClipboard(S());
    EXPECT_FALSE(Selection().Pasting);
    ASSERT_FALSE(Notes.isEmpty());
    EXPECT_TRUE(Notes.back().startsWith("In der Zwischenablage liegen keine Blöcke. (not JSON"))
        << Notes.back().toStdString();
}

TEST_F(SelectionToolTest, CutKeepsOrClearsThePermissionsAsTheSettingSays) {
    Drag({0, 1}, {1, 1});
    ASSERT_TRUE(SelectionCommands::Cut(S()));
    EXPECT_EQ(Blocks()[1], (std::vector<int>{99, 99, 13, 14, 15}));
    EXPECT_EQ(Permissions()[1], (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(S().History.Stack().text(0).startsWith(StepNames::Cut(S()) + " (")) << S().History.Stack().text(0).toStdString();
    QString error;
    const std::optional<CellPiece> cut = PieceClipboard::Take(error);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->At(1, 0), MapCell::Pack(12, 1));

    S().Profile.WriteSetting("AusschneidenGehDatenLeeren", true);
    Drag({3, 1}, {3, 2});
    ASSERT_TRUE(SelectionCommands::Cut(S()));
    EXPECT_EQ(PermissionAt(3, 1), 0);
    EXPECT_EQ(PermissionAt(3, 2), 0);
}

TEST_F(SelectionToolTest, FlippingSaysOnceThatBlocksDoNotMirror) {
    Drag({0, 0}, {2, 0});
    ASSERT_TRUE(SelectionCommands::Flip(S(), true));
    EXPECT_EQ(Blocks()[0], (std::vector<int>{3, 2, 1, 4, 5}));
    ASSERT_TRUE(SelectionCommands::Flip(S(), true));
    EXPECT_EQ(Notes.size(), 1);
    EXPECT_TRUE(Notes[0].contains("das Spiel kennt keine gespiegelten Blöcke")) << Notes[0].toStdString();
    EXPECT_EQ(Steps(), 2);
}

// A piece without a known pair (a script's) is pasted as its numbers
// without a note.
TEST_F(SelectionToolTest, APasteWithoutAnySelectionStartsAtTheCellUnderTheMouse) {
    SelectionCommands::Cancel(S());
    S().MapEdit.HoverCell = {2, 3};
    CellPiece piece;
    piece.Width = 1;
    piece.Height = 1;
    piece.Cells = {MapCell::Pack(7, 0)};
    SelectionCommands::BeginPaste(S(), piece);
    ASSERT_TRUE(Selection().Pasting);
    EXPECT_EQ(Selection().PasteAt, QPoint(2, 3));
    EXPECT_TRUE(Notes.isEmpty());
    EXPECT_EQ(SelectionCommands::FinishPaste(S()), 1);
    EXPECT_EQ(BlockAt(2, 3), 7);
}

} // namespace
