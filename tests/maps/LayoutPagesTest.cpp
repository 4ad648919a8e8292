#include "events/EventsPageFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The main window offscreen with the sample ROM, whose layout table holds an
// empty entry (6) and the flooded town (7) that no map uses.
class LayoutPagesTest : public EventsPageTest {
protected:
    void SetUp() override { StartSample("0.0"); }
    template <class W> W* Find(const char* name) const {
        W* w = Window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTreeWidgetItem* LayoutsItem() const {
        auto* tree = Find<QTreeWidget>("MapList");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == "Layouts")
                return tree->topLevelItem(i);
        return nullptr;
    }
    void DoubleClick(QTreeWidgetItem* item) {
        auto* tree = Find<QTreeWidget>("MapList");
        tree->setCurrentItem(item);
        emit tree->itemDoubleClicked(item, 0);
        QCoreApplication::processEvents();
    }
    bool Shown(const char* name) const { return Find<QWidget>(name)->isVisibleTo(Window.get()); }
};

TEST_F(LayoutPagesTest, TheLayoutsNodeListsTheTableAndOpensALayoutOnTheMapPages) {
    QTreeWidgetItem* layouts = LayoutsItem();
    ASSERT_NE(layouts, nullptr);
    ASSERT_EQ(layouts->childCount(), 7);
    EXPECT_EQ(layouts->child(0)->text(0), "1 TOLBREK TOWN");
    EXPECT_EQ(layouts->child(5)->text(0), "6 (leer)");
    EXPECT_EQ(layouts->child(6)->text(0), "7 (keine Map)");

    DoubleClick(layouts->child(5)); // empty: nothing happens
    EXPECT_NE(F.S->LoadedMap.HeaderOffset, 0);
    EXPECT_EQ(F.S->LoadedMap.LayoutNumber, 0);
    EXPECT_TRUE(F.Msg.Texts().isEmpty());

    DoubleClick(layouts->child(6));
    ASSERT_EQ(F.S->LoadedMap.LayoutNumber, 7);
    EXPECT_EQ(Window->windowTitle(), "Tolbrek - Layout 7 (keine Map)");
    ShowPage(TTolbrekMainForm::PageMap);
    EXPECT_TRUE(Shown("MapCanvasPanel"));
    ShowPage(TTolbrekMainForm::PageGehDaten);
    EXPECT_TRUE(Shown("PermissionPanel"));

    // The other pages say that a layout has none of theirs.
    ShowPage(TTolbrekMainForm::PageEvents);
    EXPECT_TRUE(Shown("Lbl_LayoutOhneEvents"));
    EXPECT_FALSE(Shown("SorryLabel"));
    EXPECT_FALSE(Shown("EventsPage"));
    ShowPage(TTolbrekMainForm::PageWildePokemon);
    EXPECT_TRUE(Shown("Lbl_LayoutOhneWildePokemon"));
    EXPECT_FALSE(Shown("Lbl_WildePokemonNote"));
    EXPECT_FALSE(Shown("Cmd_WildePokesErstellen"));
    ShowPage(TTolbrekMainForm::PageHeader);
    EXPECT_TRUE(Shown("Lbl_LayoutOhneHeader"));
    EXPECT_FALSE(Shown("Grp_Name"));
    EXPECT_FALSE(Shown("Grp_MapEinstellungen"));
    EXPECT_FALSE(Shown("SorryHeader"));
    // Its size and tilesets are there, and whom it belongs to.
    EXPECT_TRUE(Shown("Grp_MapGroesse"));
    EXPECT_TRUE(Find<QGroupBox>("Grp_MapGroesse")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>("Txt_MapBreite")->text(), "24");
    EXPECT_EQ(Find<QLabel>("Lbl_LayoutNummer")->text(), "Nummer: 7");
    EXPECT_EQ(Find<QLabel>("Lbl_LayoutMaps")->text(), "(keine Map)");
    EXPECT_FALSE(Shown("Cmd_LayoutOeffnen"));
    // The professional view has the layout's raw record, not a header's.
    QAction* profi = Window->Action("ProfiHeaderAnsicht1");
    profi->trigger();
    ASSERT_TRUE(profi->isChecked());
    EXPECT_TRUE(Shown("HeaderProfiView"));
    EXPECT_TRUE(Shown("Grp_MapDaten"));
    EXPECT_FALSE(Shown("Grp_MapBankHeader"));
    EXPECT_TRUE(Shown("Lbl_LayoutOhneHeader"));
    Maps::MapOeffnen(*F.S, "0.0", true, Window.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown("Grp_MapBankHeader"));
    EXPECT_FALSE(Shown("Lbl_LayoutOhneHeader"));
    profi->trigger();

    // A map again: the notes go, the header is back.
    Maps::MapOeffnen(*F.S, "0.1", true, Window.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(Shown("Lbl_LayoutOhneHeader"));
    EXPECT_TRUE(Shown("Grp_Name"));
    ShowPage(TTolbrekMainForm::PageEvents);
    EXPECT_FALSE(Shown("Lbl_LayoutOhneEvents"));
    EXPECT_TRUE(Shown("EventsPage"));
}

TEST_F(LayoutPagesTest, TheHeaderPageNamesTheMapsLayoutAndOpensIt) {
    Maps::MapOeffnen(*F.S, "1.0", true, Window.get());
    ShowPage(TTolbrekMainForm::PageHeader);
    const int number = F.S->LoadedMap.StoredHeader.FooterIndex;
    ASSERT_GT(number, 0);
    EXPECT_EQ(Find<QLabel>("Lbl_LayoutNummer")->text(), "Nummer: " + QString::number(number));
    EXPECT_EQ(Find<QLabel>("Lbl_LayoutMaps")->text(), "");
    auto* open = Find<QPushButton>("Cmd_LayoutOeffnen");
    ASSERT_TRUE(Shown("Cmd_LayoutOeffnen"));
    ASSERT_TRUE(open->isEnabled());
    EXPECT_EQ(open->text(), "Layout öffnen");
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(F.S->LoadedMap.LayoutNumber, number);
    EXPECT_EQ(Window->Pages()->currentIndex(), int(TTolbrekMainForm::PageMap));
    // "Vorherige Map öffnen" goes back to the map.
    Window->Action("VorherigeMapffnen1")->trigger();
    EXPECT_EQ(F.S->CurrentMapRef, "1.0");
    EXPECT_EQ(F.S->LoadedMap.LayoutNumber, 0);
}

} // namespace
