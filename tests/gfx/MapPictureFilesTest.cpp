#include "gfx/GfxFixture.h"

#include "gfx/MapPictureFiles.h"
#include "gfx/MapRenderer.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"

#include <QDir>

class MapPictureFilesTest : public GfxTest {
protected:
    BuiltRom Built;
    void Load(const RomBuilder& builder) {
        Built = builder.Build();
        ASSERT_TRUE(F.LoadRom(Built)) << F.Msg.Texts().join(" | ").toStdString();
        MapListBuilder::BuildMapList(S());
        F.Msg.Clear();
    }
};

TEST_F(MapPictureFilesTest, RenderAllWritesEveryMapAtSixteenPixelsPerCell) {
    RomBuilder b(GameFamily::FRLG);
    b.Map(0, 1).Width = 13;
    b.Map(0, 1).Height = 9;
    Load(b);
    S().Profile.WriteSetting("Gitter", true); // the editor's grid is not part of these pictures
    const QString folder = F.Dir.File("pictures");
    const MapPictureFiles::RenderAllResult r = MapPictureFiles::RenderAllMaps(S(), folder);
    EXPECT_EQ(r.Rendered, int(Built.Maps.size()));
    EXPECT_EQ(r.Failed, 0);
    EXPECT_GE(r.Milliseconds, 0);
    EXPECT_EQ(QDir(folder).entryList({"*.png"}, QDir::Files).size(), int(Built.Maps.size()));

    const QImage saved = QImage(folder + "/0.1.png").convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(saved.size(), QSize(13 * 16, 9 * 16));
    Maps::MapOeffnen(S(), "0.1", true);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const int block = S().LoadedMap.CellBlocks[size_t(y * 13 + x)];
            ASSERT_EQ(saved.copy(16 * x, 16 * y, 16, 16), S().Gfx.Tilesets.BlockImages[size_t(block)])
                << x << "," << y;
        }
}

TEST_F(MapPictureFilesTest, PermissionPictureIsTheOverlay) {
    Load(RomBuilder(GameFamily::E));
    Maps::MapOeffnen(S(), "0.0", true);
    S().Profile.WriteSetting("GehDataTrasparenz", 0.0);
    const QImage overlay = MapPictureFiles::RenderOpenMap(S(), true);
    const QImage map = MapPictureFiles::RenderOpenMap(S(), false);
    ASSERT_EQ(overlay.size(), map.size());
    const int v = S().LoadedMap.CellPermissions[0];
    EXPECT_EQ(overlay.copy(0, 0, 16, 16), PermissionPalette(S()).copy(0, 16 * v, 16, 16));
}

TEST_F(MapPictureFilesTest, MapsWithoutCellsAreCountedAsFailures) {
    Load(RomBuilder(GameFamily::E));
    // Break map 0.1's footer: its cell pointer is no pointer any more.
    S().Rom.WriteLong(Built.Map(0, 1).Footer + 12, 0x12345678);
    const MapPictureFiles::RenderAllResult r = MapPictureFiles::RenderAllMaps(S(), F.Dir.File("out"));
    EXPECT_EQ(r.Rendered, int(Built.Maps.size()) - 1);
    EXPECT_EQ(r.Failed, 1);
    EXPECT_FALSE(QFile::exists(F.Dir.File("out/0.1.png")));
}

// A map must look the same whatever was opened before it. Map 0.1 is drawn
// wholly with secondary block 0, which uses a tile and a palette of the
// primary; map 0.0 before it has the same secondary and another primary, so
// opening 0.1 after 0.0 reloads only the primary.
TEST_F(MapPictureFilesTest, AMapLooksTheSameWhateverWasOpenedBefore) {
    RomBuilder b(GameFamily::E);
    b.Map(0, 0).PrimaryTileset = RomBuilder::BuildingTileset(GameFamily::E);
    b.Map(0, 0).SecondaryTileset = 1;
    MapPlan& plan = b.Map(0, 1);
    plan.PrimaryTileset = 0;
    plan.SecondaryTileset = 1;
    plan.Cells.assign(size_t(plan.Width * plan.Height), uint16_t(512));
    BuiltRom built = b.Build();
    for (int e = 0; e < 8; ++e)
        built.PutU16(built.Tilesets[1].Blocks + 2 * e, TileEntry::Make(3, 2).Value);

    // Alone, in a session of its own.
    SessionFixture fresh;
    ASSERT_TRUE(fresh.LoadRom(built));
    MapListBuilder::BuildMapList(*fresh.S);
    Maps::MapOeffnen(*fresh.S, "0.1", true);
    const QImage alone = MapPictureFiles::RenderOpenMap(*fresh.S, false);
    // The block really differs with the other primary, or the test shows nothing.
    Maps::MapOeffnen(*fresh.S, "0.0", true);
    ASSERT_NE(fresh.S->Gfx.Tilesets.BlockImages[512], alone.copy(0, 0, 16, 16));

    Built = built;
    ASSERT_TRUE(F.LoadRom(Built));
    MapListBuilder::BuildMapList(S());
    Maps::MapOeffnen(S(), "0.0", true);
    Maps::MapOeffnen(S(), "0.1", true);
    EXPECT_EQ(MapPictureFiles::RenderOpenMap(S(), false), alone) << "render after another map";

    const QString folder = F.Dir.File("all");
    const MapPictureFiles::RenderAllResult r = MapPictureFiles::RenderAllMaps(S(), folder);
    ASSERT_EQ(r.Failed, 0);
    EXPECT_EQ(QImage(folder + "/0.1.png").convertToFormat(QImage::Format_RGB888), alone) << "render-all";
}
