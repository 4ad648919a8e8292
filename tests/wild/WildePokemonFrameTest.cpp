#include "app/TolbrekMainForm.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "support/QtPrinters.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SessionFixture.h"
#include "wild/CreateWildePokemonForm.h"
#include "wild/WildPokemonHeader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Where the sample ROM's free space begins (its profile's "SuchBeginn").
constexpr RomOffset SampleFreeSpace = 0xE40000;

// The main window offscreen with a copy of the sample ROM, the repoint
// dialog scripted; the wild page is driven by its object names.
class WildePokemonFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare German captions and messages, so the language is set before the window
        // is built.
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        // The scripted chooser has to be in place before a command asks where to put a table.
        F.S->Chooser = &Chooser;
        Path = F.Dir.File("demo.gba");
        QFile::copy(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba", Path);
        // QFile::copy takes over the permissions of the source, so a read-only sample would give a
        // copy that cannot be saved to.
        QFile(Path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        LoadRom();
    }

    // Queues the path for the file dialog and triggers the menu item. Messages of the loading are
    // dropped at the end, so tests see just what their own steps cause.
    void LoadRom() {
        F.Ask.OpenNames.push_back(Path);
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(F.S->Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
        F.Msg.Clear();
    }

    // Opens the map and enters the wild page, as the user would to see it.
    void Open(const QString& ref) {
        Maps::MapOeffnen(*F.S, ref, true);
        ASSERT_EQ(F.S->CurrentMapRef, ref);
        Window->Pages()->setCurrentIndex(ShellWindow::PageWildePokemon);
    }

    // Controls of the wild page first: the header page has a "Cbo_Typ" too.
    template <class W> W* Find(const QString& name) const {
        // Searches the wild page's frame before the whole window. A missing name is recorded as a
        // failure and gives nullptr, while callers use the result at once, so the name must exist
        // in one of the two.
        QWidget* frame = Window->findChild<QWidget*>("TFrame_WildePokemon");
        W* w = frame ? frame->findChild<W*>(name) : nullptr;
        if (!w)
            w = Window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    void ChooseCategory(int index) {
        QComboBox* box = Find<QComboBox>("Cbo_Typ");
        // Setting the index from code does not emit activated, which Qt keeps for choices by the
        // user, so the signal is emitted by hand.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Counts rows by the first level field of each of the 12 possible slots. isHidden tells
    // whether the field itself was hidden; isVisible would also be false while its window is not
    // shown.
    int ShownRows() const {
        int rows = 0;
        for (int n = 1; n <= 12; ++n)
            rows += !Find<QLineEdit>("Txt_Level1P" + QString::number(n))->isHidden();
        return rows;
    }

    void Type(const QString& field, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(field);
        // setText does not emit editingFinished, so leaving the field is imitated with the signal.
        edit->setText(text);
        emit edit->editingFinished();
    }

    // Members are destroyed in reverse order: the window goes before the chooser and the session
    // fixture it works with.
    SessionFixture F;
    ScriptedOffsetChooser Chooser;
    std::unique_ptr<TTolbrekMainForm> Window;
    QString Path;
};

TEST_F(WildePokemonFrameTest, EachCategoryShowsItsRows) {
    Open("0.1");
    auto* frame = Find<QWidget>("TFrame_WildePokemon");
    EXPECT_FALSE(frame->isHidden());
    EXPECT_TRUE(Find<QLabel>("Lbl_WildePokemonNote")->isHidden());
    EXPECT_EQ(Find<QComboBox>("Cbo_Typ")->itemText(2), "Bäume");
    // Category 2 has no data on this map of the sample, so it shows no rows, and the rate field
    // and the save button are disabled.
    const struct {
        int Category;
        int Rows;
    } cases[] = {{0, 12}, {1, 5}, {2, 0}, {3, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Category);
        ChooseCategory(c.Category);
        EXPECT_EQ(ShownRows(), c.Rows);
        EXPECT_EQ(Find<QPushButton>("Cmd_Speichern")->isEnabled(), c.Rows > 0);
        EXPECT_EQ(Find<QLineEdit>("Txt_Heufigkeit")->isEnabled(), c.Rows > 0);
    }
    ChooseCategory(2);
    EXPECT_EQ(Find<QLabel>("Lbl_TypHinweis")->text(), "Das Spiel nutzt diese Kategorie für Zertrümmerer.");
    ChooseCategory(0);
    EXPECT_EQ(Find<QLineEdit>("Txt_Heufigkeit")->text(), "20");
    EXPECT_EQ(Find<QLabel>("Lbl_Heufigkeit")->text(), "7%");
    EXPECT_EQ(Find<QLabel>("Lbl_Chance1")->text(), "20%");
}

// Edits of two categories saved through the page are there after the ROM
// is opened again.
TEST_F(WildePokemonFrameTest, EditsAreSavedAndReadBack) {
    Open("0.1");
    ChooseCategory(0);
    Type("Txt_Level2P1", "42");
    QComboBox* species = Find<QComboBox>("Cbo_Pokemon12");
    species->setCurrentIndex(3);
    emit species->activated(3);
    // Saving comes before the change of category, as pending edits would otherwise raise the save
    // question.
    Find<QPushButton>("Cmd_Speichern")->click();
    ChooseCategory(3);
    QLineEdit* rate = Find<QLineEdit>("Txt_Heufigkeit");
    rate->setText("255");
    // textEdited stands for a keystroke: the percentage must follow while typing, before the field
    // is left.
    emit rate->textEdited("255");
    EXPECT_EQ(Find<QLabel>("Lbl_Heufigkeit")->text(), "100%");
    Type("Txt_Heufigkeit", "99");
    // 99 * 100 / 255 is 38.8, shown rounded down.
    EXPECT_EQ(Find<QLabel>("Lbl_Heufigkeit")->text(), "38%");
    Find<QPushButton>("Cmd_Speichern")->click();
    EXPECT_FALSE(F.S->WildPokemonChanged);

    // The same file is loaded again, so the values checked below come from the ROM and not from
    // the controls.
    LoadRom();
    Open("0.1");
    ChooseCategory(0);
    EXPECT_EQ(Find<QLineEdit>("Txt_Level2P1")->text(), "42");
    EXPECT_EQ(Find<QComboBox>("Cbo_Pokemon12")->currentIndex(), 3);
    ChooseCategory(3);
    EXPECT_EQ(Find<QLineEdit>("Txt_Heufigkeit")->text(), "99");
}

// Every row lists all the species names and keeps a choice of its own.
TEST_F(WildePokemonFrameTest, EachRowChoosesItsOwnSpeciesFromTheWholeList) {
    Open("0.1");
    ChooseCategory(0);
    const QStringList& names = F.S->PokemonNameList;
    ASSERT_GT(names.size(), 6);
    QComboBox* first = Find<QComboBox>("Cbo_Pokemon1");
    QComboBox* last = Find<QComboBox>("Cbo_Pokemon12");
    for (QComboBox* box : {first, last}) {
        EXPECT_EQ(box->count(), names.size());
        EXPECT_EQ(box->itemText(5), names[5]);
    }
    first->setCurrentIndex(5);
    emit first->activated(5);
    last->setCurrentIndex(6);
    emit last->activated(6);
    EXPECT_EQ(first->currentIndex(), 5);
    EXPECT_EQ(Find<QComboBox>("Cbo_Pokemon2")->currentText(), names.value(F.S->Wild.Shown()->Slots[1].Species));
    Find<QPushButton>("Cmd_Speichern")->click();

    LoadRom();
    Open("0.1");
    ChooseCategory(0);
    EXPECT_EQ(Find<QComboBox>("Cbo_Pokemon1")->currentIndex(), 5);
    EXPECT_EQ(Find<QComboBox>("Cbo_Pokemon12")->currentIndex(), 6);
    EXPECT_EQ(F.S->Wild.Shown()->Slots[0].Species, 5);
    EXPECT_EQ(F.S->Wild.Shown()->Slots[11].Species, 6);
}

TEST_F(WildePokemonFrameTest, ARefusedLevelKeepsTheSlotsValue) {
    Open("0.1");
    ChooseCategory(0);
    // After a refused input the field must show the slot's own value again instead of the typed
    // 200, and nothing may count as changed.
    const QString before = Find<QLineEdit>("Txt_Level1P2")->text();
    Type("Txt_Level1P2", "200");
    EXPECT_EQ(Find<QLineEdit>("Txt_Level1P2")->text(), before);
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Die Level müssen zwischen 1 und 100 liegen."});
    EXPECT_FALSE(F.S->WildPokemonChanged);
}

// A map without wild data gets some through "Neue WildePokes erstellen".
TEST_F(WildePokemonFrameTest, AMapWithoutDataGetsSomeThroughTheCreateButton) {
    Open("0.0");
    auto* create = Find<QPushButton>("Cmd_WildePokesErstellen");
    EXPECT_FALSE(create->isHidden());
    EXPECT_TRUE(Find<QWidget>("TFrame_WildePokemon")->isHidden());
    EXPECT_FALSE(Find<QLabel>("Lbl_WildePokemonNote")->isHidden());
    Chooser.Answers = {SampleFreeSpace + 0x800};
    bool formSeen = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TCreateWildePokemonForm*>(QApplication::activeModalWidget());
        formSeen = form != nullptr;
        if (!form)
            return;
        for (QCheckBox* box : form->findChildren<QCheckBox*>())
            EXPECT_FALSE(box->isChecked());
        form->findChild<QCheckBox*>("Chk_Wasser")->setChecked(true);
        form->findChild<QPushButton*>("Cmd_OK")->click();
    });
    create->click();
    EXPECT_TRUE(formSeen);
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{28});
    EXPECT_FALSE(Find<QWidget>("TFrame_WildePokemon")->isHidden());
    EXPECT_TRUE(create->isHidden());
    // The page shows the category the new entry has, not the remembered grass it lacks.
    ASSERT_TRUE(F.S->Profile.ReadProfileBool("LetzteAuswahl", ProfileSectionKind::Settings, true));
    EXPECT_EQ(F.S->Wild.Chosen, 1);
    EXPECT_EQ(Find<QComboBox>("Cbo_Typ")->currentIndex(), 1);
    EXPECT_EQ(Find<QComboBox>("Cbo_Typ")->itemText(0), "Gras");
    EXPECT_EQ(ShownRows(), 5);
    EXPECT_EQ(Find<QLineEdit>("Txt_Level1P5")->text(), "1");
    // The new categories start empty: the user was warned.
    ASSERT_FALSE(F.Msg.Log.empty());
    EXPECT_EQ(F.Msg.Log.front().Kind, "yesno");
}

TEST_F(WildePokemonFrameTest, TheFormShowsTheMapsCategoriesAndTheirPlaces) {
    Open("0.1");
    // The form is built without being run, so no timer is needed and its controls can be checked
    // directly.
    TCreateWildePokemonForm form(*F.S);
    EXPECT_EQ(form.windowTitle(), "WildePokemon Erstellen");
    EXPECT_TRUE(form.findChild<QCheckBox*>("Chk_Grass")->isChecked());
    EXPECT_FALSE(form.findChild<QCheckBox*>("Chk_Baeume")->isChecked());
    EXPECT_EQ(form.findChild<QLabel*>("Lbl_OffsetBaeume")->text(), "$000000");
    const RomOffset grass = F.S->Wild.Header.InfoOffset(0);
    // Places are shown with a $ and at least six uppercase hex digits, padded with zeros; a
    // missing category shows $000000.
    EXPECT_EQ(form.findChild<QLabel*>("Lbl_OffsetGrass")->text(),
              "$" + QString::number(grass, 16).toUpper().rightJustified(6, '0'));
    // Cancelling the place leaves the form open and the ROM as it was.
    form.findChild<QCheckBox*>("Chk_Baeume")->setChecked(true);
    // The chooser has no answer queued here, which counts as a cancelled place.
    form.Cmd_OKClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(F.Msg.Texts().contains("WildePokemonEintrag ändern abgebrochen!"));
}

// ---- the table moves of the menu and the new bank of the map page ------------

TEST_F(WildePokemonFrameTest, TheTableMenuMovesTablesAndTheListShowsTheReserves) {
    for (const char* item : {"MapBankHeaderverschieben1", "MapBankverschieben1",
                             "Anbindungslisteverschieben1", "WildePokemonHeaderverschieben1"})
        EXPECT_TRUE(Window->Action(item)->isEnabled()) << item;
    EXPECT_TRUE(Window->Action("MapBankHeaderManagen1")->isEnabled());

    Session& s = *F.S;
    // The inputs are taken in the order the command asks: bank 1 first, then 12 reserved maps.
    F.Ask.Inputs = {"1", "12"};
    Chooser.Answers = {SampleFreeSpace};
    Window->Action("MapBankverschieben1")->trigger();
    EXPECT_EQ(s.MapListOffset[1], SampleFreeSpace);
    EXPECT_EQ(s.ReservedMapSlots[1], 12);
    // Ten reserved nodes (1.2 to 1.11) and the eleventh that says there are more.
    EXPECT_GE(s.MapList.FindMapNode("(1.12)"), 0);
    EXPECT_LT(s.MapList.FindMapNode("(1.13)"), 0);

    // The wild table asks for just one number, the reserved entries.
    F.Ask.Inputs = {"7"};
    Chooser.Answers = {SampleFreeSpace + 0x400};
    Window->Action("WildePokemonHeaderverschieben1")->trigger();
    EXPECT_EQ(s.Tables.WildePokemonTable, SampleFreeSpace + 0x400);
    EXPECT_EQ(s.ReservedWildSlots, 7);

    // A cancelled number box cancels the command.
    const RomOffset bankTable = s.Tables.MapBankTable;
    // With no input queued the number box counts as cancelled and must stay silent; "zehn" is an
    // answer but no number. The single error expected below belongs to the second command.
    F.Ask.Inputs.clear();
    Window->Action("MapBankHeaderverschieben1")->trigger();
    F.Ask.Inputs = {"zehn"};
    Window->Action("Anbindungslisteverschieben1")->trigger();
    EXPECT_EQ(s.Tables.MapBankTable, bankTable);
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Ungültige Eingabe"});

    // The numbers of reserved entries have to outlive the session, so they are checked again after
    // a reload.
    LoadRom();
    EXPECT_EQ(s.ReservedMapSlots[1], 12);
    EXPECT_EQ(s.ReservedWildSlots, 7);
    Open("0.1");
    EXPECT_FALSE(Find<QWidget>("TFrame_WildePokemon")->isHidden());
}

TEST_F(WildePokemonFrameTest, AReservedBankBecomesABank) {
    Session& s = *F.S;
    // Banks count from 0, so the number of banks is also the number of the first reserved one.
    const int banks = s.BankCount;
    ASSERT_GT(s.ReservedBankSlots, 0);
    const int node = s.MapList.FindMapNode("[BankNr " + QString::number(banks) + "]");
    ASSERT_GE(node, 0);
    // The double click on the reserved bank's node is what brings up the button for making it a
    // bank.
    Maps::MapListDblClick(s, node);
    auto* make = Find<QPushButton>("Cmd_MakeBank");
    ASSERT_FALSE(make->isHidden());
    ASSERT_TRUE(make->isEnabled());
    F.Ask.Inputs = {"4"};
    Chooser.Answers = {SampleFreeSpace + 0x200};
    make->click();
    EXPECT_EQ(s.BankCount, banks + 1);
    // Four reserved maps are numbered 0 to 3, so the node ending in .3 is the last of them.
    EXPECT_GE(s.MapList.FindMapNode("(" + QString::number(banks) + ".3)"), 0);
    EXPECT_TRUE(make->isHidden());
    EXPECT_EQ(Window->StatusText(0),
              "MapBank " + QString::number(banks) + " wurde angelegt, mit 4 reservierten Maps.");
    LoadRom();
    EXPECT_EQ(s.BankCount, banks + 1);
    EXPECT_EQ(s.ReservedMapSlots[size_t(banks)], 4);
}

} // namespace
