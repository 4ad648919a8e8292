/*
 * Edits one fly position of the open map, writing each typed value straight into the entry in the
 * shared event list. Fill goes the other way and puts the entry's values into the fields. A new
 * bank or map goes through MoveToMap, since more than the one field changes then.
 */
#include "events/FlugPosFrame.h"

#include "app/Session.h"
#include "events/MapEvents.h"
#include "rom/HexEditWidget.h"

#include <QSpinBox>

TFrame_FlugPos::TFrame_FlugPos(Session& session, QWidget* parent)
    : EventFrame(session, EventKind::FlugPos, "TFrame_FlugPos", parent) {
    setTitle(KindName(session, EventKind::FlugPos));
    Txt_PosX = AddHex(
        "Txt_PosX", 4601, "X:", 4, [this](int v) { Item().Entry.X = static_cast<int16_t>(v); }, Position);
    Txt_PosY = AddHex(
        "Txt_PosY", 4602, "Y:", 4, [this](int v) { Item().Entry.Y = static_cast<int16_t>(v); }, Position);
    Txt_Unbekannt = AddHex("Txt_Unbekannt", 4603, "Unbekannt:", 4,
                           [this](int v) { Item().Entry.Unknown = static_cast<uint16_t>(v); });
    Spin_MapBank =
        AddSpin("Spin_MapBank", 4604, "Bank:", [this](int v) { MoveToMap(&FlugPosEntry::Bank, v); });
    Spin_Map = AddSpin("Spin_Map", 4605, "Map:", [this](int v) { MoveToMap(&FlugPosEntry::Map, v); });
    AddNote("Label462", 462, "Beim ändern der Bank/Map hat diese Map keine FlugPos Daten mehr.");
    Relabel();
}

FlugPosItem& TFrame_FlugPos::Item() const {
    return Events().FlugPos[size_t(Record())];
}

void TFrame_FlugPos::MoveToMap(uint8_t FlugPosEntry::*field, int value) {
    FlugPosItem& item = Item();
    // Fill sets the spin boxes to the entry's own values, which must not count as a move.
    if (item.Entry.*field == value)
        return;
    item.Entry.*field = static_cast<uint8_t>(value);
    item.TableIndex = 255;
    if (Hooks.Redraw)
        Hooks.Redraw();
}

void TFrame_FlugPos::Fill() {
    const FlugPosEntry& f = Item().Entry;
    // The cast to unsigned keeps a negative X at four digits: -1 is passed on as FFFF, and typing
    // FFFF stores -1 again.
    ShowHex(Txt_PosX, uint16_t(f.X), 4);
    ShowHex(Txt_PosY, uint16_t(f.Y), 4);
    ShowHex(Txt_Unbekannt, f.Unknown, 4);
    Spin_MapBank->setValue(f.Bank);
    Spin_Map->setValue(f.Map);
}
