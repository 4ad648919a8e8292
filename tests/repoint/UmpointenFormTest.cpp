/*
 * Drives the dialog that finds or takes an offset for moved data, through its real widgets and
 * simulated mouse clicks. Each test opens a small image whose free bytes lie at known places, sets
 * the fields, presses a button and reads the result list, the enabled states, the recorded
 * messages and the chosen offset. Most tests show the form without a modal loop; those that go
 * through AskForOffset or ShowFreeSpaceTool must queue their actions with OnModalDialog first,
 * because these calls return only when the dialog has closed. Widgets are looked up by object
 * name, so the names are part of what is tested.
 */
#include "repoint/UmpointenForm.h"
#include "repoint/FreeSpace.h"
#include "repoint/OffsetChooserDialog.h"
#include "repoint/RepointFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {
// Uses EXPECT because the fatal ASSERT macros contain a plain return and cannot stand in a
// function that gives back a value.
template <typename W> W* Find(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QStringList Entries(QWidget& form) {
    QStringList items;
    auto* list = Find<QListWidget>(form, "Lst_Ergebniss");
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Covers the widgets that depend on the mode. The two option buttons that switch the mode are left
// out, so a test can compare the whole map at once.
std::map<QString, bool> EnabledStates(QWidget& form) {
    std::map<QString, bool> states;
    for (const char* name :
         {"Cbo_Byte", "Chk_Suchbereich", "Txt_Von", "Txt_Anzahl", "Cmd_OK", "Lst_Ergebniss", "Label1",
          "Label2", "Label3", "Txt_Bis", "Label4", "Txt_Offset", "Cmd_Umpointen"})
        states[name] = Find<QWidget>(form, name)->isEnabled();
    return states;
}

// setText emits textChanged but not textEdited, and it also works on a disabled field, so a test
// has to switch to the right mode itself.
void Type(QWidget& form, const char* field, const QString& text) {
    Find<QLineEdit>(form, field)->setText(text);
}
// Option buttons and check boxes react only on their box and text, so the
// click goes to the left end.
void Click(QWidget& form, const char* button) {
    // Unlike calling click(), a simulated mouse click depends on where it lands, and a disabled
    // button ignores it.
    auto* b = Find<QAbstractButton>(form, button);
    const bool push = qobject_cast<QPushButton*>(b) != nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {}, push ? b->rect().center() : QPoint(6, b->height() / 2));
}

// Runs body on the dialog that the next modal exec() shows.
void OnModalDialog(std::function<void(TUmpointenForm&)> body, bool* ran) {
    // The timer fires once the dialog's own event loop runs, so this must be called before the
    // call that opens the dialog. The body has to close the dialog, or that call never returns. It
    // is captured by value because this function has long returned by then.
    QTimer::singleShot(0, [body, ran] {
        auto* form = qobject_cast<TUmpointenForm*>(QApplication::activeModalWidget());
        // Leaves only the lambda, not the test. Callers therefore check ran, which also shows when
        // the timer never fired.
        ASSERT_NE(form, nullptr);
        *ran = true;
        body(*form);
    });
}

// Used data with a free area of 0x1000 bytes at 0x10000 and a lone run of
// 16 free bytes at 0x18000.
struct FormFixture {
    // The default start lies exactly on the large free area, so a search finds its first block at
    // once. Passing other keys replaces this default, it does not add to it.
    explicit FormFixture(const QString& versionKeys = "SuchBeginn=$10000") : F(0x20000, versionKeys) {
        F.Free(0x10000, 0x1000).Free(0x18000, 16);
        S = &F.Open();
    }
    RepointFixture F;
    // Points into the session that F owns.
    Session* S;
};

TEST(UmpointenForm, StartsInSearchModeWithTheProfilesStart) {
    // The start lies far beyond the small image; it is only shown here, never searched.
    FormFixture fx("SuchBeginn=$E40000");
    TUmpointenForm form(*fx.S);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Umpointen");
    EXPECT_EQ(form.size(), QSize(273, 384));
    const std::map<QString, QString> texts{{"Chk_Suchen", "Bytes suchen"},
                                           {"Label1", "Zu suchende Bytes:"},
                                           {"Chk_Suchbereich", "Suchbereich angeben"},
                                           {"Label3", "bis"},
                                           {"Label2", "Benötigte Bytes:"},
                                           {"Cmd_OK", "OK"},
                                           {"Chk_Angeben", "Offset angeben"},
                                           {"Label4", "Offset:"},
                                           {"Cmd_Umpointen", "Umpointen"}};
    for (const auto& [name, text] : texts) {
        // Buttons and labels share no base class with a text() method, so the widget is tried as a
        // button first and otherwise read as a label.
        QWidget* w = Find<QWidget>(form, name.toUtf8().constData());
        const QString shown = qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                                : qobject_cast<QLabel*>(w)->text();
        EXPECT_EQ(shown, text) << name.toStdString();
    }
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Von")->text(), "$E40000");
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Bis")->text(), "");
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Anzahl")->text(), "1");
    EXPECT_EQ(Find<QComboBox>(form, "Cbo_Byte")->currentText(), "FF");
    EXPECT_TRUE(Find<QRadioButton>(form, "Chk_Suchen")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(form, "Chk_Suchbereich")->isChecked());
    // It is the default button although it starts out disabled, since nothing has been chosen yet.
    EXPECT_TRUE(Find<QPushButton>(form, "Cmd_Umpointen")->isDefault());
    const std::map<QString, bool> expected{
        {"Cbo_Byte", true},      {"Chk_Suchbereich", true}, {"Txt_Von", true}, {"Txt_Anzahl", true},
        {"Cmd_OK", true},        {"Lst_Ergebniss", true},   {"Label1", true},  {"Label2", true},
        {"Label3", false},       {"Txt_Bis", false},        {"Label4", false}, {"Txt_Offset", false},
        {"Cmd_Umpointen", false}};
    EXPECT_EQ(EnabledStates(form), expected);
    // The tag is the key of the widget's text in a language file: the language test at the end
    // sets this button's text under key 80.
    EXPECT_EQ(Find<QWidget>(form, "Chk_Suchen")->property("tag").toInt(), 80);
    // -1 stands for no choice.
    EXPECT_EQ(form.getResult(), -1);
}

TEST(UmpointenForm, ZeroFreeByteInTheProfileSelectsZero) {
    FormFixture fx("SuchByte=0");
    TUmpointenForm form(*fx.S);
    // The value 0 must be told apart from a missing key, which leaves FF selected, and it is shown
    // with two digits.
    EXPECT_EQ(Find<QComboBox>(form, "Cbo_Byte")->currentText(), "00");
    // Without "SuchBeginn" the start field shows the default.
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Von")->text(), "$6B0000");
}

TEST(UmpointenForm, OptionButtonsSwitchTheModes) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    Click(form, "Chk_Suchbereich");
    EXPECT_TRUE(Find<QWidget>(form, "Txt_Bis")->isEnabled());
    EXPECT_TRUE(Find<QWidget>(form, "Label3")->isEnabled());

    Click(form, "Chk_Angeben");
    // Takes the names from the current states and expects all of them off, then turns on the two
    // that belong to the typed offset. Even the range end switched on above must go off.
    std::map<QString, bool> offsetMode;
    for (const auto& [name, enabled] : EnabledStates(form))
        offsetMode[name] = false;
    offsetMode["Label4"] = offsetMode["Txt_Offset"] = true;
    EXPECT_EQ(EnabledStates(form), offsetMode);

    Type(form, "Txt_Offset", "$800000");
    EXPECT_TRUE(Find<QWidget>(form, "Cmd_Umpointen")->isEnabled());
    // An empty field offers nothing to take, so the button follows the text with each change.
    Type(form, "Txt_Offset", "");
    EXPECT_FALSE(Find<QWidget>(form, "Cmd_Umpointen")->isEnabled());

    Click(form, "Chk_Suchen");
    // The range box stayed ticked while the other mode was active, so its end field comes back
    // enabled.
    EXPECT_TRUE(Find<QWidget>(form, "Txt_Bis")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(form, "Txt_Offset")->isEnabled());
    Click(form, "Chk_Suchbereich");
    EXPECT_FALSE(Find<QWidget>(form, "Txt_Bis")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(form, "Label3")->isEnabled());
}

TEST(UmpointenForm, SearchWithoutARangeListsFiveBlocksQuietly) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    form.setAnzahl(14);
    Click(form, "Cmd_OK");
    // A request of 14 bytes gives starts 16 bytes apart: the next block would begin at $01000E and
    // is rounded up to $010010.
    EXPECT_EQ(Entries(form), (QStringList{"$010000", "$010010", "$010020", "$010030", "$010040"}));
    // The search stopped at its limit of five and did not reach the end, so there is nothing to
    // announce.
    EXPECT_TRUE(fx.F.Msg.Log.empty());
    auto* list = Find<QListWidget>(form, "Lst_Ergebniss");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_TRUE(list->currentItem()->isSelected());
    // The first hit is already selected, which is why the button can be used without a click in
    // the list.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(Find<QWidget>(form, "Cmd_Umpointen")->isEnabled());

    // A click on another entry chooses it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_TRUE(Find<QWidget>(form, "Cmd_Umpointen")->isEnabled());
    Click(form, "Cmd_Umpointen");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // The third entry, clicked above.
    EXPECT_EQ(form.getResult(), 0x10020);
    // Reading the result uses it up, so an old choice cannot be taken for the answer to a later
    // request.
    EXPECT_EQ(form.getResult(), -1);
}

TEST(UmpointenForm, SearchInARangeListsEveryBlockAndSaysSo) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    Click(form, "Chk_Suchbereich");
    Type(form, "Txt_Von", "$FFF0");
    Type(form, "Txt_Bis", "$18000");
    // Five blocks of 0x300 end at 0x10F00. The 0x100 bytes left in the area are too few for a
    // sixth.
    Type(form, "Txt_Anzahl", "$300");
    Click(form, "Cmd_OK");
    // Blocks of 0x300 bytes, each right behind the one before; the lone run
    // is too short. With a range there is no limit of five, and the box says
    // the search is through.
    EXPECT_EQ(Entries(form), (QStringList{"$010000", "$010300", "$010600", "$010900", "$010C00"}));
    EXPECT_EQ(fx.F.Msg.Texts(), QStringList{"Fertig durchsucht!"});

    // The log gathers over several searches; without this the second check would see two messages.
    fx.F.Msg.Clear();
    Type(form, "Txt_Anzahl", "16");
    Type(form, "Txt_Von", "65536"); // decimal 0x10000
    Click(form, "Cmd_OK");
    // The lone run begins exactly at the end of the range, which still counts.
    EXPECT_EQ(Entries(form).size(), 0x1000 / 16 + 1);
    EXPECT_EQ(Entries(form).back(), "$018000");
    EXPECT_EQ(fx.F.Msg.Texts(), QStringList{"Fertig durchsucht!"});
}

TEST(UmpointenForm, FewerThanFiveBlocksWithoutARangeEndsWithTheMessage) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    // Starts behind the large area, so only the lone run of 16 bytes is left, enough for two
    // blocks of 8. The search then reaches the end and says so.
    Type(form, "Txt_Von", "$17000");
    form.setAnzahl(8);
    Click(form, "Cmd_OK");
    EXPECT_EQ(Entries(form), (QStringList{"$018000", "$018008"}));
    EXPECT_EQ(fx.F.Msg.Texts(), QStringList{"Fertig durchsucht!"});
}

TEST(UmpointenForm, ASearchForTooFewOrTooManyBytesDoesNothing) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    form.setAnzahl(4);
    Click(form, "Cmd_OK");
    // There must be results first, or the check for an empty list below would prove nothing.
    ASSERT_FALSE(Entries(form).isEmpty());
    // The first count is also the one the form starts with, so a search needs a real size before
    // it does anything.
    for (const char* count : {"1", "20001", "-3"}) {
        fx.F.Msg.Clear();
        Type(form, "Txt_Anzahl", count);
        Click(form, "Cmd_OK");
        EXPECT_TRUE(Entries(form).isEmpty()) << count;
        EXPECT_FALSE(Find<QWidget>(form, "Cmd_Umpointen")->isEnabled());
        EXPECT_TRUE(fx.F.Msg.Log.empty()) << count;
    }
}

TEST(UmpointenForm, TextThatIsNoNumberStopsTheButtonAndKeepsTheDialogOpen) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    struct Case {
        const char* Field;
        const char* Text;
    };
    for (const Case c : {Case{"Txt_Von", "$6B00G0"}, Case{"Txt_Anzahl", "zehn"}, Case{"Txt_Von", "$"}}) {
        // A fixture of its own for each case keeps the error lists apart.
        FormFixture fresh;
        TUmpointenForm f(*fresh.S);
        f.show();
        // Gives a good count first, so that the case's field is the only wrong one. It has to come
        // before Type, because one case overwrites this very field.
        f.setAnzahl(8);
        Type(f, c.Field, c.Text);
        Click(f, "Cmd_OK");
        EXPECT_TRUE(Entries(f).isEmpty());
        EXPECT_EQ(fresh.F.Msg.Errors(), QStringList{QString("'") + c.Text + "' ist keine gültige Zahl."});
        EXPECT_TRUE(f.isVisible());
    }
    // The end field takes part only when the range is switched on.
    Click(form, "Chk_Suchbereich");
    Type(form, "Txt_Bis", "ende");
    form.setAnzahl(8);
    Click(form, "Cmd_OK");
    EXPECT_EQ(fx.F.Msg.Errors(), QStringList{"'ende' ist keine gültige Zahl."});

    fx.F.Msg.Clear();
    Click(form, "Chk_Angeben");
    // A space between the digits is refused as well, not skipped.
    Type(form, "Txt_Offset", "$80 0000");
    Click(form, "Cmd_Umpointen");
    EXPECT_EQ(fx.F.Msg.Errors(), QStringList{"'$80 0000' ist keine gültige Zahl."});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.getResult(), -1);
}

TEST(UmpointenForm, ATypedOffsetIsTakenAsItIs) {
    struct Case {
        const char* Text;
        int32_t Expected;
    };
    // The first offset lies beyond the image of 0x20000 bytes and the second is odd, yet the
    // dialog passes both on. Checking the place is left to the code that asked; a table move, for
    // one, refuses an unaligned place.
    for (const Case c : {Case{"$800000", 0x800000}, Case{"$18001", 0x18001}, Case{"1234567", 1234567}}) {
        FormFixture fx;
        TUmpointenForm form(*fx.S);
        form.show();
        Click(form, "Chk_Angeben");
        Type(form, "Txt_Offset", c.Text);
        Click(form, "Cmd_Umpointen");
        EXPECT_EQ(form.getResult(), c.Expected) << c.Text;
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(UmpointenForm, DoubleClickCopiesTheEntryAndKeepsTheMode) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    form.setAnzahl(32);
    Click(form, "Cmd_OK");
    auto* list = Find<QListWidget>(form, "Lst_Ergebniss");
    ASSERT_GE(list->count(), 2);
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    // The text is filled in although the field is disabled, ready for a later switch to the other
    // mode.
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Offset")->text(), "$010020");
    EXPECT_TRUE(Find<QRadioButton>(form, "Chk_Suchen")->isChecked());
    EXPECT_FALSE(Find<QWidget>(form, "Txt_Offset")->isEnabled());

    // setAnzahl starts over: the old results go.
    form.setAnzahl(12);
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Anzahl")->text(), "12");
    EXPECT_TRUE(Entries(form).isEmpty());
    EXPECT_FALSE(Find<QWidget>(form, "Cmd_Umpointen")->isEnabled());
}

TEST(UmpointenForm, ClosingWithoutTheButtonChoosesNothing) {
    FormFixture fx;
    TUmpointenForm form(*fx.S);
    form.show();
    form.setAnzahl(8);
    Click(form, "Cmd_OK");
    // The search has already selected an entry, so this shows that a selection alone is no choice.
    form.reject();
    EXPECT_EQ(form.getResult(), -1);
}

TEST(UmpointenForm, AskForOffsetOpensTheDialogForTheRequest) {
    FormFixture fx;
    OffsetChooserDialog chooser(*fx.S, nullptr);
    fx.S->Chooser = &chooser;
    bool ran = false;
    // Queued before AskForOffset, which blocks until the body has pressed the button.
    OnModalDialog(
        [](TUmpointenForm& form) {
            EXPECT_EQ(form.windowTitle(), "MapBank");
            EXPECT_EQ(Find<QLineEdit>(form, "Txt_Anzahl")->text(), "20");
            EXPECT_EQ(Find<QPushButton>(form, "Cmd_Umpointen")->text(), "Umpointen");
            Click(form, "Cmd_OK");
            Click(form, "Cmd_Umpointen");
        },
        &ran);
    RomOffset offset = 0;
    EXPECT_TRUE(AskForOffset(*fx.S, 20, offset, "MapBank", "MapBank verschieben abgebrochen!"));
    EXPECT_TRUE(ran);
    // The start of the first free block, which the search had selected.
    EXPECT_EQ(offset, 0x10000);

    ran = false;
    OnModalDialog([](TUmpointenForm& form) { form.reject(); }, &ran);
    EXPECT_FALSE(AskForOffset(*fx.S, 20, offset, "", "MapBank verschieben abgebrochen!"));
    EXPECT_TRUE(ran);
    // A cancelled request overwrites the offset found before, so the caller cannot go on with the
    // old one.
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(fx.F.Msg.Log.back().Text, "MapBank verschieben abgebrochen!");
}

TEST(UmpointenForm, FreeSpaceToolSearchesAndOnlyCloses) {
    FormFixture fx;
    bool ran = false;
    OnModalDialog(
        [](TUmpointenForm& form) {
            EXPECT_EQ(form.windowTitle(), "Leerer Bereich suchen.");
            EXPECT_TRUE(form.IsToolMode());
            EXPECT_EQ(Find<QLineEdit>(form, "Txt_Anzahl")->text(), "10");
            EXPECT_EQ(Find<QPushButton>(form, "Cmd_Umpointen")->text(), "Beenden");
            Click(form, "Cmd_OK");
            // The typed count of 10 is enough for a search without further input, limited to five
            // as usual.
            EXPECT_EQ(Entries(form).size(), 5);
            // In this mode the button only ends the dialog.
            Click(form, "Cmd_Umpointen");
        },
        &ran);
    const QByteArray before = fx.F.FileBytes();
    ShowFreeSpaceTool(*fx.S, nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(fx.F.FileBytes(), before);
}

TEST(UmpointenForm, TakesItsTextsFromTheLanguage) {
    FormFixture fx;
    // The list names the language, and the file of that name holds its texts. Both must exist
    // before ReadLanguageList, and that must run before the form is built.
    fx.F.Program.WriteIni("Sprachen.ini", "[Sprachen]\n0=English\n");
    fx.F.Program.WriteIni("Sprachen/English.ini", "[INI-Version]\nSprache=English\nSchriftGroesse=-13\n"
                                                  "[UmpointenForm]\n80=Search bytes\n85=Go\n88=Repoint\n"
                                                  "89=Close\n11=Done!\n");
    fx.S->Texts.ReadLanguageList(fx.S->ProfileIni);
    TUmpointenForm form(*fx.S);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Repoint");
    EXPECT_EQ(Find<QRadioButton>(form, "Chk_Suchen")->text(), "Search bytes");
    EXPECT_EQ(Find<QPushButton>(form, "Cmd_OK")->text(), "Go");
    EXPECT_EQ(Find<QPushButton>(form, "Cmd_Umpointen")->text(), "Repoint");
    // Keys the language lacks keep the built-in text.
    EXPECT_EQ(Find<QLabel>(form, "Label4")->text(), "Offset:");
    // The negative size in the file is a height in pixels, so -13 gives 13.
    EXPECT_EQ(form.font().pixelSize(), 13);
    form.SetToolMode(true);
    // The mode alone does not change the caption; activating the form sets it again, now from key
    // 89 instead of 88.
    form.FormActivate();
    EXPECT_EQ(Find<QPushButton>(form, "Cmd_Umpointen")->text(), "Close");
    Type(form, "Txt_Von", "$17000");
    // Two blocks are fewer than five, so the search runs to the end and shows the message from key
    // 11.
    form.setAnzahl(8);
    Click(form, "Cmd_OK");
    EXPECT_EQ(fx.F.Msg.Texts(), QStringList{"Done!"});
}
} // namespace
