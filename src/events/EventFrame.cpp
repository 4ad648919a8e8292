#include "events/EventFrame.h"

#include "app/Session.h"
#include "events/EventFields.h"
#include "events/EventUndo.h"
#include "rom/Conversions.h"
#include "rom/Errors.h"
#include "rom/HexEditWidget.h"
#include "scripts/ScriptViewWindow.h"
#include "undo/StepNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Runs a store unless the page is being filled; a text that is no number is
// refused with the conversion message, and the field shows the record again.
template <class F> bool Accept(Session& s, F&& store) {
    // False tells the caller that nothing was stored, so it must not call Changed. Errors other
    // than ConversionError pass through to the caller.
    if (s.FillingControls)
        return false;
    try {
        store();
        return true;
    } catch (const ConversionError& error) {
        s.Msg.ShowError(QString::fromUtf8(error.what()));
        return false;
    }
}

// Keeps the language key and the built-in text on the widget itself, where RelabelByTag finds
// them. No text is shown until that function has run.
void Caption(QWidget* w, int tag, const char* text) {
    w->setProperty("tag", tag);
    w->setProperty("caption", QString::fromUtf8(text));
}
} // namespace

EventFrame::EventFrame(Session& session, EventKind kind, const char* objectName, QWidget* parent)
    : QGroupBox(parent), S(session), OwnKind(kind) {
    setObjectName(objectName);
    Form = new QFormLayout(this);
    Form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
}

QString EventFrame::KindName(Session& s, EventKind kind) {
    switch (kind) {
    case EventKind::Warp:
        return s.Texts("Events", "40", "Warp");
    case EventKind::Signpost:
        return s.Texts("Events", "43", "Signpost");
    case EventKind::Person:
        return s.Texts("Events", "41", "Person");
    case EventKind::Script:
        return s.Texts("Events", "42", "Script");
    case EventKind::FlugPos:
        return s.Texts("Events", "46", "FlugPos");
    default:
        return QString();
    }
}

MapEvents& EventFrame::Events() const {
    return S.LoadedMap.Events;
}

// The selection is shared by the panels, so both the kind and the range are checked before a
// callback may index the record list.
bool EventFrame::HasRecord() const {
    const MapEvents& e = Events();
    return e.SelectedKind == OwnKind && e.SelectedRecord >= 0 && e.SelectedRecord < e.Count(OwnKind);
}

// Does no check of its own; the number belongs to this panel only while HasRecord is true.
int EventFrame::Record() const {
    return S.LoadedMap.Events.SelectedRecord;
}

void EventFrame::FrameActivate() {
    const MapEvents& e = Events();
    if (!HasRecord())
        return;
    if (OwnKind != EventKind::FlugPos)
        setTitle(KindName(S, OwnKind) + QString::number(e.SelectedRecord) + ":");
    // The old value is put back instead of false, so a call made during an outer fill does not let
    // signals through too early.
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    Fill();
    S.FillingControls = filling;
}

void RelabelByTag(Session& s, QWidget* root, const QString& section) {
    QList<QWidget*> tagged = root->findChildren<QWidget*>();
    // findChildren does not include root itself, and a group box's own title may carry a tag.
    tagged.prepend(root);
    for (QWidget* w : tagged) {
        // A widget without the property gives 0 here, so 0 cannot serve as a language key.
        const int tag = w->property("tag").toInt();
        if (tag == 0)
            continue;
        const QString text = s.Texts(section, QString::number(tag), w->property("caption").toString());
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(text);
    }
}

void EventFrame::Relabel() {
    RelabelByTag(S, this, "Events");
}

// Call this after the store, when the record already holds the new value. The key names the kind
// and record number, so the history can tell edits of different records apart.
void EventFrame::Changed() {
    if (S.FillingControls)
        return;
    S.EventsChanged = true;
    S.History.Edited(EditArea::Events, StepNames::EditEvent(S),
                     EventUndo::RecordKey(static_cast<int>(OwnKind), S.LoadedMap.Events.SelectedRecord));
}

QLabel* EventFrame::LabelOf(QWidget* control) const {
    return qobject_cast<QLabel*>(Form->labelForField(control));
}

void EventFrame::SetRowVisible(QWidget* control, bool visible) {
    QWidget* row = control;
    while (row->parentWidget() && row->parentWidget() != this)
        row = row->parentWidget();
    Form->setRowVisible(row, visible);
}

HexEditWidget* EventFrame::AddHex(const char* name, int tag, const char* label, int digits,
                                  std::function<void(int)> store, int flags) {
    auto* field = new HexEditWidget(this);
    field->setObjectName(name);
    field->setMaxLength(digits);
    auto* caption = new QLabel(this);
    caption->setObjectName(QString("Lbl_") + (name + 4));
    Caption(caption, tag, label);
    Form->addRow(caption, field);
    connect(field, &QLineEdit::textChanged, this, [this, digits, store, flags](const QString& text) {
        if ((flags & WaitWhileEmpty) && text.isEmpty())
            return;
        if (HasRecord() && Accept(S, [&] { store(EventFields::HexField(text, digits * 4)); })) {
            Changed();
            if (flags & Position) {
                if (Hooks.Redraw)
                    Hooks.Redraw();
                ReportOutsideMap();
            }
        }
    });
    // A finished edit shows what the record now holds, as the record's own
    // width of hex digits: "10" becomes "0010", so that it reads as 16.
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        if (field->isModified() && HasRecord())
            FrameActivate();
        field->setModified(false);
    });
    return field;
}

void EventFrame::ReportOutsideMap() {
    int x = 0, y = 0;
    const LoadedMap& m = S.LoadedMap;
    if (!Events().Position(OwnKind, Record(), x, y) ||
        (x >= 0 && y >= 0 && x < m.MapWidth && y < m.MapHeight))
        return;
    MapHooks::Call(S.MapUi.SetStatus, 0,
                   KindName(S, OwnKind) + QString::number(Record()) + " " +
                       S.Texts("Events", "4900", "liegt außerhalb der Map:") + " X $" + Hex(x, 2) + ", Y $" +
                       Hex(y, 2) + " (" + S.Texts("Events", "4901", "die Map ist") + " $" +
                       Hex(m.MapWidth, 2) + " x $" + Hex(m.MapHeight, 2) + ")");
}

QLineEdit* EventFrame::AddScript(const char* name, int tag, const char* label,
                                 std::function<void(uint32_t)> store) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    auto* caption = new QLabel(this);
    caption->setObjectName(QString("Lbl_") + (name + 4));
    Caption(caption, tag, label);
    Form->addRow(caption, field);
    // Taken when the user is done with the field: a lone "$" while typing
    // is not yet a mistake.
    connect(field, &QLineEdit::editingFinished, this, [this, field, store] {
        // editingFinished also fires when the user leaves the field without typing; only typed
        // text sets the modified flag.
        if (!field->isModified())
            return;
        // Cleared before the store, so that if an error message takes the focus and the signal
        // fires again, the same text is not handled twice.
        field->setModified(false);
        if (HasRecord() && Accept(S, [&] { store(EventFields::ParseScript(field->text())); }))
            Changed();
        // Refills the panel after success and failure alike, so a refused text does not stay in a
        // field that Fill sets.
        FrameActivate();
    });
    return field;
}

QSpinBox* EventFrame::AddSpin(const char* name, int tag, const char* label, std::function<void(int)> store) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(0, 255);
    auto* caption = new QLabel(this);
    caption->setObjectName(QString("Lbl_") + (name + 5));
    Caption(caption, tag, label);
    Form->addRow(caption, spin);
    connect(spin, &QSpinBox::valueChanged, this, [this, store](int value) {
        // A spin box value needs no text conversion, so the guards stand here without Accept.
        if (S.FillingControls || !HasRecord())
            return;
        store(value);
        Changed();
    });
    return spin;
}

QComboBox* EventFrame::AddList(const char* name, int tag, const char* label, std::function<void(int)> store) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    // Long item texts must not widen the column; the open list shows them whole.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    auto* caption = new QLabel(this);
    caption->setObjectName(QString("Lbl_") + (name + 4));
    Caption(caption, tag, label);
    Form->addRow(caption, list);
    connect(list, &QComboBox::currentIndexChanged, this, [this, store](int index) {
        // The index is -1 when the list is cleared or nothing is chosen, which is no value to
        // store.
        if (index < 0 || S.FillingControls || !HasRecord())
            return;
        store(index);
        Changed();
    });
    return list;
}

QCheckBox* EventFrame::AddCheck(const char* name, int tag, const char* caption,
                                std::function<void(bool)> store) {
    auto* box = new QCheckBox(this);
    box->setObjectName(name);
    Caption(box, tag, caption);
    // The box takes the whole row and carries its own caption, so LabelOf gives null for it.
    Form->addRow(box);
    connect(box, &QCheckBox::toggled, this, [this, store](bool checked) {
        if (S.FillingControls || !HasRecord())
            return;
        store(checked);
        Changed();
    });
    return box;
}

QPushButton* EventFrame::AddButton(const char* name, int tag, const char* caption,
                                   std::function<void()> click) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    Caption(button, tag, caption);
    Form->addRow(button);
    // Unlike the field handlers, this checks no record and reports no change; click has to do both
    // where needed.
    connect(button, &QPushButton::clicked, this, [click] { click(); });
    return button;
}

void EventFrame::AddScriptButtons(QLineEdit* field, int openTag, int viewTag,
                                  std::function<uint32_t()> pointer) {
    auto* row = new QWidget(this);
    row->setObjectName(QString("Row_") + field->objectName());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Cmd_Open = new QPushButton(row);
    Cmd_Open->setObjectName("Cmd_Open");
    Caption(Cmd_Open, openTag, "Script öffnen");
    Cmd_View = new QPushButton(row);
    Cmd_View->setObjectName("Cmd_View");
    Caption(Cmd_View, viewTag, "Script ansehen");
    layout->addWidget(Cmd_Open);
    layout->addWidget(Cmd_View);
    Form->addRow(row);
    connect(Cmd_Open, &QPushButton::clicked, this, [this, pointer] {
        if (Hooks.OpenScript)
            Hooks.OpenScript(pointer());
    });
    const auto view = [this, pointer] {
        if (HasRecord() && Cmd_View->isEnabled() && Hooks.ViewScript)
            Hooks.ViewScript(pointer());
    };
    connect(Cmd_View, &QPushButton::clicked, this, view);
    ViewScriptOnDoubleClick(field, view);
}

void EventFrame::EnableScriptButtons(uint32_t pointer) {
    // Offset 0 is the cartridge's start, never a script: the field reads "$000000" for none.
    const bool script = (pointer & 0xFFFFFF) > 0;
    Cmd_Open->setEnabled(script);
    Cmd_View->setEnabled(script);
}

QLabel* EventFrame::AddNote(const char* name, int tag, const char* text) {
    auto* note = new QLabel(this);
    note->setObjectName(name);
    note->setWordWrap(true);
    Caption(note, tag, text);
    Form->addRow(note);
    return note;
}

void EventFrame::ShowHex(HexEditWidget* field, int value, int digits) {
    // setText fires textChanged, so call this while S.FillingControls is set, as it is during
    // Fill. Otherwise the handler from AddHex would store the value and record an edit.
    field->setText(Hex(value, digits));
}

void EventFrame::ShowScript(QLineEdit* field, uint32_t pointer) {
    // Needs no such guard, because setText does not fire editingFinished, the signal AddScript
    // listens to.
    field->setText(EventFields::ScriptText(pointer));
    field->setModified(false);
}
