#include "exchange/NewMapForm.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "exchange/HeaderSource.h"
#include "exchange/MapFiles.h"
#include "rom/ProfileReader.h"
#include "text/RelabelWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = "NewMapForm";

// A control's Tag is the key of its text in the window's language section.
template <typename W> W* Tagged(QWidget* parent, const char* name, int tag, const QString& text) {
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->setProperty("tag", tag);
    return w;
}

QLineEdit* Field(QWidget* parent, const char* name) {
    auto* w = new QLineEdit(parent);
    w->setObjectName(name);
    return w;
}
} // namespace

TMapForm::TMapForm(Session& session, QWidget* parent) : QDialog(parent), S(session) {
    setObjectName("NewMapForm");
    setModal(true);
    // The main window relabels it by these, and again whenever it is shown.
    setProperty(Relabel::SectionProperty, Section);
    setProperty(Relabel::TitleKeyProperty, "21");
    setWindowTitle("Neue Map");
    BuildControls();
}

void TMapForm::BuildControls() {
    auto* grid = new QGridLayout;
    Txt_Name = Field(this, "Txt_Name");
    Txt_Breite = Field(this, "Txt_Breite");
    Txt_Breite->setValidator(new QIntValidator(0, 9999, Txt_Breite));
    Txt_Breite->setText("20");
    Txt_Hohe = Field(this, "Txt_Hohe");
    Txt_Hohe->setValidator(new QIntValidator(0, 9999, Txt_Hohe));
    Txt_Hohe->setText("20");
    Cbo_Tileset1 = new QComboBox(this);
    Cbo_Tileset1->setObjectName("Cbo_Tileset1");
    Cbo_Tileset2 = new QComboBox(this);
    Cbo_Tileset2->setObjectName("Cbo_Tileset2");
    Txt_HeaderVon = Field(this, "Txt_HeaderVon");
    Txt_HeaderVon->setPlaceholderText("Bank.Map");
    const std::pair<QWidget*, QLabel*> rows[] = {
        {Txt_Name, Tagged<QLabel>(this, "Lbl_Name", 10, "Map Name:")},
        {Txt_Breite, Tagged<QLabel>(this, "Lbl_Breite", 11, "Breite:")},
        {Txt_Hohe, Tagged<QLabel>(this, "Lbl_Hohe", 12, "Höhe:")},
        {Cbo_Tileset1, Tagged<QLabel>(this, "Lbl_Tileset1", 13, "Tileset1:")},
        {Cbo_Tileset2, Tagged<QLabel>(this, "Lbl_Tileset2", 14, "Tileset2:")},
        {Txt_HeaderVon, Tagged<QLabel>(this, "Lbl_HeaderVon", 17, "Header und Rand von Map:")},
    };
    int row = 0;
    for (const auto& [field, label] : rows) {
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    Lbl_HeaderQuelle = new QLabel(this);
    Lbl_HeaderQuelle->setObjectName("Lbl_HeaderQuelle");
    grid->addWidget(Lbl_HeaderQuelle, row++, 1);
    connect(Txt_HeaderVon, &QLineEdit::textChanged, this, [this] { ShowHeaderSource(); });
    Btn_Erstellen = Tagged<QPushButton>(this, "Btn_Erstellen", 15, "Erstellen");
    Btn_Erstellen->setDefault(true);
    Btn_Abbrechen = Tagged<QPushButton>(this, "Btn_Abbrechen", 16, "Abbrechen");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_Erstellen);
    buttons->addWidget(Btn_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(Btn_Erstellen, &QPushButton::clicked, this, [this] { Btn_ErstellenClick(); });
    connect(Btn_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TMapForm::Prefill() {
    const int last = S.Profile.ReadProfileInt("AnzTilesets", ProfileSectionKind::Version, 0);
    for (QComboBox* box : {Cbo_Tileset1, Cbo_Tileset2}) {
        box->clear();
        for (int i = 0; i <= last; ++i)
            box->addItem(QString::number(i));
    }
    const LoadedMap& m = S.LoadedMap;
    const bool mapOpen = S.MapFileMode || (m.HeaderOffset != 0 && m.CellsRead);
    Txt_Name->setText(S.MapFileMode ? S.MapFile.MapName : (mapOpen ? S.CurrentMapTitle : QString()));
    if (mapOpen) {
        Txt_Breite->setText(QString::number(m.MapWidth));
        Txt_Hohe->setText(QString::number(m.MapHeight));
    }
    // A new map starts with the header values and border of the map it is
    // made from; empty gives a zero header and a border of block 0.
    Txt_HeaderVon->setText(S.MapFileMode ? S.MapFile.HeaderSource : (mapOpen ? S.CurrentMapRef : QString()));
    ShowHeaderSource();
    Cbo_Tileset1->setCurrentIndex(mapOpen ? m.PrimaryTilesetNumber : 0);
    Cbo_Tileset2->setCurrentIndex(mapOpen ? m.SecondaryTilesetNumber : (last >= 1 ? 1 : 0));
    // Typing starts a new name; the open map's is only a suggestion.
    Txt_Name->selectAll();
    Txt_Name->setFocus();
}

void TMapForm::ShowHeaderSource() {
    const QString ref = Txt_HeaderVon->text().trimmed();
    Lbl_HeaderQuelle->setText(ref.isEmpty() ? S.Texts(Section, "18", "(Header 0, Rand aus Block 0)")
                                            : HeaderSource::Describe(S, ref));
}

// Empty or unreadable text gives 0, which the caller refuses just like a typed 0.
int TMapForm::NumberIn(const QLineEdit* field) const {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

void TMapForm::Btn_ErstellenClick() {
    const int width = NumberIn(Txt_Breite);
    const int height = NumberIn(Txt_Hohe);
    if (Txt_Name->text().trimmed().isEmpty() || width <= 0 || height <= 0 ||
        Cbo_Tileset1->currentIndex() < 0 || Cbo_Tileset2->currentIndex() < 0) {
        S.Msg.ShowInfo(S.Texts(Section, "20", "Bitte füllen Sie alle Felder aus."), this);
        return;
    }
    if (MapFiles::CreateMap(S, Txt_Name->text(), width, height, Cbo_Tileset1->currentIndex(),
                            Cbo_Tileset2->currentIndex(), Txt_HeaderVon->text().trimmed(), this))
        accept();
}

void TMapForm::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto form = FirstUse<TMapForm>::Make(window, [&window] { return new TMapForm(window.S, &window); });
    auto newMap = [form] {
        TMapForm* dialog = form->Get();
        dialog->Prefill();
        dialog->exec();
    };
    window.Wire("NeueMap1", newMap);
    window.Wire("Img_NewMap", newMap);
    window.Wire("MapDateiOffnen1", [&s, &window] { MapFiles::OpenMapFileDialog(s, &window); });
    window.Wire("MapSpeichernUnter1", [&s, &window] { MapFiles::SaveMapAs(s, &window); });
    QObject::connect(window.MakeMapButton(), &QPushButton::clicked, &window, newMap);
    window.MakeMapButton()->setEnabled(true);
    // New maps and map files need a ROM for their tilesets; saving needs a map.
    QObject::connect(&window, &ShellWindow::RomLoaded, &window, [&window] {
        for (const char* item : {"NeueMap1", "MapDateiOffnen1"})
            window.SetItemEnabled(item, true);
        window.SetItemEnabled("MapSpeichernUnter1", false);
    });
    QObject::connect(&window, &ShellWindow::RomUnloaded, &window, [&window] {
        for (const char* item : {"NeueMap1", "MapDateiOffnen1", "MapSpeichernUnter1"})
            window.SetItemEnabled(item, false);
    });
    ChainHook(s.MapUi.MapOpened, [&window] { window.SetItemEnabled("MapSpeichernUnter1", true); });
}
