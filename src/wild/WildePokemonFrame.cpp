#include "wild/WildePokemonFrame.h"

#include "app/FirstUse.h"
#include "app/SavePrompts.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "text/RelabelWidget.h"
#include "wild/CreateWildePokemonForm.h"
#include "wild/WildEditing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {
const QString Section = "WildePokemon";

// A control's Tag is the key of its text in the page's language section.
struct Caption {
    const char* Name;
    int Tag;
    const char* Text;
};
constexpr Caption Captions[] = {
    {"Lbl_Kategorie", 21, "Typ:"},      {"Lbl_HeufigkeitText", 14, "Häufigkeits Index:"},
    {"Lbl_MinLevel", 17, "Min Level"},  {"Lbl_MaxLevel", 18, "Max Level"},
    {"Lbl_Pokemon", 19, "Pokemon"},     {"Lbl_ChanceText", 20, "Chance"},
    {"Cmd_Speichern", 15, "Speichern"}, {"Cmd_Erweitern", 16, "Erweitern"},
};

// A name found in Captions also gets its Tag and its German text; others, such as "Cbo_Typ", get
// the object name alone. The requires test lets the same template take combo boxes and sliders,
// which have no setText.
template <class W> W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    for (const Caption& c : Captions)
        if (qstrcmp(c.Name, name) == 0) {
            widget->setProperty(Relabel::TagProperty, c.Tag);
            if constexpr (requires { widget->setText(QString()); })
                widget->setText(QString::fromUtf8(c.Text));
        }
    return widget;
}
} // namespace

TFrame_WildePokemon::TFrame_WildePokemon(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("TFrame_WildePokemon");
    setProperty(Relabel::SectionProperty, Section);
    Build();
    // Needs the category items that Build adds. It also runs Refresh while Note and Cmd_Create are
    // still null, as Install sets them later.
    SpracheAendern();
    hide();
}

void TFrame_WildePokemon::Build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(Named(new QLabel(this), "Lbl_Kategorie"));
    Cbo_Typ = Named(new QComboBox(this), "Cbo_Typ");
    Cbo_Typ->addItems({QString(), QString(), QString(), QString()});
    typeRow->addWidget(Cbo_Typ);
    Lbl_TypHinweis = Named(new QLabel(this), "Lbl_TypHinweis");
    typeRow->addWidget(Lbl_TypHinweis, 1);
    layout->addLayout(typeRow);
    Lbl_Saetze = Named(new QLabel(this), "Lbl_Saetze");
    Lbl_Saetze->setWordWrap(true);
    layout->addWidget(Lbl_Saetze);

    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(Named(new QLabel(this), "Lbl_HeufigkeitText"));
    Txt_Heufigkeit = Named(new QLineEdit(this), "Txt_Heufigkeit");
    Txt_Heufigkeit->setMaximumWidth(60);
    rateRow->addWidget(Txt_Heufigkeit);
    Bar_Heufigkeit = Named(new QSlider(Qt::Horizontal, this), "Bar_Heufigkeit");
    Bar_Heufigkeit->setRange(0, 255);
    Bar_Heufigkeit->setMinimumWidth(200);
    rateRow->addWidget(Bar_Heufigkeit);
    Lbl_Heufigkeit = Named(new QLabel(this), "Lbl_Heufigkeit");
    Lbl_Heufigkeit->setMinimumWidth(40);
    rateRow->addWidget(Lbl_Heufigkeit);
    rateRow->addStretch(1);
    layout->addLayout(rateRow);

    auto* grid = new QGridLayout;
    SpeciesNames = new QStringListModel(this);
    grid->addWidget(Named(new QLabel(this), "Lbl_MinLevel"), 0, 1);
    grid->addWidget(Named(new QLabel(this), "Lbl_MaxLevel"), 0, 2);
    grid->addWidget(Named(new QLabel(this), "Lbl_Pokemon"), 0, 3);
    grid->addWidget(Named(new QLabel(this), "Lbl_ChanceText"), 0, 4);
    for (int r = 0; r < Rows; ++r) {
        const QString n = QString::number(r + 1);
        RowLabel[size_t(r)] = new QLabel(n, this);
        RowLabel[size_t(r)]->setObjectName("Lbl_Slot" + n);
        Txt_Level1P[size_t(r)] = new QLineEdit(this);
        Txt_Level1P[size_t(r)]->setObjectName("Txt_Level1P" + n);
        Txt_Level2P[size_t(r)] = new QLineEdit(this);
        Txt_Level2P[size_t(r)]->setObjectName("Txt_Level2P" + n);
        Cbo_Pokemon[size_t(r)] = new QComboBox(this);
        Cbo_Pokemon[size_t(r)]->setObjectName("Cbo_Pokemon" + n);
        Cbo_Pokemon[size_t(r)]->setMinimumContentsLength(12);
        Cbo_Pokemon[size_t(r)]->setModel(SpeciesNames);
        Lbl_Chance[size_t(r)] = new QLabel(this);
        Lbl_Chance[size_t(r)]->setObjectName("Lbl_Chance" + n);
        for (QLineEdit* level : {Txt_Level1P[size_t(r)], Txt_Level2P[size_t(r)]})
            level->setMaximumWidth(60);
        grid->addWidget(RowLabel[size_t(r)], r + 1, 0);
        grid->addWidget(Txt_Level1P[size_t(r)], r + 1, 1);
        grid->addWidget(Txt_Level2P[size_t(r)], r + 1, 2);
        grid->addWidget(Cbo_Pokemon[size_t(r)], r + 1, 3);
        grid->addWidget(Lbl_Chance[size_t(r)], r + 1, 4);
        connect(Txt_Level1P[size_t(r)], &QLineEdit::editingFinished, this,
                [this, r] { LevelEdited(r, false); });
        connect(Txt_Level2P[size_t(r)], &QLineEdit::editingFinished, this,
                [this, r] { LevelEdited(r, true); });
        connect(Cbo_Pokemon[size_t(r)], &QComboBox::activated, this, [this, r](int index) {
            if (!S.FillingControls && index >= 0)
                WildEditing::SetSpecies(S, r, index);
        });
    }
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    Cmd_Speichern = Named(new QPushButton(this), "Cmd_Speichern");
    Cmd_Erweitern = Named(new QPushButton(this), "Cmd_Erweitern");
    buttons->addWidget(Cmd_Speichern);
    buttons->addWidget(Cmd_Erweitern);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(Cbo_Typ, &QComboBox::activated, this, &TFrame_WildePokemon::CategoryChosen);
    connect(Txt_Heufigkeit, &QLineEdit::editingFinished, this, &TFrame_WildePokemon::RateEdited);
    // While typing, the bar follows a rate it can show; the rate itself is
    // taken when the field is left.
    connect(Txt_Heufigkeit, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int rate = text.trimmed().toInt(&ok);
        if (ok && rate >= 0 && rate <= 255)
            ShowRate(rate, false);
    });
    connect(Bar_Heufigkeit, &QSlider::valueChanged, this, &TFrame_WildePokemon::RateBarMoved);
    connect(Cmd_Speichern, &QPushButton::clicked, this, [this] {
        WildEditing::Save(S);
        WildEditing::WarnAboutEmptySlots(S, this);
    });
    connect(Cmd_Erweitern, &QPushButton::clicked, this, [this] { CreateOrExtend(true); });
}

void TFrame_WildePokemon::SpracheAendern() {
    Cbo_Typ->setItemText(WildCategory::Grass, S.Texts(Section, "10", "Gras"));
    Cbo_Typ->setItemText(WildCategory::Water, S.Texts(Section, "11", "Wasser"));
    Cbo_Typ->setItemText(WildCategory::Trees, S.Texts(Section, "12", "Bäume"));
    Cbo_Typ->setItemText(WildCategory::Fishing, S.Texts(Section, "13", "Angel"));
    Refresh();
}

void TFrame_WildePokemon::FillSpeciesLists() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    SpeciesNames->setStringList(S.PokemonNameList);
    S.FillingControls = filling;
    Refresh();
}

void TFrame_WildePokemon::Refresh() {
    const WildState& w = S.Wild;
    const bool hasTable = S.Tables.WildePokemonTable != 0;
    const bool hasEntry = hasTable && w.Index >= 0;
    setVisible(hasEntry);
    // A layout without a map has its own note.
    if (Note)
        Note->setVisible(!hasEntry && S.LoadedMap.LayoutNumber == 0);
    // A new map outside the ROM has no number in the table yet.
    if (Cmd_Create)
        Cmd_Create->setVisible(hasTable && !hasEntry && S.LoadedMap.HeaderOffset != 0);
    if (!hasEntry)
        return;

    const bool filling = S.FillingControls;
    S.FillingControls = true;
    {
        const QSignalBlocker block(Cbo_Typ);
        Cbo_Typ->setCurrentIndex(w.Chosen);
    }
    Lbl_TypHinweis->setText(w.Chosen == WildCategory::Trees
                                ? S.Texts(Section, "22", "Das Spiel nutzt diese Kategorie für Zertrümmerer.")
                                : QString());
    Lbl_Saetze->setVisible(w.SetCount > 1);
    Lbl_Saetze->setText(
        S.Texts(Section, "23",
                "Diese Map hat %1 WildePokemon Einträge hintereinander; das Spiel wählt einen "
                "davon. Gezeigt wird der erste (Eintrag %2 der Tabelle).")
            .arg(w.SetCount)
            .arg(w.Index));
    const int count = w.ShownSlotCount();
    Txt_Heufigkeit->setEnabled(count > 0);
    Bar_Heufigkeit->setVisible(count > 0);
    Cmd_Speichern->setEnabled(count > 0);
    if (count > 0) {
        ShowRate(w.Shown()->Rate());
    } else {
        Txt_Heufigkeit->clear();
        Lbl_Heufigkeit->clear();
    }
    for (int r = 0; r < Rows; ++r) {
        const bool shown = r < count;
        for (QWidget* c : std::initializer_list<QWidget*>{RowLabel[size_t(r)], Txt_Level1P[size_t(r)],
                                                          Txt_Level2P[size_t(r)], Cbo_Pokemon[size_t(r)],
                                                          Lbl_Chance[size_t(r)]})
            c->setVisible(shown);
        if (!shown)
            continue;
        const EncounterSlot& slot = w.Shown()->Slots[size_t(r)];
        Txt_Level1P[size_t(r)]->setText(QString::number(slot.MinLevel));
        Txt_Level2P[size_t(r)]->setText(QString::number(slot.MaxLevel));
        Cbo_Pokemon[size_t(r)]->setCurrentIndex(slot.Species < Cbo_Pokemon[size_t(r)]->count() ? slot.Species
                                                                                               : -1);
        Lbl_Chance[size_t(r)]->setText(QString::number(WildCategory::SlotChance(w.Chosen, r)) + "%");
    }
    S.FillingControls = filling;
}

void TFrame_WildePokemon::ShowRate(int rate, bool inField) {
    // Without the blocker, setValue would set off RateBarMoved and with it SetRate, so a rate
    // still being typed would already count as an edit.
    const QSignalBlocker block(Bar_Heufigkeit);
    if (inField)
        Txt_Heufigkeit->setText(QString::number(rate));
    Bar_Heufigkeit->setValue(rate);
    // The percentage is cut, not rounded: 254 gives 25400 / 255 = 99.6 and shows as 99%.
    Lbl_Heufigkeit->setText(QString::number(WildEditing::RatePercent(rate)) + "%");
}

void TFrame_WildePokemon::CategoryChosen(int index) {
    // The result can be ignored: after a cancelled save question S.Wild.Chosen is unchanged, and
    // Refresh sets the box back to it.
    WildEditing::ChooseCategory(S, index, this);
    Refresh();
}

void TFrame_WildePokemon::LevelEdited(int row, bool maximum) {
    if (S.FillingControls)
        return;
    QLineEdit* field = (maximum ? Txt_Level2P : Txt_Level1P)[size_t(row)];
    // An ignored, empty text causes no redraw here, so the field stays empty until the next
    // Refresh.
    if (WildEditing::SetLevel(S, row, maximum, field->text(), this) == WildEditing::Edit::Refused)
        Refresh(); // the slot keeps its value
}

void TFrame_WildePokemon::RateEdited() {
    if (S.FillingControls)
        return;
    WildEditing::SetRate(S, Txt_Heufigkeit->text(), this);
    // Runs whatever SetRate answered, so a refused or empty text gives way to the rate the session
    // holds.
    if (const EncounterCategory* c = S.Wild.Shown())
        ShowRate(c->Rate());
}

void TFrame_WildePokemon::RateBarMoved(int value) {
    if (S.FillingControls)
        return;
    // Goes through the same text call as the field. The slider's range of 0 to 255 keeps the value
    // within one byte.
    WildEditing::SetRate(S, QString::number(value), this);
    ShowRate(value);
}

void TFrame_WildePokemon::CreateOrExtend(bool extend) {
    // The form lays out what the ROM holds: edits not saved yet go first.
    if (!SavePrompts::AskSaveWildPokemon(S, this, false))
        return;
    if (!extend && WildEditing::UsesFacilityTables(S) &&
        !S.Msg.AskYesNo(
            S.Texts(Section, "36",
                    "Diese Map gehört zu einer Kampfeinrichtung (Kampfpyramide oder Kampfarena), deren "
                    "WildePokemon das Spiel aus eigenen Tabellen nimmt, solange die Map keinen Eintrag "
                    "hat. Ein eigener Eintrag ersetzt diese. Fortfahren?"),
            this))
        return;
    TCreateWildePokemonForm form(S, this);
    if (form.exec() != QDialog::Accepted)
        return;
    MapHooks::Call(S.MapUi.LoadWildPokemon);
    if (extend)
        return;
    WildEditing::ShowFirstPresentCategory(S);
    MapHooks::Call(S.MapUi.ShowWildPokemon);
}

TFrame_WildePokemon* TFrame_WildePokemon::Build(ShellWindow& window) {
    Session& s = window.S;
    QWidget* page = window.Pages()->widget(ShellWindow::PageWildePokemon);
    auto* frame = new TFrame_WildePokemon(s, page);
    frame->Note = page->findChild<QLabel*>("Lbl_WildePokemonNote");
    frame->Cmd_Create = page->findChild<QPushButton*>("Cmd_WildePokesErstellen");
    window.AddToPage(ShellWindow::PageWildePokemon, frame);
    if (frame->Cmd_Create)
        connect(frame->Cmd_Create, &QPushButton::clicked, frame, [frame] { frame->CreateOrExtend(false); });
    connect(&window, &ShellWindow::RomLoaded, frame, &TFrame_WildePokemon::FillSpeciesLists);
    connect(&window, &ShellWindow::LanguageChanged, frame, &TFrame_WildePokemon::SpracheAendern);
    // The open ROM's species and the open map's data, as if the page had followed them.
    if (s.Rom.IsOpen)
        frame->FillSpeciesLists();
    else
        frame->Refresh();
    return frame;
}

void TFrame_WildePokemon::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto frame = FirstUse<TFrame_WildePokemon>::ForPage(window, ShellWindow::PageWildePokemon,
                                                              [&window] { return Build(window); });
    const auto refresh = [frame] {
        if (TFrame_WildePokemon* built = frame->Built())
            built->Refresh();
    };

    MapHooks& ui = s.MapUi;
    ChainHook(ui.LoadWildPokemon, refresh);
    ChainHook(ui.ShowWildPokemon, refresh);
    // A slot without a map has no wild Pokémon to show.
    ChainHook(ui.ShowSlot, [refresh, &s](MapSlotState state) {
        if (state != MapSlotState::Map && state != MapSlotState::InvalidFooter) {
            WildEditing::Reset(s);
            refresh();
        }
    });
    connect(&window, &ShellWindow::RomUnloaded, &window, [refresh, &s] {
        WildEditing::Reset(s);
        refresh();
    });
}
