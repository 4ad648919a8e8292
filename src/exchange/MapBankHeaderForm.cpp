#include "exchange/MapBankHeaderForm.h"

#include "app/Session.h"
#include "app/ShellWindow.h"
#include "exchange/BankReserves.h"
#include "maps/MapListBuilder.h"
#include "rom/Conversions.h"
#include "text/RelabelWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString Section = "MapBankHeaderForm";

// W needs a constructor taking the text and then the parent, as QLabel and QPushButton have.
template <typename W> W* Tagged(QWidget* parent, const char* name, int tag, const QString& text) {
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->setProperty("tag", tag);
    return w;
}

// The validator limits what can be typed to 0..9999, but it does not check the value the field
// starts with.
QLineEdit* NumberField(QWidget* parent, const QString& name, int value) {
    auto* field = new QLineEdit(QString::number(value), parent);
    field->setObjectName(name);
    field->setValidator(new QIntValidator(0, 9999, field));
    return field;
}

// An absent field, an emptied one or text that is no number all count as 0, because toInt returns
// 0 on failure.
int NumberIn(const QLineEdit* field) {
    return field ? field->text().trimmed().toInt() : 0;
}
} // namespace

TMapBankHeaderForm::TMapBankHeaderForm(Session& session, QWidget* parent) : QDialog(parent), S(session) {
    setObjectName("MapBankHeaderForm");
    setModal(true);
    // The main window relabels it by these when it is shown.
    setProperty(Relabel::SectionProperty, Section);
    setProperty(Relabel::TitleKeyProperty, "15");
    setWindowTitle("MapBankHeader");
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ScrollBox");
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    Lines = new QGridLayout(inner);
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);
    // The plan must hold one reserve for each bank of the session, since it is indexed by bank
    // number below.
    const BankReserves::Plan plan = BankReserves::Current(S);
    for (int b = 0; b < S.BankCount; ++b)
        AddLine(b, "$" + Hex6(S.MapListOffset[size_t(b)]), S.MapCount[size_t(b)],
                plan.BankReserves[size_t(b)]);

    auto* newBank = Tagged<QPushButton>(this, "Cmd_NeueBank", 14, "Neue Bank");
    layout->addWidget(newBank, 0, Qt::AlignLeft);
    auto* totals = new QGridLayout;
    Txt_AnzBank = NumberField(this, "Txt_AnzBank", plan.ExtraBanks);
    Txt_AnzMap = NumberField(this, "Txt_AnzMap", plan.ExtraFooters);
    totals->addWidget(Tagged<QLabel>(this, "Lbl_AnzBank", 20, "Anz zusätzlich reservierte Bänke:"), 0, 0);
    totals->addWidget(Txt_AnzBank, 0, 1);
    totals->addWidget(Tagged<QLabel>(this, "Lbl_AnzMap", 21, "Anz zusätzlich reservierte Maps:"), 1, 0);
    totals->addWidget(Txt_AnzMap, 1, 1);
    layout->addLayout(totals);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = Tagged<QPushButton>(this, "Cmd_Abbrechen", 22, "Abbrechen");
    auto* apply = Tagged<QPushButton>(this, "Cmd_Uebernehmen", 23, "Änderungen übernehmen");
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    connect(newBank, &QPushButton::clicked, this, [this] { Cmd_NeueBankClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, [this] { Cmd_UebernehmenClick(); });
}

void TMapBankHeaderForm::AddLine(int bank, const QString& offset, int maps, int reserve) {
    const QString n = QString::number(bank);
    // An empty QGridLayout already reports one row, so the first line lands in row 1 and each
    // later one in the row after the last.
    const int row = Lines->rowCount();
    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    Lines->addWidget(label("Lbl_Bank" + n, n), row, 0);
    Lines->addWidget(label("Lbl_Offset" + n, offset), row, 1);
    Lines->addWidget(label("Lbl_Maps" + n, QString::number(maps)), row, 2);
    // The bank number in the object name is the only link from this field back to its bank.
    Lines->addWidget(NumberField(this, "Txt_Reserviert" + n, reserve), row, 3);
}

void TMapBankHeaderForm::Cmd_NeueBankClick() {
    AddLine(S.BankCount + AddedBanks, "$000000", 0, 0);
    ++AddedBanks;
}

void TMapBankHeaderForm::Cmd_UebernehmenClick() {
    BankReserves::Plan plan;
    // Finds a reserve by bank number; existing and added banks share one numbering, and the added
    // ones start at S.BankCount.
    auto reserveOf = [this](int bank) {
        return NumberIn(findChild<QLineEdit*>("Txt_Reserviert" + QString::number(bank)));
    };
    for (int b = 0; b < S.BankCount; ++b)
        plan.BankReserves.push_back(reserveOf(b));
    for (int i = 0; i < AddedBanks; ++i)
        plan.NewBankReserves.push_back(reserveOf(S.BankCount + i));
    plan.ExtraBanks = NumberIn(Txt_AnzBank);
    plan.ExtraFooters = NumberIn(Txt_AnzMap);
    // When the plan is not applied the window stays open with everything the user typed.
    if (!BankReserves::Apply(S, plan, this))
        return;
    S.History.Barrier();
    // The list must be rebuilt before ListRebuilt is called, so that whoever it notifies meets the
    // new banks and counts.
    MapListBuilder::BuildMapList(S);
    MapHooks::Call(S.MapUi.ListRebuilt);
    accept();
}

// exec blocks until the window closes and the form dies on return, so each opening reads the
// reserves afresh and forgets added lines that were not applied.
void TMapBankHeaderForm::ShowModal(Session& session, QWidget* parent) {
    TMapBankHeaderForm form(session, parent);
    form.exec();
}

void TMapBankHeaderForm::Install(ShellWindow& window) {
    Session& s = window.S;
    window.Wire("MapBankHeaderManagen1", [&s, &window] { ShowModal(s, &window); });
    QObject::connect(&window, &ShellWindow::RomLoaded, &window,
                     [&window] { window.SetItemEnabled("MapBankHeaderManagen1", true); });
}
