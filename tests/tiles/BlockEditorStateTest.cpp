// The block editor's rules without its window: rectangles, block view
// positions, tile entries, saving and the real block count of a primary.

#include "tiles/BlockEditorState.h"
#include "gfx/TilesetLoader.h"
#include "tiles/TilesFixture.h"

namespace {

// One drag: the tile pressed, the tile dragged to, and the rectangle Normalised should return.
// Rows of the table with a target left of or above the start check that the result still begins at
// the top left with a positive size.
struct DragCase {
    int StartColumn, StartRow, ToColumn, ToRow;
    int Column, Row, Width, Height; // normalised
};

// The expected values fit a signed size of target minus start plus 1, cut to the range -2 to 4
// across and 0 to 2 down. A size of 0 or less turns into 2 minus that size and reaches back from
// the start. From column 5 to 0 this gives -4, cut to -2, so 4 columns starting at 5 - 2 - 1 = 2.
TEST(TileRectangle, IsCutWhileDraggedAndNormalisedAtRelease) {
    const DragCase cases[] = {
        {0, 0, 0, 0, 0, 0, 1, 1}, {0, 0, 3, 1, 0, 0, 4, 2}, {0, 0, 9, 5, 0, 0, 4, 2}, // cut to 4 x 2
        {3, 2, 1, 0, 1, 1, 3, 2}, // tile 0x23 up and left to 0x01: 3 x 2 from 0x11
        {5, 3, 0, 3, 2, 3, 4, 1}, // far left: cut to -2, so 4 wide ending at the start
        {5, 3, 5, 2, 5, 2, 1, 2}, // one row up: height 0 becomes 2
    };
    for (const DragCase& c : cases) {
        // A press without a drag is a 1 x 1 rectangle, so a drag to the start tile itself has to
        // leave it at that size.
        TileRectangle r{c.StartColumn, c.StartRow, 1, 1};
        r.DragTo(c.ToColumn, c.ToRow);
        const TileRectangle n = r.Normalised();
        EXPECT_EQ(n.StartColumn, c.Column) << c.StartColumn << "," << c.StartRow << " to " << c.ToColumn;
        EXPECT_EQ(n.StartRow, c.Row) << c.StartColumn << "," << c.StartRow << " to " << c.ToRow;
        EXPECT_EQ(n.Width, c.Width) << c.ToColumn << "," << c.ToRow;
        EXPECT_EQ(n.Height, c.Height) << c.ToColumn << "," << c.ToRow;
    }
}

TEST(BlockView, PositionsAddressTheEntriesOfBothLayers) {
    // Columns 0-1 the bottom layer, 2-3 the top layer, each row by row.
    const int expected[2][4] = {{0, 1, 4, 5}, {2, 3, 6, 7}};
    // The index is 4 for the top layer, plus 2 for the lower row, plus 1 for the right column of a
    // layer. Column 2 of row 1 is therefore 4 + 2 + 0 = 6.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(BlockEditorState::EntryIndex(column, row), expected[row][column])
                << column << "," << row;
}

TEST(TileEntryBits, TilePaletteAndFlipsRoundTripThroughABlock) {
    Block block;
    // 1023 fills all ten bits of the tile number, so a number that spilled into the flip bits, or
    // lost its top bit, would show.
    const int tiles[] = {0, 5, 0x200, 1023};
    int i = 0;
    for (int palette : {0, 3, 12, 15})
        for (int flips = 0; flips < 4 && i < 8; ++flips, ++i)
            block.Entries[size_t(i)] = TileEntry::Make(tiles[i % 4], palette, flips & 1, flips & 2);
    // Eight entries of two bytes each.
    uint8_t raw[16];
    block.ToBytes(raw);
    const Block back = Block::FromBytes(raw);
    for (int k = 0; k < 8; ++k) {
        // The whole value is compared, which covers palette and flips as well. The tile number is
        // checked against the input list, so Make is tested too and not just the trip through the
        // bytes.
        EXPECT_EQ(back.Entries[size_t(k)].Value, block.Entries[size_t(k)].Value);
        EXPECT_EQ(back.Entries[size_t(k)].TileNumber(), tiles[k % 4]);
    }
    // The top four bits are palette 3, 0xC00 sets both flips, and the low ten bits are tile 5.
    const TileEntry e{0x3C05};
    EXPECT_EQ(e.PaletteNumber(), 3);
    EXPECT_TRUE(e.HFlip());
    EXPECT_TRUE(e.VFlip());
    EXPECT_EQ(e.TileNumber(), 5);
    // Make is held against a written-out value, because an encoder and a decoder that agree on a
    // wrong layout would still pass the round trip.
    EXPECT_EQ(TileEntry::Make(5, 3, true, true).Value, 0x3C05);
}

// Adds an editor to the opened map of TilesTest. Tests that need a specially patched image call
// Open themselves and make a local editor instead.
class BlockEditor : public TilesTest {
protected:
    // The editor is made after Open, since Open starts a fresh session when a ROM is already
    // loaded and the editor has to work on that one. Calling this again in one test therefore
    // gives a new ROM, session and editor.
    void OpenEditor(GameFamily family = GameFamily::E) {
        Open(RomBuilder(family).Build());
        Editor = std::make_unique<BlockEditorState>(S());
        Editor->Open();
    }
    std::unique_ptr<BlockEditorState> Editor;
};

TEST_F(BlockEditor, RightClickOnAnEntryMakesItTheCurrentEntry) {
    OpenEditor();
    // Put 0x3C05 into the top layer, then pick it.
    Editor->SetFlips(true, true);
    Editor->SetPalette(3);
    Editor->SelectTile(5);
    // Column 2 is the first column of the top layer, so this writes entry 4.
    Editor->PlaceAt(2, 0);
    // Flips, palette and tile go back to zero so that the values checked below can only come from
    // the pick.
    Editor->SetFlips(false, false);
    Editor->SetPalette(0);
    Editor->SelectTile(0);
    Editor->PickAt(2, 0);
    EXPECT_EQ(Editor->Palette(), 3);
    EXPECT_TRUE(Editor->XFlip());
    EXPECT_TRUE(Editor->YFlip());
    EXPECT_EQ(Editor->CurrentTile(), 5);
    EXPECT_EQ(Editor->CurrentEntry().Value, 0x3C05);
    // Picking one entry must not leave a rectangle waiting, or the next PlaceAt would put down
    // more than that entry.
    EXPECT_FALSE(Editor->TileBlockReady());
    // The tile view is drawn in palette 3 now.
    TGFX& gfx = Pair().PrimaryGfx;
    // Drawing the primary's tiles directly gives the expected picture. 128 x 8 pixels are its
    // first row of 16 tiles.
    gfx.DrawTileset(3, Pair().MapPalette);
    EXPECT_EQ(Editor->TilesetPicture().copy(0, 0, 128, 8), gfx.TilesetBitmap.copy(0, 0, 128, 8));
}

TEST_F(BlockEditor, APickedRectangleFillsTheBlockAndDropsWhatFallsOutside) {
    OpenEditor();
    Editor->SetPalette(2);
    // From column 4, row 1 to column 7, row 2 is exactly 4 x 2, so nothing is cut: tiles 0x14 to
    // 0x17 and 0x24 to 0x27.
    TileRectangle r{4, 1, 1, 1};
    r.DragTo(7, 2);
    Editor->TakeTilesetRectangle(r);
    ASSERT_TRUE(Editor->TileBlockReady());
    // Placed at the corner, the rectangle covers both layers: its left half goes to the bottom
    // layer, its right half to the top one. Its third tile, 0x16, lands in entry 4 as 0x2016 with
    // palette 2.
    Editor->PlaceAt(0, 0);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(Editor->Record().Entries[size_t(BlockEditorState::EntryIndex(column, row))].Value,
                      TileEntry::Make(4 + column + (1 + row) * 16, 2).Value);

    // The rectangle taken from the tileset stays ready when another block is selected, and the
    // placing below relies on that.
    Editor->SelectBlock(1);
    const Block before = Editor->Record();
    // From column 2 just two columns are left, so tiles 0x14, 0x15, 0x24 and 0x25 land in entries
    // 4 to 7. The other half must be dropped and not wrap into the bottom layer.
    Editor->PlaceAt(2, 0);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(Editor->Record().Entries[size_t(BlockEditorState::EntryIndex(column, row))].Value,
                      before.Entries[size_t(BlockEditorState::EntryIndex(column, row))].Value);
        for (int column = 2; column < 4; ++column)
            EXPECT_EQ(Editor->Record().Entries[size_t(BlockEditorState::EntryIndex(column, row))].Value,
                      TileEntry::Make(4 + (column - 2) + (1 + row) * 16, 2).Value);
    }
}

TEST_F(BlockEditor, ABlockRectangleCopiesEntriesUnchanged) {
    OpenEditor();
    Editor->SelectBlock(2);
    const Block source = Editor->Record();
    // Dragging from the lower right to the upper left corner of the top layer also checks that the
    // rectangle is normalised when taken. It then covers entries 4 to 7.
    TileRectangle r{3, 1, 1, 1};
    r.DragTo(2, 0);
    Editor->TakeBlockRectangle(r);
    ASSERT_TRUE(Editor->TileBlockReady());
    EXPECT_EQ(Editor->TileBlockWidth(), 2);
    EXPECT_EQ(Editor->TileBlockHeight(), 2);
    // The entries keep the palette and flips they have in the block, unlike tiles taken from the
    // tileset, which get the current palette.
    EXPECT_EQ(Editor->TileBlockEntry(0, 0).Value, source.Entries[4].Value);
    EXPECT_EQ(Editor->TileBlockEntry(1, 1).Value, source.Entries[7].Value);
}

TEST_F(BlockEditor, SavingChangesTheMapAtOnceAndSurvivesReopening) {
    OpenEditor();
    const int block = S().LoadedMap.CellBlocks[0];
    const QImage before = S().Gfx.Pictures.MapPicture.copy(0, 0, 16, 16);
    ASSERT_TRUE(Editor->SelectBlock(block));
    Editor->SetPalette(1);
    Editor->SelectTile(3);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            Editor->PlaceAt(column, row);
    ASSERT_TRUE(Editor->Save(BehaviourFields::TextsOf(Editor->Behaviour(), S().Rom.Family)));
    const QImage after = S().Gfx.Pictures.MapPicture.copy(0, 0, 16, 16);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Editor->CompositeBlock());
    EXPECT_EQ(Pair().BlockImage(block), Editor->CompositeBlock());
    EXPECT_EQ(S().Gfx.Pictures.BlockPalette.copy((block % 8) * 16, (block / 8) * 16, 16, 16).pixel(8, 8),
              Editor->CompositeBlock().pixel(8, 8));

    Reopen();
    EXPECT_EQ(S().Gfx.Pictures.MapPicture.copy(0, 0, 16, 16), after);
    uint8_t raw[16];
    S().Rom.ReadBlock(Pair().BlockRecordOffset(block), raw, 16);
    EXPECT_EQ(Block::FromBytes(raw).Entries[6].Value, TileEntry::Make(3, 1).Value);
}

struct BehaviourCase {
    GameFamily Family;
    BehaviourFields::Texts Fields;
    // Its length also sets how many bytes are compared and where the next block's record is
    // expected to begin.
    QByteArray Written; // the record as stored, and the byte behind it
};

// RS and E keep two bytes for each block, FRLG four. A single digit such as 3 has to come out as
// the full byte 03.
TEST_F(BlockEditor, BehaviourBytesAreWrittenAsTheFamilyStoresThem) {
    const BehaviourCase cases[] = {
        {GameFamily::RS, {"2A", "", "", "10"}, QByteArray::fromHex("2a10")},
        {GameFamily::E, {"3", "", "", "20"}, QByteArray::fromHex("0320")},
        {GameFamily::FRLG, {"2A", "1", "", "21"}, QByteArray::fromHex("2a010021")},
    };
    for (const BehaviourCase& c : cases) {
        SCOPED_TRACE(int(c.Family));
        OpenEditor(c.Family);
        ASSERT_TRUE(Editor->SelectBlock(1));
        const RomOffset at = Editor->BehaviourOffset();
        // Read before saving, so that a record written too long shows up as damage to the
        // following one.
        const QByteArray next = RomBytes(at + c.Written.size(), 2);
        ASSERT_TRUE(Editor->Save(c.Fields));
        EXPECT_EQ(RomBytes(at, c.Written.size()).toHex(), c.Written.toHex());
        EXPECT_EQ(RomBytes(at + c.Written.size(), 2), next); // the next block's record stays
    }
}

TEST_F(BlockEditor, ALayerValueTheGamesDoNotKnowIsWrittenOnlyWhenWanted) {
    OpenEditor(GameFamily::E);
    ASSERT_TRUE(Editor->SelectBlock(1));
    // Both records are compared together, because a refused save may write neither the block nor
    // its behaviour.
    const QByteArray before = RomBytes(Editor->BlockOffset(), 16) + RomBytes(Editor->BehaviourOffset(), 2);
    // This unsaved edit makes the block differ from the ROM. Without it, a save that wrote the
    // block before asking would go unnoticed.
    Editor->SelectTile(9);
    Editor->PlaceAt(0, 0);
    // The answer has to be queued before Save, which asks its question while it runs.
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_FALSE(Editor->Save({"01", "", "", "30"}));
    ASSERT_EQ(F.Msg.Log.size(), 1u);
    EXPECT_EQ(F.Msg.Log[0].Kind, "yesno");
    EXPECT_EQ(RomBytes(Editor->BlockOffset(), 16) + RomBytes(Editor->BehaviourOffset(), 2), before);

    EXPECT_FALSE(Editor->Save({"G1", "", "", "00"})); // not hex
    // The question from the first attempt is not counted as an error, so this one is the refusal
    // of G1.
    EXPECT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_EQ(RomBytes(Editor->BlockOffset(), 16) + RomBytes(Editor->BehaviourOffset(), 2), before);
}

TEST_F(BlockEditor, StartPalOutsideTheLoadedPalettesOpensWithPaletteZero) {
    for (const auto& [startPal, shown] : {std::pair{3, 3}, std::pair{14, 0}, std::pair{-1, 0}}) {
        OpenEditor(GameFamily::E);
        // StartPal is changed in memory after the first opening, and the editor is then opened
        // again so that it starts from the new value.
        Pair().StartPal = startPal;
        Editor->Open();
        EXPECT_EQ(Editor->Palette(), shown) << startPal;
    }
}

// Building, the indoor primary of RS and E, has 8 blocks with the next
// tileset's blocks right behind them: blocks 8 and up are absent.
TEST_F(BlockEditor, APrimaryWithFewBlocksHasNoBlocksPastThem) {
    BuiltRom rom = RomBuilder(GameFamily::E).Build();
    const BuiltTileset& building = rom.Tilesets[16];
    // In this family the pointer at header + 16 is the one to the behaviours. Set 8 * 16 = 128
    // bytes behind the first block, it leaves room for exactly 8 blocks.
    rom.PutPointer(building.Header + 16, building.Blocks + 8 * 16);
    Open(rom, "1.0");
    ASSERT_EQ(Pair().PrimaryNumber, 16);
    EXPECT_EQ(Pair().PrimaryBlockCount, 8);
    EXPECT_TRUE(Pair().IsRealBlock(7));
    EXPECT_FALSE(Pair().IsRealBlock(8));
    EXPECT_FALSE(Pair().HasImage(8));
    // The secondary's blocks still begin at 512, however few the primary has.
    EXPECT_TRUE(Pair().IsRealBlock(512));
    BlockEditorState editor(S());
    editor.Open();
    // A refused selection returns false and leaves the current block as it was.
    EXPECT_FALSE(editor.SelectBlock(9));
    EXPECT_EQ(editor.CurrentBlock(), 0);
    // The block palette shows an absent block as an empty cell in colour 0
    // of palette 0 (block 9 sits at column 1 of row 1).
    const QImage& palette = S().Gfx.Pictures.BlockPalette;
    // Row 1 covers y 16 to 31, so the picture must be at least 32 high for the copy to lie inside
    // it.
    ASSERT_GE(palette.height(), 32);
    // Comparing two QImages also compares their formats, so the expected cell is made in the one
    // the palette picture has.
    QImage empty(16, 16, QImage::Format_RGB888);
    const RgbColor background = Pair().MapPalette.Colors[0];
    empty.fill(QColor(RgbRed(background), RgbGreen(background), RgbBlue(background)));
    EXPECT_EQ(palette.copy(16, 16, 16, 16), empty);
    // A real block must look different, or a palette that was never drawn would pass.
    EXPECT_NE(palette.copy(0, 0, 16, 16), empty);
}

} // namespace
