#include "maps/MapListPanel.h"
#include "app/TolbrekMainForm.h"
#include "maps/MapLayoutPanel.h"
#include "rom/Errors.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The main window offscreen with a copy of the sample ROM: the tree and the
// combo boxes are driven by their object names.
class MapListPanelTest : public ::testing::Test {
protected:
    // The language is set before the window is built because the tests compare German texts. The
    // file name must be queued before the load item runs.
    void SetUp() override {
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        const QString path = F.Dir.File("demo.gba");
        QFile::copy(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba", path);
        // QFile::copy takes over the source's permissions, so a copy of a read-only file could not
        // be written without this.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        F.Ask.OpenNames.push_back(path);
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(F.S->Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
        // Messages from loading are dropped, so that later checks see only what the test itself
        // caused.
        F.Msg.Clear();
    }

    // A missing control is reported with its name; the null pointer still goes back to the caller.
    template <class W> W* Find(const char* name) const {
        W* w = Window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTreeWidget* Tree() const { return Find<QTreeWidget>("MapList"); }
    // The first item in tree order whose text ends with text.
    QTreeWidgetItem* Item(const QString& text) const {
        // Comparing only the end lets "(0.1)" find a map without its name. Null is returned if no
        // item matches.
        QTreeWidgetItemIterator it(Tree());
        for (; *it; ++it)
            if ((*it)->text(0).endsWith(text))
                return *it;
        return nullptr;
    }
    QStringList TopTexts() const {
        QStringList texts;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            texts << Tree()->topLevelItem(i)->text(0);
        return texts;
    }
    static QStringList ChildTexts(const QTreeWidgetItem* item) {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    void DoubleClick(const QString& text) {
        QTreeWidgetItem* item = Item(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        // The item is made current first, as a real double click would do, and the signal then
        // needs no mouse position.
        Tree()->setCurrentItem(item);
        emit Tree()->itemDoubleClicked(item, 0);
    }
    // QIcon has no comparison operator, so icons are compared as 16 x 16 images.
    static QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
};

TEST_F(MapListPanelTest, TheLoadedRomShowsAllItsParts) {
    EXPECT_EQ(TopTexts(), (QStringList{"Aus Header", "Aus Ini", "Layouts", "Map Dateien"}));
    const QStringList banks = ChildTexts(Tree()->topLevelItem(0));
    EXPECT_EQ(banks.mid(0, 3), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(banks.mid(3),
              (QStringList{"Reservierte Leere MapBank [BankNr 3]", "Reservierte Leere MapBank [BankNr 4]"}));
    EXPECT_EQ(ChildTexts(Tree()->topLevelItem(0)->child(0)),
              (QStringList{"TOLBREK TOWN (0.0)", "ROUTE 1 (0.1)"}));
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));
    auto* sort = Find<QComboBox>("Cbo_HeaderSortierung");
    EXPECT_TRUE(sort->isEnabled());
    EXPECT_EQ(sort->count(), 5);
    EXPECT_EQ(sort->itemText(2), "Nach TilsetNummer");
    // Closed groups show the closed picture, maps the leaf.
    const auto icons = MapListPanel::NodeIcons();
    EXPECT_EQ(Picture(Tree()->topLevelItem(0)->icon(0)), Picture(icons[1]));
    EXPECT_EQ(Picture(Item("(0.1)")->icon(0)), Picture(icons[0]));
}

TEST_F(MapListPanelTest, ADoubleClickOpensTheMapAndMarksItsNode) {
    DoubleClick("ROUTE 1 (0.1)");
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    EXPECT_EQ(Window->StatusText(0), "Map geladen.  Index: 0.1");
    EXPECT_EQ(Window->windowTitle(), "Tolbrek - ROUTE 1 (0.1)");
    EXPECT_FALSE(Window->NoMapShown());
    EXPECT_TRUE(Window->Action("Img_PrevMap")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("MapCanvasPanel")->isHidden());
    // Picture 3 marks the open map and picture 0 is the plain leaf.
    const auto icons = MapListPanel::NodeIcons();
    EXPECT_EQ(Picture(Item("(0.1)")->icon(0)), Picture(icons[3]));

    DoubleClick("QUIET CAVE (2.0)");
    // Opening a second map must take the mark off the first, so that only one node looks open.
    EXPECT_EQ(Picture(Item("(0.1)")->icon(0)), Picture(icons[0]));
    EXPECT_EQ(Picture(Item("(2.0)")->icon(0)), Picture(icons[3]));
    EXPECT_EQ(Window->StatusText(0), "Map geladen.  Index: 2.0");

    // The pages may be changed now.
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    EXPECT_EQ(Window->Pages()->currentIndex(), TTolbrekMainForm::PageHeader);
}

TEST_F(MapListPanelTest, EnterOpensFoldsAndOffersNewMaps) {
    // Map texts end with a bracket, so the first text that ends in "1" is bank 1 itself; the check
    // below makes sure of it.
    QTreeWidgetItem* bank = Item("1");
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->text(0), "1");
    Tree()->setCurrentItem(bank);
    // On a group Enter only folds: the first press opens it and shows picture 2, the second closes
    // it again.
    QTest::keyClick(Tree(), Qt::Key_Return);
    EXPECT_TRUE(bank->isExpanded());
    const auto icons = MapListPanel::NodeIcons();
    EXPECT_EQ(Picture(bank->icon(0)), Picture(icons[2]));
    QTest::keyClick(Tree(), Qt::Key_Return);
    EXPECT_FALSE(bank->isExpanded());

    Tree()->setCurrentItem(Item("(1.2)"));
    QTest::keyClick(Tree(), Qt::Key_Return);
    // The empty slot becomes the current reference without an error, and the button for making a
    // map takes the canvas's place.
    EXPECT_EQ(F.S->CurrentMapRef, "1.2");
    EXPECT_TRUE(F.Msg.Errors().isEmpty());
    EXPECT_FALSE(Window->MakeMapButton()->isHidden());
    EXPECT_TRUE(Find<QWidget>("MapCanvasPanel")->isHidden());
    EXPECT_EQ(Window->Pages()->currentIndex(), TTolbrekMainForm::PageMap);

    Tree()->setCurrentItem(Item("[BankNr 3]"));
    QTest::keyClick(Tree(), Qt::Key_Return);
    EXPECT_FALSE(Window->MakeBankButton()->isHidden());
    // The two buttons exclude each other: choosing a reserved bank hides the one left over from
    // the slot.
    EXPECT_TRUE(Window->MakeMapButton()->isHidden());
}

TEST_F(MapListPanelTest, TypedAndPreviousMapsOpenThroughTheMenu) {
    DoubleClick("(0.0)");
    // The typed number has to be queued before the menu item opens the input box.
    F.Ask.Inputs.push_back("2.0");
    Window->Action("OpenMap1")->trigger();
    EXPECT_EQ(F.S->CurrentMapRef, "2.0");
    EXPECT_EQ(Tree()->currentItem(), Item("QUIET CAVE (2.0)"));
    EXPECT_EQ(Window->StatusText(0), "Map geladen.  Index: 2.0");

    Window->Action("VorherigeMapffnen1")->trigger();
    EXPECT_EQ(F.S->CurrentMapRef, "0.0");
    EXPECT_EQ(Tree()->currentItem(), Item("(0.0)"));
    // Going back twice swaps between the last two maps: from 2.0 to 0.0 and then to 2.0 again, not
    // further back.
    Window->Action("Img_PrevMap")->trigger();
    EXPECT_EQ(F.S->CurrentMapRef, "2.0");

    F.Ask.Inputs.push_back("9.9");
    Window->Action("OpenMap1")->trigger();
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Diese Map existiert nicht!"});
    // A number that does not exist must leave the open map as it was.
    EXPECT_EQ(F.S->CurrentMapRef, "2.0");
}

TEST_F(MapListPanelTest, TheSortItemsAndTheSortBoxAgree) {
    auto* box = Find<QComboBox>("Cbo_HeaderSortierung");
    // One trigger has to reach four places: the menu's check marks, the sort box, the stored
    // setting and the tree.
    Window->Action("NachMapName1")->trigger();
    EXPECT_TRUE(Window->IsChecked("NachMapName1"));
    EXPECT_FALSE(Window->IsChecked("NachBankMap1"));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(F.S->Profile.ReadProfileInt("MapListSortierung", ProfileSectionKind::Settings, -1), 1);
    // In name order the group's first child is a name from the ROM's list instead of a bank
    // number.
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0), F.S->MapNameList[0]);

    // Unchecking the chosen order falls back to bank order.
    Window->Action("NachMapName1")->trigger();
    EXPECT_TRUE(Window->IsChecked("NachBankMap1"));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0), "0");

    // Now the other way round: the box is changed, and the menu, the setting and the tree have to
    // follow.
    box->setCurrentIndex(2);
    EXPECT_TRUE(Window->IsChecked("NachTilesetNummer1"));
    EXPECT_EQ(F.S->Profile.ReadProfileInt("MapListSortierung", ProfileSectionKind::Settings, -1), 2);
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0), "Tileset 0");
}

TEST_F(MapListPanelTest, TheNurAusItemsExcludeEachOther) {
    Window->Action("NurausHeader1")->trigger();
    EXPECT_EQ(TopTexts(), (QStringList{"Aus Header", "Layouts", "Map Dateien"}));
    Window->Action("NurAusIni1")->trigger();
    EXPECT_FALSE(Window->IsChecked("NurausHeader1"));
    EXPECT_EQ(TopTexts(), (QStringList{"Aus Ini", "Layouts", "Map Dateien"}));
    EXPECT_EQ(F.S->Profile.ReadProfileString("Maps", ProfileSectionKind::Settings), "NurAusIni");
    Window->Action("NurAusIni1")->trigger();
    EXPECT_EQ(TopTexts(), (QStringList{"Aus Header", "Aus Ini", "Layouts", "Map Dateien"}));
}

TEST_F(MapListPanelTest, TheComboBoxesChooseMapsToo) {
    Window->Action("Comboboxen1")->trigger();
    auto* main = Find<QComboBox>("Cbo_Main");
    auto* maps = Find<QComboBox>("Cbo_Map");
    auto* bar = Find<QWidget>("MapComboBar");
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(Tree()->isHidden());
    // Without the ini part they follow the header part.
    Window->Action("NurausHeader1")->trigger();
    // The entries are now the banks alone, so index 2 is bank 2.
    EXPECT_EQ(main->itemText(2), "2");
    main->setCurrentIndex(2);
    ASSERT_EQ(maps->count(), 3);
    EXPECT_EQ(maps->itemText(0), "QUIET CAVE (2.0)");
    EXPECT_EQ(maps->itemText(1), "Reservierter Leerer MapPlatz (2.1)");
    maps->setCurrentIndex(0);
    // Setting the index does not count as a user's choice in Qt, so activated is sent by hand to
    // open the map.
    emit maps->activated(0);
    EXPECT_EQ(F.S->CurrentMapRef, "2.0");
    EXPECT_EQ(Window->StatusText(0), "Map geladen.  Index: 2.0");

    Window->Action("Comboboxen1")->trigger();
    EXPECT_FALSE(Tree()->isHidden());
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(MapListPanelTest, TheLayoutGroupsShowAndChangeTheOpenMap) {
    DoubleClick("(0.1)");
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    auto* panel = Find<MapLayoutPanel>("MapLayoutPanel");
    auto* width = Find<QLineEdit>("Txt_MapBreite");
    auto* height = Find<QLineEdit>("Txt_MapHoehe");
    // A reference, not a copy, so the checks after the resize see the new size of the same map.
    const LoadedMap& m = F.S->LoadedMap;
    EXPECT_EQ(width->text(), QString::number(m.MapWidth));
    EXPECT_EQ(height->text(), QString::number(m.MapHeight));
    EXPECT_EQ(Find<QLineEdit>("Txt_HeaderTile1")->text(), QString::number(m.PrimaryTilesetNumber));
    EXPECT_EQ(Find<QPushButton>("Cmd_GroesseAendern")->text(), "Grosse andern");
    EXPECT_EQ(Find<QPushButton>("Cmd_TilesetAendern")->text(), "Tileset andern");

    // Sizes are decimal: "1A" would be a valid hex number but is refused here.
    width->setText("1A");
    EXPECT_THROW(panel->ResizeMapClick(), ConversionError);

    // With the automatic search the new place is found without a dialog.
    F.S->Profile.WriteSetting("AutomatischeSuche", true);
    // Both fields are filled before the click, because one resize takes the width and the height
    // together.
    width->setText("11");
    height->setText("9");
    panel->ResizeMapClick();
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join('\n').toStdString();
    EXPECT_EQ(m.MapWidth, 11);
    EXPECT_EQ(m.MapHeight, 9);
    EXPECT_EQ(width->text(), "11");
    // The picture is drawn again at the new size: 11 x 9 blocks of 16 pixels are 176 x 144.
    EXPECT_EQ(F.S->Gfx.Pictures.MapPicture.size(), QSize(11 * 16, 9 * 16));
}

} // namespace

namespace {

TEST(MapListText, ANarrowListCutsTheNameAndKeepsTheNumber) {
    const QFontMetrics metrics(QFont("DejaVu Sans", 10));
    const QString map = "ROUTE 102 WITH A LONG NAME (0.12)";
    const int whole = metrics.horizontalAdvance(map);
    EXPECT_EQ(MapListTree::FittedText(map, metrics, whole), map);
    for (const int width : {whole - 1, whole / 2, metrics.horizontalAdvance(" (0.12)") + 4}) {
        const QString shown = MapListTree::FittedText(map, metrics, width);
        EXPECT_TRUE(shown.endsWith(" (0.12)")) << width << ": " << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), width) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith("RO") || width < whole / 2) << shown.toStdString();
    }
    // A text that is no map loses its end as usual.
    const QString group = "Nach TilesetGruppierung";
    const QString cut = MapListTree::FittedText(group, metrics, metrics.horizontalAdvance(group) / 2);
    EXPECT_TRUE(cut.startsWith("Nach")) << cut.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut), metrics.horizontalAdvance(group) / 2);
}

TEST_F(MapListPanelTest, TheListFirstFitsTheLongestNameAndThenKeepsTheUsersWidth) {
    ASSERT_FALSE(F.S->Profile.SettingExists("Splitter"));
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    auto* panel = Window->findChild<MapListPanel*>("MapListPanel");
    ASSERT_NE(panel, nullptr);
    const int fitting = panel->FittingWidth();
    EXPECT_GT(fitting, 100);
    EXPECT_GE(Window->LeftPanelWidget()->width(), std::min(fitting, Window->width() / 2) - 2);
    // Once the user has chosen a width, opening a ROM keeps it.
    const int first = Window->LeftPanelWidget()->width();
    F.S->Profile.WriteSetting("Splitter", first);
    Window->OfferLeftPanelWidth(fitting / 2);
    EXPECT_EQ(Window->LeftPanelWidget()->width(), first);
}

} // namespace
