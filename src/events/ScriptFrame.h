#pragma once

#include "events/EventFrame.h"

// The panel of a script trigger (TFrame_Script).
class TFrame_Script : public EventFrame {
    Q_OBJECT
public:
    TFrame_Script(Session& session, QWidget* parent = nullptr);

protected:
    void Fill() override;

private:
    ScriptEvent& Trigger() const;

    HexEditWidget *Txt_PosX, *Txt_PosY, *Txt_Unbekannt1, *Txt_VarNummer, *Txt_VarWert, *Txt_Unbekannt2,
        *Txt_Unbekannt3;
    QLineEdit* Txt_Script;
};
