#pragma once

#include "gfx/TPalette.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSlider;
class QTimer;
class ScreenColorPicker;
class Session;
class TBlockEditorForm;
class TFrame_Palette;

// The palette editor: single colours of the pair's palettes, by three
// sliders in the GBA's 5-bit steps, by the typed 16-bit value or picked from
// the screen. It shows the palette the block editor shows; its colours live
// in memory until the block editor writes them to the ROM.
class TPalettenForm : public QWidget {
    Q_OBJECT
public:
    TPalettenForm(Session& session, QWidget* parent = nullptr);

    void setBlockForm(TBlockEditorForm* form);
    // The block editor chose a palette.
    void FollowBlockEditor(int palette);
    void SpracheAendern();

    TFrame_Palette* Frame() const { return Frame_Palette1; }
    // The colour being edited, as Lbl_Farbe shows it.
    RgbColor ShownColor() const { return Shown; }
    bool IsPicking() const;

    void ShowFarbe();
    void HexToRgb();
    void Uebernehmen();
    void PickColor();
    // One picked colour, as a tick of the picker gives it.
    void TakePickedColor(RgbColor color);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FarbeChange();
    void PaletteChange();
    void SliderChanged(QSlider* slider, QLabel* label);
    void SetSliders(RgbColor color);
    void ShowSwatch();

    Session& S;
    TBlockEditorForm* BlockForm = nullptr;
    bool Filling = false;
    bool Following = false;
    RgbColor Shown = 0;
    TFrame_Palette* Frame_Palette1 = nullptr;
    QLabel* Lbl_Farbe = nullptr;
    QSlider* Scl_Rot = nullptr;
    QSlider* Scl_Gruen = nullptr;
    QSlider* Scl_Blau = nullptr;
    QLabel* Lbl_Rot = nullptr;
    QLabel* Lbl_Gruen = nullptr;
    QLabel* Lbl_Blau = nullptr;
    QLineEdit* Txt_GBC = nullptr;
    QTimer* Timer_ColorPicker = nullptr;
    ScreenColorPicker* Picker = nullptr;
};
