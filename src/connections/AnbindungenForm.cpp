#include "connections/AnbindungenForm.h"

#include "app/FirstUse.h"
#include "app/SavePrompts.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "connections/Connections.h"
#include "rom/Conversions.h"
#include "rom/TagCaptionsWidget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString Section = "AnbindungsForm";

constexpr TagCaption Captions[] = {
    {"Lbl_AnbNr", 13630, "Anbindung Nr.:"},
    {"Lbl_Richtung", 13631, "Richtung:"},
    {"Lbl_Verschiebung", 13632, "Verschiebung:"},
    {"Lbl_MapBank", 13633, "MapBank:"},
    {"Lbl_MapNr", 13634, "MapNr.:"},
    {"Lbl_Nullen", 13635, "Nullen:"},
    {"Cmd_AnbHinzufugen", 13636, "Hinzufügen"},
    {"Cmd_AnbEntfernen", 13637, "Entfernen"},
    {"Cmd_AnbSpeichern", 13638, "Speichern"},
    {"Cmd_AnbHoch", 13639, "Nach oben"},
    {"Cmd_AnbRunter", 13640, "Nach unten"},
    {"Cmd_Ab", 13625, "Abtauchen"},
    {"Cmd_Auf", 13626, "Auftauchen"},
};

template <class W> W* Named(W* widget, const char* name) {
    return TagCaptions::Named(widget, name, Captions);
}

// The side buttons: name prefix and direction.
struct Side {
    const char* Prefix;
    int Direction;
};
// The numbers are the Direction values of the records and also the positions in Cbo_Richtung.
// Directions 5 and 6 have the buttons Cmd_Ab and Cmd_Auf instead of a side.
constexpr Side Sides[] = {{"Cmd_Unten", 1}, {"Cmd_Oben", 2}, {"Cmd_Links", 3}, {"Cmd_Rechts", 4}};

constexpr int BoxSize = 233;
// Thickness in pixels of the buttons along the edges of the box.
constexpr int Depth = 25;
} // namespace

TAnbindungenForm::TAnbindungenForm(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool), S(session) {
    setObjectName("AnbindungenForm");
    auto* layout = new QHBoxLayout(this);

    Box = new QWidget(this);
    Box->setObjectName("Box_Anbindungen");
    Box->setFixedSize(BoxSize, BoxSize);
    for (const Side& side : Sides)
        for (int i = 1; i <= 3; ++i) {
            auto* b = new QPushButton(Box);
            const QString name = QString(side.Prefix) + QString::number(i);
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, this, [this, name] { SideButtonClick(name); });
        }
    for (const char* name : {"Cmd_Ab", "Cmd_Auf"}) {
        auto* b = Named(new QPushButton(Box), name);
        b->setGeometry(name == QString("Cmd_Ab") ? QRect(Depth + 5, 95, 85, 40) : QRect(118, 95, 85, 40));
        connect(b, &QPushButton::clicked, this, [this, name] { SideButtonClick(name); });
    }
    layout->addWidget(Box);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    Spin_AnbNr = Named(new QSpinBox(this), "Spin_AnbNr");
    form->addRow(Named(new QLabel(this), "Lbl_AnbNr"), Spin_AnbNr);
    Cbo_Richtung = Named(new QComboBox(this), "Cbo_Richtung");
    form->addRow(Named(new QLabel(this), "Lbl_Richtung"), Cbo_Richtung);
    Txt_Verschiebung = Named(new QLineEdit(this), "Txt_Verschiebung");
    form->addRow(Named(new QLabel(this), "Lbl_Verschiebung"), Txt_Verschiebung);
    Txt_MapBank = Named(new QLineEdit(this), "Txt_MapBank");
    form->addRow(Named(new QLabel(this), "Lbl_MapBank"), Txt_MapBank);
    Txt_MapNr = Named(new QLineEdit(this), "Txt_MapNr");
    form->addRow(Named(new QLabel(this), "Lbl_MapNr"), Txt_MapNr);
    Txt_Nullen = Named(new QLineEdit(this), "Txt_Nullen");
    form->addRow(Named(new QLabel(this), "Lbl_Nullen"), Txt_Nullen);
    right->addLayout(form);
    Cmd_AnbHinzufugen = Named(new QPushButton(this), "Cmd_AnbHinzufugen");
    Cmd_AnbEntfernen = Named(new QPushButton(this), "Cmd_AnbEntfernen");
    Cmd_AnbSpeichern = Named(new QPushButton(this), "Cmd_AnbSpeichern");
    Cmd_AnbHoch = Named(new QPushButton(this), "Cmd_AnbHoch");
    Cmd_AnbRunter = Named(new QPushButton(this), "Cmd_AnbRunter");
    auto* order = new QHBoxLayout;
    order->addWidget(Cmd_AnbHoch);
    order->addWidget(Cmd_AnbRunter);
    right->addLayout(order);
    for (QPushButton* b : {Cmd_AnbHinzufugen, Cmd_AnbEntfernen, Cmd_AnbSpeichern})
        right->addWidget(b);
    Lbl_Ueberschneidung = new QLabel(this);
    Lbl_Ueberschneidung->setObjectName("Lbl_Ueberschneidung");
    Lbl_Ueberschneidung->setWordWrap(true);
    Lbl_Ueberschneidung->setStyleSheet("color: #b00000");
    right->addWidget(Lbl_Ueberschneidung);
    Lbl_Beschaedigt = new QLabel(this);
    Lbl_Beschaedigt->setObjectName("Lbl_Beschaedigt");
    Lbl_Beschaedigt->setWordWrap(true);
    right->addWidget(Lbl_Beschaedigt);
    right->addStretch(1);
    layout->addLayout(right);

    connect(Spin_AnbNr, &QSpinBox::valueChanged, this, &TAnbindungenForm::ShowRecord);
    connect(Cbo_Richtung, &QComboBox::activated, this, [this](int index) {
        if (S.FillingControls || Record() < 0 || index < 0)
            return;
        Connections::SetDirection(S, Record(), index);
        KnoepfeLaden();
        ShowOverlaps();
    });
    for (QLineEdit* field : {Txt_Verschiebung, Txt_MapBank, Txt_MapNr, Txt_Nullen})
        connect(field, &QLineEdit::textEdited, this, [this, field] { FieldEdited(field); });
    connect(Cmd_AnbHinzufugen, &QPushButton::clicked, this, &TAnbindungenForm::AddClick);
    connect(Cmd_AnbEntfernen, &QPushButton::clicked, this, &TAnbindungenForm::RemoveClick);
    connect(Cmd_AnbSpeichern, &QPushButton::clicked, this, &TAnbindungenForm::SaveClick);
    connect(Cmd_AnbHoch, &QPushButton::clicked, this, [this] { MoveClick(-1); });
    connect(Cmd_AnbRunter, &QPushButton::clicked, this, [this] { MoveClick(1); });
    Relabel();
    Laden();
}

void TAnbindungenForm::Relabel() {
    setWindowTitle(S.Texts(Section, "136", "Anbindungen"));
    TagCaptions::Relabel(this, S.Texts, Section, Captions);
    const QSignalBlocker block(Cbo_Richtung);
    // Clearing the list loses the selection, so it is remembered and set again once the new texts
    // are in.
    const int current = Cbo_Richtung->currentIndex();
    Cbo_Richtung->clear();
    // The order matters, because an entry's position is the Direction value stored in the record.
    // Text numbers run along with it: position 3, "Links", has 13623.
    const char* const directions[] = {"Nix", "Unten", "Oben", "Links", "Rechts", "Abtauchen", "Auftauchen"};
    for (int d = 0; d < 7; ++d)
        Cbo_Richtung->addItem(S.Texts(Section, QString::number(13620 + d), directions[d]));
    Cbo_Richtung->setCurrentIndex(current);
    Lbl_Beschaedigt->setText(
        S.Texts(Section, "13676",
                "Die Anbindungsliste dieser Map ist beschädigt (ungültige Anzahl): sie wird "
                "weder angezeigt noch gespeichert."));
}

// Gives the list index of the shown record, or -1 when there is none. With 3 records, number 3
// gives index 2; the clamp keeps the index inside the list even if the spin box is out of step
// with it.
int TAnbindungenForm::Record() const {
    const int n = S.Connections.Count();
    return n > 0 ? std::clamp(Spin_AnbNr->value(), 1, n) - 1 : -1;
}

void TAnbindungenForm::EnableFields(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Cbo_Richtung, Txt_Verschiebung, Txt_MapBank, Txt_MapNr,
                                                      Txt_Nullen, Cmd_AnbEntfernen})
        w->setEnabled(on);
}

void TAnbindungenForm::Laden() {
    const ConnectionList& c = S.Connections;
    const int n = c.Count();
    {
        // Changing the range can change the value and so call ShowRecord halfway through. The
        // signals are held back, and ShowRecord is called once below.
        const QSignalBlocker block(Spin_AnbNr);
        Spin_AnbNr->setRange(n > 0 ? 1 : 0, n);
        Spin_AnbNr->setValue(n > 0 ? 1 : 0);
    }
    Spin_AnbNr->setEnabled(n > 1);
    EnableFields(n > 0);
    // A list that is not in the ROM or is damaged can be neither extended nor saved.
    const bool editable = c.InRom && !c.Damaged;
    Cmd_AnbHinzufugen->setEnabled(editable && n < ConnectionList::MaxRecords);
    Cmd_AnbSpeichern->setEnabled(editable);
    Lbl_Beschaedigt->setVisible(c.Damaged);
    ShowRecord(Spin_AnbNr->value());
    KnoepfeLaden();
}

void TAnbindungenForm::ShowRecord(int number) {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    const ConnectionList& c = S.Connections;
    const Connection r = number > 0 && number <= c.Count() ? c.Records[size_t(number - 1)] : Connection{};
    Cbo_Richtung->setCurrentIndex(r.Direction <= 6 ? int(r.Direction) : -1);
    Txt_Verschiebung->setText(QString::number(r.Offset));
    Txt_MapBank->setText(QString::number(r.Bank));
    Txt_MapNr->setText(QString::number(r.Map));
    Txt_Nullen->setText("$" + Hex(r.Zeros, 4));
    S.FillingControls = filling;
    const int k = number - 1;
    Cmd_AnbHoch->setEnabled(k > 0 && k < c.Count());
    Cmd_AnbRunter->setEnabled(k >= 0 && k + 1 < c.Count());
    ShowOverlaps();
}

void TAnbindungenForm::ShowOverlaps() {
    const int k = Record();
    QStringList lines;
    if (k >= 0)
        for (int other : Connections::Overlapping(S, k))
            lines << Connections::OverlapText(S, k, other);
    Lbl_Ueberschneidung->setText(lines.join("\n"));
    Lbl_Ueberschneidung->setVisible(!lines.isEmpty());
    // The warning takes room of its own rather than squeezing the fields.
    if (isVisible())
        resize(size().expandedTo(sizeHint()));
}

void TAnbindungenForm::MoveClick(int delta) {
    const int k = Record();
    const int to = k + delta;
    if (k < 0 || to < 0 || to >= S.Connections.Count())
        return;
    Connections::Move(S, k, delta);
    {
        const QSignalBlocker block(Spin_AnbNr);
        Spin_AnbNr->setValue(to + 1);
    }
    ShowRecord(to + 1);
    KnoepfeLaden();
}

void TAnbindungenForm::FieldEdited(QLineEdit* field) {
    if (S.FillingControls || Record() < 0)
        return;
    const int k = Record();
    const QString text = field->text();
    if (field == Txt_Verschiebung)
        Connections::SetOffset(S, k, text);
    else if (field == Txt_MapBank)
        Connections::SetBank(S, k, text);
    else if (field == Txt_MapNr)
        Connections::SetMap(S, k, text);
    else
        Connections::SetZeros(S, k, text);
    ShowOverlaps();
}

// Places the side buttons and ties each to a record. Buttons sorts the records by direction, and
// its slots hold record numbers from 1, with 0 for an empty slot.
void TAnbindungenForm::KnoepfeLaden() {
    const std::vector<Connection>& records = S.Connections.Records;
    ConnectionButtons buttons = Connections::Buttons(records);
    for (const Side& side : Sides) {
        const std::array<int, 3>& slot = buttons.Side(side.Direction);
        const int count = buttons.SideCount(side.Direction);
        for (int i = 0; i < 3; ++i) {
            auto* b = Box->findChild<QPushButton*>(QString(side.Prefix) + QString::number(i + 1));
            const auto [start, length] = Connections::SideButtonSpan(count, i);
            const bool vertical = side.Direction >= 3;
            // Bottom and right buttons start at 233 - 25 = 208 so that they end at the edge of the
            // box; top and left ones start at 0.
            const int across = side.Direction == 1   ? BoxSize - Depth
                               : side.Direction == 4 ? BoxSize - Depth
                                                     : 0;
            b->setGeometry(vertical ? QRect(across, start, Depth, length)
                                    : QRect(start, across, length, Depth));
            b->setEnabled(slot[size_t(i)] != 0);
            // A side without connections still shows its first button, disabled and without text.
            // With two connections the first two are visible.
            b->setVisible(i < std::max(1, count));
            const int record = slot[size_t(i)];
            b->setText(record ? QString::number(records[size_t(record - 1)].Bank) + "." +
                                    QString::number(records[size_t(record - 1)].Map)
                              : QString());
            // SideButtonClick reads this property to learn which record the button opens, so it
            // has to be set anew whenever the records change their places.
            b->setProperty("record", record);
        }
    }
    Box->findChild<QPushButton*>("Cmd_Ab")->setEnabled(buttons.Dive != 0);
    Box->findChild<QPushButton*>("Cmd_Ab")->setProperty("record", buttons.Dive);
    Box->findChild<QPushButton*>("Cmd_Auf")->setEnabled(buttons.Surface != 0);
    Box->findChild<QPushButton*>("Cmd_Auf")->setProperty("record", buttons.Surface);
}

void TAnbindungenForm::SideButtonClick(const QString& name) {
    auto* b = Box->findChild<QPushButton*>(name);
    const int record = b ? b->property("record").toInt() : 0;
    if (record <= 0)
        return;
    int direction = name == "Cmd_Ab" ? 5 : 6;
    for (const Side& side : Sides)
        if (name.startsWith(side.Prefix))
            direction = side.Direction;
    // Diving and surfacing keep the same spot of the map in view.
    auto* main = qobject_cast<ShellWindow*>(parentWidget());
    QScrollArea* area = direction >= 5 && main ? main->ScrollAreaOf(main->Pages()->currentIndex()) : nullptr;
    const QPoint scrolled =
        area ? QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()) : QPoint();
    Connections::OpenConnectedMap(S, record - 1, Connections::JumpText(S, direction), this);
    if (area && area->isVisible()) {
        area->horizontalScrollBar()->setValue(scrolled.x());
        area->verticalScrollBar()->setValue(scrolled.y());
    }
}

void TAnbindungenForm::AddClick() {
    // A negative result means that no record was added, and the form stays as it is.
    const int k = Connections::Add(S);
    if (k < 0)
        return;
    {
        // The range has to grow before the new number is set, or the spin box would cut it to the
        // old maximum. ShowRecord is called once at the end instead of by these changes.
        const QSignalBlocker block(Spin_AnbNr);
        Spin_AnbNr->setRange(1, S.Connections.Count());
        Spin_AnbNr->setValue(k + 1);
    }
    Spin_AnbNr->setEnabled(S.Connections.Count() > 1);
    EnableFields(true);
    Cmd_AnbHinzufugen->setEnabled(S.Connections.Count() < ConnectionList::MaxRecords);
    ShowRecord(k + 1);
}

void TAnbindungenForm::RemoveClick() {
    const int k = Record();
    // With no record the question is not asked at all; it names the record by its number on the
    // screen.
    if (k < 0 || !S.Msg.AskYesNo(S.Texts(Section, "13680", "Wollen Sie die") + " " + QString::number(k + 1) +
                                     S.Texts(Section, "13681", ". Anbindung wirklich löschen?"),
                                 this))
        return;
    Connections::Remove(S, k);
    const int n = S.Connections.Count();
    {
        const QSignalBlocker block(Spin_AnbNr);
        Spin_AnbNr->setRange(n > 0 ? 1 : 0, n);
        // The form stays at the same position, where the next record has moved up. Removing number
        // 2 of 3 shows the new number 2, removing number 3 of 3 shows number 2, and removing the
        // last one left shows 0.
        Spin_AnbNr->setValue(std::min(k + 1, n));
    }
    Spin_AnbNr->setEnabled(n > 1);
    EnableFields(n > 0);
    // One record fewer means that there is room for another.
    Cmd_AnbHinzufugen->setEnabled(true);
    ShowRecord(Spin_AnbNr->value());
    KnoepfeLaden();
}

void TAnbindungenForm::SaveClick() {
    // Laden goes back to record 1, so after a successful save the form no longer shows the record
    // that was being edited.
    if (Connections::Save(S, this))
        Laden();
    S.History.NoteSaved();
}

// The window closes only if the question about saving allows it. The form is then filled again, so
// that it shows the list as the answer left it.
void TAnbindungenForm::closeEvent(QCloseEvent* event) {
    if (SavePrompts::AskSaveConnections(S, this, false)) {
        Laden();
        event->accept();
    } else {
        event->ignore();
    }
}

// Brings the texts and the fields up to date on each showing but keeps the record number, unlike
// Laden.
void TAnbindungenForm::showEvent(QShowEvent* event) {
    Relabel();
    ShowRecord(Spin_AnbNr->value());
    QWidget::showEvent(event);
}

void TAnbindungenForm::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto form = FirstUse<TAnbindungenForm>::Make(window, [&window] {
        auto* built = new TAnbindungenForm(window.S, &window);
        connect(&window, &ShellWindow::LanguageChanged, built, &TAnbindungenForm::Relabel);
        auto hide = [built] { built->hide(); };
        connect(&window, &ShellWindow::RomLoaded, built, hide);
        connect(&window, &ShellWindow::RomUnloaded, built, hide);
        // The open map's connections, as if the window had followed them.
        built->Laden();
        return built;
    });
    auto show = [form] {
        TAnbindungenForm* shown = form->Get();
        if (!shown->isVisible())
            ShellWindow::PlaceBesideOwner(shown);
        shown->show();
        shown->raise();
    };
    window.Wire("Anbindungen1", show);
    window.Wire("Img_Anbindungen", show);
    const auto reload = [form] {
        if (TAnbindungenForm* built = form->Built())
            built->Laden();
    };
    ChainHook(s.MapUi.ReloadConnections, reload);
    ChainHook(s.MapUi.ShowConnections, reload);
}
