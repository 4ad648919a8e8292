/*
 * Edits a warp's position and its target, given as bank, map and warp number. Each handler narrows
 * the typed number to the field's width and stores it in the record that Warp looks up, while Fill
 * copies the record back into the controls. The Go button hands the target to a hook and leaves
 * the change of map to it.
 */
#include "events/WarpFrame.h"

#include "app/Session.h"
#include "events/MapEvents.h"
#include "rom/HexEditWidget.h"

#include <QPushButton>
#include <QSpinBox>

TFrame_Warp::TFrame_Warp(Session& session, QWidget* parent)
    : EventFrame(session, EventKind::Warp, "TFrame_Warp", parent) {
    // The four hex digits are the 16 bits of a signed number: FFFF is stored as -1, and Fill casts
    // it back to show FFFF again.
    Txt_PosX = AddHex(
        "Txt_PosX", 4001, "X:", 4, [this](int v) { Warp().X = static_cast<int16_t>(v); }, Position);
    Txt_PosY = AddHex(
        "Txt_PosY", 4002, "Y:", 4, [this](int v) { Warp().Y = static_cast<int16_t>(v); }, Position);
    Txt_Unbekannt = AddHex("Txt_Unbekannt", 4003, "Unbekannt:", 2,
                           [this](int v) { Warp().Unknown = static_cast<uint8_t>(v); });
    Spin_WarpTo = AddSpin("Spin_WarpTo", 4004,
                          "Zu Warp Nr.:", [this](int v) { Warp().TargetWarp = static_cast<uint8_t>(v); });
    Spin_MapBank = AddSpin("Spin_MapBank", 4005,
                           "Bank:", [this](int v) { Warp().TargetBank = static_cast<uint8_t>(v); });
    Spin_Map =
        AddSpin("Spin_Map", 4006, "Map:", [this](int v) { Warp().TargetMap = static_cast<uint8_t>(v); });
    AddButton("Cmd_Go", 4007, "Go", [this] { GoClick(); });
    Relabel();
}

// Needs a valid Record(), since it is used as an index unchecked.
WarpEvent& TFrame_Warp::Warp() const {
    return Events().Warps[size_t(Record())];
}

// Uses the numbers in the spin boxes, in the order bank, map, warp; without a hook the button does
// nothing.
void TFrame_Warp::GoClick() {
    if (!Hooks.GoToWarp)
        return;
    Hooks.GoToWarp(Spin_MapBank->value(), Spin_Map->value(), Spin_WarpTo->value());
}

void TFrame_Warp::Fill() {
    const WarpEvent& w = Warp();
    ShowHex(Txt_PosX, uint16_t(w.X), 4);
    ShowHex(Txt_PosY, uint16_t(w.Y), 4);
    ShowHex(Txt_Unbekannt, w.Unknown, 2);
    Spin_WarpTo->setValue(w.TargetWarp);
    Spin_MapBank->setValue(w.TargetBank);
    Spin_Map->setValue(w.TargetMap);
}
