/*
 * Runs the block palette width, transparency and grid commands of the view menus on a small open
 * map and checks what they leave in the settings, the messages and the pictures. The answer to an
 * input box is queued in F.Ask.Inputs before the command runs; with nothing queued the box counts
 * as cancelled. The grid command asks nothing: its setting is written first, and ApplyGrid then
 * brings the pictures in line with it.
 */
#include "mapedit/MapEditFixture.h"

#include "gfx/ViewSettings.h"
#include "mapedit/MapViewMenus.h"
#include "rom/Errors.h"

namespace {

class MapViewMenusTest : public MapEditTest {
protected:
    // The default of -1 lies outside the accepted shares 0.0 to 1.0, so a missing setting cannot
    // pass for a stored one.
    double Weight() {
        return S().Profile.ReadProfileFloat("GehDataTrasparenz", ProfileSectionKind::Settings, -1);
    }
};

TEST_F(MapViewMenusTest, TheBlockPaletteWidthIsAskedForAndChecked) {
    OpenPlainMap(2, 2);
    F.Ask.Inputs.push_back("5");
    EXPECT_TRUE(MapViewMenus::ChangeBlockPaletteWidth(S()));
    EXPECT_EQ(F.Ask.LastCaption, "Einstellung BlockPaletteBreite ändern");
    EXPECT_EQ(F.Ask.LastPrompt,
              "Bitte geben  Sie eine neue Breite an, in welcher dieBlockPalette angezeigt werden soll.");
    EXPECT_EQ(ViewSettings::BlocksPerRow(S()), 5);
    // The palette picture is already laid out anew when the call returns: 5 blocks of 16 pixels
    // make 80.
    EXPECT_EQ(S().Gfx.Pictures.BlockPalette.width(), 5 * 16);

    // Below 1 cannot be laid out; a word is not a number. Both keep the width.
    F.Ask.Inputs.push_back("0");
    EXPECT_FALSE(MapViewMenus::ChangeBlockPaletteWidth(S()));
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Ungültige Eingabe"});
    F.Ask.Inputs.push_back("breit");
    // The exception leaves the command without a message, which is why the error count below is
    // still 1.
    EXPECT_THROW(MapViewMenus::ChangeBlockPaletteWidth(S()), ConversionError);
    // Cancelled: nothing at all.
    EXPECT_FALSE(MapViewMenus::ChangeBlockPaletteWidth(S()));
    EXPECT_EQ(ViewSettings::BlocksPerRow(S()), 5);
    EXPECT_EQ(F.Msg.Errors().size(), 1);
}

TEST_F(MapViewMenusTest, TheTransparencyTakesOnlyShares) {
    OpenPlainMap(2, 2);
    struct Case {
        QString Answer;
        bool Accepted;
        double Stored;
    };
    const Case cases[] = {{"1.5", false, 0.3}, {"-0.1", false, 0.3}, {"halb", false, 0.3},  {"", false, 0.3},
                          {"0", true, 0.0},    {"1", true, 1.0},     {" 0.75 ", true, 0.75}};
    for (const Case& c : cases) {
        // Each round starts from 0.3, so a refused answer must leave exactly that and an accepted
        // one cannot carry over into the next case.
        S().Profile.WriteSetting("GehDataTrasparenz", 0.3);
        F.Msg.Clear();
        F.Ask.Inputs.push_back(c.Answer);
        EXPECT_EQ(MapViewMenus::ChangeTransparency(S()), c.Accepted) << c.Answer.toStdString();
        EXPECT_DOUBLE_EQ(Weight(), c.Stored) << c.Answer.toStdString();
        EXPECT_EQ(F.Msg.Errors(), c.Accepted ? QStringList() : QStringList{"Ungültige Eingabe"})
            << c.Answer.toStdString();
    }
    EXPECT_EQ(F.Ask.LastCaption, "Geh Daten Transparenz");
    EXPECT_EQ(F.Ask.LastPrompt, "Wie stark soll die Transparenz sein? (Wert zwischen 1.0 und 0.0)");
}

TEST_F(MapViewMenusTest, TheTransparencyRedrawsTheOverlayOfTheShownPage) {
    OpenPlainMap(2, 2);
    S().Gfx.Pictures.PermissionPageShown = true;
    DrawPermissions(S(), false);
    F.Ask.Inputs.push_back("1");
    ASSERT_TRUE(MapViewMenus::ChangeTransparency(S()));
    // With the map's full share the overlay is the map picture itself.
    EXPECT_EQ(S().Gfx.Pictures.PermissionPicture, S().Gfx.Pictures.MapPicture);
}

TEST_F(MapViewMenusTest, TheGridIsDrawnIntoMapAndPalette) {
    OpenPlainMap(3, 3);
    S().Profile.WriteSetting("Gitter", true);
    MapViewMenus::ApplyGrid(S(), true);
    EXPECT_EQ(MapCellPicture(1, 1), WithGridEdges(BlockImage(1)));
    // The palette's inner lines: the cell of block 9 (column 1, row 1).
    EXPECT_EQ(CellOf(S().Gfx.Pictures.BlockPalette, 1, 1), WithGridEdges(BlockImage(9)));

    // Away from the map pages only the palette follows; the map waits.
    S().Profile.WriteSetting("Gitter", false);
    MapViewMenus::ApplyGrid(S(), false);
    EXPECT_FALSE(S().Gfx.Pictures.MapPictureValid);
    EXPECT_EQ(CellOf(S().Gfx.Pictures.BlockPalette, 1, 1), BlockImage(9));
    // DrawMap makes up for the postponed drawing and goes by the setting as it is now, without the
    // grid.
    DrawMap(S());
    EXPECT_EQ(MapCellPicture(1, 1), BlockImage(1));
}

} // namespace
