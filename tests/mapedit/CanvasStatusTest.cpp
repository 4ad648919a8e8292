/*
 * Checks the status bar texts of the map, the block palette and the permission page, first from
 * the functions that build them and then through the mouse handlers that send them. Pixel
 * positions become cells of 16 x 16, the cell's value is looked up, and the finished text lands in
 * Status. The permission descriptions come from a list in the edit state that Refill replaces once
 * a language is open.
 */
#include "mapedit/MapEditFixture.h"

#include "mapedit/CanvasStatus.h"
#include "mapedit/MapCanvasInput.h"
#include "mapedit/PermissionInput.h"
#include "mapedit/PermissionTexts.h"

namespace {

class CanvasStatusTest : public MapEditTest {};

TEST_F(CanvasStatusTest, TheMapAndPaletteTextsReadAsTheyShould) {
    std::vector<std::vector<int>> blocks(4, std::vector<int>(12, 1));
    // Rows come first in this table, so [3][10] is the cell at x = 10, y = 3, and the text shows
    // 10 in hex as 0A.
    blocks[3][10] = 0x12;
    OpenMap(blocks);
    EXPECT_EQ(CanvasStatus::MapCell(S(), 10, 3), "X: 0A Y: 03        Block: 0012");
    EXPECT_EQ(CanvasStatus::PickedBlock(S(), 0x12), "Block: 0012");

    // Block 0x1FF of a primary tileset whose blocks begin at 0x3DF000.
    TilesetPair& pair = S().Gfx.Tilesets;
    // A block record is 16 bytes, so block 0x1FF lies at 0x3DF000 + 0x1FF0 = 0x3E0FF0.
    pair.PrimaryBlocks = 0x3DF000;
    EXPECT_EQ(CanvasStatus::PaletteBlock(S(), 0x1FF), "Block: 1FF Offset: 3E0FF0");
    EXPECT_EQ(CanvasStatus::PaletteBlock(S(), 5), "Block: 05 Offset: 3DF050");
    // A secondary block counts from the secondary tileset's own records.
    pair.SecondaryBlocks = 0x12340;
    EXPECT_EQ(CanvasStatus::PaletteBlock(S(), pair.Teil1Bloecke + 2), "Block: 202 Offset: 12360");
    // BlockCount is the first number without a block, so the text is empty.
    EXPECT_EQ(CanvasStatus::PaletteBlock(S(), pair.BlockCount), "");
}

TEST_F(CanvasStatusTest, TheMouseSetsTheTextsOnlyWhereThereIsSomethingToShow) {
    OpenMap({{1, 2}, {3, 4}}, {{0, 0x0C}, {0x10, 0x3C}});
    MapCanvasInput::MapMouseMove(S(), {20, 20});
    EXPECT_EQ(Status.last(), "X: 01 Y: 01        Block: 0004");
    // x = 40 is column 2 of a map two cells wide, so no text is sent and the list keeps its one
    // entry.
    MapCanvasInput::MapMouseMove(S(), {40, 5});
    EXPECT_EQ(Status.size(), 1);

    MapCanvasInput::PaletteMouseMove(S(), {16 * 3, 0});
    EXPECT_TRUE(Status.last().startsWith("Block: 03 Offset: ")) << Status.last().toStdString();
    // Over a palette cell without a block the panel is emptied.
    MapCanvasInput::PaletteMouseMove(S(), {0, 16 * 200});
    EXPECT_EQ(Status.last(), "");

    Status.clear();
    PermissionInput::PictureMouseMove(S(), {17, 2});
    EXPECT_EQ(Status, QStringList{"X: 01 Y: 00        Block: 0C=Mit allen Dingen Begehbar"});
    // Beyond the map's right or bottom edge the status bar stays as it is.
    PermissionInput::PictureMouseMove(S(), {33, 2});
    PermissionInput::PictureMouseMove(S(), {2, 40});
    EXPECT_EQ(Status.size(), 1);
    // The permission palette has one value per row of 16 pixels: y = 260 is row 16, value 0x10.
    PermissionInput::PaletteMouseMove(S(), {3, 16 * 0x10 + 4});
    EXPECT_EQ(Status.last(), "GehBlock: 10 10=Oben begehbar(alles) unten nicht");
    PermissionInput::PaletteMouseMove(S(), {3, 16 * 0x05});
    EXPECT_EQ(Status.last(), "GehBlock: 05 05=???");
}

TEST_F(CanvasStatusTest, TheValueTextsComeFromTheLanguageOnceOneIsOpen) {
    OpenMap({{1}});
    // The list is indexed by the permission value, 0 to 0x3F, and each text checked here starts
    // with that value in hex.
    const QStringList builtIn = PermissionTexts::BuiltIn();
    ASSERT_EQ(builtIn.size(), 64);
    EXPECT_EQ(builtIn[0x3C], "3C=Oben und Unten begehbar(alles)");
    EXPECT_EQ(builtIn[0x3F], "3F=???");
    // No language file yet: the built-in texts stay.
    PermissionTexts::Refill(S());
    EXPECT_EQ(S().MapEdit.Werte, builtIn);

    S().Texts.ReadLanguageList(S().ProfileIni);
    // The language list must be read first, since IndexOf looks the name up in it.
    S().Texts.OpenLanguage(S().Texts.IndexOf("English"));
    ASSERT_TRUE(S().Texts.IsFileOpen());
    PermissionTexts::Refill(S());
    EXPECT_EQ(PermissionTexts::Of(S(), 0x35), "35=Impassable, elevation 13");
    // 64 is one past the last value and gives an empty text instead of reading beyond the list.
    EXPECT_EQ(PermissionTexts::Of(S(), 64), "");
}

} // namespace
