#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class Session;

// The reusable palette panel: the list of the palettes the game loads and
// the 16 swatches of the chosen one, colours 0-7 above 8-15.
class TFrame_Palette : public QWidget {
    Q_OBJECT
public:
    TFrame_Palette(Session& session, QWidget* parent = nullptr);

    int SelectedPaletteIndex() const;
    int SelectedColorIndex() const { return ColorIndex; }
    // Chooses a palette as the list would, firing both events.
    void SelectPalette(int palette);
    // Fills the swatches from the pair's colours again.
    void Refresh();
    QLabel* Swatch(int color) const { return Swatches[color]; }

signals:
    void OnPaletteChange();
    void OnFarbChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaletteListChanged();

    Session& S;
    QComboBox* Cbo_Palette = nullptr;
    QLabel* Swatches[16] = {};
    int ColorIndex = 0;
};
