#include "mapedit/MapEditFixture.h"

#include "app/SavePrompts.h"
#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapEdits.h"
#include "mapedit/PermissionInput.h"
#include "maps/MapLayout.h"
#include "repoint/FreeSpace.h"
#include "support/ScriptedOffsetChooser.h"
#include "undo/CellStep.h"

#include <functional>

namespace {

using Rows = std::vector<std::vector<int>>;

QPoint Pixel(int x, int y) {
    return {x * 16 + 3, y * 16 + 3};
}

class EditHistoryTest : public MapEditTest {
protected:
    QUndoStack& Stack() { return S().History.Stack(); }

    struct State {
        Rows Blocks;
        Rows Permissions;
        std::array<uint16_t, LoadedMap::MaxBorderCells> Border;
        QImage Picture;
        bool operator==(const State&) const = default;
    };
    State Now() { return {Blocks(), Permissions(), Map().BorderCells, S().Gfx.Pictures.MapPicture.copy()}; }
};

// Every kind of cell edit is one step with its name; undo brings back the
// cells, the border and the picture exactly, with the map no longer marked
// as changed, and redo brings the edit back with the mark.
TEST_F(EditHistoryTest, EachCellEditIsOneStepThatUndoesAndRedoesExactly) {
    struct Case {
        const char* Name;
        std::function<void(Session&)> Edit;
    };
    const Case cases[] = {
        {"Malen (4 Felder)",
         [](Session& s) {
             s.Gfx.Selection.SelectedBlock = 3;
             MapCanvasInput::MapMouseDown(s, Pixel(0, 0), Qt::LeftButton, {});
             for (int x = 1; x < 4; ++x)
                 MapCanvasInput::MapMouseMove(s, Pixel(x, 1));
             MapCanvasInput::MapMouseMove(s, Pixel(1, 1)); // over a painted cell again
             MapCanvasInput::MapMouseUp(s);
         }},
        {"Bewegungsdaten malen (2 Felder)",
         [](Session& s) {
             s.MapEdit.SelectedPermission = 0x3F;
             PermissionInput::PictureMouseDown(s, Pixel(2, 2), Qt::LeftButton, {});
             PermissionInput::PictureMouseMove(s, Pixel(3, 2));
             PermissionInput::PictureMouseUp(s);
         }},
        {"Stempeln (4 Felder)",
         [](Session& s) {
             MapEditState& e = s.MapEdit;
             e.BrushWidth = 2;
             e.BrushHeight = 2;
             for (int i = 0; i < 4; ++i)
                 e.Brush[size_t(i)] = {uint16_t(4 + i), uint8_t(i)};
             MapEdits::StampBrush(s, 1, 1);
         }},
        {"Füllen (9 Felder)", [](Session& s) { MapEdits::FillCells(s, CellLayer::Blocks, 0, 0, 5); }},
        {"Füllen (16 Felder)", [](Session& s) { MapEdits::FillCells(s, CellLayer::Permissions, 0, 0, 1); }},
        {"Ersetzen (7 Felder)", [](Session& s) { MapEdits::ReplaceCells(s, CellLayer::Blocks, 3, 3, 6); }},
        {"Rand ändern (1 Feld)", [](Session& s) { MapEdits::SetBorderCell(s, 1, 0, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenMap({{1, 1, 2, 2}, {1, 2, 2, 1}, {1, 1, 1, 1}, {2, 2, 1, 2}});
        const State before = Now();

        c.Edit(S());
        const State after = Now();
        ASSERT_NE(after, before);
        ASSERT_TRUE(S().MapChanged);
        ASSERT_EQ(Stack().count(), 1);
        EXPECT_EQ(Stack().undoText(), QString::fromUtf8(c.Name));

        Stack().undo();
        EXPECT_EQ(Now(), before);
        EXPECT_FALSE(S().MapChanged);
        Stack().redo();
        EXPECT_EQ(Now(), after);
        EXPECT_TRUE(S().MapChanged);
    }
}

// A step keeps only the cells that changed, however large the map.
TEST_F(EditHistoryTest, AStepHoldsOnlyTheChangedCells) {
    OpenPlainMap(40, 40);
    MapEdits::SetCellBlock(S(), 10, 10, 2);
    MapEdits::SetCellBlock(S(), 11, 10, 2);
    Stack().clear();
    MapEdits::FillCells(S(), CellLayer::Blocks, 10, 10, 3);
    ASSERT_EQ(Stack().count(), 1);
    const auto* step = static_cast<const CellStep*>(Stack().command(0));
    ASSERT_EQ(step->Cells().size(), 2u);
    EXPECT_EQ(step->Cells()[0].OldBlock, 2);
    EXPECT_EQ(step->Cells()[0].NewBlock, 3);
    // Painting a cell with the block it holds records nothing.
    MapEdits::SetCellBlock(S(), 0, 0, 1);
    EXPECT_EQ(Stack().count(), 1);
}

// Saving does not clear the history: undoing past the save makes the map
// differ from the ROM again, redoing back to it does not.
TEST_F(EditHistoryTest, TheFlagFollowsWhatTheRomHoldsAcrossASave) {
    OpenPlainMap(4, 4);
    MapEdits::SetCellBlock(S(), 0, 0, 2);
    MapEdits::SetCellBlock(S(), 1, 0, 3);
    ASSERT_TRUE(SavePrompts::AskSaveMap(S(), nullptr, true));
    ASSERT_FALSE(S().MapChanged);
    EXPECT_EQ(Stack().count(), 2);

    Stack().undo();
    EXPECT_TRUE(S().MapChanged);
    Stack().undo();
    EXPECT_TRUE(S().MapChanged);
    Stack().redo();
    Stack().redo();
    EXPECT_FALSE(S().MapChanged);

    // A new edit right at the saved state differs from it.
    MapEdits::SetCellBlock(S(), 2, 2, 5);
    EXPECT_TRUE(S().MapChanged);
    Stack().undo();
    EXPECT_FALSE(S().MapChanged);

    // A new edit after undoing past the save: the saved state is out of
    // reach, also where the new step takes the saved step's place.
    Stack().undo();
    MapEdits::SetCellBlock(S(), 3, 3, 4);
    EXPECT_TRUE(S().MapChanged);
    Stack().undo();
    EXPECT_TRUE(S().MapChanged);
}

// A write to the ROM through the repoint service ends the history's reach.
TEST_F(EditHistoryTest, AMoveThroughTheRepointServiceIsABarrier) {
    OpenPlainMap(4, 4);
    MapEdits::SetCellBlock(S(), 0, 0, 2);
    ASSERT_EQ(Stack().count(), 1);
    ScriptedOffsetChooser chooser;
    S().Chooser = &chooser;
    chooser.Answers.push_back(RomOffset(Built.Image.size() - 64));
    RomOffset place = -1;
    ASSERT_TRUE(AskForOffset(S(), 16, place, "", "abgebrochen!", nullptr));
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_TRUE(S().History.PastBarrier());

    MapEdits::SetCellBlock(S(), 1, 0, 3);
    Stack().undo();
    EXPECT_EQ(BlockAt(1, 0), 1);
    // The edit before the barrier is still there, and still unsaved.
    EXPECT_EQ(BlockAt(0, 0), 2);
    EXPECT_TRUE(S().MapChanged);
    EXPECT_FALSE(Stack().canUndo());

    // A cancelled request writes nothing and keeps the history.
    Stack().redo();
    ASSERT_FALSE(AskForOffset(S(), 16, place, "", "abgebrochen!", nullptr));
    EXPECT_EQ(Stack().count(), 1);
}

TEST_F(EditHistoryTest, OpeningAMapStartsANewHistory) {
    OpenPlainMap(4, 4);
    MapEdits::SetCellBlock(S(), 0, 0, 2);
    ASSERT_TRUE(SavePrompts::AskSaveMap(S(), nullptr, true));
    ASSERT_EQ(Stack().count(), 1);
    Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(S().History.PastBarrier());
}

// The tileset change reaches the footer at once; undoing it writes the
// footer back to the very bytes it held. The map is drawn again with the
// pair each step leaves loaded.
TEST_F(EditHistoryTest, ATilesetChangeIsUndoneInTheFooter) {
    const int secondaryBlock = RomBuilder::PrimaryBlocks(GameFamily::E) + 1;
    OpenPlainMap(4, 4, secondaryBlock);
    const RomOffset footer = Map().StoredHeader.Footer;
    const QByteArray stored = F.Dir.Read("test.gba").mid(footer, 24);
    const int primary = Map().PrimaryTilesetNumber;
    const int secondary = Map().SecondaryTilesetNumber;
    ASSERT_GE(primary, 0);
    ASSERT_GE(secondary, 0);
    const int other = secondary == 1 ? 2 : 1;
    DrawMap(S());
    const QImage before = BlockImage(secondaryBlock);
    const auto expectDrawnWithLoadedPair = [&](const char* step) {
        EXPECT_EQ(MapCellPicture(3, 3), BlockImage(secondaryBlock)) << step;
    };

    Maps::ChangeTilesets(S(), primary, other);
    ASSERT_NE(F.Dir.Read("test.gba").mid(footer, 24), stored);
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), "Tilesets ändern");
    ASSERT_NE(BlockImage(secondaryBlock), before) << "the fixture's secondaries draw the block differently";
    expectDrawnWithLoadedPair("change");

    Stack().undo();
    EXPECT_EQ(F.Dir.Read("test.gba").mid(footer, 24), stored);
    EXPECT_EQ(Map().SecondaryTilesetNumber, secondary);
    EXPECT_EQ(Stack().count(), 1); // undoing records nothing new
    EXPECT_EQ(BlockImage(secondaryBlock), before);
    expectDrawnWithLoadedPair("undo");
    Stack().redo();
    EXPECT_EQ(Map().SecondaryTilesetNumber, other);
    expectDrawnWithLoadedPair("redo");
}

// A tracked part: typing into one field is one step, a save in between
// keeps the saved state reachable, and after the history lost track of the
// part (a write to the ROM) an edit only resyncs.
TEST_F(EditHistoryTest, TrackedPartsMergeStepsButNotAcrossASave) {
    OpenPlainMap(4, 4);
    EditHistory& history = S().History;
    history.TrackPart<uint16_t>(
        EditArea::Header, [](Session& s) { return s.LoadedMap.EditedHeader.Music; },
        [](Session& s, const uint16_t& music) { s.LoadedMap.EditedHeader.Music = music; });
    history.ResyncAll();
    auto type = [&](uint16_t music) {
        Map().EditedHeader.Music = music;
        S().HeaderChanged = true;
        history.Edited(EditArea::Header, "Musik", 7);
    };
    const uint16_t loaded = Map().EditedHeader.Music;
    type(0x101);
    type(0x102);
    type(0x102); // no change: nothing recorded
    ASSERT_EQ(Stack().count(), 1);
    Stack().undo();
    EXPECT_EQ(Map().EditedHeader.Music, loaded);
    EXPECT_FALSE(S().HeaderChanged);
    Stack().redo();
    EXPECT_EQ(Map().EditedHeader.Music, 0x102);
    EXPECT_TRUE(S().HeaderChanged);

    S().HeaderChanged = false; // as the header writer leaves it
    history.NoteSaved();
    type(0x103);
    ASSERT_EQ(Stack().count(), 2);
    Stack().undo();
    EXPECT_EQ(Map().EditedHeader.Music, 0x102);
    EXPECT_FALSE(S().HeaderChanged);

    // After a barrier the part is not trusted until it is resynchronised.
    history.Barrier();
    type(0x104);
    EXPECT_EQ(Stack().count(), 0);
    type(0x105);
    ASSERT_EQ(Stack().count(), 1);
    Stack().undo();
    EXPECT_EQ(Map().EditedHeader.Music, 0x104);

    // A second write to the ROM right behind the first, with no step in
    // between, loses track of the part just the same: the edit after it
    // must not become a step back to what the part held before the write.
    history.Barrier();
    history.Resync(EditArea::Header);
    history.Barrier();
    Map().EditedHeader.Music = 0x106; // what that write left in memory
    type(0x107);
    EXPECT_EQ(Stack().count(), 0);
}

} // namespace
