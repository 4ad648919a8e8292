#include "exchange/MapEinfuegenForm.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "exchange/HeaderSource.h"
#include "exchange/MapBankHeaderForm.h"
#include "exchange/MapInsertion.h"
#include "maps/MapLayout.h"
#include "text/RelabelWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString Section = "MapEinfuegenForm";

// W needs a constructor taking the text and then the parent; QLabel and QPushButton both have one.
template <typename W> W* Tagged(QWidget* parent, const char* name, int tag, const QString& text) {
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->setProperty("tag", tag);
    return w;
}

QComboBox* Box(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// Keeps the former choice of a bank list when it is filled again.
void FillBanks(QComboBox* box, int banks, const QString& extra = {}) {
    // An empty box reports index -1, which is raised to 0 so that the first filling selects the
    // first bank.
    const int former = std::max(0, box->currentIndex());
    // Clearing and refilling would otherwise fire currentIndexChanged while the list is half
    // built. The price is that the handlers do not run at all, so the caller must update the
    // dependent controls itself.
    const QSignalBlocker block(box);
    box->clear();
    for (int b = 0; b < banks; ++b)
        box->addItem(QString::number(b));
    if (!extra.isEmpty())
        box->addItem(extra);
    // The choice is kept by index, not by text. With 34 banks the extra entry has index 34; if a
    // bank is then added, index 34 is that new bank. An index past the end falls back to 0.
    box->setCurrentIndex(former < box->count() ? former : 0);
}
} // namespace

TMapEinfuegenForm::TMapEinfuegenForm(Session& session, QWidget* parent) : QDialog(parent), S(session) {
    setObjectName("MapEinfuegenForm");
    setModal(true);
    // The main window relabels it by these, and again whenever it is shown.
    setProperty(Relabel::SectionProperty, Section);
    setProperty(Relabel::TitleKeyProperty, "15");
    setWindowTitle("Map Einfügen");
    BuildControls();
}

void TMapEinfuegenForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* where = new QHBoxLayout;
    where->addWidget(Tagged<QLabel>(this, "Label1", 10, "Aktueller Speicher Ort:"));
    Lbl_SpeicherOrt = new QLabel(this);
    Lbl_SpeicherOrt->setObjectName("Lbl_SpeicherOrt");
    where->addWidget(Lbl_SpeicherOrt, 1);
    Cmd_MapBankHeader = Tagged<QPushButton>(this, "Cmd_MapBankHeader", 14, "MapBankHeader");
    where->addWidget(Cmd_MapBankHeader);
    layout->addLayout(where);
    auto* header = new QGroupBox(S.Texts(Section, "76", "Header-Werte von Map:"), this);
    header->setObjectName("Grp_HeaderVon");
    header->setProperty("tag", 76);
    auto* headerRow = new QHBoxLayout(header);
    Txt_HeaderVon = new QLineEdit(header);
    Txt_HeaderVon->setObjectName("Txt_HeaderVon");
    Txt_HeaderVon->setPlaceholderText("Bank.Map");
    Txt_HeaderVon->setMaximumWidth(80);
    Lbl_HeaderQuelle = new QLabel(header);
    Lbl_HeaderQuelle->setObjectName("Lbl_HeaderQuelle");
    headerRow->addWidget(Txt_HeaderVon);
    headerRow->addWidget(Lbl_HeaderQuelle, 1);
    layout->addWidget(header);
    connect(Txt_HeaderVon, &QLineEdit::textChanged, this, [this](const QString& text) {
        Lbl_HeaderQuelle->setText(HeaderSource::Describe(S, text.trimmed()));
    });

    auto group = [this, layout](const char* name, int tag, const QString& text) {
        auto* box = new QGroupBox(text, this);
        box->setObjectName(name);
        box->setProperty("tag", tag);
        auto* grid = new QGridLayout(box);
        layout->addWidget(box);
        return grid;
    };

    QGridLayout* replace = group("Grp_Ersetzen", 20, "Map ersetzen:");
    Cbo_ErsetzenBank = Box(this, "Cbo_ErsetzenBank");
    Cbo_MapNr = Box(this, "Cbo_MapNr");
    Cmd_Ersetzen = Tagged<QPushButton>(this, "Cmd_Ersetzen", 23, "Ersetzen");
    replace->addWidget(Tagged<QLabel>(this, "Lbl_ErsetzenBank", 21, "Bank:"), 0, 0);
    replace->addWidget(Cbo_ErsetzenBank, 0, 1);
    replace->addWidget(Tagged<QLabel>(this, "Lbl_MapNr", 22, "Map Nummer:"), 1, 0);
    replace->addWidget(Cbo_MapNr, 1, 1);
    replace->addWidget(Cmd_Ersetzen, 2, 1);

    QGridLayout* reserve = group("Grp_Vorhanden", 30, "Vorhandener Platz:");
    Cbo_VorhandenBank = Box(this, "Cbo_VorhandenBank");
    Lbl_AnzMaps = new QLabel(this);
    Lbl_AnzMaps->setObjectName("Lbl_AnzMaps");
    Cmd_Einfuegen = Tagged<QPushButton>(this, "Cmd_Einfuegen", 33, "Einfügen");
    reserve->addWidget(Tagged<QLabel>(this, "Lbl_VorhandenBank", 31, "Bank:"), 0, 0);
    reserve->addWidget(Cbo_VorhandenBank, 0, 1);
    reserve->addWidget(Tagged<QLabel>(this, "Lbl_AnzReserviert", 32, "Anz reservierte Maps:"), 1, 0);
    reserve->addWidget(Lbl_AnzMaps, 1, 1);
    reserve->addWidget(Cmd_Einfuegen, 2, 1);

    QGridLayout* room = group("Grp_Neu", 40, "Neuen Platz erstellen:");
    Cbo_NeuBank = Box(this, "Cbo_NeuBank");
    Txt_AnzNeuerMaps = new QLineEdit(this);
    Txt_AnzNeuerMaps->setObjectName("Txt_AnzNeuerMaps");
    Txt_AnzNeuerMaps->setValidator(new QIntValidator(0, 127, Txt_AnzNeuerMaps));
    Cmd_Erstellen_und_Einfuegen =
        Tagged<QPushButton>(this, "Cmd_Erstellen_und_Einfuegen", 43, "Erstellen und Einfügen");
    room->addWidget(Tagged<QLabel>(this, "Lbl_NeuBank", 41, "Bank:"), 0, 0);
    room->addWidget(Cbo_NeuBank, 0, 1);
    room->addWidget(Tagged<QLabel>(this, "Lbl_AnzNeuerMaps", 42, "Anz neuer reservierte Maps:"), 1, 0);
    room->addWidget(Txt_AnzNeuerMaps, 1, 1);
    room->addWidget(Cmd_Erstellen_und_Einfuegen, 2, 1);

    connect(Cbo_ErsetzenBank, &QComboBox::currentIndexChanged, this, [this] { FillMapNumbers(); });
    connect(Cbo_VorhandenBank, &QComboBox::currentIndexChanged, this, [this] { ShowReserve(); });
    connect(Cbo_NeuBank, &QComboBox::currentIndexChanged, this, [this](int bank) {
        const int reserve = bank >= 0 && bank < S.BankCount ? S.ReservedMapSlots[size_t(bank)] : 0;
        Txt_AnzNeuerMaps->setText(QString::number(reserve + 1));
    });
    connect(Txt_AnzNeuerMaps, &QLineEdit::textChanged, this,
            [this](const QString& text) { Cmd_Erstellen_und_Einfuegen->setEnabled(text.toInt() > 0); });
    connect(Cmd_Einfuegen, &QPushButton::clicked, this, [this] { Cmd_EinfuegenClick(); });
    connect(Cmd_Erstellen_und_Einfuegen, &QPushButton::clicked, this,
            [this] { Cmd_Erstellen_und_EinfuegenClick(); });
    connect(Cmd_MapBankHeader, &QPushButton::clicked, this, [this] {
        TMapBankHeaderForm::ShowModal(S, this);
        Refresh();
    });
    connect(Cmd_Ersetzen, &QPushButton::clicked, this, [this] { Cmd_ErsetzenClick(); });
}

void TMapEinfuegenForm::Refresh() {
    InsertResult = false;
    Lbl_SpeicherOrt->setText(S.MapFileMode
                                 ? S.Texts(Section, "11", "In der Datei:") + " " + S.MapFile.CurrentPath
                                 : S.Texts(Section, "12", "Im Rom:") + " " + S.CurrentMapRef);
    // Only a map file needs header values from elsewhere; a map of the ROM
    // brings its own.
    findChild<QGroupBox*>("Grp_HeaderVon")->setEnabled(S.MapFileMode);
    Txt_HeaderVon->setText(S.MapFileMode ? HeaderSource::DefaultFor(S) : S.CurrentMapRef);
    FillBanks(Cbo_ErsetzenBank, S.BankCount);
    FillBanks(Cbo_VorhandenBank, S.BankCount);
    FillBanks(Cbo_NeuBank, S.BankCount, S.Texts(Section, "44", "Neue Bank"));
    const int bank = Cbo_NeuBank->currentIndex();
    Txt_AnzNeuerMaps->setText(
        QString::number((bank >= 0 && bank < S.BankCount ? S.ReservedMapSlots[size_t(bank)] : 0) + 1));
    FillMapNumbers();
    ShowReserve();
}

// Offers the map numbers 0 to count - 1 of the bank chosen for replacing. It runs from the bank
// box's signal and from Refresh.
void TMapEinfuegenForm::FillMapNumbers() {
    const int bank = Cbo_ErsetzenBank->currentIndex();
    const int maps = bank >= 0 && bank < S.BankCount ? S.MapCount[size_t(bank)] : 0;
    // Read before clear, which would reset it to -1.
    const int former = Cbo_MapNr->currentIndex();
    Cbo_MapNr->clear();
    for (int m = 0; m < maps; ++m)
        Cbo_MapNr->addItem(QString::number(m));
    // The same map number stays chosen if the bank has it: number 7 survives in a bank of 10 maps
    // but becomes 0 in one of 5. A bank without maps leaves nothing chosen, and the button is
    // disabled.
    Cbo_MapNr->setCurrentIndex(former >= 0 && former < maps ? former : (maps > 0 ? 0 : -1));
    Cmd_Ersetzen->setEnabled(maps > 0);
}

// Inserting into a reserve is offered only where the bank has one; with none chosen the reserve
// counts as 0.
void TMapEinfuegenForm::ShowReserve() {
    const int bank = Cbo_VorhandenBank->currentIndex();
    const int reserve = bank >= 0 && bank < S.BankCount ? S.ReservedMapSlots[size_t(bank)] : 0;
    Lbl_AnzMaps->setText(QString::number(reserve));
    Cmd_Einfuegen->setEnabled(reserve > 0);
}

bool TMapEinfuegenForm::TakeHeaderValues() {
    // An empty field keeps the values the map has (a new map's, or zero).
    const QString ref = Txt_HeaderVon->text().trimmed();
    return !S.MapFileMode || ref.isEmpty() || MapInsertion::TakeHeaderFrom(S, ref, this);
}

void TMapEinfuegenForm::Cmd_EinfuegenClick() {
    if (TakeHeaderValues() && MapInsertion::InsertIntoReserve(S, Cbo_VorhandenBank->currentIndex(), this)) {
        InsertResult = true;
        accept();
    }
}

void TMapEinfuegenForm::Cmd_Erstellen_und_EinfuegenClick() {
    const int bank = Cbo_NeuBank->currentIndex();
    if (TakeHeaderValues() &&
        MapInsertion::CreateAndInsert(S, bank, Txt_AnzNeuerMaps->text().toInt(), this)) {
        InsertResult = true;
        accept();
    }
}

void TMapEinfuegenForm::Cmd_ErsetzenClick() {
    if (TakeHeaderValues() &&
        MapInsertion::ReplaceMap(S, Cbo_ErsetzenBank->currentIndex(), Cbo_MapNr->currentIndex(), this)) {
        InsertResult = true;
        accept();
    }
}

// QDialog brings accept, reject, Escape and the close button all through here, so a single check
// covers every way of leaving the window.
void TMapEinfuegenForm::done(int result) {
    if (!InsertResult)
        S.Msg.ShowInfo(S.Texts(Section, "56", "Die Map wurde nicht eingefügt!"), parent());
    QDialog::done(result);
}

void TMapEinfuegenForm::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto form =
        FirstUse<TMapEinfuegenForm>::Make(window, [&window] { return new TMapEinfuegenForm(window.S, &window); });
    auto open = [form, &s, &window] {
        const LoadedMap& m = s.LoadedMap;
        if (!Maps::CheckMapSize(s, m.MapWidth, m.MapHeight, &window))
            return;
        TMapEinfuegenForm* dialog = form->Get();
        dialog->Refresh();
        dialog->exec();
    };
    window.Wire("MapEinfugen1", open);
    window.Wire("Img_InsertMap", open);
}
