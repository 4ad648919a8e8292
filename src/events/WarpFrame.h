#pragma once

#include "events/EventFrame.h"

// The panel of a warp (TFrame_Warp).
class TFrame_Warp : public EventFrame {
    Q_OBJECT
public:
    TFrame_Warp(Session& session, QWidget* parent = nullptr);
    // "Go": opens the target map and selects the target warp.
    void GoClick();

protected:
    void Fill() override;

private:
    WarpEvent& Warp() const;

    HexEditWidget *Txt_PosX, *Txt_PosY, *Txt_Unbekannt;
    QSpinBox *Spin_WarpTo, *Spin_MapBank, *Spin_Map;
};
