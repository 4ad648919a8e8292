#include "scripts/ScriptViewWindow.h"
#include "events/EventsPageFixture.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The viewer on the sample ROM, opened from the panels as a user opens it.
class ScriptViewWindowTest : public EventsPageTest {
protected:
    QList<ScriptViewWindow*> Viewers() const { return Window->findChildren<ScriptViewWindow*>(); }
    ScriptViewWindow* Viewer() const {
        const QList<ScriptViewWindow*> open = Viewers();
        EXPECT_EQ(open.size(), 1);
        return open.value(0);
    }
    // The target of the first branch of a command in the listing.
    static QUrl LinkOf(const ScriptViewWindow* viewer, const QString& command) {
        const QRegularExpression line(command + " .*(0x[0-9A-F]{8})");
        const QRegularExpressionMatch m = line.match(viewer->ListingText());
        EXPECT_TRUE(m.hasMatch()) << command.toStdString();
        return QUrl("script:" + m.captured(1));
    }
};

TEST_F(ScriptViewWindowTest, ShowsAPersonsScriptAndFollowsItsBranches) {
    StartSample("0.0");
    Choose(0, 0);
    auto* view = In<QPushButton>("TFrame_People", "Cmd_View");
    ASSERT_TRUE(view->isEnabled());
    view->click();
    ScriptViewWindow* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    const QString first = viewer->ListingText();
    EXPECT_TRUE(first.contains("checkflag FLAG_0x201")) << first.toStdString();
    EXPECT_TRUE(first.contains(
        "\"Welcome to TOLBREK TOWN, {PLAYER}!\\nIt's a quiet place.\\pTake this for the road.\""))
        << first.toStdString();
    EXPECT_TRUE(first.contains("callstd STD_OBTAIN_ITEM"));
    auto* back = viewer->findChild<QPushButton*>("Cmd_Zurueck");
    EXPECT_FALSE(back->isEnabled());

    // A branch shows its target; "Zurück" the script the link was in.
    viewer->FollowLink(LinkOf(viewer, "goto_if"));
    EXPECT_TRUE(viewer->ListingText().contains("\"Did the TRAIL MIX help?\""))
        << viewer->ListingText().toStdString();
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(viewer->ListingText(), first);

    // Every script reached, the std scripts of the message boxes among them.
    viewer->findChild<QCheckBox*>("Chk_AllesAufklappen")->setChecked(true);
    const QString all = viewer->ListingText();
    EXPECT_TRUE(all.contains("Did the TRAIL MIX help?"));
    EXPECT_TRUE(all.contains("waitbuttonpress")) << all.toStdString();
    EXPECT_LT(all.indexOf("Skript 0x"), all.lastIndexOf("Skript 0x"));

    // The same script again raises its window; a double click on the field too.
    view->click();
    QTest::mouseDClick(In<QLineEdit>("TFrame_People", "Txt_Script"), Qt::LeftButton);
    EXPECT_EQ(Viewers().size(), 1);
    // Another script gets a window of its own.
    Choose(3, 0);
    QTest::mouseDClick(In<QLineEdit>("TFrame_Script", "Txt_Script"), Qt::LeftButton);
    ASSERT_EQ(Viewers().size(), 2);
}

TEST_F(ScriptViewWindowTest, OffersTheViewerOnlyWhereAScriptIs) {
    StartSample("0.0");
    Choose(1, 0);
    auto* view = In<QPushButton>("TFrame_Signpost", "Cmd_View");
    EXPECT_TRUE(view->isVisibleTo(Window.get()));
    view->click();
    EXPECT_TRUE(Viewer()->ListingText().contains("callstd MSGBOX_SIGN"));
    // A hidden item carries no script.
    Choose(1, 1);
    EXPECT_FALSE(view->isVisibleTo(Window.get()));
    // A person without a script.
    Choose(0, 0);
    Type("TFrame_People", "Txt_Script", "$000000");
    EXPECT_FALSE(In<QPushButton>("TFrame_People", "Cmd_View")->isEnabled());
    EXPECT_FALSE(In<QPushButton>("TFrame_People", "Cmd_Open")->isEnabled());
}

TEST_F(ScriptViewWindowTest, ShowsEachRecordOfAMapScriptTable) {
    StartSample("2.0");
    ShowPage(TTolbrekMainForm::PageHeader);
    auto* number = Window->findChild<QSpinBox*>("Spin_MapScriptNr");
    ASSERT_NE(number, nullptr);
    number->setValue(1);
    auto* view = Window->findChild<QPushButton*>("Cmd_ViewMapScript");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isEnabled());
    view->click();
    const QString text = Viewer()->ListingText();
    EXPECT_TRUE(text.contains("- VAR_0x4051 == 0:")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"Your steps echo\\nthrough the cave.\"")) << text.toStdString();
}

TEST_F(ScriptViewWindowTest, ClosesWhenAnotherRomIsLoaded) {
    StartSample("0.0");
    Choose(0, 1);
    In<QPushButton>("TFrame_People", "Cmd_View")->click();
    QPointer<ScriptViewWindow> viewer = Viewer();
    ASSERT_TRUE(viewer);
    emit Window->RomLoaded();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
}

} // namespace
