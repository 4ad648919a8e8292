#include "events/EventsPageFixture.h"

#include "events/EventTables.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A town whose block (4, 4) holds a person, a warp to 1.0's warp 1, and
// whose (6, 6) holds a second warp; the house 1.0 has three warps.
BuiltRom Town(GameFamily family) {
    RomBuilder b(family);
    b.SetTitle("TOLBREK TEST");
    MapPlan& town = b.Map(0, 0);
    town.People = {{.X = 4, .Y = 4, .Picture = 1, .Text = "Hi"}};
    // Warp 0 shares its block with the person, so a click there has to pick one of the two. Warp 1
    // stands alone and leads to 7.3, a map that is not in the image, which the Go test relies on.
    town.Warps = {{.X = 4, .Y = 4, .TargetWarp = 1, .TargetBank = 1, .TargetMap = 0},
                  {.X = 6, .Y = 6, .TargetWarp = 0, .TargetBank = 7, .TargetMap = 3}};
    // Leaves script triggers as the one kind without a record, so the "no events" box has a case.
    // The signposts stay as the builder planned them, which gives one.
    town.ScriptTriggers.clear();
    MapPlan& house = b.Map(1, 0);
    // The three warps differ in X, so the field tells which one was selected: warp 1 shows 0003.
    house.Warps = {{.X = 1, .Y = 5}, {.X = 3, .Y = 5}, {.X = 5, .Y = 5}};
    return b.Build();
}

TEST_F(EventsPageTest, TheSamplePeopleFillThePanel) {
    StartSample();
    // Stops here if the map has no person, because the next line takes a reference to element 0.
    ASSERT_GT(Events().Count(EventKind::Person), 0);
    const PeopleEvent& p = Events().People[0];
    // Nothing was chosen before this point: opening the page must select person 0 by itself.
    EXPECT_TRUE(In<QWidget>("TFrame_People", "Txt_PosX")->isVisibleTo(Page()));
    EXPECT_EQ(In<QSpinBox>("TFrame_People", "Spin_Nr")->value(), p.Number);
    EXPECT_EQ(Text("TFrame_People", "Txt_PosX"), Hex(p.X, 4));
    // The field shows the pointer without its top byte, so 0x08123456 would read $123456.
    EXPECT_EQ(Text("TFrame_People", "Txt_Script"), "$" + Hex6(p.Script & 0xFFFFFF));
    EXPECT_EQ(Window->findChild<QGroupBox*>("TFrame_People")->title(), "Person0:");
    EXPECT_FALSE(S().Gfx.Pictures.EventPicture.isNull());
    EXPECT_EQ(Window->StatusText(1), "Events sind ok.");
}

TEST_F(EventsPageTest, TheKindListSetsTheRecordRangeAndThePanel) {
    Start(Town(GameFamily::E));
    auto* spin = Control<QSpinBox>("Spin_Nr");
    auto* remove = Control<QPushButton>("Cmd_EventLoeschen");
    struct Case {
        int Item;
        // The highest record number, which is the count minus one; it is 0 for one record and for
        // none.
        int Maximum;
        bool SpinEnabled, DeleteEnabled;
        const char* Panel; // nullptr: the "no events of this kind" box
    };
    // Only the two warps give the number field a choice, 0 to 1, so it is enabled in that row
    // alone. A single record can still be deleted, but a fly position cannot, although its panel
    // is shown. The rows are out of list order, so the empty kind comes between filled ones and
    // the panel has to return after the box.
    const Case cases[] = {{0, 0, false, true, "TFrame_People"},
                          {2, 1, true, true, "TFrame_Warp"},
                          {3, 0, false, false, nullptr},
                          {1, 0, false, true, "TFrame_Signpost"},
                          {4, 0, false, false, "TFrame_FlugPos"}};
    for (const Case& c : cases) {
        Control<QComboBox>("Cbo_EventTypen")->setCurrentIndex(c.Item);
        EXPECT_EQ(spin->maximum(), c.Maximum) << c.Item;
        EXPECT_EQ(spin->isEnabled(), c.SpinEnabled) << c.Item;
        EXPECT_EQ(remove->isEnabled(), c.DeleteEnabled) << c.Item;
        EXPECT_EQ(Window->findChild<QWidget*>("ScrollBox_SorryEvent")->isVisibleTo(Page()),
                  c.Panel == nullptr);
        // Looks at every panel for each kind, so one left over from the previous row is noticed.
        // With a null Panel all five must be hidden.
        for (const char* panel :
             {"TFrame_People", "TFrame_Warp", "TFrame_Script", "TFrame_Signpost", "TFrame_FlugPos"})
            EXPECT_EQ(Window->findChild<QWidget*>(panel)->isVisibleTo(Page()),
                      c.Panel && qstrcmp(panel, c.Panel) == 0)
                << c.Item << " " << panel;
        // The count panel stays even for the kind without records.
        EXPECT_TRUE(Window->findChild<QWidget*>("TEventMengeFrame")->isVisibleTo(Page()));
    }
}

TEST_F(EventsPageTest, ClicksSelectDraggingMovesAndTheStatusBarNamesTheEvent) {
    Start(Town(GameFamily::RS));
    // With sprites shown and "Andere Events ausblenden" on only people can
    // be clicked.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, At(4, 4));
    // The warp on this block is hidden, so the left button falls back to the person.
    EXPECT_EQ(Events().SelectedKind, EventKind::Person);
    // A click that hits nothing keeps the old selection.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, At(6, 6));
    EXPECT_EQ(Events().SelectedKind, EventKind::Person) << "a warp alone is not hit";
    Window->Action("andereausblenden1")->trigger();
    ASSERT_FALSE(Window->IsChecked("andereausblenden1"));
    // Left prefers the warp, right the person on the same block.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, At(4, 4));
    EXPECT_EQ(Events().SelectedKind, EventKind::Warp);
    // The kind list has to follow a selection made with the mouse.
    EXPECT_EQ(Control<QComboBox>("Cbo_EventTypen")->currentIndex(), 2);
    QTest::mouseClick(Box(), Qt::RightButton, {}, At(4, 4));
    EXPECT_EQ(Events().SelectedKind, EventKind::Person);
    EXPECT_EQ(Control<QComboBox>("Cbo_EventTypen")->currentIndex(), 0);

    // Hovering names the kind, number and offset.
    QTest::mouseMove(Box(), At(6, 6));
    // A warp record takes 8 bytes, so warp 1 starts 8 bytes after the table.
    EXPECT_EQ(Window->StatusText(0),
              "X: 06 Y: 06        Warp1        Offset: " + Hex6(Built.Map(0, 0).Warps + 8));
    QTest::mouseMove(Box(), At(1, 2));
    EXPECT_TRUE(Window->StatusText(0).endsWith("Kein Event"));

    // Dragging the second warp two blocks to the right.
    QTest::mousePress(Box(), Qt::LeftButton, {}, At(6, 6));
    // The press both selects the record and begins the drag. The move below makes no sense if
    // another record was taken, so these two checks end the test.
    ASSERT_EQ(Events().SelectedKind, EventKind::Warp);
    ASSERT_EQ(Events().SelectedRecord, 1);
    // Built by hand so that it reports the left button as held, which is what makes it a drag. The
    // first button argument is the one that caused the event, and a move has none.
    QMouseEvent move(QEvent::MouseMove, At(8, 6), Box()->mapToGlobal(At(8, 6)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Box(), &move);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, At(8, 6));
    EXPECT_EQ(Events().Warps[1].X, 8);
    EXPECT_TRUE(S().EventsChanged);
    EXPECT_EQ(Text("TFrame_Warp", "Txt_PosX"), "0008");
    const QImage& picture = S().Gfx.Pictures.EventPicture;
    // The frame's corner is the block's top left pixel in the unscaled picture: block (8, 6)
    // starts at (128, 96). The old corner at (96, 96) must have been redrawn.
    EXPECT_EQ(picture.pixelColor(8 * 16, 6 * 16), QColor(255, 0, 0)) << "the frame moved along";
    EXPECT_NE(picture.pixelColor(6 * 16, 6 * 16), QColor(255, 0, 0));
    QTest::mouseMove(Box(), At(2, 2));
    EXPECT_EQ(Events().Warps[1].X, 8) << "released: no more dragging";
}

TEST_F(EventsPageTest, GoOpensTheTargetMapAndSelectsItsWarp) {
    Start(Town(GameFamily::FRLG));
    Choose(2, 0);
    Events().People[0].Picture = 9; // a pending edit: Go offers to save it
    // Writing straight into the record goes past the page's controls, so the flag has to be set
    // here or Go would have nothing to ask about.
    S().EventsChanged = true;
    // Queued before the click, since the question appears while the click is handled. No still
    // lets the jump go on.
    F.Msg.Queue(Messages::Answer::No);
    In<QPushButton>("TFrame_Warp", "Cmd_Go")->click();
    EXPECT_TRUE(F.Msg.Texts().contains("Änderungen speichern?"));
    EXPECT_EQ(S().CurrentMapRef, "1.0");
    EXPECT_EQ(Control<QComboBox>("Cbo_EventTypen")->currentIndex(), 2);
    EXPECT_EQ(Events().SelectedKind, EventKind::Warp);
    EXPECT_EQ(Events().SelectedRecord, 1);
    // The warp names target warp 1, which stands at X 3 in the house.
    EXPECT_EQ(Text("TFrame_Warp", "Txt_PosX"), "0003");

    // A warp into a map that does not exist says so and stays.
    OpenMap("0.0");
    ShowPage(TTolbrekMainForm::PageEvents);
    // Warp 1 leads to 7.3. OpenMap has emptied the message log, so the list below holds only what
    // this click reports.
    Choose(2, 1);
    In<QPushButton>("TFrame_Warp", "Cmd_Go")->click();
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Diese Map existiert nicht!"});
    EXPECT_EQ(S().CurrentMapRef, "0.0");
}

TEST_F(EventsPageTest, EditsGoIntoTheRecordAndAreSavedAndReopened) {
    Start(Town(GameFamily::E));
    Choose(0, 0);
    Type("TFrame_People", "Txt_PosX", "7");
    // The $ marks hexadecimal. The record holds a pointer, so the offset 1A2B3C gets 0x08 as its
    // top byte.
    Type("TFrame_People", "Txt_Script", "$1A2B3C");
    EXPECT_EQ(Events().People[0].X, 7);
    EXPECT_EQ(Events().People[0].Script, 0x081A2B3Cu);
    EXPECT_TRUE(In<QPushButton>("TFrame_People", "Cmd_Open")->isEnabled());
    // An offset of zero means there is no script, so there is nothing to open.
    Type("TFrame_People", "Txt_Script", "$000000");
    EXPECT_FALSE(In<QPushButton>("TFrame_People", "Cmd_Open")->isEnabled());
    // Without the $ the text is decimal: 100 is 0x64.
    Type("TFrame_People", "Txt_Script", "100");
    EXPECT_EQ(Events().People[0].Script, 0x08000064u);
    // Not a number: refused with the conversion message, the record stays.
    Type("TFrame_People", "Txt_Script", "$");
    EXPECT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_EQ(Events().People[0].Script, 0x08000064u);
    // The refused text is replaced by the value still in the record.
    EXPECT_EQ(Text("TFrame_People", "Txt_Script"), "$000064");
    In<QCheckBox>("TFrame_People", "Chk_Trainer")->setChecked(true);
    EXPECT_TRUE(S().EventsChanged);

    Window->Action("Save1")->trigger();
    EXPECT_FALSE(S().EventsChanged);
    // Reads the file from disk again. In a person record byte 4 is the low byte of X and byte 12
    // the low byte of the trainer field.
    const RomOffset person = Built.Map(0, 0).People;
    EXPECT_EQ(uint8_t(FileBytes()[person + 4]), 7);
    EXPECT_EQ(uint8_t(FileBytes()[person + 12]), 1);
    // Going to another map first replaces the loaded events, so the values below come from a fresh
    // load of 0.0 and not from what the page still held.
    OpenMap("0.1");
    OpenMap("0.0");
    ShowPage(TTolbrekMainForm::PageEvents);
    Choose(0, 0);
    EXPECT_EQ(Text("TFrame_People", "Txt_PosX"), "0007");
    EXPECT_EQ(Text("TFrame_People", "Txt_Script"), "$000064");
    EXPECT_TRUE(In<QCheckBox>("TFrame_People", "Chk_Trainer")->isChecked());
}

// Typing "10" into X means 16: the finished edit shows the record's value in
// its four hex digits behind the drawn "$", and the status bar says when the
// event now lies outside the map.
TEST_F(EventsPageTest, AFinishedHexEditShowsTheStoredValueAndAPlaceOutsideTheMapIsNamed) {
    Start(Town(GameFamily::E));
    Choose(0, 0);
    auto* x = In<HexEditWidget>("TFrame_People", "Txt_PosX");
    EXPECT_TRUE(x->ShowsHexMark());
    auto* status = Window->findChild<QLabel*>("StatusPanel0");
    ASSERT_NE(status, nullptr);
    Type("TFrame_People", "Txt_PosX", "3");
    EXPECT_EQ(Text("TFrame_People", "Txt_PosX"), "0003");
    EXPECT_FALSE(status->text().contains("außerhalb"));
    const int width = S().LoadedMap.MapWidth;
    Type("TFrame_People", "Txt_PosX", Hex(width, 1 + (width > 15)));
    EXPECT_EQ(Events().People[0].X, width);
    EXPECT_EQ(Text("TFrame_People", "Txt_PosX"), Hex(width, 4));
    EXPECT_EQ(status->text(), "Person0 liegt außerhalb der Map: X $" + Hex(width, 2) + ", Y $" +
                                  Hex(Events().People[0].Y, 2) + " (die Map ist $" + Hex(width, 2) + " x $" +
                                  Hex(S().LoadedMap.MapHeight, 2) + ")");
    // A field whose text brings its own "$" draws none.
    x->setText("$12");
    EXPECT_FALSE(x->ShowsHexMark());
}

TEST_F(EventsPageTest, TheCountPanelRepointsAndDeletingTheLastRecordShowsTheEmptyBox) {
    Start(Town(GameFamily::E));
    auto* people = In<QSpinBox>("TEventMengeFrame", "PeopNum");
    auto* change = In<QPushButton>("TEventMengeFrame", "Cmd_EventsAendern");
    EXPECT_EQ(people->value(), 1);
    // The button is enabled only while a wanted count differs from the present one.
    EXPECT_FALSE(change->isEnabled());
    people->setValue(3);
    EXPECT_TRUE(change->isEnabled());
    // Growing from one person to three needs a new place for the table, and the chooser supplies
    // it. The answer must be there before the click.
    Chooser.Answers = {Built.FreeSpaceStart + 0x400};
    change->click();
    EXPECT_EQ(Events().Count(EventKind::Person), 3);
    EXPECT_FALSE(change->isEnabled());
    // Record 2 can only be reached if the number field's range has grown along with the table.
    Choose(0, 2);
    EXPECT_EQ(In<QSpinBox>("TFrame_People", "Spin_Nr")->value(), 3) << "added person 2 is number 3";

    // Delete all three people one by one.
    Choose(0, 0);
    // left is the count after each click: 2, 1, 0. No record is chosen between the clicks, so the
    // page has to keep a valid selection itself after a deletion.
    for (int left = 2; left >= 0; --left) {
        Control<QPushButton>("Cmd_EventLoeschen")->click();
        EXPECT_EQ(Events().Count(EventKind::Person), left);
        // The count panel must follow, or its number would look like a wanted change.
        EXPECT_EQ(people->value(), left);
    }
    EXPECT_TRUE(Window->findChild<QWidget*>("ScrollBox_SorryEvent")->isVisibleTo(Page()));
    EXPECT_FALSE(Control<QPushButton>("Cmd_EventLoeschen")->isEnabled());
}

TEST_F(EventsPageTest, AMapWithoutEventsHidesThePictureAndSaysSo) {
    RomBuilder b(GameFamily::E);
    MapPlan& plan = b.Map(0, 1);
    plan.People.clear();
    plan.Warps.clear();
    plan.ScriptTriggers.clear();
    plan.Signposts.clear();
    Start(b.Build(), "0.0");
    QWidget* column = Window->findChild<QWidget*>("EventColumnScroll");
    ASSERT_NE(column, nullptr);
    QCoreApplication::processEvents();
    const QPoint withEvents = column->mapTo(Window.get(), QPoint(0, 0));
    OpenMap("0.1");
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window->findChild<QWidget*>("EventScroll")->isVisibleTo(Page()));
    EXPECT_EQ(Window->StatusText(1), "Keine Events.");
    EXPECT_TRUE(Window->findChild<QWidget*>("TEventMengeFrame")->isVisibleTo(Page()));
    // The note stands where the picture was; the column keeps its place.
    auto* sorry = Window->findChild<QLabel*>("SorryLabel");
    EXPECT_TRUE(sorry->isVisibleTo(Page()));
    EXPECT_LT(sorry->mapTo(Window.get(), QPoint(0, 0)).x(), withEvents.x());
    EXPECT_EQ(column->mapTo(Window.get(), QPoint(0, 0)), withEvents);
}

TEST_F(EventsPageTest, TheCountsComeBeforeTheTallPersonPanel) {
    StartSample();
    Choose(0, 0);
    auto* counts = Window->findChild<QWidget*>("TEventMengeFrame");
    auto* people = Window->findChild<QWidget*>("TFrame_People");
    ASSERT_TRUE(people->isVisibleTo(Page()));
    EXPECT_LT(counts->y(), people->y());
}

TEST_F(EventsPageTest, SignpostLayoutsFollowTheTypeAndTheFamily) {
    struct Case {
        GameFamily Family;
        int Type;
        const char* Shown; // the one payload control of the layout
        uint32_t Payload;
        const char* Amount;
    };
    // In FireRed and LeafGreen the top byte holds the amount in its low seven bits and the
    // underfoot mark in bit 7, so 0x81 shows 01. Emerald stores the amount less one, so 0x00 shows
    // 01 too. Type 8 is a hidden item in the first row but a secret base in the second, which is
    // why the family must be looked at as well as the type.
    const Case cases[] = {{GameFamily::FRLG, 8, "Cbo_ItemID", 0x81010004u, "01"},
                          {GameFamily::RS, 8, "Txt_GeheimbasisID", 0x0000003Cu, nullptr},
                          {GameFamily::E, 7, "Cbo_ItemID", 0x00010004u, "01"},
                          {GameFamily::E, 0, "Txt_Script", 0x08123456u, nullptr}};
    for (const Case& c : cases) {
        // The old window was built on the session, so it has to go before the session is reset.
        Window.reset();
        F.Reset();
        RomBuilder b(c.Family);
        b.Map(0, 0).Signposts = {{.X = 2, .Y = 2, .Type = c.Type, .Payload = c.Payload}};
        if (c.Type == 0)
            b.Map(0, 0).Signposts[0].Text = "Sign";
        Start(b.Build());
        Choose(1, 0);
        // Exactly one of the three controls may be visible. The other two read the same payload in
        // another way.
        for (const char* control : {"Cbo_ItemID", "Txt_GeheimbasisID", "Txt_Script"})
            EXPECT_EQ(In<QWidget>("TFrame_Signpost", control)->isVisibleTo(Page()),
                      qstrcmp(control, c.Shown) == 0)
                << int(c.Family) << " type " << c.Type << " " << control;
        if (c.Amount) {
            EXPECT_EQ(Text("TFrame_Signpost", "Txt_Anzahl"), c.Amount);
        }
        // The underfoot box belongs only to the hidden item of FireRed and LeafGreen; Emerald's
        // hidden item has none.
        EXPECT_EQ(In<QWidget>("TFrame_Signpost", "Chk_Underfoot")->isVisibleTo(Page()),
                  c.Family == GameFamily::FRLG && c.Type == 8);
    }
}

TEST_F(EventsPageTest, HiddenItemEditsKeepTheOtherBits) {
    RomBuilder b(GameFamily::FRLG);
    // Item 4 is in the low half and amount 1 with the underfoot bit in the top byte. The 0x12
    // between them has no control in these steps and must survive each edit.
    b.Map(0, 0).Signposts = {{.X = 2, .Y = 2, .Type = 7, .Payload = 0x81120004u}};
    Start(b.Build());
    Choose(1, 0);
    // The position in the item list is the item number.
    EXPECT_EQ(In<QComboBox>("TFrame_Signpost", "Cbo_ItemID")->currentText(), S().ItemNameList.value(4));
    EXPECT_TRUE(In<QCheckBox>("TFrame_Signpost", "Chk_Underfoot")->isChecked());
    Type("TFrame_Signpost", "Txt_Anzahl", "3");
    // Only the low seven bits of the top byte change: 0x81 becomes 0x83, with bit 7 kept.
    EXPECT_EQ(Events().Signposts[0].Payload, 0x83120004u);
    In<QCheckBox>("TFrame_Signpost", "Chk_Underfoot")->setChecked(false);
    // Clearing the box takes away bit 7 alone, so 0x83 becomes 0x03.
    EXPECT_EQ(Events().Signposts[0].Payload, 0x03120004u);
    In<QComboBox>("TFrame_Signpost", "Cbo_ItemID")->setCurrentIndex(9);
    EXPECT_EQ(Events().Signposts[0].Payload, 0x03120009u);
    // Type 0 keeps the payload: the item becomes the low half of a script offset.
    In<QComboBox>("TFrame_Signpost", "Cbo_SignpostTyp")->setCurrentIndex(0);
    EXPECT_EQ(Events().Signposts[0].Payload, 0x03120009u);
    // The field shows the low 24 bits only; the 0x03 above them stays in the record.
    EXPECT_EQ(Text("TFrame_Signpost", "Txt_Script"), "$120009");

    // Emerald stores the amount minus one.
    Window.reset();
    F.Reset();
    RomBuilder e(GameFamily::E);
    e.Map(0, 0).Signposts = {{.X = 2, .Y = 2, .Type = 7, .Payload = 0x00120004u}};
    Start(e.Build());
    Choose(1, 0);
    EXPECT_EQ(Text("TFrame_Signpost", "Txt_Anzahl"), "01");
    Type("TFrame_Signpost", "Txt_Anzahl", "05");
    // 5 is stored as 4.
    EXPECT_EQ(Events().Signposts[0].Payload >> 24, 4u);
    Type("TFrame_Signpost", "Txt_Anzahl", "00");
    // An amount of 0 is stored as 0 and does not wrap round to 0xFF.
    EXPECT_EQ(Events().Signposts[0].Payload >> 24, 0u);
}

TEST_F(EventsPageTest, TheSecretBaseButtonOpensTheBaseMap) {
    RomBuilder b(GameFamily::RS);
    // The base table gives only the map number; the bank comes from this setting. Together they
    // lead to 1.0.
    b.SetSecretBaseBank(1);
    b.Map(0, 0).Signposts = {{.X = 2, .Y = 2, .Type = 8, .Payload = 0x01}};
    Start(b.Build());
    Choose(1, 0);
    // This field is hexadecimal without a $, so 3C is 60.
    Type("TFrame_Signpost", "Txt_GeheimbasisID", "3C");
    EXPECT_EQ(Events().Signposts[0].Payload, 0x3Cu);
    ASSERT_NE(Built.SecretBaseMaps, 0);
    // An entry takes 4 bytes, so entry 6 starts 24 bytes into the table.
    EXPECT_EQ(Built.U8(Built.SecretBaseMaps + 6 * 4), 0) << "entry 6 (60 div 10) names map 0";
    // Saved first so that the jump finds no pending edit and asks no question.
    Window->Action("Save1")->trigger();
    In<QPushButton>("TFrame_Signpost", "Cmd_GeheimbasisOeffnen")->click();
    EXPECT_EQ(S().CurrentMapRef, "1.0");
    EXPECT_EQ(S().PreviousMapRef, "0.0");
}

TEST_F(EventsPageTest, ABerryTreeNamesItsNumberFieldOnlyInRubySapphireAndEmerald) {
    for (GameFamily family : {GameFamily::RS, GameFamily::FRLG}) {
        Window.reset();
        F.Reset();
        RomBuilder b(family);
        // Picture 60 with movement type 12 is what makes the page treat this person as a berry
        // tree.
        b.Map(0, 0).People = {{.X = 2, .Y = 2, .Picture = 60, .MovementType = 12}};
        Start(b.Build());
        Choose(0, 0);
        EXPECT_EQ(Window->findChild<QLabel*>("Label5")->text(),
                  family == GameFamily::RS ? "Pflanzen-ID:" : "Sichtweite:");
    }
}

TEST_F(EventsPageTest, AFlyPositionGivenAnotherBankLeavesTheCanvas) {
    Start(Town(GameFamily::E));
    ASSERT_EQ(Events().FlugPos.size(), 1u);
    Window->Action("ZeigeSprites1")->setChecked(false);
    Choose(4, 0);
    auto* bank = In<QSpinBox>("TFrame_FlugPos", "Spin_MapBank");
    // Setting the value it already has must not count as moving the fly position away.
    bank->setValue(bank->value());
    EXPECT_EQ(Events().FlugPos[0].TableIndex, 0);
    bank->setValue(3);
    // 255 marks an entry that no longer belongs to this map, while its X and Y stay as they were.
    EXPECT_EQ(Events().FlugPos[0].TableIndex, 255);
    // Asks at the entry's own block, so a miss can only come from the entry being left out.
    EXPECT_EQ(
        EventCanvas::HitTest(Events(), Events().FlugPos[0].Entry.X, Events().FlugPos[0].Entry.Y, false, false)
            .Kind,
        EventKind::None);
}

} // namespace

namespace {

TEST_F(EventsPageTest, TheEventPictureIsSavedAsABitmapOrPng) {
    Start(Town(GameFamily::E));
    QAction* save = Window->Action("SaveEventPic1");
    ASSERT_TRUE(save->isEnabled());
    for (const char* name : {"events", "events.png"}) {
        // Each save takes one name from the queue. The first has no ending and becomes events.DIB,
        // the second keeps its own.
        F.Ask.SaveNames.push_back(F.Dir.File(name));
        save->trigger();
    }
    const QImage bitmap(F.Dir.File("events.DIB"), "BMP");
    const QImage png(F.Dir.File("events.png"));
    EXPECT_EQ(bitmap.size(), S().Gfx.Pictures.EventPicture.size());
    // Comparing two QImages also compares their formats, and a PNG may load in another one, so it
    // is converted first.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB888), S().Gfx.Pictures.EventPicture);
    ShowPage(TTolbrekMainForm::PageMap);
    EXPECT_FALSE(save->isEnabled()) << "only on the events page";
}

} // namespace

namespace {

TEST_F(EventsPageTest, DoubledViewsHitTheSameBlocksAndScriptsOpenThroughTheEditorSetting) {
    Start(Town(GameFamily::E));
    // Warps cannot be clicked while the other events are hidden.
    Window->Action("andereausblenden1")->trigger();
    Window->Action("EventsDoppelt1")->trigger();
    ASSERT_EQ(Box()->ShownScale(), 2);
    // At doubled size a block is 32 pixels wide, so the middle of block 6 is at 208. Without
    // dividing by the scale the page would look at block 13.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, At(6, 6));
    EXPECT_EQ(Events().SelectedKind, EventKind::Warp);
    EXPECT_EQ(Events().SelectedRecord, 1);

    // Without a script editor set up, opening a person's script says so.
    QTest::mouseDClick(Box(), Qt::RightButton, {}, At(4, 4));
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Kein Script Editor definiert."});
    // Cleared so that the next check sees only the message from the button.
    F.Msg.Clear();
    Choose(0, 0);
    In<QPushButton>("TFrame_People", "Cmd_Open")->click();
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Kein Script Editor definiert."});
}

} // namespace
