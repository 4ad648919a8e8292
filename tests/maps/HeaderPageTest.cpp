#include "app/TolbrekMainForm.h"
#include "maps/HeaderFields.h"
#include "maps/MapHeader.h"
#include "maps/MapOpening.h"
#include "maps/MapsFixture.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// The show-name field keeps the bits around it, in every family.
TEST(HeaderFields, ShowNameChangesOnlyItsOwnBits) {
    // Shown is what ShowName reads from the Before bytes; Value is then written and must give the
    // After bytes.
    struct Case {
        GameFamily Family;
        uint8_t Before18, Before19, Before1A;
        int Value;
        uint8_t After19, After1A;
        int Shown;
    };
    // In E the field is bit 3 of Byte1A: 0x0F without 0x08 is 0x07. In FRLG it is bit 2 of Byte19:
    // 0x02 with 0x04 is 0x06. In RS the cases switch Byte1A between 0 and 1.
    const Case cases[] = {
        {GameFamily::RS, 0, 0, 1, 0, 0, 0x00, 1},
        {GameFamily::RS, 0, 0, 0, 1, 0, 0x01, 0},
        {GameFamily::E, 0, 0, 0x0F, 0, 0, 0x07, 1}, // bike, escape, running stay
        {GameFamily::E, 0, 0, 0x07, 1, 0, 0x0F, 0},
        {GameFamily::FRLG, 1, 0x07, 0, 0, 0x03, 0, 1},       // escape, running stay
        {GameFamily::FRLG, 1, 0x02, 0x7F, 1, 0x06, 0x7F, 0}, // the floor byte stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Family));
        MapHeader h;
        h.Byte18 = c.Before18;
        h.Byte19 = c.Before19;
        h.Byte1A = c.Before1A;
        EXPECT_EQ(HeaderFields::ShowName(h, c.Family), c.Shown);
        HeaderFields::SetShowName(h, c.Family, c.Value);
        EXPECT_EQ(h.Byte19, c.After19);
        EXPECT_EQ(h.Byte1A, c.After1A);
        EXPECT_EQ(h.Byte18, c.Before18);
        EXPECT_EQ(HeaderFields::ShowName(h, c.Family), c.Value);
    }
    // The flags sit in different bytes by family: running is 0x04 in E's Byte1A, while FRLG keeps
    // bike in Byte18 and escape in bit 0 of Byte19.
    MapHeader e;
    HeaderFields::SetFlag(e, GameFamily::E, HeaderFields::Flag::Running, true);
    EXPECT_EQ(e.Byte1A, 0x04);
    MapHeader frlg;
    HeaderFields::SetFlag(frlg, GameFamily::FRLG, HeaderFields::Flag::Bike, true);
    HeaderFields::SetFlag(frlg, GameFamily::FRLG, HeaderFields::Flag::Escape, true);
    EXPECT_EQ(frlg.Byte18, 1);
    EXPECT_EQ(frlg.Byte19, 0x01);
    EXPECT_FALSE(HeaderFields::HasFlags(GameFamily::RS));
}

// The main window offscreen over a RomBuilder image; the header page's
// controls are found by their object names and used as a user would.
class HeaderPageTest : public ::testing::Test {
protected:
    // The order matters: the language is set before the window is built, and the file name is
    // queued before the load item asks for it. The ROM is kept so that the tests can look up its
    // offsets later.
    void Start(const BuiltRom& rom) {
        Rom = rom;
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        F.Ask.OpenNames.push_back(F.WriteRom(rom));
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(S().Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
        S().Chooser = &Chooser;
        Open("0.0");
        Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    }
    // Events still waiting in the queue are handled here, so that the controls are up to date when
    // a test reads them.
    void Open(const QString& ref) {
        Maps::MapOeffnen(S(), ref, true, Window.get());
        ASSERT_EQ(S().CurrentMapRef, ref);
        QCoreApplication::processEvents();
    }
    // Saves through the save item (Yes to everything) and opens the map anew.
    void SaveAndReopen() {
        // Going to 0.1 in between makes the second opening of 0.0 a real change of map. Bank 0
        // therefore needs at least two maps.
        Window->Action("Save1")->trigger();
        Open("0.1");
        Open("0.0");
    }
    Session& S() { return *F.S; }
    // Controls of the header page first: other pages use some of its
    // control names too (the wild page's "Cbo_Typ").
    template <class W> W* Find(const char* name) const {
        // A name not found on the page is looked for in the whole window. If it is missing there
        // too, the test is marked as failed and null is returned.
        QWidget* page = Window->findChild<QWidget*>("HeaderPage");
        W* w = page ? page->findChild<W*>(name) : nullptr;
        if (!w)
            w = Window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand.
    void Choose(const char* box, int index) {
        auto* b = Find<QComboBox>(box);
        b->setCurrentIndex(index);
        emit b->activated(index);
    }
    // Reads the file on disk, not the session's memory, so it shows only what has been saved.
    uint8_t FileByte(RomOffset offset) const { return uint8_t(F.Dir.Read("test.gba")[offset]); }
    // Rounds to a multiple of 4 at least 0x100 bytes into the free space: a start of 0x1001 gives
    // 0x1104.
    RomOffset FreePlace() const { return (Rom.FreeSpaceStart + 0x103) & ~3; }

    // Members are destroyed in reverse order, so the window goes first, while the session and the
    // chooser it works with still exist.
    SessionFixture F;
    BuiltRom Rom;
    ScriptedOffsetChooser Chooser;
    std::unique_ptr<TTolbrekMainForm> Window;
};

TEST_F(HeaderPageTest, EveryFieldOfTheNormalViewSurvivesSaveAndReopen) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        Start(BanksOf(family, {2}).Build());
        EXPECT_TRUE(Find<QWidget>("HeaderNormalView")->isVisible());
        EXPECT_FALSE(Find<QLabel>("SorryHeader")->isVisible());
        Choose("Cbo_Wetter", 3);
        Choose("Cbo_Typ", 8);
        Choose("Cbo_Hoehle", 1);
        Choose("Cbo_KampfTyp", 2);
        Choose("Cbo_NameAnzeigen", 0);
        Find<QLineEdit>("Txt_Musik")->setText("0123");
        Find<QComboBox>("Cbo_Name")->setCurrentIndex(3);
        EXPECT_TRUE(S().HeaderChanged);
        SaveAndReopen();
        const RomOffset header = Rom.Map(0, 0).Header;
        EXPECT_EQ(FileByte(header + 0x16), 3);
        EXPECT_EQ(FileByte(header + 0x17), 8);
        EXPECT_EQ(FileByte(header + 0x15), 1);
        EXPECT_EQ(FileByte(header + 0x1B), 2);
        // The low byte comes first: 0x23 at 0x10 and 0x01 at 0x11.
        EXPECT_EQ(FileByte(header + 0x10) | (FileByte(header + 0x11) << 8), 0x0123);
        // The list counts from 0, but the file's byte counts from the family's first map name, so
        // index 3 is stored as 3 plus that number.
        EXPECT_EQ(FileByte(header + 0x14), 3 + RomBuilder::FirstMapName(family));
        EXPECT_EQ(HeaderFields::ShowName(S().LoadedMap.StoredHeader, family), 0);
        EXPECT_EQ(Find<QComboBox>("Cbo_Wetter")->currentIndex(), 3);
        EXPECT_EQ(Find<QComboBox>("Cbo_Name")->currentIndex(), 3);
        EXPECT_EQ(Find<QLineEdit>("Txt_Musik")->text(), "0123");
        // Start assigns the new window before the old one is destroyed; without this line two
        // windows would share the session for a moment.
        Window.reset();
    }
}

// Header bytes 0x17 (map type) and 0x15 (cave) each fill their own box;
// the fixtures give the two different values.
TEST_F(HeaderPageTest, TheMapTypeAndTheCaveValueShowInTheirOwnBoxes) {
    const struct { int MapType, Cave; } cases[] = {{5, 1}, {1, 0}, {8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MapType * 10 + c.Cave);
        RomBuilder b = BanksOf(GameFamily::E, {2});
        b.Map(0, 0).MapType = c.MapType;
        b.Map(0, 0).Cave = c.Cave;
        Start(b.Build());
        EXPECT_EQ(Find<QComboBox>("Cbo_Typ")->currentData().toInt(), c.MapType);
        EXPECT_EQ(Find<QComboBox>("Cbo_Hoehle")->currentData().toInt(), c.Cave);
        Window.reset();
    }
}

TEST_F(HeaderPageTest, ThePageCountsTheMapsThatShowTheChosenName) {
    RomBuilder b = BanksOf(GameFamily::E, {3});
    b.Map(0, 2).NameNumber = 1;
    Start(b.Build());
    auto* shared = Find<QLabel>("Lbl_NameGeteilt");
    EXPECT_EQ(shared->text(), "Maps mit diesem Namen: 2");
    Find<QComboBox>("Cbo_Name")->setCurrentIndex(1);
    EXPECT_EQ(shared->text(), "Maps mit diesem Namen: 2"); // 0.2 and the open map
    Find<QComboBox>("Cbo_Name")->setCurrentIndex(4);
    EXPECT_EQ(shared->text(), "Maps mit diesem Namen: 1");
}

TEST_F(HeaderPageTest, UndoAndRedoShowTheHeaderTheySetAtOnce) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    auto* weather = Find<QComboBox>("Cbo_Wetter");
    Choose("Cbo_Wetter", 3);
    Choose("Cbo_Wetter", 7);
    Find<QLineEdit>("Txt_Musik")->setText("0123");
    QUndoStack& steps = S().History.Stack();
    steps.undo();
    EXPECT_EQ(Find<QLineEdit>("Txt_Musik")->text(), Hex(S().LoadedMap.StoredHeader.Music, 4));
    steps.undo();
    EXPECT_EQ(weather->currentIndex(), 3);
    steps.redo();
    EXPECT_EQ(weather->currentIndex(), 7);
    steps.redo();
    EXPECT_EQ(Find<QLineEdit>("Txt_Musik")->text(), "0123");
    // Coming back to the page shows the edits, not what the ROM holds.
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageMap);
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    EXPECT_EQ(weather->currentIndex(), 7);
    SaveAndReopen();
    EXPECT_EQ(FileByte(Rom.Map(0, 0).Header + 0x16), 7);
}

TEST_F(HeaderPageTest, TheTitleAndTheListFollowAChosenNameAndKeepItAfterSaving) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    const QString chosen = S().MapNameList[3];
    Find<QComboBox>("Cbo_Name")->setCurrentIndex(3);
    EXPECT_EQ(Window->windowTitle(), "Tolbrek - " + chosen + " (0.0) *");
    Window->Action("Save1")->trigger();
    EXPECT_EQ(Window->windowTitle(), "Tolbrek - " + chosen + " (0.0)");
    const int node = S().MapList.FindMapNode("(0.0)");
    ASSERT_GE(node, 0);
    EXPECT_EQ(S().MapList.Node(node).Text, chosen + " (0.0)");

    // The name byte typed into the raw header of the professional view,
    // saved with "Speichern und Map Neu Laden".
    Window->Action("ProfiHeaderAnsicht1")->trigger();
    auto* raw = Find<QLineEdit>("Fld_Header");
    QString bytes = raw->text();
    bytes.replace(2 * 0x14, 2, "05");
    raw->setText(bytes);
    emit raw->textEdited(bytes);
    Find<QPushButton>("Cmd_MapEinstellungen_Speichern")->click();
    EXPECT_EQ(Window->windowTitle(), "Tolbrek - " + S().MapNameList[5] + " (0.0)");
}

TEST_F(HeaderPageTest, HexFieldsShowTheirMarkAndTheDecimalOnesDoNot) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    EXPECT_TRUE(Find<HexEditWidget>("Txt_Musik")->ShowsHexMark());
    for (const char* decimal : {"Txt_MapBreite", "Txt_MapHoehe", "Txt_HeaderTile1", "Txt_HeaderTile2"})
        EXPECT_FALSE(Find<HexEditWidget>(decimal)->ShowsHexMark()) << decimal;
}

// A map opened while another page is in view is what the page shows once
// it is entered, in either view; one opened in view shows at once.
TEST_F(HeaderPageTest, AMapOpenedOnAnotherPageIsShownWhenThePageIsEntered) {
    RomBuilder b = BanksOf(GameFamily::E, {2});
    b.Map(0, 0).Weather = 2;
    b.Map(0, 1).Weather = 5;
    b.Map(0, 1).Music = 0x0155;
    Start(b.Build());
    ASSERT_EQ(Find<QComboBox>("Cbo_Wetter")->currentData().toInt(), 2);
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageMap);
    Open("0.1");
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    EXPECT_EQ(Find<QComboBox>("Cbo_Wetter")->currentData().toInt(), 5);
    EXPECT_EQ(Find<QLineEdit>("Txt_Musik")->text(), "0155");
    Open("0.0");
    EXPECT_EQ(Find<QComboBox>("Cbo_Wetter")->currentData().toInt(), 2);

    Window->Action("ProfiHeaderAnsicht1")->trigger();
    ASSERT_TRUE(Find<QWidget>("HeaderProfiView")->isVisible());
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageMap);
    Open("0.1");
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    EXPECT_TRUE(Find<QWidget>("HeaderProfiView")->isVisible());
    EXPECT_FALSE(Find<QWidget>("HeaderNormalView")->isVisible());
    EXPECT_EQ(Find<QLineEdit>("Fld_Header")->text().mid(32, 4), "5501"); // the music, low byte first
}

TEST_F(HeaderPageTest, AValueOutsideTheListIsShownAsItsNumberAndKept) {
    RomBuilder b = BanksOf(GameFamily::E, {2});
    b.Map(0, 0).Weather = 0x14;
    Start(b.Build());
    auto* weather = Find<QComboBox>("Cbo_Wetter");
    EXPECT_EQ(weather->currentText(), "14");
    // Another field is edited so that the header really is saved; the weather must come through
    // that save unchanged.
    Choose("Cbo_Typ", 4);
    SaveAndReopen();
    EXPECT_EQ(FileByte(Rom.Map(0, 0).Header + 0x16), 0x14);
}

TEST_F(HeaderPageTest, TheProfessionalViewEditsPointersAndRawBytes) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    Window->Action("ProfiHeaderAnsicht1")->trigger();
    ASSERT_TRUE(Find<QWidget>("HeaderProfiView")->isVisible());
    EXPECT_FALSE(Find<QWidget>("HeaderNormalView")->isVisible());
    auto* scripts = Find<QLineEdit>("Txt_MapScriptsOffset");
    EXPECT_EQ(scripts->text(), "$000000");
    // setText does not send textEdited, which Qt keeps for typing, so the test sends it itself.
    scripts->setText("$123456");
    emit scripts->textEdited(scripts->text());
    EXPECT_TRUE(S().HeaderChanged);
    // Two hex digits stand for one byte, so digit 16 begins byte 8. The pointer is 0x08123456 with
    // its low byte first: 56 34 12 08.
    EXPECT_EQ(Find<QLineEdit>("Fld_Header")->text().mid(16, 8), "56341208");
    EXPECT_TRUE(Find<QPushButton>("Cmd_MapEinstellungen_Speichern")->isEnabled());
    Find<QPushButton>("Cmd_MapEinstellungen_Speichern")->click();
    // The button is what carries the edited header over into the stored one.
    EXPECT_EQ(S().LoadedMap.StoredHeader.MapScripts, 0x123456);

    // A pointer typed as raw bytes; the offset fields show the stored header.
    auto* raw = Find<QLineEdit>("Fld_Header");
    QString bytes = raw->text();
    // Digits 24 to 31 are bytes 12 to 15, the connections pointer, here set to null.
    bytes.replace(24, 8, "00000000");
    raw->setText(bytes);
    emit raw->textEdited(bytes);
    EXPECT_EQ(S().LoadedMap.EditedHeader.Connections, 0);
    EXPECT_TRUE(S().HeaderChanged);
    // A damaged number changes nothing.
    scripts->setText("$12G");
    // The slot runs directly inside the emit, so its exception arrives here.
    EXPECT_THROW(emit scripts->textEdited(scripts->text()), ConversionError);
    EXPECT_EQ(S().LoadedMap.EditedHeader.MapScripts, 0x123456);
}

TEST_F(HeaderPageTest, TheProfessionalViewsBorderTextIsSavedWithTheMap) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    Window->Action("ProfiHeaderAnsicht1")->trigger();
    auto* border = Find<QLineEdit>("Txt_Rand");
    // Four cells of 16 bits with the low byte first: 0200 is 2 and the last one, 0500, is 5.
    border->setText("0200030004000500");
    emit border->textEdited(border->text());
    // The border counts as map data, so it raises MapChanged.
    EXPECT_TRUE(S().MapChanged);
    EXPECT_EQ(S().LoadedMap.BorderCells[3], 5);
    SaveAndReopen();
    EXPECT_EQ(Find<QLineEdit>("Txt_Rand")->text(), "0200030004000500");
    // An empty text is the plain border of block 1.
    border->setText("");
    emit border->textEdited("");
    EXPECT_EQ(S().LoadedMap.BorderCells[0], 1);
    EXPECT_EQ(S().LoadedMap.BorderCells[3], 1);
}

TEST_F(HeaderPageTest, RenamingToALongerNameMovesItAndTheListShowsIt) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    // The longer name needs a new place. The answer has to be ready before the click, which then
    // asks exactly once.
    Chooser.Answers = {FreePlace()};
    auto* name = Find<QLineEdit>("Txt_NeuerName");
    name->setText("A MUCH LONGER NAME");
    emit name->textEdited(name->text());
    Find<QPushButton>("Cmd_NameAendern")->click();
    EXPECT_EQ(Chooser.Requests.size(), 1u);
    EXPECT_TRUE(S().MapNameList[0].startsWith("A MUCH LONGER NAME"));
    const int node = S().MapList.FindMapNode("(0.0)");
    ASSERT_GE(node, 0);
    EXPECT_TRUE(S().MapList.Node(node).Text.startsWith("A MUCH LONGER NAME"))
        << S().MapList.Node(node).Text.toStdString();
    EXPECT_TRUE(Window->windowTitle().contains("A MUCH LONGER NAME"));
}

TEST_F(HeaderPageTest, AMapScriptAddedThroughThePageSurvivesSaveAndReopen) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    // The group stays disabled as long as the map has no script to edit.
    EXPECT_FALSE(Find<QWidget>("GroupBox11")->isEnabled());
    Chooser.Answers = {FreePlace()};
    Find<QPushButton>("Cmd_MapScriptHinzufuegen")->click();
    EXPECT_TRUE(Find<QWidget>("GroupBox11")->isEnabled());
    Choose("Cbo_MapScriptTyp", 3);
    auto* offset = Find<QLineEdit>("Txt_MapScriptOffset");
    ASSERT_TRUE(offset->isEnabled());
    offset->setText("$200000");
    emit offset->textEdited(offset->text());
    EXPECT_TRUE(S().MapScriptsChanged);
    SaveAndReopen();
    ASSERT_EQ(S().LoadedMap.MapScripts.Count(), 1);
    // The entry holds the full address with 0x08000000 added, while the field shows the plain
    // offset $200000.
    EXPECT_EQ(S().LoadedMap.MapScripts.Items[0].Entry.Pointer, 0x08200000u);
    EXPECT_EQ(Find<QComboBox>("Cbo_MapScriptTyp")->currentIndex(), 3);
    EXPECT_EQ(Find<QLineEdit>("Txt_MapScriptOffset")->text(), "$200000");
}

TEST_F(HeaderPageTest, AMapFromAMapFileShowsItsOwnViewWhichChangesOnlyMemory) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    S().MapFileMode = true;
    // The mode was switched behind the page's back, so the page has to be told to choose its view
    // again.
    MapHooks::Call(S().MapUi.ShowHeaderPage);
    ASSERT_TRUE(Find<QWidget>("HeaderMapFileView")->isVisible());
    EXPECT_FALSE(Find<QWidget>("HeaderNormalView")->isVisible());
    // Taken before the resize, to prove that the file stays the same byte for byte.
    const QByteArray before = F.Dir.Read("test.gba");
    const int width = S().LoadedMap.MapWidth;
    const uint16_t corner = S().LoadedMap.Cell(0);
    const uint16_t lastOfRow = S().LoadedMap.Cell(width - 1);
    Find<QLineEdit>("Txt_MFH_Breite")->setText(QString::number(width + 2));
    Find<QPushButton>("Cmd_MFH_GroesseAendern")->click();
    EXPECT_EQ(S().LoadedMap.MapWidth, width + 2);
    EXPECT_EQ(S().LoadedMap.Cell(0), corner);
    // The new columns are added at the right: the old last cell of row 0 keeps index width - 1,
    // and index width is the first new one.
    EXPECT_EQ(S().LoadedMap.Cell(width - 1), lastOfRow);
    EXPECT_EQ(S().LoadedMap.Cell(width), 0); // new cells: block 0, permission 0
    EXPECT_TRUE(S().MapChanged);
    EXPECT_EQ(F.Dir.Read("test.gba"), before);
    S().MapChanged = false;
    S().MapFileMode = false;
}

TEST_F(HeaderPageTest, ASlotWithoutMapShowsNoView) {
    RomBuilder b = BanksOf(GameFamily::E, {2});
    // Bank 0 has maps 0.0 and 0.1, so the reserved slot behind them is 0.2.
    b.SetReservedMapSlots(0, 1);
    Start(b.Build());
    // A normal map is opened first, so that there is a visible view that has to go away.
    Maps::MapOeffnen(S(), "0.0", true, Window.get());
    Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    S().CurrentMapRef = "0.2";
    Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Find<QWidget>("HeaderNormalView")->isVisible());
    EXPECT_FALSE(Find<QWidget>("HeaderProfiView")->isVisible());
}

} // namespace

namespace {
TEST_F(HeaderPageTest, TheMusicNameStaysThroughLanguageChanges) {
    RomBuilder b = BanksOf(GameFamily::E, {2});
    b.Map(0, 0).Music = 0x0161;
    Start(b.Build());
    auto* number = Find<QLineEdit>("Txt_Musik");
    auto* name = Find<QComboBox>("Cbo_Musik");
    ASSERT_GT(name->currentIndex(), 0) << "a song of the music list";
    const QString shown = name->currentText();
    EXPECT_TRUE(shown.startsWith(number->text())) << shown.toStdString();
    for (const char* language : {"English", "Deutsch"}) {
        Window->SpracheAendernClick(S().Texts.IndexOf(language), true);
        EXPECT_EQ(name->currentText(), shown) << language;
        EXPECT_EQ(number->text(), shown.left(4)) << language;
    }
    EXPECT_FALSE(S().HeaderChanged) << "relabelling is no edit";
}
} // namespace

namespace {
TEST_F(HeaderPageTest, TheGermanExpertViewFitsBesideTheMapListOnA1280PixelScreen) {
    Start(BanksOf(GameFamily::E, {2}).Build());
    Window->Action("ProfiHeaderAnsicht1")->trigger();
    QWidget* expert = Find<QWidget>("HeaderProfiView");
    ASSERT_TRUE(expert->isVisibleTo(Window.get()));
    EXPECT_EQ(Find<QGroupBox>("Grp_RandBlock")->title().left(10), "RandBlock:");
    // The map list at its first width, the page's frame and the view.
    EXPECT_LT(Window->LeftPanelWidget()->width() + 40 + expert->minimumSizeHint().width(), 1280)
        << expert->minimumSizeHint().width();
}
} // namespace
