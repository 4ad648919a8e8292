#pragma once

#include "events/EventFrame.h"

struct FlugPosItem;

// The panel of a fly position (TFrame_FlugPos).
class TFrame_FlugPos : public EventFrame {
    Q_OBJECT
public:
    TFrame_FlugPos(Session& session, QWidget* parent = nullptr);

protected:
    void Fill() override;

private:
    FlugPosItem& Item() const;
    // A bank or map other than the entry's: the entry then belongs to that
    // map and leaves this one's canvas (it is still saved at its place).
    void MoveToMap(uint8_t FlugPosEntry::*field, int value);

    HexEditWidget *Txt_PosX, *Txt_PosY, *Txt_Unbekannt;
    QSpinBox *Spin_MapBank, *Spin_Map;
};
