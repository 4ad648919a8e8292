#include "wild/CreateWildePokemonForm.h"

#include "app/Session.h"
#include "rom/Conversions.h"
#include "text/RelabelWidget.h"
#include "wild/ChangeWildEntry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = "WildePokemon";

// Returns the widget it was given, so that creating and naming it fit into one expression. The
// text set here is the first caption; the tag property is what the relabelling in showEvent has to
// go by.
template <class W> W* Tagged(W* widget, const char* name, int tag, const QString& text) {
    widget->setObjectName(name);
    widget->setProperty(Relabel::TagProperty, tag);
    widget->setText(text);
    return widget;
}
} // namespace

TCreateWildePokemonForm::TCreateWildePokemonForm(Session& session, QWidget* parent)
    : QDialog(parent), S(session) {
    setObjectName("CreateWildePokemonForm");
    setModal(true);
    setProperty(Relabel::SectionProperty, Section);
    setProperty(Relabel::TitleKeyProperty, "25");
    setWindowTitle("WildePokemon Erstellen");
    auto* layout = new QVBoxLayout(this);
    Label1 = Tagged(new QLabel(this), "Label1", 26, "Welche Kategorien soll die Map haben?");
    Label1->setProperty(Relabel::HeadingProperty, true);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    layout->addWidget(Label1);
    auto* grid = new QGridLayout;
    const char* boxNames[] = {"Chk_Grass", "Chk_Wasser", "Chk_Baeume", "Chk_Angel"};
    const char* offsetNames[] = {"Lbl_OffsetGrass", "Lbl_OffsetWasser", "Lbl_OffsetBaeume",
                                 "Lbl_OffsetAngel"};
    const char* captions[] = {"Gras", "Wasser", "Bäume", "Angel"};
    for (int k = 0; k < 4; ++k) {
        Boxes[size_t(k)] = Tagged(new QCheckBox(this), boxNames[k], 10 + k, QString::fromUtf8(captions[k]));
        Offsets[size_t(k)] = new QLabel("$000000", this);
        Offsets[size_t(k)]->setObjectName(offsetNames[k]);
        grid->addWidget(Boxes[size_t(k)], k, 0);
        grid->addWidget(Offsets[size_t(k)], k, 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Cmd_OK = Tagged(new QPushButton(this), "Cmd_OK", 27, "OK");
    Cmd_Abbrechen = Tagged(new QPushButton(this), "Cmd_Abbrechen", 28, "Abbrechen");
    Cmd_OK->setDefault(true);
    buttons->addWidget(Cmd_OK);
    buttons->addWidget(Cmd_Abbrechen);
    layout->addLayout(buttons);
    connect(Cmd_OK, &QPushButton::clicked, this, &TCreateWildePokemonForm::Cmd_OKClick);
    connect(Cmd_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
}

void TCreateWildePokemonForm::showEvent(QShowEvent* event) {
    // Made for each opening: it takes the language when it is shown.
    Relabel::SchriftAendern(this, S.Texts);
    Relabel::SpracheAendern(this, S.Texts);
    QDialog::showEvent(event);
}

// Without a table entry (Index below 0) the header is not asked at all: the boxes stay clear and
// the offsets show zero.
void TCreateWildePokemonForm::Fill() {
    const WildState& w = S.Wild;
    for (int k = 0; k < 4; ++k) {
        const bool present = w.Index >= 0 && w.Header.Present(k);
        Boxes[size_t(k)]->setChecked(present);
        Offsets[size_t(k)]->setText("$" + Hex6(present ? w.Header.InfoOffset(k) : 0));
    }
}

void TCreateWildePokemonForm::Cmd_OKClick() {
    WildKinds kinds{};
    // Only a category the map lacks so far leads to the question. With grass present and grass and
    // fishing ticked, k = 0 adds nothing but k = 3 does; clearing boxes alone never asks.
    bool addsCategory = false;
    for (int k = 0; k < 4; ++k) {
        kinds[size_t(k)] = Boxes[size_t(k)]->isChecked();
        addsCategory = addsCategory || (kinds[size_t(k)] && !(S.Wild.Index >= 0 && S.Wild.Header.Present(k)));
    }
    // New categories start with slots that hold no species: rods and Sweet
    // Scent ignore the rate and would start battles with no Pokémon.
    if (addsCategory &&
        !S.Msg.AskYesNo(
            S.Texts(Section, "35",
                    "Neue Kategorien beginnen mit Plätzen ohne Pokemon. Bis jedem Platz ein Pokemon "
                    "zugewiesen ist, starten Angel und Süßduft dort Kämpfe ohne Pokemon. Fortfahren?"),
            this))
        return;
    if (ChangeWildEntry(S, kinds, -1, -1, -1, this))
        accept();
}
