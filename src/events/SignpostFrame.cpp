#include "events/SignpostFrame.h"

#include "app/Session.h"
#include "events/EventFields.h"
#include "events/MapEvents.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Every handler of this panel waits while its text is empty (between
// deleting the old digits and typing the new ones).

TFrame_Signpost::TFrame_Signpost(Session& session, QWidget* parent)
    : EventFrame(session, EventKind::Signpost, "TFrame_Signpost", parent) {
    Txt_PosX = AddHex(
        "Txt_PosX", 4301, "X:", 4, [this](int v) { Sign().X = static_cast<int16_t>(v); },
        Position | WaitWhileEmpty);
    Txt_PosY = AddHex(
        "Txt_PosY", 4302, "Y:", 4, [this](int v) { Sign().Y = static_cast<int16_t>(v); },
        Position | WaitWhileEmpty);
    Cbo_AnsprechEbene = AddList("Cbo_AnsprechEbene", 4303,
                                "AnsprechEbene:", [this](int v) { Sign().Level = static_cast<uint8_t>(v); });
    Cbo_SignpostTyp = AddList("Cbo_SignpostTyp", 4304, "Signpost Typ:", [this](int v) {
        Sign().Type = static_cast<uint8_t>(v);
        ApplyLayout();
    });
    Txt_Unbekannt2 = AddHex(
        "Txt_Unbekannt2", 4305, "Unbekannt 2:", 2,
        [this](int v) { Sign().Unknown2 = static_cast<uint8_t>(v); }, WaitWhileEmpty);
    Txt_Unbekannt3 = AddHex(
        "Txt_Unbekannt3", 4306, "Unbekannt 3:", 2,
        [this](int v) { Sign().Unknown3 = static_cast<uint8_t>(v); }, WaitWhileEmpty);
    Txt_Script = AddScript("Txt_Script", 4307, "Skript Offset:", [this](uint32_t v) { Sign().Payload = v; });
    LabelOf(Txt_Script)->setObjectName("Label1");
    Cbo_ItemID = AddList("Cbo_ItemID", 4308, "ItemID:", [this](int v) {
        Sign().Payload = (Sign().Payload & 0xFFFF0000u) | uint32_t(v & 0xFFFF);
    });
    LabelOf(Cbo_ItemID)->setObjectName("Label4");
    Txt_HiddenID = AddHex(
        "Txt_HiddenID", 4309, "HiddenID:", 2,
        [this](int v) { Sign().Payload = (Sign().Payload & 0xFF00FFFFu) | (uint32_t(v) << 16); },
        WaitWhileEmpty);
    LabelOf(Txt_HiddenID)->setObjectName("Label5");
    Txt_Anzahl = AddHex(
        "Txt_Anzahl", 4310, "Anzahl:", 2,
        [this](int v) { Sign().Payload = EventFields::WithAmount(S.Rom.Family, Sign().Payload, v); },
        WaitWhileEmpty);
    LabelOf(Txt_Anzahl)->setObjectName("Label6");
    Chk_Underfoot = AddCheck("Chk_Underfoot", 4314, "Unter den Füßen", [this](bool on) {
        Sign().Payload = EventFields::WithUnderfoot(Sign().Payload, on);
    });
    Txt_GeheimbasisID = AddHex(
        "Txt_GeheimbasisID", 4311, "GeheimbasisID:", 2,
        [this](int v) { Sign().Payload = uint32_t(v & 0xFF); }, WaitWhileEmpty);
    LabelOf(Txt_GeheimbasisID)->setObjectName("Label7");
    AddScriptButtons(Txt_Script, 4312, 4315, [this] { return Sign().Payload; });
    Cmd_GeheimbasisOeffnen =
        AddButton("Cmd_GeheimbasisOeffnen", 4313, "Geheimbasis Öffnen", [this] { OpenSecretBaseClick(); });
    FillLists();
    Relabel();
    ApplyLayout();
}

SignpostEvent& TFrame_Signpost::Sign() const {
    return Events().Signposts[size_t(Record())];
}

void TFrame_Signpost::Relabel() {
    EventFrame::Relabel();
    FillLists();
}

void TFrame_Signpost::FillLists() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    const int level = Cbo_AnsprechEbene->currentIndex();
    const int type = Cbo_SignpostTyp->currentIndex();
    Cbo_AnsprechEbene->clear();
    for (int i = 0; i < 16; ++i)
        Cbo_AnsprechEbene->addItem(Hex(i, 2) + " " + S.Texts("SignpostAnsprechEbene", Hex(i, 2), "???"));
    Cbo_SignpostTyp->clear();
    for (int i = 0; i < 9; ++i)
        Cbo_SignpostTyp->addItem(Hex(i, 2) + " " + S.Texts("SignpostTyp", Hex(i, 2), "???"));
    Cbo_AnsprechEbene->setCurrentIndex(level);
    Cbo_SignpostTyp->setCurrentIndex(type);
    S.FillingControls = filling;
}

// Until this has run the item list is empty and ApplyLayout selects nothing. The old selection is
// not kept, so the record has to be shown again afterwards.
void TFrame_Signpost::FillItems() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    Cbo_ItemID->clear();
    // The list's entries already read "name (number)"; the index is the item number.
    Cbo_ItemID->addItems(S.ItemNameList);
    S.FillingControls = filling;
}

void TFrame_Signpost::Fill() {
    const SignpostEvent& b = Sign();
    ShowHex(Txt_PosX, uint16_t(b.X), 4);
    ShowHex(Txt_PosY, uint16_t(b.Y), 4);
    // A level of 16 or more, or a type of 9 or more, has no list entry and shows as no selection;
    // the record keeps its number.
    Cbo_AnsprechEbene->setCurrentIndex(b.Level < 16 ? b.Level : -1);
    Cbo_SignpostTyp->setCurrentIndex(b.Type < 9 ? b.Type : -1);
    ShowHex(Txt_Unbekannt2, b.Unknown2, 2);
    ShowHex(Txt_Unbekannt3, b.Unknown3, 2);
    ApplyLayout();
}

void TFrame_Signpost::ApplyLayout() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    const bool has = HasRecord();
    const uint32_t payload = has ? Sign().Payload : 0;
    const SignpostLayout layout = LayoutOf(S.Rom.Family, has ? Sign().Type : 0);
    const bool script = layout == SignpostLayout::Script;
    const bool item = layout == SignpostLayout::HiddenItem;
    const bool base = layout == SignpostLayout::SecretBase;
    SetRowVisible(Txt_Script, script);
    SetRowVisible(Cmd_Open, script);
    SetRowVisible(Cbo_ItemID, item);
    SetRowVisible(Txt_HiddenID, item);
    SetRowVisible(Txt_Anzahl, item);
    SetRowVisible(Chk_Underfoot, item && S.Rom.Family == GameFamily::FRLG);
    SetRowVisible(Txt_GeheimbasisID, base);
    SetRowVisible(Cmd_GeheimbasisOeffnen, base);
    if (script) {
        ShowScript(Txt_Script, payload);
        Txt_GeheimbasisID->setText("0");
        EnableScriptButtons(payload);
    } else {
        Txt_Script->setText("0");
        Txt_GeheimbasisID->setText(base ? Hex(payload & 0xFF, 2) : "0");
    }
    if (item) {
        const int number = int(payload & 0xFFFF);
        Cbo_ItemID->setCurrentIndex(number < Cbo_ItemID->count() ? number : -1);
        ShowHex(Txt_HiddenID, (payload >> 16) & 0xFF, 2);
        ShowHex(Txt_Anzahl, EventFields::ShownAmount(S.Rom.Family, payload), 2);
        Chk_Underfoot->setChecked((payload >> 31) != 0);
    }
    S.FillingControls = filling;
}

// Takes the number from the text field, not from the payload. Does nothing on an empty field, for
// FRLG or when no hook is set.
void TFrame_Signpost::OpenSecretBaseClick() {
    if (Txt_GeheimbasisID->text().isEmpty() || S.Rom.Family == GameFamily::FRLG || !Hooks.OpenSecretBase)
        return;
    Hooks.OpenSecretBase(EventFields::HexField(Txt_GeheimbasisID->text(), 8));
}
