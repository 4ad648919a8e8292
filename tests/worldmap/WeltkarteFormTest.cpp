// The world map window, driven as a user would: offscreen, controls found by name.

#include "worldmap/WeltkarteForm.h"
#include "app/TolbrekMainForm.h"
#include "events/EventsPage.h"
#include "gfx/PictureView.h"
#include "rom/Conversions.h"
#include "support/SessionFixture.h"
#include "worldmap/WorldMapFixture.h"
#include "worldmap/WorldMapPicture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <set>

namespace {

class WeltkarteFormTest : public ::testing::Test {
protected:
    void Open(const BuiltRom& rom) {
        Rom = rom;
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        F.Ask.OpenNames.push_back(F.WriteRom(rom));
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(F.S->Rom.IsOpen);
        WorldMapTest::UseAutomaticSearch(F, rom);
        ASSERT_TRUE(Window->Action("Weltkarte1")->isEnabled());
        Window->Action("Weltkarte1")->trigger();
        Form = Window->findChild<TWeltkarteForm*>("WeltkarteForm");
        ASSERT_NE(Form, nullptr);
        ASSERT_TRUE(Form->isVisible());
        F.Msg.Clear();
    }
    template <class W> W* Find(const char* name) {
        W* w = Form->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char* field) { return Find<QLineEdit>(field)->text(); }
    void Type(const char* field, const QString& text) {
        QLineEdit* w = Find<QLineEdit>(field);
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    QByteArray File() const { return F.Dir.Read("test.gba"); }

    // Declared before Window, which is built on F.S: members are destroyed in reverse order, so
    // the window goes first.
    SessionFixture F;
    BuiltRom Rom;
    std::unique_ptr<TTolbrekMainForm> Window;
    // Belongs to the window, so it is invalid after Window.reset() until it is looked up again.
    TWeltkarteForm* Form = nullptr;
};

TEST_F(WeltkarteFormTest, SelectingASquareShowsBothLayersAndPlacesTheSelection) {
    Open(RomBuilder(GameFamily::FRLG).SetRegionPosition(0x60, 3, 2).Build());
    Form->SelectSquare(3, 2);
    const int scale = Find<PictureView>("WorldmapBox")->ShownScale();
    EXPECT_EQ(Find<QLabel>("Img_Auswahl")->pos(), QPoint((3 + 4) * 8 - 4, (2 + 4) * 8 - 4) * scale);
    EXPECT_EQ(Find<QLabel>("Lbl_PosX")->text(), "3");
    EXPECT_EQ(Text("Txt_Wert"), "60");
    EXPECT_EQ(Text("Txt_Wert2"), "C5");
    EXPECT_EQ(Find<QComboBox>("Cbo_Wert_NamenListe")->currentIndex(), 0x60 - 0x58);
    // Selecting changes nothing.
    EXPECT_FALSE(F.S->WorldMapChanged);
    EXPECT_TRUE(Find<QComboBox>("Cbo_Anzahl")->isEnabled());
    EXPECT_EQ(Find<QComboBox>("Cbo_Anzahl")->count(), 4);
}

TEST_F(WeltkarteFormTest, TypedValuesAreKeptWithinTheEmptyValueAndSaved) {
    Open(RomBuilder(GameFamily::FRLG).Build());
    Form->SelectSquare(1, 1);
    Type("Txt_Wert", "FF");
    // 0xFF lies above the empty value 0xC5 and is pulled down to it while typing.
    EXPECT_EQ(Text("Txt_Wert"), "C5");
    Type("Txt_Wert", "61");
    EXPECT_TRUE(F.S->WorldMapChanged);
    const RomOffset layers = F.S->WorldMap.Places.NameLayers;
    // Square (1, 1) is byte 1 * 22 + 1 of the layer. Checked before and after the button, this
    // shows that typing alone does not write the file.
    EXPECT_NE(uint8_t(File()[layers + 22 + 1]), 0x61);
    Click("Cmd_MapSpeichern");
    EXPECT_EQ(uint8_t(File()[layers + 22 + 1]), 0x61);
    EXPECT_FALSE(F.S->WorldMapChanged);
    // Choosing a name from the list puts its value in and changes the square too.
    QComboBox* names = Find<QComboBox>("Cbo_Wert_NamenListe");
    names->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test emits it. Entry 5 is value 0x58 + 5 = 0x5D.
    emit names->activated(5);
    EXPECT_EQ(Text("Txt_Wert"), "5D");
    EXPECT_TRUE(F.S->WorldMapChanged);
}

TEST_F(WeltkarteFormTest, TheOpenMapIsSelectedAndTheTintFollowsTheValues) {
    RomBuilder b(GameFamily::E);
    // Gives map 0.0 the name that is placed on square (10, 4), so opening the map has a square to
    // select.
    b.Map(0, 0).NameNumber = 7;
    Open(b.SetRegionPosition(7, 10, 4).Build());
    Maps::MapOeffnen(*F.S, "0.0", true);
    EXPECT_EQ(Form->SelectedX(), 10);
    EXPECT_EQ(Form->SelectedY(), 4);
    // Square (10, 4) of RS/E sits at ((10 + 1) * 8, (4 + 2) * 8); its value 7 tints it red.
    const QColor tinted = Form->Picture().pixelColor(11 * 8 + 3, 6 * 8 + 3);
    Find<QCheckBox>("Chk_Farbe")->setChecked(false);
    const QColor plain = Form->Picture().pixelColor(11 * 8 + 3, 6 * 8 + 3);
    // The tint is an even mix of the plain pixel with a colour of red 255 and green 51. Comparing
    // with the untinted picture keeps the test independent of the tiles below.
    EXPECT_EQ(tinted.red(), (plain.red() + 255) / 2);
    EXPECT_EQ(tinted.green(), (plain.green() + 51) / 2);
}

// The region map is shown at 2x at first, at 1x, 3x or as large as fits on
// choice (kept as a setting); the selection follows the scale, and a pixel
// of the view is still a pixel of the picture for the mouse.
TEST_F(WeltkarteFormTest, TheMapScalesWithTheChoiceAndTheWindow) {
    Open(RomBuilder(GameFamily::E).SetRegionPosition(7, 10, 4).Build());
    auto* view = Find<PictureView>("WorldmapBox");
    auto* zoom = Find<QComboBox>("Cbo_Zoom");
    auto* selection = Find<QLabel>("Img_Auswahl");
    const QSize picture = Form->Picture().size();
    EXPECT_EQ(view->size(), picture * 2);
    for (const int scale : {1, 3, 2}) {
        zoom->setCurrentIndex(scale);
        EXPECT_EQ(view->size(), picture * scale) << scale;
        Form->SelectSquare(10, 4);
        EXPECT_EQ(selection->size(), QSize(16, 16) * scale);
        EXPECT_EQ(selection->pos(), QPoint((10 + 1) * 8 - 4, (4 + 2) * 8 - 4) * scale);
        EXPECT_EQ(view->PixelAt(QPoint(11 * 8, 6 * 8) * scale), QPoint(11 * 8, 6 * 8));
    }
    EXPECT_EQ(F.S->Profile.ReadProfileInt("WeltkarteZoom", ProfileSectionKind::Settings, 0), 2);
    // Fitting: the largest whole scale the picture's area holds, as the
    // window shrinks and grows.
    zoom->setCurrentIndex(0);
    auto* area = Find<QWidget>("WorldmapArea");
    std::set<int> scales;
    for (const QSize size : {Form->minimumSizeHint(), QSize(2400, 1600)}) {
        Form->resize(size);
        QCoreApplication::processEvents();
        const int fits =
            std::max(1, std::min(area->width() / picture.width(), area->height() / picture.height()));
        EXPECT_EQ(view->ShownScale(), std::min(fits, int(PictureView::MaxScale))) << size.width();
        scales.insert(view->ShownScale());
    }
    EXPECT_EQ(scales.size(), 2u) << "a small and a large window show it at different scales";
}

// Nothing repaints the picture while nothing changes but the blinking
// selection, and a typed value tints its square at once.
TEST_F(WeltkarteFormTest, OnlyChangesRepaintAndTheTintFollowsATypedValue) {
    Open(RomBuilder(GameFamily::E).SetRegionPosition(7, 10, 4).Build());
    auto* view = Find<PictureView>("WorldmapBox");
    auto* selection = Find<QLabel>("Img_Auswahl");
    Form->SelectSquare(10, 4);
    QCoreApplication::processEvents();
    struct Painted : QObject {
        QRegion Region;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                Region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    view->installEventFilter(&painted);
    QTest::qWait(1200); // two blinks
    EXPECT_TRUE(selection->geometry().contains(painted.Region.boundingRect()) || painted.Region.isEmpty())
        << painted.Region.boundingRect().x() << "," << painted.Region.boundingRect().y() << " "
        << painted.Region.boundingRect().width() << "x" << painted.Region.boundingRect().height();
    view->removeEventFilter(&painted);

    const QPoint inside(11 * 8 + 3, 6 * 8 + 3);
    const QColor before = Form->Picture().pixelColor(inside);
    Type("Txt_Wert", Hex(F.S->WorldMap.Geometry.Empty, 2)); // the empty value: no tint
    EXPECT_NE(Form->Picture().pixelColor(inside), before);
    Type("Txt_Wert", "07");
    EXPECT_EQ(Form->Picture().pixelColor(inside), before);
}

TEST_F(WeltkarteFormTest, RoutinesInstallFromTheButtonAndFlagsAreEdited) {
    const struct {
        GameFamily Family;
        int Value;
        const char* Flag;
    } cases[] = {{GameFamily::FRLG, 0x58, "0890"}, {GameFamily::E, 0, "086F"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Family));
        Open(RomBuilder(c.Family).SetRegionPosition(c.Value, 7, 9).Build());
        Form->SelectSquare(7, 9);
        QCheckBox* read = Find<QCheckBox>("Chk_ReadFlugFlags");
        read->setChecked(true);
        emit read->clicked(true);
        EXPECT_FALSE(read->isChecked()); // not installed yet
        EXPECT_EQ(F.Msg.Errors().size(), 1);
        Click("Cmd_FlagRoutine");
        EXPECT_TRUE(read->isChecked());
        EXPECT_EQ(Find<QCheckBox>("Chk_BlauPos")->isChecked(), c.Family == GameFamily::FRLG);
        EXPECT_EQ(Text("Txt_FlugShowFlag"), c.Flag);
        EXPECT_TRUE(Find<QPushButton>("Cmd_SaveFlugShowFlag")->isEnabled());
        Type("Txt_FlugShowFlag", "5");
        Click("Cmd_SaveFlugShowFlag");
        EXPECT_EQ(Text("Txt_FlugShowFlag"), "0005");

        // After a restart of the program the flag is still there.
        Window.reset();
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        F.Ask.OpenNames.push_back(F.Dir.File("test.gba"));
        Window->Action("Load1")->trigger();
        Window->Action("Weltkarte1")->trigger();
        Form = Window->findChild<TWeltkarteForm*>("WeltkarteForm");
        Form->SelectSquare(7, 9);
        EXPECT_TRUE(Find<QCheckBox>("Chk_ReadFlugFlags")->isChecked());
        EXPECT_EQ(Text("Txt_FlugShowFlag"), "0005");
        Window.reset();
    }
}

TEST_F(WeltkarteFormTest, TheFlyTargetOpensWithItsFlyPositions) {
    Open(RomBuilder::SampleRom().Build());
    // Starts on another map, so that the change to 0.0 further down proves the button worked.
    Maps::MapOeffnen(*F.S, "0.1", true);
    Form->SelectSquare(6, 10); // TOLBREK TOWN, whose fly target is map 0.0 at (5, 9)
    // Six bytes in hex: 00 00 for map 0.0, then x and y as little-endian halfwords, 05 00 and 09
    // 00.
    EXPECT_EQ(Text("Txt_FlugPosWerte"), "000005000900");
    QPushButton* go = Find<QPushButton>("Cmd_GotoFlugPos");
    EXPECT_EQ(go->text(), "Öffne Map, Flugposition");
    ASSERT_TRUE(go->isEnabled());
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(F.S->CurrentMapRef, "0.0");
    EXPECT_EQ(Window->Pages()->currentIndex(), int(TTolbrekMainForm::PageEvents));
    // The list of event kinds is outside the form, hence the search from the window.
    EXPECT_EQ(Window->findChild<QComboBox*>("Cbo_EventTypen")->currentIndex(),
              EventsPage::ItemOfKind(EventKind::FlugPos));
}

TEST_F(WeltkarteFormTest, RubyHidesWhatItDoesNotHave) {
    Open(RomBuilder(GameFamily::RS).SetRegionPosition(3, 4, 5).Build());
    Form->SelectSquare(4, 5);
    EXPECT_FALSE(Find<QPushButton>("Cmd_FlagRoutine")->isEnabled());
    // isHidden reports a widget's own state, whereas isVisible would also depend on its parents.
    EXPECT_TRUE(Find<QWidget>("Grp_Oben")->isHidden());
    EXPECT_FALSE(Find<QLineEdit>("Txt_Breite")->isHidden());
    // The flag is still shown for this family, but it cannot be saved.
    EXPECT_EQ(Text("Txt_FlugShowFlag"), "0863");
    EXPECT_FALSE(Find<QPushButton>("Cmd_SaveFlugShowFlag")->isEnabled());
    EXPECT_EQ(Text("Txt_PosX"), "4");
}

} // namespace
