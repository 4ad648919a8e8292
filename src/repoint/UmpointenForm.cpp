/*
 * Runs a modal dialog that yields one ROM offset, either picked from a search for free blocks or
 * typed in. The constructor builds and connects the controls and then loads the start values;
 * showing the dialog puts the language's texts on them. The two radio buttons decide which half is
 * usable, and the handlers come back to UpdateAcceptButton, which enables the accept button when
 * that half has something to offer. Accepting stores the choice in PendingResult, where getResult
 * picks it up once; a cancelled dialog leaves it at -1.
 */
#include "repoint/UmpointenForm.h"

#include "app/Session.h"
#include "repoint/FreeSpace.h"
#include "repoint/TypedNumber.h"
#include "rom/Conversions.h"
#include "text/RelabelWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace {
const QString Section = "UmpointenForm";

// A control's Tag is the key of its text in the language section; the
// built-in text is what it shows when the language has no such key.
template <typename W>
W* Make(QWidget* parent, const char* name, int tag, const QString& text, QRect geometry) {
    auto* w = new W(text, parent);
    w->setObjectName(name);
    // Without the property, FormActivate reads the tag as 0 and leaves the control's text alone.
    // Cmd_Umpointen is made that way because its caption depends on ToolMode.
    if (tag != 0)
        w->setProperty("tag", tag);
    // Kept apart from the visible text, which a translation overwrites, so that the fallback is
    // still there the next time the dialog is shown.
    w->setProperty("builtInText", text);
    w->setGeometry(geometry);
    return w;
}

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* w = new QLineEdit(text, parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}
} // namespace

TUmpointenForm::TUmpointenForm(Session& session, QWidget* parent) : QDialog(parent), S(session) {
    setObjectName("UmpointenForm");
    setModal(true);
    setFixedSize(273, 384);
    // The controls must exist before FormCreate, which writes to Txt_Von, Cbo_Byte and the title.
    BuildControls();
    FormCreate();
}

void TUmpointenForm::BuildControls() {
    Chk_Suchen = Make<QRadioButton>(this, "Chk_Suchen", 80, "Bytes suchen", {8, 8, 257, 20});
    Label1 = Make<QLabel>(this, "Label1", 81, "Zu suchende Bytes:", {24, 35, 130, 16});
    Cbo_Byte = new QComboBox(this);
    Cbo_Byte->setObjectName("Cbo_Byte");
    Cbo_Byte->addItems({"00", "FF"});
    Cbo_Byte->setCurrentIndex(1);
    Cbo_Byte->setGeometry(160, 32, 60, 22);
    Chk_Suchbereich = Make<QCheckBox>(this, "Chk_Suchbereich", 82, "Suchbereich angeben", {24, 60, 241, 20});
    Txt_Von = MakeField(this, "Txt_Von", "$6B0000", {24, 84, 100, 22});
    Label3 = Make<QLabel>(this, "Label3", 83, "bis", {130, 87, 26, 16});
    Txt_Bis = MakeField(this, "Txt_Bis", {}, {160, 84, 100, 22});
    Label2 = Make<QLabel>(this, "Label2", 84, "Benötigte Bytes:", {24, 115, 130, 16});
    Txt_Anzahl = MakeField(this, "Txt_Anzahl", "1", {160, 112, 60, 22});
    Cmd_OK = Make<QPushButton>(this, "Cmd_OK", 85, "OK", {24, 140, 236, 26});
    // A push button in a dialog takes over as default while it has the focus. Switched off here,
    // Enter stays with Cmd_Umpointen.
    Cmd_OK->setAutoDefault(false);
    Lst_Ergebniss = new QListWidget(this);
    Lst_Ergebniss->setObjectName("Lst_Ergebniss");
    Lst_Ergebniss->setGeometry(24, 172, 236, 110);
    Chk_Angeben = Make<QRadioButton>(this, "Chk_Angeben", 86, "Offset angeben", {8, 290, 257, 20});
    Label4 = Make<QLabel>(this, "Label4", 87, "Offset:", {24, 318, 60, 16});
    Txt_Offset = MakeField(this, "Txt_Offset", {}, {90, 315, 120, 22});
    Cmd_Umpointen = Make<QPushButton>(this, "Cmd_Umpointen", 0, "Umpointen", {80, 348, 113, 28});
    Cmd_Umpointen->setDefault(true);

    // The start state is set before the signals are connected, so no handler runs for it. The
    // disabled controls below therefore have to match what Chk_Click and UpdateAcceptButton would
    // give for a search without a range and with an empty list.
    Chk_Suchen->setChecked(true);
    Label3->setEnabled(false);
    Txt_Bis->setEnabled(false);
    Label4->setEnabled(false);
    Txt_Offset->setEnabled(false);
    Cmd_Umpointen->setEnabled(false);

    // Changing the choice toggles both radio buttons, so Chk_Click runs twice. That does no harm,
    // as it works everything out from the current state of Chk_Suchen.
    connect(Chk_Suchen, &QRadioButton::toggled, this, [this] { Chk_Click(); });
    connect(Chk_Angeben, &QRadioButton::toggled, this, [this] { Chk_Click(); });
    connect(Chk_Suchbereich, &QCheckBox::toggled, this, [this] { Chk_SuchbereichClick(); });
    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OKClick(); });
    connect(Lst_Ergebniss, &QListWidget::itemDoubleClicked, this, [this] { Lst_ErgebnissDblClick(); });
    connect(Txt_Offset, &QLineEdit::textChanged, this, [this] { Txt_OffsetChange(); });
    connect(Cmd_Umpointen, &QPushButton::clicked, this, [this] { Cmd_UmpointenClick(); });
    // Key events reach the list itself but mouse events reach its viewport, so both need the
    // filter.
    Lst_Ergebniss->installEventFilter(this);
    Lst_Ergebniss->viewport()->installEventFilter(this);
}

void TUmpointenForm::FormCreate() {
    PendingResult = -1;
    ToolMode = false;
    setWindowTitle(S.Texts(Section, "88", "Umpointen"));
    Txt_Von->setText("$" + Hex6(SearchStart(S)));
    // A missing setting reads as 255 and keeps the preset "FF"; only a 0 switches to "00".
    if (S.Profile.ReadProfileInt("SuchByte", ProfileSectionKind::Version, 255) == 0)
        Cbo_Byte->setCurrentIndex(0);
}

void TUmpointenForm::showEvent(QShowEvent* event) {
    // Texts are set on showing, not on construction, so a SetToolMode call made in between still
    // decides the caption.
    FormActivate();
    QDialog::showEvent(event);
}

bool TUmpointenForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lst_Ergebniss && event->type() == QEvent::KeyRelease)
        Lst_ErgebnissKeyUp();
    else if (watched == Lst_Ergebniss->viewport() && event->type() == QEvent::MouseButtonRelease)
        Lst_ErgebnissMouseUp();
    // The event is only observed: the base class's answer is passed on, so the list goes on to
    // handle the key or click itself.
    return QDialog::eventFilter(watched, event);
}

void TUmpointenForm::FormActivate() {
    Relabel::SchriftAendern(this, S.Texts);
    for (QWidget* w : findChildren<QWidget*>()) {
        const int tag = w->property("tag").toInt();
        if (tag == 0)
            continue;
        const QString text = S.Texts(Section, QString::number(tag), w->property("builtInText").toString());
        // QAbstractButton covers the push button, the radio buttons and the check box in one cast;
        // labels share no text setter with them and need their own.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
    }
    Cmd_Umpointen->setText(ToolMode ? S.Texts(Section, "89", "Beenden")
                                    : S.Texts(Section, "88", "Umpointen"));
}

// Blocks found for another size may be too small for the new one, so the list is emptied. In
// search mode this also disables the accept button until the next search.
void TUmpointenForm::setAnzahl(int count) {
    Txt_Anzahl->setText(QString::number(count));
    Lst_Ergebniss->clear();
    UpdateAcceptButton();
}

void TUmpointenForm::setOffset(const QString& text) {
    // A changed text fires textChanged, which updates the accept button through Txt_OffsetChange.
    Txt_Offset->setText(text);
}

int32_t TUmpointenForm::getResult() {
    const int32_t result = PendingResult;
    PendingResult = -1;
    return result;
}

void TUmpointenForm::Chk_Click() {
    const bool search = Chk_Suchen->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Cbo_Byte, Chk_Suchbereich, Txt_Von, Txt_Anzahl, Cmd_OK,
                                                      Lst_Ergebniss, Label1, Label2})
        w->setEnabled(search);
    // Txt_Bis and Label3 are not in the loop above because they also depend on the range check
    // box.
    Chk_SuchbereichClick();
    Txt_Offset->setEnabled(!search);
    Label4->setEnabled(!search);
    UpdateAcceptButton();
}

void TUmpointenForm::Chk_SuchbereichClick() {
    const bool range = Chk_Suchen->isChecked() && Chk_Suchbereich->isChecked();
    Txt_Bis->setEnabled(range);
    Label3->setEnabled(range);
}

// Looks only at whether there is a selection or some text. Whether a typed text is a number is
// tested on accepting, where NumberIn can report it.
void TUmpointenForm::UpdateAcceptButton() {
    if (Chk_Suchen->isChecked())
        Cmd_Umpointen->setEnabled(!Lst_Ergebniss->selectedItems().isEmpty());
    else
        Cmd_Umpointen->setEnabled(!Txt_Offset->text().isEmpty());
}

std::optional<int32_t> TUmpointenForm::NumberIn(const QLineEdit* field) {
    const std::optional<int32_t> value = ParseTypedNumber(field->text());
    if (!value)
        S.Msg.ShowError("'" + field->text() + "' " + S.Texts(Section, "13", "ist keine gültige Zahl."), this);
    return value;
}

void TUmpointenForm::Cmd_OKClick() {
    // Emptied before the input is read, so a search that ends early on bad input does not leave
    // results of the previous one to be accepted.
    Lst_Ergebniss->clear();
    UpdateAcceptButton();
    const std::optional<int32_t> start = NumberIn(Txt_Von);
    if (!start)
        return;
    // The entries are hex texts: "FF" gives 255 and "00" gives 0.
    const uint8_t freeByte = static_cast<uint8_t>(Cbo_Byte->currentText().toInt(nullptr, 16));
    const std::optional<int32_t> count = NumberIn(Txt_Anzahl);
    if (!count)
        return;
    if (*count < MinFreeSpaceRequest || *count > MaxFreeSpaceRequest)
        return;
    const bool range = Chk_Suchbereich->isChecked();
    int64_t end = S.Rom.FileSize;
    if (range) {
        const std::optional<int32_t> typedEnd = NumberIn(Txt_Bis);
        if (!typedEnd)
            return;
        // A typed end behind the file is cut to the file size: in a file of $800000 bytes, $900000
        // becomes $800000.
        end = std::min<int64_t>(*typedEnd, S.Rom.FileSize);
    }
    // Without a range the user wants a place, not a survey: five will do.
    bool stoppedAtLimit = false;
    const std::vector<RomOffset> found = FindFreeBlocks(S.Rom, *start, static_cast<RomOffset>(end), *count,
                                                        freeByte, range ? 0 : 5, &stoppedAtLimit, OwnedRanges(S));
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(found.size()));
    for (const RomOffset offset : found)
        entries << "$" + Hex6(offset);
    Lst_Ergebniss->addItems(entries);
    // Making the first row current also selects it, so the best-placed default can be accepted at
    // once.
    if (!entries.isEmpty())
        Lst_Ergebniss->setCurrentRow(0);
    UpdateAcceptButton();
    // A search cut off at its limit has not been through the whole area, so the message that it is
    // finished is left out.
    if (!stoppedAtLimit)
        S.Msg.ShowInfo(S.Texts(Section, "11", "Fertig durchsucht!"), this);
}

void TUmpointenForm::Lst_ErgebnissDblClick() {
    // The current item can be unselected, hence the second test. The copy does not change the
    // chosen mode; it is there to edit once the user switches to Chk_Angeben.
    if (const QListWidgetItem* item = Lst_Ergebniss->currentItem(); item && item->isSelected())
        Txt_Offset->setText(item->text());
}

void TUmpointenForm::Lst_ErgebnissKeyUp() {
    UpdateAcceptButton();
}

void TUmpointenForm::Lst_ErgebnissMouseUp() {
    UpdateAcceptButton();
}

void TUmpointenForm::Txt_OffsetChange() {
    UpdateAcceptButton();
}

void TUmpointenForm::Cmd_UmpointenClick() {
    if (Chk_Angeben->isChecked()) {
        // A typed offset is the user's word: neither its alignment nor its
        // being free is checked; the caller's writes are guarded by the ROM.
        const std::optional<int32_t> typed = NumberIn(Txt_Offset);
        // The error box has been shown by now; the dialog stays open and PendingResult keeps its
        // value.
        if (!typed)
            return;
        PendingResult = *typed;
    } else {
        const QList<QListWidgetItem*> selected = Lst_Ergebniss->selectedItems();
        // The list entries were written as "$" and hex digits, the form ParseTypedNumber reads
        // back: "$6B0000" gives 7012352.
        PendingResult = selected.isEmpty() ? -1 : ParseTypedNumber(selected.front()->text()).value_or(-1);
    }
    accept();
}

void ShowFreeSpaceTool(Session& session, QWidget* mainWindow) {
    TUmpointenForm form(session, mainWindow);
    // Replaces the built-in request of 1 byte. The result is never fetched here, and the form ends
    // with this function.
    form.setAnzahl(10);
    // FormActivate sets captions but not the window title, so this title survives the showing.
    form.setWindowTitle(session.Texts(Section, "880", "Leerer Bereich suchen."));
    // Has to come before exec, because the caption is chosen while the dialog is being shown.
    form.SetToolMode(true);
    form.exec();
}
