#include "events/PeopleFrame.h"

#include "app/Session.h"
#include "events/EventFields.h"
#include "events/MapEvents.h"
#include "rom/HexEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr int MovementTypes = 81;
}

TFrame_People::TFrame_People(Session& session, QWidget* parent)
    : EventFrame(session, EventKind::Person, "TFrame_People", parent) {
    const auto u8 = [this](uint8_t PeopleEvent::*field) {
        return [this, field](int v) { Person().*field = static_cast<uint8_t>(v); };
    };
    Spin_Nr = AddSpin("Spin_Nr", 4101, "Personen Nr.:", u8(&PeopleEvent::Number));
    Spin_Bild = AddSpin("Spin_Bild", 4102, "Bildnummer:", [this](int v) {
        Person().Picture = static_cast<uint8_t>(v);
        PictureOrMovementChanged();
    });
    Txt_Unbekannt1 = AddHex("Txt_Unbekannt1", 4103, "Unbekannt 1:", 2, u8(&PeopleEvent::Unknown1));
    Txt_Unbekannt2 = AddHex("Txt_Unbekannt2", 4104, "Unbekannt 2:", 2, u8(&PeopleEvent::Unknown2));
    Txt_PosX = AddHex(
        "Txt_PosX", 4105, "X:", 4, [this](int v) { Person().X = static_cast<int16_t>(v); }, Position);
    Txt_PosY = AddHex(
        "Txt_PosY", 4106, "Y:", 4, [this](int v) { Person().Y = static_cast<int16_t>(v); }, Position);
    Txt_Unbekannt3 = AddHex("Txt_Unbekannt3", 4107, "Unbekannt 3:", 2, u8(&PeopleEvent::Unknown3));
    Cbo_BewTyp = AddList("Cbo_BewTyp", 4108, "Bew. Typ:", [this](int v) {
        Person().MovementType = static_cast<uint8_t>(v);
        PictureOrMovementChanged();
    });
    Txt_Bewegung = AddHex("Txt_Bewegung", 4109, "Bewegung:", 2, u8(&PeopleEvent::Movement));
    Txt_Unbekannt4 = AddHex("Txt_Unbekannt4", 4111, "Unbekannt 4:", 2, u8(&PeopleEvent::Unknown4));
    Chk_Trainer =
        AddCheck("Chk_Trainer", 4112, "Trainer:", [this](bool on) { Person().Trainer = on ? 1 : 0; });
    Txt_Unbekannt5 = AddHex("Txt_Unbekannt5", 4113, "Unbekannt 5:", 2, u8(&PeopleEvent::Unknown5));
    Txt_Sichtweite = AddHex("Txt_Sichtweite", 4110, "Sichtweite:", 4,
                            [this](int v) { Person().ViewRange = static_cast<uint16_t>(v); });
    LabelOf(Txt_Sichtweite)->setObjectName("Label5");
    Txt_Script = AddScript("Txt_Script", 4115, "SkriptOffset:", [this](uint32_t v) { Person().Script = v; });
    Txt_NrStatus = AddHex("Txt_NrStatus", 4116, "Personen ID:", 4,
                          [this](int v) { Person().PersonId = static_cast<uint16_t>(v); });
    Txt_Unbekannt6 = AddHex("Txt_Unbekannt6", 4117, "Unbekannt 6:", 2, u8(&PeopleEvent::Unknown6));
    Txt_Unbekannt7 = AddHex("Txt_Unbekannt7", 4118, "Unbekannt 7:", 2, u8(&PeopleEvent::Unknown7));
    AddScriptButtons(Txt_Script, 4119, 4120, [this] { return Person().Script; });
    FillMovementTypes();
    Relabel();
}

// The reference points into the live table, so writing through it is the edit itself; a person
// must be selected.
PeopleEvent& TFrame_People::Person() const {
    return Events().People[size_t(Record())];
}

void TFrame_People::Relabel() {
    EventFrame::Relabel();
    UpdateViewRangeLabel();
}

void TFrame_People::FillMovementTypes() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    // Clearing the list loses the choice, so it is kept here and set again once the texts are in,
    // with FillingControls marking the changes as not the user's.
    const int current = Cbo_BewTyp->currentIndex();
    Cbo_BewTyp->clear();
    for (int n = 0; n < MovementTypes; ++n)
        Cbo_BewTyp->addItem(S.Texts("Bewegung", QString::number(n), QString::number(n) + " ???"));
    Cbo_BewTyp->setCurrentIndex(current);
    S.FillingControls = filling;
}

void TFrame_People::UpdateViewRangeLabel() {
    const MapEvents& e = Events();
    bool berry = false;
    // A ROM load or a change of language gets here with any kind selected, so the record is read
    // only when a person with that number exists.
    if (e.SelectedKind == EventKind::Person && e.SelectedRecord < e.Count(EventKind::Person))
        berry = EventFields::IsBerryTree(S.Rom.Family, Person().Picture, Person().MovementType);
    LabelOf(Txt_Sichtweite)
        ->setText(berry ? S.Texts("Events", "4114", "Pflanzen-ID:")
                        : S.Texts("Events", "4110", "Sichtweite:"));
}

void TFrame_People::PictureOrMovementChanged() {
    UpdateViewRangeLabel();
    // While a record is being selected the page draws once at the end, so a redraw from here would
    // be wasted.
    const bool selecting = Hooks.SelectionRunning && Hooks.SelectionRunning();
    if (!selecting && Hooks.SpritesShown && Hooks.SpritesShown() && Hooks.Redraw)
        Hooks.Redraw();
}

void TFrame_People::Fill() {
    const PeopleEvent& p = Person();
    Spin_Nr->setValue(p.Number);
    Spin_Bild->setValue(p.Picture);
    ShowHex(Txt_Unbekannt1, p.Unknown1, 2);
    ShowHex(Txt_Unbekannt2, p.Unknown2, 2);
    ShowHex(Txt_PosX, uint16_t(p.X), 4);
    ShowHex(Txt_PosY, uint16_t(p.Y), 4);
    ShowHex(Txt_Unbekannt3, p.Unknown3, 2);
    Cbo_BewTyp->setCurrentIndex(p.MovementType < Cbo_BewTyp->count() ? p.MovementType : -1);
    ShowHex(Txt_Bewegung, p.Movement, 2);
    ShowHex(Txt_Unbekannt4, p.Unknown4, 2);
    Chk_Trainer->setChecked(p.Trainer == 1);
    ShowHex(Txt_Unbekannt5, p.Unknown5, 2);
    ShowHex(Txt_Sichtweite, p.ViewRange, 4);
    ShowScript(Txt_Script, p.Script);
    ShowHex(Txt_NrStatus, p.PersonId, 4);
    ShowHex(Txt_Unbekannt6, p.Unknown6, 2);
    ShowHex(Txt_Unbekannt7, p.Unknown7, 2);
    EnableScriptButtons(p.Script);
    UpdateViewRangeLabel();
}
