#include "exchange/MapEinfuegenForm.h"
#include "exchange/MapFilesFixture.h"
#include "exchange/NewMapForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ExchangeFormsTest : public MapFilesTest {
protected:
    // Searches nested children too. A missing widget is reported but still returned as null, so a
    // caller that uses the result directly would crash after the message.
    template <typename W> W* Find(QWidget& form, const char* name) {
        W* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(ExchangeFormsTest, NewMapFormCreatesTheMapItsFieldsDescribe) {
    Load(Builder(GameFamily::FRLG).Build());
    TMapForm form(S());
    form.Prefill();
    EXPECT_EQ(form.windowTitle(), "Neue Map");
    auto* tileset1 = Find<QComboBox>(form, "Cbo_Tileset1");
    ASSERT_NE(tileset1, nullptr);
    // Numbers 0 to the game's last tileset.
    EXPECT_EQ(tileset1->count(),
              S().Profile.ReadProfileInt("AnzTilesets", ProfileSectionKind::Version, 0) + 1);
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Breite")->text(), "20");

    // An empty name is refused.
    Find<QPushButton>(form, "Btn_Erstellen")->click();
    EXPECT_EQ(F.Msg.Texts(), QStringList{"Bitte füllen Sie alle Felder aus."});
    EXPECT_FALSE(S().MapFileMode);

    Find<QLineEdit>(form, "Txt_Name")->setText("Wiese");
    Find<QLineEdit>(form, "Txt_Breite")->setText("12");
    Find<QLineEdit>(form, "Txt_Hohe")->setText("9");
    Find<QComboBox>(form, "Cbo_Tileset2")->setCurrentIndex(1);
    Find<QPushButton>(form, "Btn_Erstellen")->click();
    EXPECT_TRUE(S().MapFileMode);
    EXPECT_EQ(S().LoadedMap.MapWidth, 12);
    EXPECT_EQ(S().LoadedMap.MapHeight, 9);
    EXPECT_EQ(S().MapFile.MapName, "Wiese");
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // Made from no map (none was open): a zero header, a border of block 0.
    EXPECT_EQ(S().MapFile.HeaderSource, "");
    // Opened again, it starts from the open map.
    form.Prefill();
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Name")->text(), "Wiese");
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_Hohe")->text(), "9");
}

TEST_F(ExchangeFormsTest, InsertFormOffersOnlyBanksWithRoom) {
    RomBuilder b = Builder(GameFamily::E);
    b.ClearBanks();
    b.AddBank();
    // The 3 is the bank's spare room: the form shows it as 3 further down although the bank also
    // holds a map. Bank 0 gets none and so cannot take a map.
    b.AddBank(3);
    b.AddMap(0);
    b.AddMap(1);
    b.SetReservedFooterSlots(2);
    const BuiltRom rom = b.Build();
    Load(rom);
    // Queues the answer for the place in the ROM, so that the insert needs no user.
    Chooser.Answers.push_back(rom.FreeSpaceStart);
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 6, 6, 0, 1));
    TMapEinfuegenForm form(S());
    form.Refresh();
    EXPECT_EQ(form.windowTitle(), "Map Einfügen");
    EXPECT_EQ(Find<QLabel>(form, "Lbl_SpeicherOrt")->text(), "In der Datei: " + S().MapFile.CurrentPath);
    auto* bank = Find<QComboBox>(form, "Cbo_VorhandenBank");
    auto* insert = Find<QPushButton>(form, "Cmd_Einfuegen");
    EXPECT_EQ(Find<QLabel>(form, "Lbl_AnzMaps")->text(), "0");
    // Bank 0 is selected at first and has no room, so inserting stays off until a bank with room
    // is chosen.
    EXPECT_FALSE(insert->isEnabled());
    bank->setCurrentIndex(1);
    EXPECT_EQ(Find<QLabel>(form, "Lbl_AnzMaps")->text(), "3");
    EXPECT_TRUE(insert->isEnabled());
    auto* newBank = Find<QComboBox>(form, "Cbo_NeuBank");
    EXPECT_EQ(newBank->itemText(newBank->count() - 1), "Neue Bank");
    newBank->setCurrentIndex(1);
    EXPECT_EQ(Find<QLineEdit>(form, "Txt_AnzNeuerMaps")->text(), "4");
    auto* create = Find<QPushButton>(form, "Cmd_Erstellen_und_Einfuegen");
    EXPECT_TRUE(create->isEnabled());
    // A new bank list with room for 0 maps could not hold the map, so the button must follow the
    // text as it changes.
    Find<QLineEdit>(form, "Txt_AnzNeuerMaps")->setText("0");
    EXPECT_FALSE(create->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(form, "Cmd_MapBankHeader")->isEnabled());

    // Bank 1 is still selected and has one map, number 0, so the inserted map becomes 1.1.
    insert->click();
    EXPECT_TRUE(form.Inserted());
    EXPECT_EQ(S().CurrentMapRef, "1.1");
    EXPECT_FALSE(F.Msg.Texts().contains("Die Map wurde nicht eingefügt!"));
}

// Both windows start from the open map of the ROM for the header values, and
// name the map the values come from.
TEST_F(ExchangeFormsTest, HeaderValuesComeFromTheOpenMapUnlessAnotherIsChosen) {
    RomBuilder b = Builder(GameFamily::E);
    b.ClearBanks();
    b.AddBank();
    b.AddBank(3);
    b.AddMap(0);
    MapPlan rainy;
    rainy.Weather = 3;
    rainy.Music = 0x0133;
    b.AddMap(0, rainy);
    b.AddMap(1);
    b.SetReservedFooterSlots(2);
    const BuiltRom rom = b.Build();
    Load(rom);
    Chooser.Answers.push_back(rom.FreeSpaceStart);
    Open("0.1");
    TMapForm newMap(S());
    newMap.Prefill();
    EXPECT_EQ(Find<QLineEdit>(newMap, "Txt_HeaderVon")->text(), "0.1");
    EXPECT_TRUE(Find<QLabel>(newMap, "Lbl_HeaderQuelle")->text().startsWith("0.1 "));
    Find<QLineEdit>(newMap, "Txt_Name")->setText("Regen");
    Find<QPushButton>(newMap, "Btn_Erstellen")->click();
    ASSERT_TRUE(S().MapFileMode);
    EXPECT_EQ(S().LoadedMap.EditedHeader.Weather, 3);

    TMapEinfuegenForm form(S());
    form.Refresh();
    auto* from = Find<QLineEdit>(form, "Txt_HeaderVon");
    EXPECT_TRUE(from->isEnabled());
    EXPECT_EQ(from->text(), "0.1");
    from->setText("0.0");
    EXPECT_TRUE(Find<QLabel>(form, "Lbl_HeaderQuelle")->text().startsWith("0.0 "));
    Find<QComboBox>(form, "Cbo_VorhandenBank")->setCurrentIndex(1);
    Find<QPushButton>(form, "Cmd_Einfuegen")->click();
    ASSERT_TRUE(form.Inserted());
    EXPECT_EQ(S().LoadedMap.StoredHeader.Weather, 0);
    EXPECT_EQ(S().LoadedMap.StoredHeader.Music, 0x0100); // 0.0 has the plan's music
    EXPECT_TRUE(Infos().last().contains("stammen von Map 0.0 ")) << Infos().last().toStdString();
}

TEST_F(ExchangeFormsTest, ClosingTheInsertFormWithoutInsertingSaysSo) {
    Load(Builder(GameFamily::E).Build());
    ASSERT_TRUE(MapFiles::CreateMap(S(), "Neu", 6, 6, 0, 1));
    TMapEinfuegenForm form(S());
    form.Refresh();
    // Closing only drops the insertion: the map in the file stays open, as the mode flag checked
    // below shows.
    form.reject();
    EXPECT_EQ(F.Msg.Texts().last(), "Die Map wurde nicht eingefügt!");
    EXPECT_TRUE(S().MapFileMode);
}

} // namespace
