#include "robustness/DamageKinds.h"
#include "robustness/DamagedRomSupport.h"

#include "support/SampleWindowTest.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>

// The desktop program over damaged images: the main window offscreen loads
// each one through its "Laden" item, opens every map the list holds, and
// shows the map and permission pages for it, so the views meet the
// pictures of broken maps (no cells, zero sizes, maps a million pixels
// wide). Nothing may escape, every box holds one of the program's texts,
// and the file stays as it was.
namespace {

class WindowOverDamagedRom : public GermanWindowTest {};

class DamagedRomWindow : public WindowOverDamagedRom, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRomWindow, TheWindowShowsEveryMapAndChangesNothing) {
    BuiltRom rom = DefaultImage(GameFamily::E);
    GetParam().Apply(rom);
    F.Ask.OpenNames.push_back(F.WriteRom(rom));
    QString escaped;
    int withCells = 0;
    try {
        Window->Action("Load1")->trigger();
        QCoreApplication::processEvents();
        // The world map window follows every map opened below.
        if (Window->Action("Weltkarte1")->isEnabled())
            Window->Action("Weltkarte1")->trigger();
        for (int b = 0; S().Rom.IsOpen && b < S().BankCount; ++b)
            for (int m = 0; m < S().MapCount[size_t(b)]; ++m) {
                Maps::MapOeffnen(S(), QString::number(b) + "." + QString::number(m), true, Window.get());
                withCells += S().LoadedMap.CellsRead ? 1 : 0;
                for (int page : {TTolbrekMainForm::PageGehDaten, TTolbrekMainForm::PageMap}) {
                    Window->Pages()->setCurrentIndex(page);
                    QCoreApplication::processEvents();
                }
            }
    } catch (const std::exception& e) {
        escaped = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(escaped.isEmpty()) << "escaped: " << escaped.toStdString();
    EXPECT_GE(withCells, GetParam().IntactMaps);
    const QStringList foreign = ForeignTexts(F.Msg.Texts());
    EXPECT_TRUE(foreign.isEmpty()) << Lines(foreign);
    EXPECT_LE(F.Msg.Log.size(), size_t(MaxMessages)) << Lines(F.Msg.Texts().mid(0, 12));
    // Showing maps writes nothing (a FRLG border repair cannot occur in E).
    EXPECT_TRUE(F.Dir.Read("test.gba") == rom.Image) << "the ROM file was changed";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRomWindow,
                         ::testing::ValuesIn(DamageKinds().begin(), DamageKinds().end()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A map too large for a picture (a damaged footer whose cells lie inside
// the file) opens in the window with empty views.
TEST_F(WindowOverDamagedRom, AMapTooLargeForAPictureOpensWithEmptyViews) {
    RomBuilder b(GameFamily::E);
    b.SetImageSize(2 * 1024 * 1024);
    BuiltRom rom = b.Build();
    const BuiltMap& map = rom.Map(0, 0);
    rom.PutU32(map.Footer, 1024);
    rom.PutU32(map.Footer + 4, 300);
    rom.PutPointer(map.Footer + 12, rom.FreeSpaceStart);
    F.Ask.OpenNames.push_back(F.WriteRom(rom));
    Window->Action("Load1")->trigger();
    ASSERT_TRUE(S().Rom.IsOpen);
    for (const char* ref : {"0.1", "0.0", "1.0", "0.0"}) {
        Maps::MapOeffnen(S(), ref, true, Window.get());
        for (int page : {TTolbrekMainForm::PageGehDaten, TTolbrekMainForm::PageMap}) {
            Window->Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
        }
    }
    EXPECT_TRUE(S().LoadedMap.CellsRead);
    EXPECT_TRUE(S().Gfx.Pictures.MapPicture.isNull());
    EXPECT_TRUE(F.Msg.Log.empty()) << Lines(F.Msg.Texts());
}

} // namespace
