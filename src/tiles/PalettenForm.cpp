/*
 * Edits one colour of the pair's palettes at a time. Shown holds the edited colour; it is loaded
 * from memory by FarbeChange, altered by the sliders, the hex field or the screen picker, and goes
 * back to memory only in Uebernehmen. Two flags stop feedback: Filling marks slider moves made by
 * the code, and Following marks a palette change that is being passed between this window and the
 * block editor. ShowFarbe builds the colour from the channel labels, so these must be up to date
 * before it runs.
 */
#include "tiles/PalettenForm.h"

#include "app/Session.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"
#include "tiles/BlockEditorForm.h"
#include "tiles/PaletteFrame.h"
#include "tiles/ScreenColorPicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {
const QString Section = "PalettenForm";

QPushButton* Button(QWidget* parent, const char* name, int tag, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setProperty("tag", tag);
    b->setProperty("builtInText", text);
    return b;
}

QSlider* Slider(QWidget* parent, const char* name) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    // One step is one of the GBA's 32 levels per channel; the labels show it times 8, from 0 to
    // 248.
    s->setRange(0, 31);
    return s;
}

QLabel* ChannelLabel(QWidget* parent, const char* name, const char* color) {
    // Starts as "0" to match a new slider: setting a slider to the value it already has emits
    // nothing, so the label would not be filled then.
    auto* l = new QLabel("0", parent);
    l->setObjectName(name);
    l->setMinimumWidth(32);
    l->setStyleSheet(QString("color: %1; font-weight: bold;").arg(color));
    return l;
}
} // namespace

TPalettenForm::TPalettenForm(Session& session, QWidget* parent) : QWidget(parent, Qt::Tool), S(session) {
    setObjectName("PalettenForm");
    auto* grid = new QGridLayout(this);
    Frame_Palette1 = new TFrame_Palette(S, this);
    grid->addWidget(Frame_Palette1, 0, 0, 1, 3);
    Lbl_Farbe = new QLabel(this);
    Lbl_Farbe->setObjectName("Lbl_Farbe");
    Lbl_Farbe->setFixedSize(64, 64);
    grid->addWidget(Lbl_Farbe, 1, 0, 3, 1);
    Scl_Rot = Slider(this, "Scl_Rot");
    Scl_Gruen = Slider(this, "Scl_Gruen");
    Scl_Blau = Slider(this, "Scl_Blau");
    Lbl_Rot = ChannelLabel(this, "Lbl_Rot", "red");
    Lbl_Gruen = ChannelLabel(this, "Lbl_Gruen", "green");
    Lbl_Blau = ChannelLabel(this, "Lbl_Blau", "blue");
    grid->addWidget(Scl_Rot, 1, 1);
    grid->addWidget(Lbl_Rot, 1, 2);
    grid->addWidget(Scl_Gruen, 2, 1);
    grid->addWidget(Lbl_Gruen, 2, 2);
    grid->addWidget(Scl_Blau, 3, 1);
    grid->addWidget(Lbl_Blau, 3, 2);
    auto* caption = new QLabel("GBA HEX Farbwert", this);
    caption->setObjectName("Lbl_GBC");
    caption->setProperty("tag", 11);
    caption->setProperty("builtInText", QString("GBA HEX Farbwert"));
    grid->addWidget(caption, 4, 0);
    Txt_GBC = new HexEditWidget(this);
    Txt_GBC->setObjectName("Txt_GBC");
    Txt_GBC->setMaxLength(4);
    Txt_GBC->setText("0000");
    grid->addWidget(Txt_GBC, 4, 1);
    QPushButton* hexToRgb = Button(this, "Cmd_HexToRGB", 12, "HEX zu RGB");
    grid->addWidget(hexToRgb, 4, 2);
    QPushButton* take = Button(this, "Cmd_Speichern", 10, "Übernehmen");
    QPushButton* pick = Button(this, "Cmd_PickColor", 13, "Pick Color");
    // A checkable button flips by itself on a click, before clicked is emitted, so PickColor sets
    // the state afresh each time.
    pick->setCheckable(true);
    grid->addWidget(take, 5, 0);
    grid->addWidget(pick, 5, 1);
    Timer_ColorPicker = new QTimer(this);
    Timer_ColorPicker->setObjectName("Timer_ColorPicker");
    Timer_ColorPicker->setInterval(100);
    Picker = new ScreenColorPicker(this);

    connect(Frame_Palette1, &TFrame_Palette::OnFarbChange, this, &TPalettenForm::FarbeChange);
    connect(Frame_Palette1, &TFrame_Palette::OnPaletteChange, this, &TPalettenForm::PaletteChange);
    connect(Scl_Rot, &QSlider::valueChanged, this, [this] { SliderChanged(Scl_Rot, Lbl_Rot); });
    connect(Scl_Gruen, &QSlider::valueChanged, this, [this] { SliderChanged(Scl_Gruen, Lbl_Gruen); });
    connect(Scl_Blau, &QSlider::valueChanged, this, [this] { SliderChanged(Scl_Blau, Lbl_Blau); });
    connect(hexToRgb, &QPushButton::clicked, this, &TPalettenForm::HexToRgb);
    connect(take, &QPushButton::clicked, this, &TPalettenForm::Uebernehmen);
    connect(pick, &QPushButton::clicked, this, &TPalettenForm::PickColor);
    // A tick without a readable pixel changes nothing; the last colour stays.
    connect(Timer_ColorPicker, &QTimer::timeout, this, [this] {
        if (const auto c = ScreenColorPicker::PixelUnderPointer())
            TakePickedColor(*c);
    });
    connect(Picker, &ScreenColorPicker::Picked, this, [this, pick](RgbColor c) {
        pick->setChecked(false);
        TakePickedColor(c);
    });
    // Cancelling in the portal also ends here: the button comes up and the edited colour is kept.
    connect(Picker, &ScreenColorPicker::Failed, this, [pick] { pick->setChecked(false); });
    SpracheAendern();
    // The frame emitted nothing to this window while it was being built, so the first colour is
    // loaded by hand. The sliders must be connected by now, or their labels would not follow.
    FarbeChange();
}

void TPalettenForm::setBlockForm(TBlockEditorForm* form) {
    BlockForm = form;
}

void TPalettenForm::SpracheAendern() {
    setWindowTitle(S.Texts(Section, "Titel", "PalettenForm"));
    RelabelTagged(S, *this, Section);
}

// With a block editor the palette is selected again even if it is the same one, which reloads the
// edited colour and drops a change that was not taken over. Without one, only the swatches are
// redrawn.
void TPalettenForm::showEvent(QShowEvent* event) {
    SpracheAendern();
    if (BlockForm)
        FollowBlockEditor(BlockForm->State().Palette());
    else
        Frame_Palette1->Refresh();
    QWidget::showEvent(event);
}

// Following keeps PaletteChange from reporting the palette back to the block editor it came from.
// FarbeChange does not look at the flag, so the edited colour still follows. A call that arrives
// while PaletteChange is telling the block editor returns at once.
void TPalettenForm::FollowBlockEditor(int palette) {
    if (Following)
        return;
    Following = true;
    Frame_Palette1->SelectPalette(palette);
    Following = false;
}

// The other direction: a palette chosen in this window goes to the block editor, if there is one.
void TPalettenForm::PaletteChange() {
    if (Following || !BlockForm)
        return;
    Following = true;
    BlockForm->FollowPalette(Frame_Palette1->SelectedPaletteIndex());
    Following = false;
}

void TPalettenForm::FarbeChange() {
    const int index = Frame_Palette1->SelectedPaletteIndex() * 16 + Frame_Palette1->SelectedColorIndex();
    // While Filling is set, moving the sliders updates their labels but does not call ShowFarbe.
    // Otherwise Shown would be replaced by a mix of old and new channels and then by multiples of
    // 8: a red of 255 gives slider 31 and would come back as 248.
    Filling = true;
    Shown = S.Gfx.Tilesets.MapPalette.Colors[size_t(index)] & 0xFFFFFF;
    ShowSwatch();
    Txt_GBC->setText(Hex(TPalette::ColorToGba(Shown), 4));
    SetSliders(Shown);
    Filling = false;
}

void TPalettenForm::SetSliders(RgbColor c) {
    Scl_Rot->setValue(RgbRed(c) / 8);
    Scl_Gruen->setValue(RgbGreen(c) / 8);
    Scl_Blau->setValue(RgbBlue(c) / 8);
}

// The label is set first because ShowFarbe reads the labels, not the sliders.
void TPalettenForm::SliderChanged(QSlider* slider, QLabel* label) {
    label->setText(QString::number(slider->value() * 8));
    if (!Filling)
        ShowFarbe();
}

void TPalettenForm::ShowSwatch() {
    Lbl_Farbe->setStyleSheet(QString("background-color: rgb(%1, %2, %3); border: 1px solid #000;")
                                 .arg(RgbRed(Shown))
                                 .arg(RgbGreen(Shown))
                                 .arg(RgbBlue(Shown)));
}

void TPalettenForm::ShowFarbe() {
    Shown = MakeRgb(Lbl_Rot->text().toInt(), Lbl_Gruen->text().toInt(), Lbl_Blau->text().toInt());
    ShowSwatch();
    // Under Filling the hex field is left alone, so HexToRgb does not overwrite what the user
    // typed.
    if (!Filling)
        Txt_GBC->setText(Hex(TPalette::ColorToGba(Shown), 4));
}

// The field takes at most four characters, so the value fits 16 bits. A text that is no hex
// number, an empty one included, shows the error and leaves the colour as it was.
void TPalettenForm::HexToRgb() {
    bool ok = false;
    const int value = Txt_GBC->text().toInt(&ok, 16);
    if (!ok) {
        S.Msg.ShowError(S.Texts("Allgemein", "44", "Ungültige Eingabe"), this);
        return;
    }
    Filling = true;
    // The three sliders move under Filling, then ShowFarbe runs once with all channels final.
    SetSliders(TPalette::GbaToColor(static_cast<GbaColor>(value)));
    ShowFarbe();
    Filling = false;
}

// Changes the colours in memory, not the ROM. Colour 3 of palette 2 goes to entry 2 * 16 + 3 = 35.
void TPalettenForm::Uebernehmen() {
    const int index = Frame_Palette1->SelectedPaletteIndex() * 16 + Frame_Palette1->SelectedColorIndex();
    S.Gfx.Tilesets.MapPalette.Colors[size_t(index)] = Shown;
    // As if the palette had been chosen again: the swatches, the block
    // editor's tile view and the edited colour follow.
    Frame_Palette1->SelectPalette(Frame_Palette1->SelectedPaletteIndex());
}

// Tells only of the repeated reading by the timer; a request waiting at the portal does not count.
bool TPalettenForm::IsPicking() const {
    return Timer_ColorPicker->isActive();
}

// The way to pick decides what a click means. With PointerPixel it starts or stops the timer,
// which takes the colour under the pointer every 100 ms until the next click. With Portal it sends
// one request, and the button stays down until Picked or Failed arrives. With None it only
// explains that picking is not possible.
void TPalettenForm::PickColor() {
    auto* pick = findChild<QPushButton*>("Cmd_PickColor");
    switch (ScreenColorPicker::Available()) {
    case ScreenColorPicker::Way::PointerPixel:
        if (Timer_ColorPicker->isActive())
            Timer_ColorPicker->stop();
        else
            Timer_ColorPicker->start();
        pick->setChecked(Timer_ColorPicker->isActive());
        return;
    case ScreenColorPicker::Way::Portal:
        pick->setChecked(true);
        Picker->PickWithPortal();
        return;
    case ScreenColorPicker::Way::None:
        pick->setChecked(false);
        S.Msg.ShowInfo(S.Texts(Section, "15",
                               "Eine Farbe vom Bildschirm aufzunehmen ist auf diesem System nicht möglich."),
                       this);
        return;
    }
}

// As in HexToRgb, Filling holds back the sliders' own updates, so the swatch never shows a colour
// with only some of its channels changed.
void TPalettenForm::TakePickedColor(RgbColor color) {
    Filling = true;
    SetSliders(color);
    ShowFarbe();
    Filling = false;
}
