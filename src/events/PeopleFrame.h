#pragma once

#include "events/EventFrame.h"

// The panel of a person (TFrame_People).
class TFrame_People : public EventFrame {
    Q_OBJECT
public:
    TFrame_People(Session& session, QWidget* parent = nullptr);
    void Relabel() override;
    // The movement types from the language (section "Bewegung").
    void FillMovementTypes();
    // "Sichtweite:", or "Pflanzen-ID:" for a berry tree of Ruby, Sapphire and Emerald.
    void UpdateViewRangeLabel();

protected:
    void Fill() override;

private:
    PeopleEvent& Person() const;
    void PictureOrMovementChanged();

    QSpinBox* Spin_Nr;
    QSpinBox* Spin_Bild;
    HexEditWidget *Txt_Unbekannt1, *Txt_Unbekannt2, *Txt_PosX, *Txt_PosY, *Txt_Unbekannt3;
    QComboBox* Cbo_BewTyp;
    HexEditWidget *Txt_Bewegung, *Txt_Unbekannt4;
    QCheckBox* Chk_Trainer;
    HexEditWidget *Txt_Unbekannt5, *Txt_Sichtweite;
    QLineEdit* Txt_Script;
    HexEditWidget *Txt_NrStatus, *Txt_Unbekannt6, *Txt_Unbekannt7;
};
