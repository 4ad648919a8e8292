#include "maps/MapScriptsPanel.h"

#include "app/Session.h"
#include "maps/MapScripts.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"
#include "rom/ScriptEditor.h"
#include "rom/TagCaptionsWidget.h"
#include "scripts/ScriptViewWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr TagCaption Captions[] = {
    {"GroupBox11", 950, "MapScripts:"},
    {"Lbl_MapScriptNr", 951, "Nr.:"},
    {"Lbl_MapScriptTyp", 952, "Typ:"},
    {"Lbl_MapScriptOffset", 953, "Offset:"},
    {"Lbl_MapScriptFlag", 954, "Variable:"},
    {"Lbl_MapScriptValue", 955, "Wert:"},
    {"Lbl_MapScriptOffset2", 956, "Script Offset:"},
    {"Cmd_OpenMapScript", 957, "Script öffnen"},
    {"Cmd_ViewMapScript", 962, "Script ansehen"},
    {"Cmd_MapScriptHinzufuegen", 958, "Hinzufügen"},
    {"Cmd_MapScriptEntfernen", 959, "Entfernen"},
    {"Cmd_MapScriptsSpeichern", 960, "MapScripts Speichern"},
};

template <class W> W* Named(W* widget, const char* name) {
    return TagCaptions::Named(widget, name, Captions);
}
} // namespace

MapScriptsPanel::MapScriptsPanel(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("MapScriptsPanel");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GroupBox11 = Named(new QGroupBox(this), "GroupBox11");
    auto* form = new QFormLayout(GroupBox11);
    Spin_MapScriptNr = Named(new QSpinBox(GroupBox11), "Spin_MapScriptNr");
    form->addRow(Named(new QLabel(GroupBox11), "Lbl_MapScriptNr"), Spin_MapScriptNr);
    Cbo_MapScriptTyp = Named(new QComboBox(GroupBox11), "Cbo_MapScriptTyp");
    form->addRow(Named(new QLabel(GroupBox11), "Lbl_MapScriptTyp"), Cbo_MapScriptTyp);
    Txt_MapScriptOffset = Named(new QLineEdit(GroupBox11), "Txt_MapScriptOffset");
    form->addRow(Named(new QLabel(GroupBox11), "Lbl_MapScriptOffset"), Txt_MapScriptOffset);
    Txt_MapScriptFlag = Named(new HexEditWidget(GroupBox11), "Txt_MapScriptFlag");
    Txt_MapScriptFlag->setMaxLength(4);
    form->addRow(Named(new QLabel(GroupBox11), "Lbl_MapScriptFlag"), Txt_MapScriptFlag);
    Txt_MapScriptValue = Named(new HexEditWidget(GroupBox11), "Txt_MapScriptValue");
    Txt_MapScriptValue->setMaxLength(4);
    form->addRow(Named(new QLabel(GroupBox11), "Lbl_MapScriptValue"), Txt_MapScriptValue);
    Txt_MapScriptOffset2 = Named(new QLineEdit(GroupBox11), "Txt_MapScriptOffset2");
    form->addRow(Named(new QLabel(GroupBox11), "Lbl_MapScriptOffset2"), Txt_MapScriptOffset2);
    auto* scriptButtons = new QHBoxLayout;
    Cmd_OpenMapScript = Named(new QPushButton(GroupBox11), "Cmd_OpenMapScript");
    Cmd_ViewMapScript = Named(new QPushButton(GroupBox11), "Cmd_ViewMapScript");
    scriptButtons->addWidget(Cmd_OpenMapScript);
    scriptButtons->addWidget(Cmd_ViewMapScript);
    form->addRow(scriptButtons);
    layout->addWidget(GroupBox11);

    auto* buttons = new QVBoxLayout;
    Cmd_MapScriptHinzufuegen = Named(new QPushButton(this), "Cmd_MapScriptHinzufuegen");
    Cmd_MapScriptEntfernen = Named(new QPushButton(this), "Cmd_MapScriptEntfernen");
    Cmd_MapScriptsSpeichern = Named(new QPushButton(this), "Cmd_MapScriptsSpeichern");
    for (QPushButton* b : {Cmd_MapScriptHinzufuegen, Cmd_MapScriptEntfernen, Cmd_MapScriptsSpeichern})
        buttons->addWidget(b);
    Lbl_MapScriptWarnung = Named(new QLabel(this), "Lbl_MapScriptWarnung");
    Lbl_MapScriptWarnung->setWordWrap(true);
    Lbl_MapScriptWarnung->hide();
    buttons->addWidget(Lbl_MapScriptWarnung);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(Spin_MapScriptNr, &QSpinBox::valueChanged, this, &MapScriptsPanel::ShowEntry);
    connect(Cbo_MapScriptTyp, &QComboBox::activated, this, &MapScriptsPanel::TypeChosen);
    for (QLineEdit* field : {Txt_MapScriptOffset, static_cast<QLineEdit*>(Txt_MapScriptFlag),
                             static_cast<QLineEdit*>(Txt_MapScriptValue), Txt_MapScriptOffset2})
        connect(field, &QLineEdit::textEdited, this, [this, field] { FieldEdited(field); });
    connect(Cmd_MapScriptHinzufuegen, &QPushButton::clicked, this, &MapScriptsPanel::AddClick);
    connect(Cmd_MapScriptEntfernen, &QPushButton::clicked, this, &MapScriptsPanel::RemoveClick);
    connect(Cmd_MapScriptsSpeichern, &QPushButton::clicked, this, &MapScriptsPanel::SaveClick);
    connect(Cmd_OpenMapScript, &QPushButton::clicked, this, &MapScriptsPanel::OpenScriptClick);
    connect(Cmd_ViewMapScript, &QPushButton::clicked, this, &MapScriptsPanel::ViewScriptClick);
    for (QLineEdit* field : {Txt_MapScriptOffset, Txt_MapScriptOffset2})
        ViewScriptOnDoubleClick(field, [this] {
            if (Cmd_ViewMapScript->isEnabled())
                ViewScriptClick();
        });
    FillTypeList();
    Relabel();
}

void MapScriptsPanel::Relabel() {
    TagCaptions::Relabel(this, S.Texts, "Header", Captions);
    Lbl_MapScriptWarnung->setText(
        S.Texts("Header", "961",
                "Diese MapScript-Liste hat kein Ende: sie wird nur angezeigt und nicht "
                "gespeichert."));
}

// An item's index is its type number, 0 to 15. ShowEntry selects by it and TypeChosen stores it,
// so the items must stay in this order without gaps.
void MapScriptsPanel::FillTypeList() {
    const QSignalBlocker block(Cbo_MapScriptTyp);
    const int current = Cbo_MapScriptTyp->currentIndex();
    Cbo_MapScriptTyp->clear();
    for (int t = 0; t < 16; ++t)
        Cbo_MapScriptTyp->addItem(Hex(t, 2) + " " + S.Texts("MapScripts", Hex(t, 2), "???"));
    // Adding the first item to an empty combo box selects it, so the earlier choice is put back;
    // on the first call that is -1, no selection.
    Cbo_MapScriptTyp->setCurrentIndex(current);
}

int MapScriptsPanel::Current() const {
    return Spin_MapScriptNr->value();
}

void MapScriptsPanel::EnableControls() {
    const MapScriptList& list = S.LoadedMap.MapScripts;
    const int n = list.Count();
    // The same two conditions under which SaveMapScripts declines to write: a list read without
    // its end, or no header offset.
    const bool editable = !list.Damaged && S.LoadedMap.HeaderOffset != 0;
    GroupBox11->setEnabled(n > 0);
    {
        // A smaller range can move the number by itself, for example from 2 to 1 when three
        // entries become two. Unblocked, that would run ShowEntry in the middle of this method.
        const QSignalBlocker block(Spin_MapScriptNr);
        Spin_MapScriptNr->setRange(0, std::max(0, n - 1));
    }
    Spin_MapScriptNr->setEnabled(n >= 2);
    Cbo_MapScriptTyp->setEnabled(editable);
    Cmd_MapScriptEntfernen->setEnabled(editable && n > 0);
    Cmd_MapScriptHinzufuegen->setEnabled(editable && n < MapScriptList::MaxEntries);
    Cmd_MapScriptsSpeichern->setEnabled(editable);
    Lbl_MapScriptWarnung->setVisible(list.Damaged);
}

void MapScriptsPanel::Fill() {
    EnableControls();
    const QSignalBlocker block(Spin_MapScriptNr);
    Spin_MapScriptNr->setValue(0);
    // Called directly because the signal is blocked, and because a number that was already 0 would
    // send none even though the list behind it is new.
    ShowEntry(0);
}

void MapScriptsPanel::ShowEntry(int index) {
    const MapScriptList& list = S.LoadedMap.MapScripts;
    ShowingEntry = true;
    const bool editable = !list.Damaged;
    const bool exists = index >= 0 && index < list.Count();
    const MapScriptItem item = exists ? list.Items[size_t(index)] : MapScriptItem{};
    const int type = item.Entry.Type;
    {
        const QSignalBlocker block(Cbo_MapScriptTyp);
        Cbo_MapScriptTyp->setCurrentIndex(type < Cbo_MapScriptTyp->count() ? type : -1);
    }
    Txt_MapScriptOffset->setText("$" + Hex6(ToRomOffset(item.Entry.Pointer)));
    const bool record = item.UsesRecord();
    Txt_MapScriptFlag->setText(record ? Hex(item.Record.Flag, 4) : QString());
    Txt_MapScriptValue->setText(record ? Hex(item.Record.Value, 4) : QString());
    Txt_MapScriptOffset2->setText(record ? "$" + Hex6(ToRomOffset(item.Record.Script)) : QString());
    for (QWidget* w : {static_cast<QWidget*>(Txt_MapScriptFlag), static_cast<QWidget*>(Txt_MapScriptValue),
                       static_cast<QWidget*>(Txt_MapScriptOffset2)})
        w->setEnabled(record && editable);
    Txt_MapScriptOffset->setEnabled(type != 0 && !record && editable);
    Cmd_OpenMapScript->setEnabled(exists && type != 0);
    Cmd_ViewMapScript->setEnabled(exists && type != 0);
    ShowingEntry = false;
}

void MapScriptsPanel::TypeChosen(int type) {
    if (ShowingEntry || S.FillingControls || type < 0 || Current() >= S.LoadedMap.MapScripts.Count())
        return;
    MapScripts::SetType(S, Current(), type);
    // SetType can move the script between entry and record. An entry pointing to $123456 that
    // becomes type 2 for the first time then has pointer 0 and $123456 as its record's script, so
    // the fields and their enabled state must be shown anew.
    ShowEntry(Current());
}

void MapScriptsPanel::FieldEdited(QLineEdit* field) {
    const QString text = field->text();
    // An empty field or a lone "$" is a number still being typed; the entry keeps its last value
    // until a digit follows. The index check covers an empty list, where the spin box still reads
    // 0.
    if (ShowingEntry || S.FillingControls || text.isEmpty() || text == "$" ||
        Current() >= S.LoadedMap.MapScripts.Count())
        return;
    // The entry is not shown again after the edit: setText would move the cursor to the end while
    // the user is typing.
    const int i = Current();
    if (field == Txt_MapScriptOffset)
        MapScripts::SetEntryOffset(S, i, text);
    else if (field == Txt_MapScriptFlag)
        MapScripts::SetFlag(S, i, text);
    else if (field == Txt_MapScriptValue)
        MapScripts::SetValue(S, i, text);
    else
        MapScripts::SetRecordScript(S, i, text);
}

void MapScriptsPanel::AddClick() {
    const int k = MapScripts::AddEntry(S);
    if (k < 0)
        return;
    EnableControls();
    // The range was widened just before; otherwise the spin box would clamp k to the old maximum.
    // The direct ShowEntry is needed for the first entry, where the number stays 0 and no signal
    // comes.
    Spin_MapScriptNr->setValue(k);
    ShowEntry(k);
}

void MapScriptsPanel::RemoveClick() {
    const int i = Current();
    MapScripts::RemoveEntry(S, i);
    EnableControls();
    // The entry that moved up into the gap is shown, or the new last one: removing index 2 of
    // three gives min(2, 1) = 1. Removing the only entry gives min(0, -1) = -1, raised to 0.
    const int shown = std::max(0, std::min(i, S.LoadedMap.MapScripts.Count() - 1));
    {
        const QSignalBlocker block(Spin_MapScriptNr);
        Spin_MapScriptNr->setValue(shown);
    }
    ShowEntry(shown);
}

void MapScriptsPanel::SaveClick() {
    // Taken before saving, since the list is read back and EnableControls may lower the number.
    const int shown = Current();
    MapScripts::SaveMapScripts(S);
    S.History.NoteSaved();
    EnableControls();
    {
        const QSignalBlocker block(Spin_MapScriptNr);
        // The list read back can be shorter, because reading stops at an entry of type 0; the
        // number is then limited to the new last entry.
        Spin_MapScriptNr->setValue(std::min(shown, Spin_MapScriptNr->maximum()));
    }
    ShowEntry(Current());
}

void MapScriptsPanel::OpenScriptClick() {
    const MapScriptList& list = S.LoadedMap.MapScripts;
    if (Current() >= list.Count())
        return;
    const MapScriptItem& item = list.Items[size_t(Current())];
    // Types with a record reach their script through it; for them the entry's own pointer leads to
    // the table. Edits not yet saved count too, as the item comes from memory.
    const uint32_t pointer = item.UsesRecord() ? item.Record.Script : item.Entry.Pointer;
    OpenScriptEditor(S, -1, Hex6(ToRomOffset(pointer)));
}

void MapScriptsPanel::ViewScriptClick() {
    const MapScriptList& list = S.LoadedMap.MapScripts;
    if (Current() >= list.Count())
        return;
    const MapScriptItem& item = list.Items[size_t(Current())];
    ScriptViewRequest request;
    const auto add = [&request](uint32_t pointer, const QString& label) {
        QString& labels = request.Labels[pointer];
        if (labels.isEmpty())
            request.Pointers.push_back(pointer);
        labels += (labels.isEmpty() ? QString() : QStringLiteral("; ")) + label;
    };
    if (!item.UsesRecord()) {
        // The type as the type list names it.
        const int type = item.Entry.Type;
        add(item.Entry.Pointer,
            type < Cbo_MapScriptTyp->count() ? Cbo_MapScriptTyp->itemText(type) : Hex(type, 2));
    } else {
        // Every record of the table the entry was read from, the first one as
        // it is being edited.
        std::vector<MapScriptFlagRecord> records;
        if (item.OriginTable != 0)
            records = MapScripts::ReadScriptTable(S.Rom, item.OriginTable);
        if (records.empty())
            records.push_back(item.Record);
        records[0] = item.Record;
        for (const MapScriptFlagRecord& r : records)
            add(r.Script, "VAR_0x" + Hex(r.Flag, 4) + " == " + QString::number(r.Value));
    }
    ScriptViewWindow::Show(S, request, this);
}
