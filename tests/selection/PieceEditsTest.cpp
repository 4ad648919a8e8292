// The selection tool's edits on the open map and its border: what they
// write, where they are cut off, that each is one undo step and that the
// map picture shows the result at once.

#include "mapedit/MapEditFixture.h"

#include "selection/PieceEdits.h"
#include "undo/StepNames.h"

namespace {

using Rows = std::vector<std::vector<int>>;
using PieceEdits::PasteLayers;

class PieceEditsTest : public MapEditTest {
protected:
    // A 5 x 4 map whose cell (x, y) holds block 10 y + x + 1 and permission y.
    void OpenNumberedMap(GameFamily family = GameFamily::E) {
        Rows blocks(4, std::vector<int>(5));
        Rows perms(4, std::vector<int>(5));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                blocks[size_t(y)][size_t(x)] = 10 * y + x + 1;
                perms[size_t(y)][size_t(x)] = y;
            }
        OpenMap(blocks, perms, family);
    }
    static CellPiece Piece(int width, int height, std::vector<uint16_t> cells) {
        CellPiece p;
        p.Width = width;
        p.Height = height;
        p.Cells = std::move(cells);
        return p;
    }
    int Steps() { return S().History.Stack().count(); }
    QString LastStep() { return S().History.Stack().text(S().History.Stack().count() - 1); }
    void Undo() { S().History.Stack().undo(); }
    void Redo() { S().History.Stack().redo(); }
};

TEST_F(PieceEditsTest, TakingAPieceKeepsBlocksPermissionsAndThePair) {
    OpenNumberedMap();
    const CellPiece piece = PieceEdits::Take(S(), QRect(1, 2, 3, 2), false);
    ASSERT_EQ(piece.Width, 3);
    ASSERT_EQ(piece.Height, 2);
    EXPECT_EQ(piece.Cells,
              (std::vector<uint16_t>{MapCell::Pack(22, 2), MapCell::Pack(23, 2), MapCell::Pack(24, 2),
                                     MapCell::Pack(32, 3), MapCell::Pack(33, 3), MapCell::Pack(34, 3)}));
    EXPECT_EQ(piece.PrimaryTileset, Map().PrimaryTilesetNumber);
    EXPECT_EQ(piece.SecondaryTileset, Map().SecondaryTilesetNumber);
    // A rectangle reaching past the map gives the part inside.
    EXPECT_EQ(PieceEdits::Take(S(), QRect(3, 3, 9, 9), false).Width, 2);
    EXPECT_TRUE(PieceEdits::Take(S(), QRect(7, 7, 2, 2), false).IsEmpty());
}

// Where a paste lands and what of it is cut off at each edge.
TEST_F(PieceEditsTest, APasteIsCutOffAtEveryEdge) {
    struct Case {
        int X, Y;
        int Written;
        Rows Blocks;
    };
    const CellPiece piece =
        Piece(2, 2, {MapCell::Pack(50, 1), MapCell::Pack(51, 1), MapCell::Pack(52, 1), MapCell::Pack(53, 1)});
    const Case cases[] = {
        {1, 1, 4, {{1, 2, 3, 4, 5}, {11, 50, 51, 14, 15}, {21, 52, 53, 24, 25}, {31, 32, 33, 34, 35}}},
        {-1, -1, 1, {{53, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}, {31, 32, 33, 34, 35}}},
        {4, 3, 1, {{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}, {31, 32, 33, 34, 50}}},
        {4, -1, 1, {{1, 2, 3, 4, 52}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}, {31, 32, 33, 34, 35}}},
        {5, 0, 0, {{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}, {31, 32, 33, 34, 35}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        OpenNumberedMap();
        EXPECT_EQ(PieceEdits::Paste(S(), piece, c.X, c.Y, PasteLayers::Both), c.Written);
        EXPECT_EQ(Blocks(), c.Blocks);
        EXPECT_EQ(S().MapChanged, c.Written > 0);
        EXPECT_EQ(Steps(), c.Written > 0 ? 1 : 0);
    }
}

TEST_F(PieceEditsTest, APasteIsOneStepThatUndoesAndRedoesAndIsDrawnAtOnce) {
    OpenNumberedMap();
    const Rows blocks = Blocks();
    const Rows perms = Permissions();
    const CellPiece piece = Piece(3, 1, {MapCell::Pack(7, 9), MapCell::Pack(8, 9), MapCell::Pack(9, 9)});
    ASSERT_EQ(PieceEdits::Paste(S(), piece, 2, 1, PasteLayers::Both), 3);
    EXPECT_EQ(Blocks()[1], (std::vector<int>{11, 12, 7, 8, 9}));
    EXPECT_EQ(Permissions()[1], (std::vector<int>{1, 1, 9, 9, 9}));
    for (int x = 2; x < 5; ++x)
        EXPECT_EQ(MapCellPicture(x, 1), BlockImage(x + 5)) << x;
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(LastStep().startsWith(StepNames::Paste(S()) + " (")) << LastStep().toStdString();

    Undo();
    EXPECT_EQ(Blocks(), blocks);
    EXPECT_EQ(Permissions(), perms);
    EXPECT_EQ(MapCellPicture(2, 1), BlockImage(13));
    Redo();
    EXPECT_EQ(Blocks()[1], (std::vector<int>{11, 12, 7, 8, 9}));
    EXPECT_EQ(Permissions()[1], (std::vector<int>{1, 1, 9, 9, 9}));
}

TEST_F(PieceEditsTest, APasteOfOneLayerKeepsTheOther) {
    const CellPiece piece = Piece(2, 1, {MapCell::Pack(40, 7), MapCell::Pack(41, 8)});
    OpenNumberedMap();
    PieceEdits::Paste(S(), piece, 0, 0, PasteLayers::Blocks);
    EXPECT_EQ(Blocks()[0], (std::vector<int>{40, 41, 3, 4, 5}));
    EXPECT_EQ(Permissions()[0], (std::vector<int>{0, 0, 0, 0, 0}));
    OpenNumberedMap();
    PieceEdits::Paste(S(), piece, 0, 0, PasteLayers::Permissions);
    EXPECT_EQ(Blocks()[0], (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Permissions()[0], (std::vector<int>{7, 8, 0, 0, 0}));
}

TEST_F(PieceEditsTest, FillingKeepsOrSetsThePermission) {
    OpenNumberedMap();
    EXPECT_EQ(PieceEdits::Fill(S(), QRect(3, 2, 5, 5), false, 60, -1, StepNames::Cut(S())), 4);
    EXPECT_EQ(Blocks()[2], (std::vector<int>{21, 22, 23, 60, 60}));
    EXPECT_EQ(Permissions()[3], (std::vector<int>{3, 3, 3, 3, 3}));
    EXPECT_TRUE(LastStep().startsWith(StepNames::Cut(S()) + " (")) << LastStep().toStdString();
    PieceEdits::Fill(S(), QRect(0, 0, 1, 4), false, 61, 0, StepNames::Delete(S()));
    EXPECT_EQ(Permissions()[3], (std::vector<int>{0, 3, 3, 3, 3}));
    EXPECT_EQ(BlockAt(0, 3), 61);
    EXPECT_EQ(Steps(), 2);
}

// Moving by one cell onto its own place reads every cell from before the move.
TEST_F(PieceEditsTest, MovingCellsLeavesTheSelectedBlockOrCopies) {
    OpenNumberedMap();
    EXPECT_GT(PieceEdits::Move(S(), QRect(0, 0, 3, 1), QPoint(1, 0), false, 99, -1), 0);
    EXPECT_EQ(Blocks()[0], (std::vector<int>{99, 1, 2, 3, 5}));
    EXPECT_EQ(Permissions()[0], (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(LastStep().startsWith(StepNames::Move(S()) + " (")) << LastStep().toStdString();
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Blocks()[0], (std::vector<int>{1, 2, 3, 4, 5}));

    // Ctrl: the cells stay and a copy lands; down and right, cut at the edge.
    PieceEdits::Move(S(), QRect(0, 0, 2, 2), QPoint(4, 3), true, 99, 0);
    EXPECT_EQ(Blocks(),
              (Rows{{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}, {31, 32, 33, 34, 1}}));
    EXPECT_EQ(PermissionAt(4, 3), 0);
    EXPECT_TRUE(LastStep().startsWith(StepNames::CopyMove(S()) + " (")) << LastStep().toStdString();

    // The place left gets permission 0 when the setting clears it.
    PieceEdits::Move(S(), QRect(0, 3, 1, 1), QPoint(0, -1), false, 98, 0);
    EXPECT_EQ(BlockAt(0, 2), 31);
    EXPECT_EQ(PermissionAt(0, 2), 3);
    EXPECT_EQ(BlockAt(0, 3), 98);
    EXPECT_EQ(PermissionAt(0, 3), 0);
}

TEST_F(PieceEditsTest, FlippingReversesTheCellsButNotTheirPictures) {
    OpenNumberedMap();
    EXPECT_EQ(PieceEdits::Flip(S(), QRect(1, 0, 3, 2), false, true), 4);
    EXPECT_EQ(Blocks()[0], (std::vector<int>{1, 4, 3, 2, 5}));
    EXPECT_EQ(Blocks()[1], (std::vector<int>{11, 14, 13, 12, 15}));
    EXPECT_EQ(MapCellPicture(1, 0), BlockImage(4));
    EXPECT_TRUE(LastStep().startsWith(StepNames::Flip(S()) + " (")) << LastStep().toStdString();
    PieceEdits::Flip(S(), QRect(0, 0, 5, 4), false, false);
    EXPECT_EQ(Blocks()[0], (std::vector<int>{31, 32, 33, 34, 35}));
    EXPECT_EQ(Permissions()[0], (std::vector<int>{3, 3, 3, 3, 3}));
    EXPECT_EQ(Blocks()[3], (std::vector<int>{1, 4, 3, 2, 5}));
    EXPECT_EQ(Steps(), 2);
    Undo();
    Undo();
    EXPECT_EQ(Blocks()[0], (std::vector<int>{1, 2, 3, 4, 5}));
}

// FireRed borders may be larger than 2 x 2: the tools work on its own grid.
TEST_F(PieceEditsTest, TheBorderIsCopiedFlippedAndPastedIntoAsOneStepEach) {
    RomBuilder b(GameFamily::FRLG);
    MapPlan& plan = b.Map(0, 0);
    plan.BorderWidth = 3;
    plan.BorderHeight = 2;
    plan.Border = {MapCell::Pack(1, 1), MapCell::Pack(2, 1), MapCell::Pack(3, 1),
                   MapCell::Pack(4, 1), MapCell::Pack(5, 1), MapCell::Pack(6, 1)};
    Built = b.Build();
    ASSERT_TRUE(F.LoadRom(Built));
    S().CurrentMapRef = "0.0";
    Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
    ASSERT_EQ(PieceEdits::Bounds(S(), true), QRect(0, 0, 3, 2));
    auto border = [&] {
        std::vector<int> blocks;
        for (int i = 0; i < 6; ++i)
            blocks.push_back(MapCell::BlockOf(Map().BorderCells[size_t(i)]));
        return blocks;
    };

    const CellPiece piece = PieceEdits::Take(S(), QRect(1, 0, 2, 2), true);
    EXPECT_EQ(piece.Cells, (std::vector<uint16_t>{MapCell::Pack(2, 1), MapCell::Pack(3, 1),
                                                  MapCell::Pack(5, 1), MapCell::Pack(6, 1)}));
    PieceEdits::Flip(S(), QRect(0, 0, 3, 1), true, true);
    EXPECT_EQ(border(), (std::vector<int>{3, 2, 1, 4, 5, 6}));
    // Its right column lands in the border's bottom-left cell, the rest is cut off.
    EXPECT_EQ(PieceEdits::PasteIntoBorder(S(), piece, -1, 1, PasteLayers::Both), 1);
    EXPECT_EQ(border(), (std::vector<int>{3, 2, 1, 3, 5, 6}));
    EXPECT_TRUE(S().MapChanged);
    EXPECT_EQ(Steps(), 2);
    Undo();
    EXPECT_EQ(border(), (std::vector<int>{3, 2, 1, 4, 5, 6}));
    Undo();
    EXPECT_EQ(border(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

} // namespace
