// What a user does with the tileset tools on the sample ROM, end to end.

#include "tiles/BlockEditorState.h"
#include "tiles/BlockFile.h"
#include "tiles/TilesFixture.h"
#include "tiles/TilesetPalettes.h"
#include "tiles/TilesetPicture.h"

#include <QImageReader>

namespace {

// Runs the editor, the picture and block files and the palette writing against the sample ROM,
// each checked by its effect on the map picture.
class SampleRomTiles : public TilesTest {
protected:
    void SetUp() override {
        Open(RomBuilder::SampleRom().Build());
        // An ASSERT that fails inside Open leaves only Open, so SetUp has to look for the failure
        // itself before it goes on.
        ASSERT_FALSE(HasFatalFailure());
        // The sample's free space lies where the profile's search begins.
        S().Profile.WriteSetting("AutomatischeSuche", true);
    }
    // A deep copy, so a picture kept from before a change is not touched when the map is redrawn.
    QImage MapPicture() { return S().Gfx.Pictures.MapPicture.copy(); }
};

TEST_F(SampleRomTiles, AnEditedBlockShowsOnTheMapAndSurvivesReopening) {
    BlockEditorState editor(S());
    editor.Open();
    const int block = S().LoadedMap.CellBlocks[0];
    ASSERT_TRUE(editor.SelectBlock(block));
    const QImage before = MapPicture();
    editor.SelectTile(0x21);
    editor.SetPalette(2);
    // Columns 0 and 1 are the bottom layer; the top layer keeps its entries.
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row)
            editor.PlaceAt(column, row);
    ASSERT_TRUE(editor.Save(BehaviourFields::TextsOf(editor.Behaviour(), S().Rom.Family)));
    const QImage after = MapPicture();
    EXPECT_NE(after, before);
    Reopen();
    EXPECT_EQ(MapPicture(), after);
}

TEST_F(SampleRomTiles, AChangedTilesetPictureComesBackOnTheMap) {
    const QString path = F.Dir.File("town.png");
    // The second argument tells whether the primary is meant, so false is the secondary.
    const TilesetSide town(S(), false);
    ASSERT_TRUE(TilesetPicture::Export(S(), town, TilesetSide::StartPalette(S()), path));
    QImage picture(path);
    // The loop below writes one byte per pixel as a colour number, which holds only for an indexed
    // picture.
    ASSERT_EQ(picture.format(), QImage::Format_Indexed8);
    // An image editor turns the first row of tiles to colour 3.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 128; ++x)
            picture.scanLine(y)[x] = 3;
    ASSERT_TRUE(picture.save(path));
    const QImage before = MapPicture();
    ASSERT_TRUE(TilesetPicture::Import(S(), TilesetSide(S(), false), path))
        << F.Msg.Texts().join("|").toStdString();
    EXPECT_NE(MapPicture(), before);
    const auto tile = TilesetSide(S(), false).Gfx().TileBytes(5);
    // Tile 5 lies in the recoloured first row. A tile is 32 bytes with two pixels in each, so
    // colour 3 throughout gives 0x33.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tile.data()), 32), QByteArray(32, char(0x33)));
    const QImage shown = MapPicture();
    Reopen();
    EXPECT_EQ(MapPicture(), shown);
}

TEST_F(SampleRomTiles, ABlockFileRoundTrips) {
    const QString path = F.Dir.File("town.bvd");
    ASSERT_TRUE(BlockFile::SaveBlocksToFile(S(), TilesetSide(S(), false), path));
    const QByteArray saved = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QImage before = MapPicture();
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), path));
    EXPECT_EQ(MapPicture(), before);
    // The map picture shows neither behaviours nor blocks the map does not use. Saving again and
    // comparing the files byte for byte covers those.
    ASSERT_TRUE(BlockFile::SaveBlocksToFile(S(), TilesetSide(S(), false), F.Dir.File("again.bvd")));
    QFile again(F.Dir.File("again.bvd"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), saved);
}

TEST_F(SampleRomTiles, AWrittenPaletteColourShowsOnTheMap) {
    const QImage before = MapPicture();
    // Every colour number of every palette of the pair, in memory first.
    for (RgbColor& c : Pair().MapPalette.Colors)
        c = MakeRgb(200, 40, 8);
    EXPECT_EQ(MapPicture(), before) << "memory alone does not reach the map";
    // Writing the palettes is what redraws the map. The colour's parts, 200, 40 and 8, are
    // multiples of 8 and so survive the five bits per channel of the ROM, which lets the picture
    // after reopening match exactly.
    TilesetPalettes::WriteToRom(S());
    const QImage after = MapPicture();
    EXPECT_NE(after, before);
    Reopen();
    EXPECT_EQ(MapPicture(), after);
}

} // namespace
