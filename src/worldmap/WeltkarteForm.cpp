#include "worldmap/WeltkarteForm.h"

#include "app/FirstUse.h"
#include "app/SavePrompts.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "events/EventsPage.h"
#include "gfx/PictureView.h"
#include "maps/MapOpening.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"
#include "text/RelabelWidget.h"
#include "worldmap/FlyData.h"
#include "worldmap/FlyRoutines.h"
#include "worldmap/WorldMapData.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString Section = "WorldMapEditor";
// The marker has two pictures, so a full blink cycle takes two intervals, one second.
constexpr int BlinkMilliseconds = 500;

// A control's Tag is the key of its text in the language section; it shows
// its built-in text until a language relabels it.
template <typename W> W* Make(QWidget* parent, const char* name, int tag, const QString& text) {
    // W needs a constructor taking a text and a parent, so combo boxes and line edits are built
    // elsewhere. Tag 0 leaves the property unset, which keeps relabelling away from controls such
    // as Grp_Unten, whose title SpracheAendern sets itself.
    auto* w = new W(text, parent);
    w->setObjectName(name);
    if (tag != 0)
        w->setProperty(Relabel::TagProperty, tag);
    return w;
}

QLineEdit* Field(QWidget* parent, const QString& name, bool hex, bool readOnly = false) {
    QLineEdit* w = hex ? new HexEditWidget(parent) : new QLineEdit(parent);
    w->setObjectName(name);
    w->setReadOnly(readOnly);
    return w;
}

QString Hex2(int value) {
    return Hex(value, 2);
}
} // namespace

// BuildControls has to run before SpracheAendern, which uses the lower group, the name lists and
// the fly button without checking that they exist.
TWeltkarteForm::TWeltkarteForm(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("WeltkarteForm");
    // The main window relabels the Tags from this section (text/RelabelWidget.h).
    setProperty(Relabel::SectionProperty, Section);
    // Qt::Tool makes this a window of its own although it has a parent; the parent still owns it
    // and deletes it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    BuildControls();
    SpracheAendern();
}

void TWeltkarteForm::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    main->addLayout(left, 1);

    // The picture sits in an area of its own that takes the window's room;
    // "Anpassen" scales it to the largest whole size that fits the area.
    WorldmapArea = new QWidget(this);
    WorldmapArea->setObjectName("WorldmapArea");
    WorldmapArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    WorldmapArea->installEventFilter(this);
    WorldmapBox = new PictureView(WorldmapArea);
    WorldmapBox->setObjectName("WorldmapBox");
    Shown = QImage(WorldMapPicture::Width, WorldMapPicture::Height, QImage::Format_RGB888);
    Shown.fill(Qt::black);
    WorldmapBox->SetPicture(&Shown);
    left->addWidget(WorldmapArea, 1);
    Img_Auswahl = new QLabel(WorldmapBox);
    Img_Auswahl->setObjectName("Img_Auswahl");
    Img_Auswahl->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* zoom = new QHBoxLayout;
    zoom->addWidget(Make<QLabel>(this, "Lbl_Zoom", 50, "Grösse:"));
    Cbo_Zoom = new QComboBox(this);
    Cbo_Zoom->setObjectName("Cbo_Zoom");
    Cbo_Zoom->addItems({QString(), "1×", "2×", "3×"});
    zoom->addWidget(Cbo_Zoom);
    zoom->addStretch(1);
    left->addLayout(zoom);

    auto* position = new QHBoxLayout;
    position->addWidget(Make<QLabel>(this, "Lbl_X", 1, "X:"));
    Lbl_PosX = new QLabel("0", this);
    Lbl_PosX->setObjectName("Lbl_PosX");
    position->addWidget(Lbl_PosX);
    position->addWidget(Make<QLabel>(this, "Lbl_Y", 2, "Y:"));
    Lbl_PosY = new QLabel("0", this);
    Lbl_PosY->setObjectName("Lbl_PosY");
    position->addWidget(Lbl_PosY);
    position->addStretch(1);
    left->addLayout(position);

    Chk_Farbe = Make<QCheckBox>(this, "Chk_Farbe", 3, "Mit Farbüberlagerung");
    Chk_Farbe->setChecked(true);
    left->addWidget(Chk_Farbe);
    auto* buttons = new QHBoxLayout;
    auto* redraw = Make<QPushButton>(this, "Cmd_NeuZeichnen", 4, "Neu Zeichnen");
    Cmd_MapSpeichern = Make<QPushButton>(this, "Cmd_MapSpeichern", 5, "Map Speichern");
    buttons->addWidget(redraw);
    buttons->addWidget(Cmd_MapSpeichern);
    left->addLayout(buttons);

    auto* mapGroup = Make<QGroupBox>(this, "Grp_MapNummer", 6, "MapNummer:");
    auto* mapLayout = new QHBoxLayout(mapGroup);
    Cbo_Anzahl = new QComboBox(mapGroup);
    Cbo_Anzahl->setObjectName("Cbo_Anzahl");
    mapLayout->addWidget(Cbo_Anzahl);
    auto* assign = Make<QPushButton>(mapGroup, "Cmd_WeltkartenNrZuordnen", 7, "WeltkartenNr. zuordnen");
    assign->setEnabled(false);
    mapLayout->addWidget(assign);
    Txt_WorldMap1Bis = Field(mapGroup, "Txt_WorldMap1Bis", true, true);
    Txt_WorldMap1Bis->setEnabled(false);
    Txt_WorldMap1Bis->setMaximumWidth(40);
    mapLayout->addWidget(Txt_WorldMap1Bis);
    left->addWidget(mapGroup);

    Chk_ReadFlugFlags = Make<QCheckBox>(this, "Chk_ReadFlugFlags", 13, "Flug-/Sow-Flags auslesen");
    Chk_BlauPos = Make<QCheckBox>(this, "Chk_BlauPos", 14, "Pos Obere Ebene auslesen");
    Cmd_FlagRoutine = Make<QPushButton>(this, "Cmd_FlagRoutine", 15, "Routinen ändern");
    left->addWidget(Chk_ReadFlugFlags);
    left->addWidget(Chk_BlauPos);
    left->addWidget(Cmd_FlagRoutine);

    for (int layer = 0; layer < 2; ++layer) {
        const QString n = layer == 0 ? "" : "2";
        auto* group = layer == 0 ? Make<QGroupBox>(this, "Grp_Unten", 0, "")
                                 : Make<QGroupBox>(this, "Grp_Oben", 8, "Obere Ebene");
        (layer == 0 ? Grp_Unten : Grp_Oben) = group;
        auto* grid = new QGridLayout(group);
        int row = 0;
        grid->addWidget(Make<QLabel>(group, qPrintable("Lbl_Wert" + n), 9, "Wert:"), row, 0);
        Txt_Wert[layer] = Field(group, "Txt_Wert" + n, true);
        Txt_Wert[layer]->setMaxLength(2);
        grid->addWidget(Txt_Wert[layer], row++, 1);
        Cbo_NamenListe[layer] = new QComboBox(group);
        Cbo_NamenListe[layer]->setObjectName(layer == 0 ? "Cbo_Wert_NamenListe" : "Cbo_Wert2_NamenListe");
        grid->addWidget(Cbo_NamenListe[layer], row++, 0, 1, 4);
        grid->addWidget(Make<QLabel>(group, qPrintable("Lbl_PosXText" + n), 10, "Pos X:"), row, 0);
        Txt_PosX[layer] = Field(group, "Txt_PosX" + n, false);
        grid->addWidget(Txt_PosX[layer], row, 1);
        grid->addWidget(Make<QLabel>(group, qPrintable("Lbl_PosYText" + n), 11, "Pos Y:"), row, 2);
        Txt_PosY[layer] = Field(group, "Txt_PosY" + n, false);
        grid->addWidget(Txt_PosY[layer], row++, 3);
        if (layer == 0) {
            Lbl_Breite = Make<QLabel>(group, "Lbl_Breite", 12, "Breite:");
            grid->addWidget(Lbl_Breite, row, 0);
            Txt_Breite = Field(group, "Txt_Breite", false);
            grid->addWidget(Txt_Breite, row, 1);
            Lbl_Hoehe = Make<QLabel>(group, "Lbl_Hoehe", 16, "Höhe:");
            grid->addWidget(Lbl_Hoehe, row, 2);
            Txt_Hoehe = Field(group, "Txt_Hoehe", false);
            grid->addWidget(Txt_Hoehe, row++, 3);
        }
        grid->addWidget(Make<QLabel>(group, qPrintable("Lbl_Offset" + n), 17, "Offset:"), row, 0);
        Txt_Offset[layer] = Field(group, "Txt_Offset" + n, false, true);
        grid->addWidget(Txt_Offset[layer], row++, 1, 1, 3);
        grid->addWidget(Make<QLabel>(group, qPrintable("Lbl_Name" + n), 18, "Name:"), row, 0);
        Txt_Name[layer] = Field(group, "Txt_Name" + n, false, true);
        grid->addWidget(Txt_Name[layer], row++, 1, 1, 3);
        Cmd_NameSpeichern[layer] = Make<QPushButton>(
            group, layer == 0 ? "Cmd_NameSpeichern" : "Cmd_Name2Speichern", 19, "Position Speichern");
        grid->addWidget(Cmd_NameSpeichern[layer], row++, 0, 1, 4);
        Txt_FlugShowFlag[layer] = Field(group, "Txt_FlugShowFlag" + n, true);
        Txt_FlugShowFlag[layer]->setMaxLength(4);
        grid->addWidget(Txt_FlugShowFlag[layer], row, 0, 1, 2);
        Cmd_SaveFlugShowFlag[layer] =
            Make<QPushButton>(group, qPrintable("Cmd_SaveFlugShowFlag" + n), 31, "FlugShowFlag Speichern");
        grid->addWidget(Cmd_SaveFlugShowFlag[layer], row++, 2, 1, 2);
        if (layer == 0) {
            grid->addWidget(Make<QLabel>(group, "Lbl_FlugWert", 20, "Flugwert:"), row, 0);
            Txt_FlugWert = Field(group, "Txt_FlugWert", false, true);
            grid->addWidget(Txt_FlugWert, row++, 1, 1, 3);
            grid->addWidget(Make<QLabel>(group, "Lbl_FlugPosWerte", 21, "Flugziel:"), row, 0);
            Txt_FlugPosWerte = Field(group, "Txt_FlugPosWerte", false, true);
            grid->addWidget(Txt_FlugPosWerte, row++, 1, 1, 3);
            Cmd_GotoFlugPos = Make<QPushButton>(group, "Cmd_GotoFlugPos", 41, "Öffne Map, Flugposition");
            grid->addWidget(Cmd_GotoFlugPos, row++, 0, 1, 4);
        }
        grid->setRowStretch(row, 1);
        main->addWidget(group);

        connect(Txt_Wert[layer], &QLineEdit::textEdited, this, [this, layer] { ValueTyped(layer); });
        connect(Cbo_NamenListe[layer], &QComboBox::activated, this,
                [this, layer](int i) { NameChosen(layer, i); });
        connect(Cmd_SaveFlugShowFlag[layer], &QPushButton::clicked, this, [this, layer] { SaveFlag(layer); });
    }

    BlinkTimer = new QTimer(this);
    BlinkTimer->setInterval(BlinkMilliseconds);
    connect(BlinkTimer, &QTimer::timeout, this, [this] { Blink(); });
    connect(WorldmapBox, &PictureView::PicturePressed, this, [this](const QPoint& p) {
        Dragging = true;
        SelectSquare(p.x() / 8 - S.WorldMap.Geometry.OffsetX, p.y() / 8 - S.WorldMap.Geometry.OffsetY);
    });
    connect(WorldmapBox, &PictureView::PictureMoved, this, [this](const QPoint& p) {
        if (Dragging)
            SelectSquare(p.x() / 8 - S.WorldMap.Geometry.OffsetX, p.y() / 8 - S.WorldMap.Geometry.OffsetY);
    });
    connect(WorldmapBox, &PictureView::PictureReleased, this, [this] { Dragging = false; });
    connect(Chk_Farbe, &QCheckBox::toggled, this, [this] { Redraw(); });
    Cbo_Zoom->setCurrentIndex(
        std::clamp(S.Profile.ReadProfileInt("WeltkarteZoom", ProfileSectionKind::Settings, 2), 0, 3));
    connect(Cbo_Zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        S.Profile.WriteSetting("WeltkarteZoom", index);
        ApplyZoom();
    });
    ApplyZoom();
    connect(redraw, &QPushButton::clicked, this, [this] { Redraw(); });
    connect(Cmd_MapSpeichern, &QPushButton::clicked, this, [this] {
        WorldMap::SaveLayers(S);
        Redraw();
        SelectSquare(SquareX, SquareY);
    });
    connect(Cmd_NameSpeichern[0], &QPushButton::clicked, this, [this] { SaveLowerPosition(); });
    connect(Cmd_NameSpeichern[1], &QPushButton::clicked, this, [this] { SaveUpperPosition(); });
    connect(Cmd_FlagRoutine, &QPushButton::clicked, this, [this] { InstallRoutines(); });
    connect(Cmd_GotoFlugPos, &QPushButton::clicked, this, [this] { GotoFlyTarget(); });
    connect(Cbo_Anzahl, &QComboBox::currentIndexChanged, this, [this](int i) { SwitchWorldMap(i); });
    connect(Chk_ReadFlugFlags, &QCheckBox::clicked, this, [this] { ShowFlags(); });
    connect(Chk_BlauPos, &QCheckBox::clicked, this, [this] { ShowUpperPosition(FieldValue(1)); });
}

void TWeltkarteForm::SpracheAendern() {
    setWindowTitle(S.Texts(Section, "Titel", "Weltkarte Editor"));
    Cbo_Zoom->setItemText(FitZoom, S.Texts(Section, "51", "Anpassen"));
    Grp_Unten->setTitle(S.Rom.Family == GameFamily::FRLG && S.Rom.IsOpen
                            ? S.Texts(Section, "28", "Untere Ebene")
                            : QString());
    for (QComboBox* box : Cbo_NamenListe)
        if (box->count() > 0)
            box->setItemText(box->count() - 1, S.Texts(Section, "27", "Leer/nichts Anzeigen"));
    Cmd_GotoFlugPos->setText(GotoOpensMapOnly ? S.Texts(Section, "42", "Öffne Map")
                                              : S.Texts(Section, "41", "Öffne Map, Flugposition"));
}

int TWeltkarteForm::Layers() const {
    return S.WorldMap.Geometry.Layers;
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Reloading then would ask about saving and reset the selection for no reason.
void TWeltkarteForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// When the prompt is not passed, the event is ignored and the window stays open with its marker
// still blinking.
void TWeltkarteForm::closeEvent(QCloseEvent* event) {
    if (!SavePrompts::AskSaveWorldMap(S, this, false)) {
        event->ignore();
        return;
    }
    BlinkTimer->stop();
    event->accept();
}

// Reloads everything from the open ROM. If the save prompt is not passed it returns before
// touching anything, so the map already in memory and its edits stay as they are.
void TWeltkarteForm::FormShow() {
    if (!S.Rom.IsOpen || !SavePrompts::AskSaveWorldMap(S, this, false))
        return;
    // The old state is kept and put back instead of plain false, so a caller that is itself
    // filling controls stays protected. Here the flag stops SwitchWorldMap from reacting as
    // Cbo_Anzahl is cleared and refilled.
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    WorldMap::Open(S);
    const WorldMapState& st = S.WorldMap;
    const bool frlg = S.Rom.Family == GameFamily::FRLG;
    for (QComboBox* box : Cbo_NamenListe) {
        box->clear();
        box->addItems(S.MapNameList);
        box->addItem(QString()); // "empty", captioned by SpracheAendern
    }
    Cbo_Anzahl->clear();
    for (int i = 1; i <= st.MapCount; ++i)
        Cbo_Anzahl->addItem(QString::number(i));
    // Adding the first item to an empty combo box selects index 0, so this matches what the list
    // shows.
    ShownMapIndex = 0;
    Cbo_Anzahl->setEnabled(frlg);
    Grp_Oben->setVisible(frlg);
    SpracheAendern();
    for (QWidget* w : std::initializer_list<QWidget*>{Txt_Breite, Txt_Hoehe, Lbl_Breite, Lbl_Hoehe})
        w->setVisible(!frlg);
    Chk_BlauPos->setEnabled(frlg);
    // What the ROM can show is shown: flags once their routine is in (RS
    // reads them from the game's own code), positions once theirs is.
    Chk_ReadFlugFlags->setChecked(S.Rom.Family == GameFamily::RS ||
                                  FlyRoutines::IsInstalled(S, frlg ? FlyRoutines::Kind::FrlgLowerFlags
                                                                   : FlyRoutines::Kind::EmeraldFlags));
    Chk_BlauPos->setChecked(frlg && FlyRoutines::IsInstalled(S, FlyRoutines::Kind::FrlgPositions));
    Cmd_FlagRoutine->setEnabled(S.Rom.Family != GameFamily::RS);
    // A negative number means there is no such name, and the field stays empty.
    Txt_WorldMap1Bis->setText(st.LastMap1Name >= 0 ? Hex2(st.LastMap1Name) : QString());
    Cmd_MapSpeichern->setEnabled(st.Places.NameLayers != 0);
    // The fixed sizes are minimums: longer translated texts or larger fonts can still widen the
    // window through sizeHint.
    resize(frlg ? QSize(687, 375).expandedTo(sizeHint()) : QSize(475, 397).expandedTo(sizeHint()));
    Art = WorldMapPicture::ReadArt(S);
    // Has to be restored before the last call: if the open map lies on another world map, that
    // call changes Cbo_Anzahl, and SwitchWorldMap would ignore the change while filling.
    S.FillingControls = filling;
    Redraw();
    BlinkTimer->start();
    ShowAktuallWorldMapPosition(true);
}

// Builds the whole picture again from Art and the values in S.WorldMap, so Art must have been read
// for the current map before this is called.
void TWeltkarteForm::Redraw() {
    WorldMapPicture::Options o;
    o.Tint = Chk_Farbe->isChecked();
    Shown = WorldMapPicture::Draw(Art, S.WorldMap, o);
    WorldmapBox->SetPicture(&Shown);
    WorldmapBox->Refresh();
}

// Reached both from the user's choice and from ShowAktuallWorldMapPosition. An index of -1, which
// a cleared list reports, and the map already shown are ignored.
void TWeltkarteForm::SwitchWorldMap(int index) {
    if (index < 0 || S.FillingControls || index == ShownMapIndex)
        return;
    if (!SavePrompts::AskSaveWorldMap(S, this, false)) {
        // The list already shows the new number when the prompt is answered, so a refusal has to
        // put the old one back, without a further change signal.
        const QSignalBlocker block(Cbo_Anzahl);
        Cbo_Anzahl->setCurrentIndex(ShownMapIndex);
        return;
    }
    // ShownMapIndex counts from 0 like the list, SwitchMap from 1: choosing the third entry stores
    // 2 and loads map 3.
    ShownMapIndex = index;
    WorldMap::SwitchMap(S, index + 1);
    Cmd_MapSpeichern->setEnabled(S.WorldMap.Places.NameLayers != 0);
    Art = WorldMapPicture::ReadArt(S);
    Redraw();
    // No switching allowed here, or looking for the open map could at once take the user away from
    // the world map just chosen.
    ShowAktuallWorldMapPosition(false);
}

// Selects the square of the map open in the main window. It is also called through a hook at times
// when this window is hidden or no world map is loaded, and then does nothing. If no square is
// found, the selection stays.
void TWeltkarteForm::ShowAktuallWorldMapPosition(bool allowSwitch) {
    if (!isVisible() || !S.WorldMap.Loaded)
        return;
    const WorldMap::OpenMapSquare found = WorldMap::FindOpenMap(S, allowSwitch, Chk_BlauPos->isChecked());
    if (found.What == WorldMap::OpenMapSquare::Kind::Switch) {
        // Changing the list is enough: its signal runs SwitchWorldMap, which asks about saving,
        // loads the map and calls this method again with switching off. SwitchTo counts from 1.
        Cbo_Anzahl->setCurrentIndex(found.SwitchTo - 1);
        return;
    }
    if (found.What == WorldMap::OpenMapSquare::Kind::Square)
        SelectSquare(found.X, found.Y);
}

// Makes a square current and refreshes all that depends on it. Squares outside the grid are
// ignored, so dragging past the edge keeps the last valid one.
void TWeltkarteForm::SelectSquare(int x, int y) {
    const WorldMapState& st = S.WorldMap;
    if (!st.Geometry.Contains(x, y))
        return;
    SquareX = x;
    SquareY = y;
    PlaceSelection();
    Lbl_PosX->setText(QString::number(x));
    Lbl_PosY->setText(QString::number(y));
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    // The fields of all layers get their values before anything is shown, since ShowValue and
    // ShowFlags read from the fields and not from the map.
    for (int layer = 0; layer < Layers(); ++layer)
        SetValueText(layer, st.Value(layer, x, y));
    S.FillingControls = filling;
    for (int layer = 0; layer < Layers(); ++layer)
        ShowValue(layer);
    ShowFlags();
}

void TWeltkarteForm::PlaceSelection() {
    const WorldMapGeometry& g = S.WorldMap.Geometry;
    const int scale = WorldmapBox->ShownScale();
    // The marker is 16 pixels wide around an 8 pixel square, so it starts 4 pixels before it.
    // Square 2 with offset 1 at scale 2 gives (3 * 8 - 4) * 2 = 40.
    Img_Auswahl->move(((SquareX + g.OffsetX) * 8 - 4) * scale, ((SquareY + g.OffsetY) * 8 - 4) * scale);
}

void TWeltkarteForm::ShowSelectionPicture() {
    const int scale = WorldmapBox->ShownScale();
    const QImage picture = WorldMapPicture::SelectionPicture(BlinkPhase);
    Img_Auswahl->resize(picture.size() * scale);
    Img_Auswahl->setPixmap(QPixmap::fromImage(picture.scaled(picture.size() * scale)));
}

void TWeltkarteForm::Blink() {
    BlinkPhase = 1 - BlinkPhase;
    ShowSelectionPicture();
}

int TWeltkarteForm::FittingScale() const {
    const QSize room = WorldmapArea->size();
    return std::max(1,
                    std::min(room.width() / WorldMapPicture::Width, room.height() / WorldMapPicture::Height));
}

void TWeltkarteForm::ApplyZoom() {
    const int chosen = Cbo_Zoom->currentIndex();
    const int scale = chosen == FitZoom ? std::min(FittingScale(), int(PictureView::MaxScale)) : chosen;
    // A fixed size asks the window for room; fitting takes what the window has.
    const QSize least =
        QSize(WorldMapPicture::Width, WorldMapPicture::Height) * (chosen == FitZoom ? 1 : scale);
    WorldmapArea->setMinimumSize(least);
    if (scale != WorldmapBox->ShownScale() || Img_Auswahl->size().isEmpty()) {
        WorldmapBox->SetScale(scale);
        ShowSelectionPicture();
        PlaceSelection();
    }
}

bool TWeltkarteForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WorldmapArea && event->type() == QEvent::Resize && Cbo_Zoom->currentIndex() == FitZoom)
        ApplyZoom();
    return QWidget::eventFilter(watched, event);
}

// Reads the field as hex, so "1A" is 26. Empty or unreadable text counts as the map's Empty value,
// which the callers treat as a square without a name.
int TWeltkarteForm::FieldValue(int layer) const {
    bool ok = false;
    const int v = Txt_Wert[layer]->text().toInt(&ok, 16);
    return ok ? v : S.WorldMap.Geometry.Empty;
}

void TWeltkarteForm::SetValueText(int layer, int value) {
    Txt_Wert[layer]->setText(Hex2(value));
}

void TWeltkarteForm::ValueTyped(int layer) {
    // An emptied field is taken as a pause in typing; the square keeps its value until a digit is
    // entered.
    if (S.FillingControls || Txt_Wert[layer]->text().isEmpty())
        return;
    const int typed = FieldValue(layer);
    const int value = WorldMap::ClampValue(S.WorldMap.Geometry, typed);
    // The text is only replaced when clamping changed the value, so the cursor isn't moved during
    // normal typing.
    if (value != typed)
        SetValueText(layer, value);
    WorldMap::SetValue(S, layer, SquareX, SquareY, value);
    Redraw();
    ShowValue(layer);
    ShowFlags();
}

// Entry i stands for the value FirstName + i, so with a FirstName of 0x58 entry 3 gives 0x5B. The
// last entry stands for Empty. ValueTyped is called directly because setText doesn't trigger
// textEdited.
void TWeltkarteForm::NameChosen(int layer, int index) {
    const WorldMapGeometry& g = S.WorldMap.Geometry;
    const bool empty = index == Cbo_NamenListe[layer]->count() - 1;
    SetValueText(layer, empty ? g.Empty : WorldMap::ClampValue(g, index + g.FirstName));
    ValueTyped(layer);
}

// Shows what belongs to the value in the layer's field. Both layers take name and offset from
// LowerName; the positions of the upper layer come from ShowUpperPosition, called at the end.
void TWeltkarteForm::ShowValue(int layer) {
    const WorldMapGeometry& g = S.WorldMap.Geometry;
    const int value = FieldValue(layer);
    const WorldMapName name = WorldMap::LowerName(S, value);
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    if (!name.Valid) {
        for (QLineEdit* f : {Txt_PosX[layer], Txt_PosY[layer]})
            f->setText(value == g.Empty ? "0" : QString());
        if (layer == 0) {
            Txt_Breite->setText(value == g.Empty ? "0" : QString());
            Txt_Hoehe->setText(value == g.Empty ? "0" : QString());
        }
        Txt_Offset[layer]->clear();
        Txt_Name[layer]->clear();
        Cmd_NameSpeichern[layer]->setEnabled(false);
        if (value == g.Empty)
            Cbo_NamenListe[layer]->setCurrentIndex(Cbo_NamenListe[layer]->count() - 1);
    } else {
        Txt_Offset[layer]->setText(name.NameOffset ? "$" + Hex6(name.NameOffset) : QString());
        Txt_Name[layer]->setText(name.Name);
        // The last entry is reserved for "empty". In a list of 110 entries, a name index of 109 or
        // more selects nothing, so a real name is never shown as empty.
        Cbo_NamenListe[layer]->setCurrentIndex(name.Index < Cbo_NamenListe[layer]->count() - 1 ? name.Index
                                                                                               : -1);
        if (layer == 0) {
            Txt_PosX[0]->setText(QString::number(name.X));
            Txt_PosY[0]->setText(QString::number(name.Y));
            Txt_Breite->setText(QString::number(name.Width));
            Txt_Hoehe->setText(QString::number(name.Height));
            Cmd_NameSpeichern[0]->setEnabled(true);
        }
    }
    S.FillingControls = filling;
    if (layer == 0)
        ShowFly(value);
    else
        ShowUpperPosition(value);
}

// Clears the fields and locks the button first, so each early return leaves nothing old to save.
// Only values from FirstUpperPosition up to, but not including, Empty are looked up.
void TWeltkarteForm::ShowUpperPosition(int value) {
    Txt_PosX[1]->clear();
    Txt_PosY[1]->clear();
    Cmd_NameSpeichern[1]->setEnabled(false);
    if (!Chk_BlauPos->isChecked() || value < S.WorldMap.Geometry.FirstUpperPosition ||
        value >= S.WorldMap.Geometry.Empty)
        return;
    if (!FlyRoutines::IsInstalled(S, FlyRoutines::Kind::FrlgPositions)) {
        UpperPositionMissing();
        return;
    }
    if (const auto xy = FlyData::UpperPosition(S, value)) {
        Txt_PosX[1]->setText(QString::number((*xy)[0]));
        Txt_PosY[1]->setText(QString::number((*xy)[1]));
        Cmd_NameSpeichern[1]->setEnabled(true);
    }
}

void TWeltkarteForm::UpperPositionMissing() {
    // Unticking comes before the message: later calls of ShowUpperPosition then stop at the box
    // and don't repeat the error for each square selected.
    Chk_BlauPos->setChecked(false);
    Txt_PosX[1]->clear();
    Txt_PosY[1]->clear();
    Cmd_NameSpeichern[1]->setEnabled(false);
    S.Msg.ShowError(
        S.Texts(Section, "62",
                "Das Auslesen/Ändern der Positon für die Obere Ebene ist nicht möglich, bitte zuerst "
                "Routinen ändern."),
        this);
}

void TWeltkarteForm::ShowFlags() {
    // Clears both layers even if the map has only one, so no flag from a previously opened ROM
    // stays visible.
    for (int layer = 0; layer < 2; ++layer) {
        Txt_FlugShowFlag[layer]->clear();
        Cmd_SaveFlugShowFlag[layer]->setEnabled(false);
    }
    if (!Chk_ReadFlugFlags->isChecked())
        return;
    for (int layer = 0; layer < Layers(); ++layer) {
        const FlyData::Flag flag = FlyData::ReadFlag(S, layer, FieldValue(layer));
        if (flag.RoutineMissing) {
            // Unticked so that the message appears once and not on every selection; returning
            // keeps the second layer from raising it again.
            Chk_ReadFlugFlags->setChecked(false);
            for (int l = 0; l < 2; ++l)
                Txt_FlugShowFlag[l]->clear();
            S.Msg.ShowError(
                S.Texts(Section, "32",
                        "Das Auslesen/Ändern der Flug-/Show-Flags ist nicht möglich, bitte zuerst "
                        "FlagRoutine ändern."),
                this);
            return;
        }
        if (flag.Value)
            Txt_FlugShowFlag[layer]->setText(Hex(*flag.Value, 4));
        Cmd_SaveFlugShowFlag[layer]->setEnabled(flag.Writable);
    }
}

void TWeltkarteForm::SaveFlag(int layer) {
    const int value = FieldValue(layer);
    if (value == S.WorldMap.Geometry.Empty) {
        Txt_FlugShowFlag[layer]->clear();
        return;
    }
    FlyData::SaveFlag(S, layer, value, Txt_FlugShowFlag[layer]->text(), this);
    // Reads the flags back, so the field shows what is stored now, whether or not the typed text
    // was accepted.
    ShowFlags();
}

void TWeltkarteForm::ShowFly(int value) {
    const FlyData::Fly fly = FlyData::ReadFly(S, value);
    // The three bytes are joined with the first one highest: 01, 02, 03 are shown as 010203.
    Txt_FlugWert->setText(fly.HasValue
                              ? Hex(fly.ValueBytes[0] << 16 | fly.ValueBytes[1] << 8 | fly.ValueBytes[2], 6)
                              : QString());
    QString target;
    for (const uint8_t b : fly.TargetBytes)
        target += Hex2(b);
    Txt_FlugPosWerte->setText(fly.HasTarget ? target : QString());
    // Either piece of data is enough to enable the button. With a value but no target it can only
    // open the map, so its caption changes, which is why SpracheAendern follows.
    Cmd_GotoFlugPos->setEnabled(fly.HasTarget || fly.HasValue);
    GotoOpensMapOnly = !fly.HasTarget && fly.HasValue;
    SpracheAendern();
    FlyBank = fly.Bank;
    FlyMap = fly.Map;
}

// Opens the map that ShowFly stored for the current value; a negative bank or map means there is
// none. Bank 3, map 12 becomes the reference "3.12".
void TWeltkarteForm::GotoFlyTarget() {
    if (FlyBank < 0 || FlyMap < 0)
        return;
    const QString ref = QString::number(FlyBank) + "." + QString::number(FlyMap);
    Maps::MapOeffnen(S, ref, true);
    // Success is judged by the result: only when the requested map is current and has a header
    // does the main window change to its events page.
    if (S.CurrentMapRef == ref && S.LoadedMap.HeaderOffset != 0)
        emit FlyTargetOpened();
}

void TWeltkarteForm::SaveLowerPosition() {
    const int value = FieldValue(0);
    // Width and height count as valid from the start, because FRLG doesn't read them and their
    // zeros have to pass the checks below.
    bool okX = false, okY = false, okW = true, okH = true;
    const int x = Txt_PosX[0]->text().toInt(&okX), y = Txt_PosY[0]->text().toInt(&okY);
    int w = 0, h = 0;
    if (S.Rom.Family != GameFamily::FRLG) {
        w = Txt_Breite->text().toInt(&okW);
        h = Txt_Hoehe->text().toInt(&okH);
    }
    // FRLG accepts coordinates up to 65535, the other games up to 255: an X of 300 is taken in
    // FRLG and refused elsewhere. One value out of range stops the whole save.
    const int limit = S.Rom.Family == GameFamily::FRLG ? 0xFFFF : 0xFF;
    const bool inRange = x >= 0 && y >= 0 && w >= 0 && h >= 0 && std::max({x, y, w, h}) <= limit;
    if (!okX || !okY || !okW || !okH || !inRange) {
        S.Msg.ShowError(S.Texts("Allgemein", "44", "Ungültige Eingabe"), this);
        return;
    }
    WorldMap::SaveLowerPosition(S, value, x, y, w, h);
    ShowValue(0);
}

void TWeltkarteForm::SaveUpperPosition() {
    const int value = FieldValue(1);
    // Checked again at the click, since the button was enabled by an earlier look at the ROM.
    if (!FlyRoutines::IsInstalled(S, FlyRoutines::Kind::FrlgPositions)) {
        UpperPositionMissing();
        return;
    }
    bool okX = false, okY = false;
    const int x = Txt_PosX[1]->text().toInt(&okX), y = Txt_PosY[1]->text().toInt(&okY);
    if (!okX || !okY || x < 0 || y < 0 || x > 0xFF || y > 0xFF) {
        S.Msg.ShowError(S.Texts("Allgemein", "44", "Ungültige Eingabe"), this);
        return;
    }
    FlyData::SaveUpperPosition(S, value, x, y);
    ShowUpperPosition(value);
}

// Only Refused ends here. After the other results the boxes follow what IsInstalled finds in the
// ROM, not the result itself.
void TWeltkarteForm::InstallRoutines() {
    if (FlyRoutines::InstallAll(S, this) == FlyRoutines::Result::Refused)
        return;
    const bool flags = S.Rom.Family == GameFamily::E
                           ? FlyRoutines::IsInstalled(S, FlyRoutines::Kind::EmeraldFlags)
                           : FlyRoutines::IsInstalled(S, FlyRoutines::Kind::FrlgLowerFlags);
    Chk_ReadFlugFlags->setChecked(flags);
    // Only ever ticks the box; without the routine it is left as it was.
    if (FlyRoutines::IsInstalled(S, FlyRoutines::Kind::FrlgPositions))
        Chk_BlauPos->setChecked(true);
    // Selecting the current square again fills the flag and position fields that the new ticks
    // allow.
    SelectSquare(SquareX, SquareY);
}

void TWeltkarteForm::Install(ShellWindow& window) {
    Session& s = window.S;
    // Built when first opened; it reads the world map as it is shown.
    const auto form = FirstUse<TWeltkarteForm>::Make(window, [&window] {
        auto* built = new TWeltkarteForm(window.S, &window);
        // A newly loaded ROM starts with the window closed (its prompt ran before the load).
        QObject::connect(&window, &ShellWindow::RomLoaded, built, [built] { built->hide(); });
        QObject::connect(&window, &ShellWindow::RomUnloaded, built, [built] { built->hide(); });
        QObject::connect(built, &TWeltkarteForm::FlyTargetOpened, &window, [&window] {
            window.Pages()->setCurrentIndex(ShellWindow::PageEvents);
            if (auto* kinds = window.findChild<QComboBox*>("Cbo_EventTypen"))
                kinds->setCurrentIndex(EventsPage::ItemOfKind(EventKind::FlugPos));
        });
        return built;
    });
    const auto show = [form] {
        TWeltkarteForm* shown = form->Get();
        if (!shown->isVisible())
            ShellWindow::PlaceBesideOwner(shown);
        shown->show();
        shown->raise();
        shown->activateWindow();
    };
    window.Wire("Weltkarte1", show);
    window.Wire("Img_WorldMap", show);
    ChainHook(s.MapUi.ShowWorldMapPosition, [form] {
        if (TWeltkarteForm* built = form->Built())
            built->ShowAktuallWorldMapPosition(true);
    });
}
