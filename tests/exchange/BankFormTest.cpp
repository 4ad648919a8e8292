/*
 * Opens the bank dialog on an image with two banks, checks the figures it shows, then adds a bank,
 * changes the reserves and accepts. The expected figures follow from the order of the builder
 * calls. The session is read only after the dialog has closed with success.
 */
#include "exchange/MapBankHeaderForm.h"
#include "exchange/MapFilesFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class BankFormTest : public MapFilesTest {};

TEST_F(BankFormTest, ShowsEveryBankAndAppliesNewReserves) {
    RomBuilder b = Builder(GameFamily::E);
    b.ClearBanks();
    b.SetReservedBankSlots(1);
    // Bank 0 gets one map and two reserved slots, bank 1 two maps and no reserve given here.
    b.AddBank(2);
    b.AddBank();
    b.AddMap(0);
    b.AddMap(1);
    b.AddMap(1);
    b.SetReservedFooterSlots(5);
    const BuiltRom rom = b.Build();
    Load(rom);
    TMapBankHeaderForm form(S());
    EXPECT_EQ(form.windowTitle(), "MapBankHeader");
    EXPECT_EQ(form.findChild<QLabel*>("Lbl_Offset0")->text(),
              "$" + QString::number(rom.MapLists[0], 16).toUpper().rightJustified(6, '0'));
    EXPECT_EQ(form.findChild<QLabel*>("Lbl_Maps1")->text(), "2");
    EXPECT_EQ(form.findChild<QLineEdit*>("Txt_Reserviert0")->text(), "2");
    EXPECT_EQ(form.findChild<QLineEdit*>("Txt_AnzBank")->text(), "1");
    EXPECT_EQ(form.findChild<QLineEdit*>("Txt_AnzMap")->text(), "3"); // 5 footer reserves, 2 used by bank 0

    // The click creates the new row at once, with controls named after its number, 2.
    form.findChild<QPushButton*>("Cmd_NeueBank")->click();
    auto* added = form.findChild<QLineEdit*>("Txt_Reserviert2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(form.findChild<QLabel*>("Lbl_Bank2")->text(), "2");
    added->setText("4");
    form.findChild<QLineEdit*>("Txt_Reserviert1")->setText("1");
    form.findChild<QLineEdit*>("Txt_AnzBank")->setText("0");
    // Rounded down to a multiple of 4.
    Chooser.Answers = {(rom.FreeSpaceStart + 0x100) / 4 * 4};
    form.findChild<QPushButton*>("Cmd_Uebernehmen")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << F.Msg.Texts().join('\n').toStdString();
    EXPECT_EQ(S().BankCount, 3);
    EXPECT_EQ(S().ReservedMapSlots[2], 4);
    EXPECT_EQ(S().ReservedMapSlots[1], 1);
    EXPECT_EQ(S().ReservedBankSlots, 0);
}

} // namespace
