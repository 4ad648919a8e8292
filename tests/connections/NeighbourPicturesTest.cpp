#include "connections/NeighbourPictures.h"
#include "connections/Connections.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapCell.h"
#include "maps/MapsFixture.h"

namespace {

// Map 0.0 (8 x 6) with a neighbour above (0.1, 10 x 12, at offset 2), one
// to the left (0.2, 8 x 8, at -1) and one to the right (0.3) whose
// tilesets are not 0.0's; a dive record and a record of a map that
// does not exist are not drawn.
class NeighbourPicturesTest : public MapsTest {
protected:
    void SetUp() override {
        RomBuilder b = BanksOf(GameFamily::E, {4});
        MapPlan& centre = b.Map(0, 0);
        centre.Width = 8;
        centre.Height = 6;
        centre.Connections = {{2, 2, 0, 1}, {3, -1, 0, 2}, {4, 0, 0, 3}, {5, 0, 0, 1}, {1, 0, 9, 9}};
        b.Map(0, 1).Width = 10;
        b.Map(0, 1).Height = 12;
        MapPlan& right = b.Map(0, 3);
        right.PrimaryTileset = RomBuilder::BuildingTileset(GameFamily::E);
        right.SecondaryTileset = 3;
        Reload(b.Build());
    }
    // Loads the image with the real tileset loading (the fixture only records it).
    void Reload(const BuiltRom& rom) {
        Load(rom);
        S().MapUi.LoadTilesets = [this](RomOffset a, RomOffset b) { LoadMapTilesets(S(), a, b); };
        Open("0.0");
    }
    static QRgb Dimmed(QRgb c) { return qRgb(qRed(c) * 9 / 16, qGreen(c) * 9 / 16, qBlue(c) * 9 / 16); }
};

TEST_F(NeighbourPicturesTest, TheSidesAreDrawnAtTheirOffsetsAlongTheEdge) {
    const std::vector<NeighbourPicture> pictures = NeighbourPictures::Build(S());
    ASSERT_EQ(pictures.size(), 3u);
    // Above: the last eight rows of 0.1, from x = 2 blocks.
    EXPECT_EQ(pictures[0].Direction, 2);
    EXPECT_EQ(pictures[0].Area, QRect(32, -128, 160, 128));
    // Left: the last eight columns of 0.2, one block higher than the map.
    EXPECT_EQ(pictures[1].Area, QRect(-128, -16, 128, 128));
    // Right: right of the map's last column.
    EXPECT_EQ(pictures[2].Record, 2);
    EXPECT_EQ(pictures[2].Area, QRect(128, 0, 128, 128));
    for (const NeighbourPicture& p : pictures)
        EXPECT_EQ(p.Picture.size(), p.Area.size());
}

TEST_F(NeighbourPicturesTest, NeighboursAreDrawnDimmedWithTheOpenMapsTilesetsOrTheirOwn) {
    // 0.3's first cell holds a block number the open map's pair lacks.
    BuiltRom rom = Rom;
    rom.PutU16(Rom.Map(0, 3).Cells, MapCell::Pack(1000, MapCell::PermissionOf(rom.U16(Rom.Map(0, 3).Cells))));
    Reload(rom);
    ASSERT_TRUE(S().Gfx.Tilesets.BlockImage(1000).isNull());
    const int block = 1;
    const QImage open = S().Gfx.Tilesets.BlockImage(block);
    const std::vector<NeighbourPicture> asInGame = NeighbourPictures::Build(S());
    const std::vector<NeighbourPicture> own = NeighbourPictures::Build(S(), true);
    ASSERT_EQ(asInGame.size(), 3u);
    ASSERT_EQ(own.size(), 3u);
    // The neighbour above shares 0.0's tilesets: its grass is 0.0's block 1 either way.
    const QImage& grass = S().Gfx.Tilesets.BlockImage(1);
    EXPECT_EQ(asInGame[0].Picture.pixel(3, 5), Dimmed(grass.pixel(3, 5)));
    EXPECT_EQ(own[0].Picture.pixel(3, 5), Dimmed(grass.pixel(3, 5)));
    // The right neighbour's block 1 (its second cell): by default the open
    // map's, as the game shows it from here; with its own tilesets as the
    // neighbour shows it when it is opened itself.
    Open("0.3");
    const QImage theirs = S().Gfx.Tilesets.BlockImage(block);
    ASSERT_NE(open, theirs);
    for (const QPoint p : {QPoint(0, 0), QPoint(7, 9), QPoint(15, 15)}) {
        EXPECT_EQ(asInGame[2].Picture.pixel(p + QPoint(16, 0)), Dimmed(open.pixel(p)));
        EXPECT_EQ(own[2].Picture.pixel(p + QPoint(16, 0)), Dimmed(theirs.pixel(p)));
        EXPECT_EQ(asInGame[2].Picture.pixel(p), qRgb(0, 0, 0)) << "a block the open pair lacks";
    }
}

TEST_F(NeighbourPicturesTest, NoMapOrADamagedNeighbourDrawsNothing) {
    BuiltRom damaged = Rom;
    damaged.PutU32(Rom.Map(0, 1).Footer, 0x10000); // 0.1's layout is not valid
    Reload(damaged);
    F.Msg.Clear();
    const std::vector<NeighbourPicture> pictures = NeighbourPictures::Build(S());
    EXPECT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(F.Msg.Texts().isEmpty());
    S().MapFileMode = true;
    Connections::Load(S());
    EXPECT_TRUE(NeighbourPictures::Build(S()).empty());
}

} // namespace
