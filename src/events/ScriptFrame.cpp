#include "events/ScriptFrame.h"

#include "app/Session.h"
#include "events/MapEvents.h"
#include "rom/HexEditWidget.h"

#include <QPushButton>

TFrame_Script::TFrame_Script(Session& session, QWidget* parent)
    : EventFrame(session, EventKind::Script, "TFrame_Script", parent) {
    const auto u16 = [this](uint16_t ScriptEvent::*field) {
        return [this, field](int v) { Trigger().*field = static_cast<uint16_t>(v); };
    };
    const auto u8 = [this](uint8_t ScriptEvent::*field) {
        return [this, field](int v) { Trigger().*field = static_cast<uint8_t>(v); };
    };
    Txt_PosX = AddHex(
        "Txt_PosX", 4201, "X:", 4, [this](int v) { Trigger().X = static_cast<int16_t>(v); }, Position);
    Txt_PosY = AddHex(
        "Txt_PosY", 4202, "Y:", 4, [this](int v) { Trigger().Y = static_cast<int16_t>(v); }, Position);
    Txt_Unbekannt1 = AddHex("Txt_Unbekannt1", 4203, "Unbekannt 1:", 4, u16(&ScriptEvent::Unknown1));
    Txt_VarNummer = AddHex("Txt_VarNummer", 4204, "Var Nummer:", 4, u16(&ScriptEvent::Var));
    Txt_VarWert = AddHex("Txt_VarWert", 4205, "Var-Wert:", 4, u16(&ScriptEvent::Value));
    Txt_Unbekannt2 = AddHex("Txt_Unbekannt2", 4206, "Unbekannt 2:", 2, u8(&ScriptEvent::Unknown2));
    Txt_Unbekannt3 = AddHex("Txt_Unbekannt3", 4207, "Unbekannt 3:", 2, u8(&ScriptEvent::Unknown3));
    Txt_Script =
        AddScript("Txt_Script", 4208, "Skript Offset:", [this](uint32_t v) { Trigger().Script = v; });
    AddScriptButtons(Txt_Script, 4209, 4210, [this] { return Trigger().Script; });
    Relabel();
}

// Needs a selected record: a negative Record() would turn into a huge index here.
ScriptEvent& TFrame_Script::Trigger() const {
    return Events().Scripts[size_t(Record())];
}

void TFrame_Script::Fill() {
    const ScriptEvent& t = Trigger();
    ShowHex(Txt_PosX, uint16_t(t.X), 4);
    ShowHex(Txt_PosY, uint16_t(t.Y), 4);
    ShowHex(Txt_Unbekannt1, t.Unknown1, 4);
    ShowHex(Txt_VarNummer, t.Var, 4);
    ShowHex(Txt_VarWert, t.Value, 4);
    ShowHex(Txt_Unbekannt2, t.Unknown2, 2);
    ShowHex(Txt_Unbekannt3, t.Unknown3, 2);
    ShowScript(Txt_Script, t.Script);
    EnableScriptButtons(t.Script);
}
