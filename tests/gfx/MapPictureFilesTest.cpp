#include "gfx/GfxFixture.h"

#include "cli/CliTestSupport.h"
#include "events/EventCanvas.h"

#include "gfx/MapPictureFiles.h"
#include "gfx/MapRenderer.h"
#include "gfx/PictureExport.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"

#include <QDir>
#include <csignal>
#include <random>
#include <sys/resource.h>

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
            ASSERT_EQ(saved.copy(16 * x, 16 * y, 16, 16), S().Gfx.Tilesets.BlockImage(block))
                << x << "," << y;
        }
}

TEST_F(MapPictureFilesTest, PermissionPictureIsTheOverlay) {
    Load(RomBuilder(GameFamily::E));
    Maps::MapOeffnen(S(), "0.0", true);
    S().Profile.WriteSetting("GehDataTrasparenz", 0.0);
    const QImage overlay = MapPictureFiles::RenderOpenMap(S(), {.Permissions = true});
    const QImage map = MapPictureFiles::RenderOpenMap(S(), {});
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
    const QImage alone = MapPictureFiles::RenderOpenMap(*fresh.S, {});
    // The block really differs with the other primary, or the test shows nothing.
    Maps::MapOeffnen(*fresh.S, "0.0", true);
    ASSERT_NE(fresh.S->Gfx.Tilesets.BlockImage(512), alone.copy(0, 0, 16, 16));

    Built = built;
    ASSERT_TRUE(F.LoadRom(Built));
    MapListBuilder::BuildMapList(S());
    Maps::MapOeffnen(S(), "0.0", true);
    Maps::MapOeffnen(S(), "0.1", true);
    EXPECT_EQ(MapPictureFiles::RenderOpenMap(S(), {}), alone) << "render after another map";

    const QString folder = F.Dir.File("all");
    const MapPictureFiles::RenderAllResult r = MapPictureFiles::RenderAllMaps(S(), folder);
    ASSERT_EQ(r.Failed, 0);
    EXPECT_EQ(QImage(folder + "/0.1.png").convertToFormat(QImage::Format_RGB888), alone) << "render-all";
}

namespace {
// A picture of `colours` distinct colours in runs, as map pictures are.
QImage PictureOfColours(int colours) {
    QImage picture(160, 96, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int c = ((y / 4) * 40 + x / 4) % colours;
            uint8_t* p = picture.scanLine(y) + 3 * x;
            p[0] = uint8_t(c * 37);
            p[1] = uint8_t(c >> 1);
            p[2] = uint8_t(255 - c);
        }
    return picture;
}

// While alive, no file of this process may grow past `bytes`: the way a
// full disk refuses a write, for every user including the superuser.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Old);
        rlimit limit = Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Old{};
    void (*OldHandler)(int) = nullptr;
};
} // namespace

TEST(CompactPng, KeepsEveryPixelInAsFewBitsAsThePictureAllows) {
    struct Case {
        int Colours;
        QImage::Format Stored;
    };
    for (const Case c : {Case{1, QImage::Format_Indexed8}, Case{256, QImage::Format_Indexed8},
                         Case{257, QImage::Format_RGB32}}) {
        SCOPED_TRACE(c.Colours);
        TempDir dir;
        const QImage picture = PictureOfColours(c.Colours);
        ASSERT_TRUE(SaveCompactPng(picture, dir.File("p.png")));
        const QImage back(dir.File("p.png"));
        EXPECT_EQ(back.format(), c.Stored);
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), picture);
    }
}

TEST(CompactPng, AFailedWriteLeavesTheOldFileAndNothingElse) {
    // Noise does not compress: every file is far larger than the disk allows.
    QImage noise(256, 256, QImage::Format_RGB888);
    std::mt19937 random(5);
    for (int y = 0; y < 256; ++y)
        for (int i = 0; i < 256 * 3; ++i)
            noise.scanLine(y)[i] = uint8_t(random());
    struct Case {
        const char* Name;
        bool (*Save)(const QImage&, const QString&);
    };
    for (const Case c : {Case{"picture.png", SavePictureFile}, Case{"picture.bmp", SavePictureFile},
                         Case{"compact.png", SaveCompactPng}}) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const QString path = dir.Write(c.Name, "the old picture");
        {
            const FileSizeLimit full(4096);
            EXPECT_FALSE(c.Save(noise, path));
        }
        EXPECT_EQ(dir.Read(c.Name), "the old picture");
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.Name});
        // With room on the disk the same write succeeds.
        ASSERT_TRUE(c.Save(noise, path));
        EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB888), noise);
    }
}

TEST_F(MapPictureFilesTest, EventsLayerIsTheEventsPageWithEveryKindShown) {
    RomBuilder b(GameFamily::E);
    MapPlan& plan = b.Map(0, 0);
    plan.People = {PersonPlan{.X = 2, .Y = 3}};
    plan.Warps = {WarpPlan{.X = 6, .Y = 2}};
    plan.ScriptTriggers = {ScriptTriggerPlan{.X = 6, .Y = 4}};
    plan.Signposts = {SignpostPlan{.X = 8, .Y = 2}};
    Load(b);
    // The editor's own view settings do not reach the file: no grid, and
    // the other kinds are drawn although the editor hides them by default.
    S().Profile.WriteSetting("Gitter", true);
    ASSERT_TRUE(S().Profile.ReadProfileBool("AndereEventsAusblenden", ProfileSectionKind::Settings, true));
    Maps::MapOeffnen(S(), "0.0", true);
    const QImage plain = MapPictureFiles::RenderOpenMap(S(), {}).convertToFormat(QImage::Format_RGB888);
    const QImage events =
        MapPictureFiles::RenderOpenMap(S(), {.Events = true}).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(events.size(), plain.size());

    S().Profile.WriteSetting("Gitter", false);
    InvalidateMapPicture(S());
    DrawMap(S());
    EventCanvas::DrawEventCanvas(S(), {.Sprites = true, .HideOthers = false, .MarkSelected = false});
    EXPECT_EQ(events, S().Gfx.Pictures.EventPicture) << "the events page with every kind and no frame";

    const auto cellChanged = [&](int x, int y) {
        return events.copy(16 * x, 16 * y, 16, 16) != plain.copy(16 * x, 16 * y, 16, 16);
    };
    for (const QPoint cell : {QPoint(2, 3), QPoint(6, 2), QPoint(6, 4), QPoint(8, 2)})
        EXPECT_TRUE(cellChanged(cell.x(), cell.y())) << cell.x() << "," << cell.y();
    EXPECT_FALSE(cellChanged(10, 6)) << "a cell without an event";

    // The command line writes the same picture, for one map and for all.
    const QString rom = F.Dir.File("events.gba");
    ASSERT_TRUE(Built.WriteFile(rom));
    const CliRun one = CliRun::Run({"render", rom, "0.0", F.Dir.File("one.png"), "--events"});
    ASSERT_EQ(one.ExitCode, 0) << one.Err.toStdString();
    EXPECT_EQ(QImage(F.Dir.File("one.png")).convertToFormat(QImage::Format_RGB888), events);
    const CliRun all = CliRun::Run({"render-all", rom, F.Dir.File("all"), "--events"});
    ASSERT_EQ(all.ExitCode, 0) << all.Err.toStdString();
    EXPECT_EQ(QImage(F.Dir.File("all/0.0.png")).convertToFormat(QImage::Format_RGB888), events);
    const CliRun without = CliRun::Run({"render", rom, "0.0", F.Dir.File("plain.png")});
    ASSERT_EQ(without.ExitCode, 0) << without.Err.toStdString();
    EXPECT_EQ(QImage(F.Dir.File("plain.png")).convertToFormat(QImage::Format_RGB888), plain);
}
