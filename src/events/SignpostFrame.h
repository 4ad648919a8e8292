#pragma once

#include "events/EventFrame.h"

// The panel of a signpost (TFrame_Signpost): a script sign, a hidden item
// or a secret base, each with its own layout.
class TFrame_Signpost : public EventFrame {
    Q_OBJECT
public:
    TFrame_Signpost(Session& session, QWidget* parent = nullptr);
    void Relabel() override;
    // The item list from the ROM's item names.
    void FillItems();
    // "Geheimbasis Öffnen".
    void OpenSecretBaseClick();

protected:
    void Fill() override;

private:
    SignpostEvent& Sign() const;
    // Shows the controls of the record's type and fills them; never changes
    // the payload by itself.
    void ApplyLayout();
    void FillLists();

    HexEditWidget *Txt_PosX, *Txt_PosY;
    QComboBox *Cbo_AnsprechEbene, *Cbo_SignpostTyp;
    HexEditWidget *Txt_Unbekannt2, *Txt_Unbekannt3;
    QLineEdit* Txt_Script;
    QComboBox* Cbo_ItemID;
    HexEditWidget *Txt_HiddenID, *Txt_Anzahl;
    QCheckBox* Chk_Underfoot;
    HexEditWidget* Txt_GeheimbasisID;
    QPushButton* Cmd_GeheimbasisOeffnen;
};
