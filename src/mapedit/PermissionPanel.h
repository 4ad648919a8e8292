#pragma once

#include <QWidget>

class PictureView;
class QScrollArea;
class Session;
class ShellWindow;

// The "Geh Daten" page: the permission picture (GehBox) and beside it the
// permission palette (GehPalette) with its 64 numbered swatches.
class PermissionPanel : public QWidget {
    Q_OBJECT
public:
    explicit PermissionPanel(Session& session, QWidget* parent = nullptr);

    // Wires the page's items and hooks; the panel is built when the page is
    // first entered.
    static void Install(ShellWindow& window);

    PictureView* PictureBox() const { return GehBox; }
    PictureView* PaletteView() const { return GehPalette; }
    QScrollArea* PictureScroll() const { return PictureArea; }
    QScrollArea* PaletteScroll() const { return PaletteArea; }

    void SetPictureDoubled(bool doubled);
    void SetPaletteDoubled(bool doubled);
    // Scrolls the palette so that value's swatch is at the top.
    void ScrollPaletteTo(int value);
    void ScrollHome();

private:
    static PermissionPanel* Build(ShellWindow& window);
    void FitPaletteColumn();

    Session& S;
    QScrollArea* PictureArea = nullptr;
    QScrollArea* PaletteArea = nullptr;
    PictureView* GehBox = nullptr;
    PictureView* GehPalette = nullptr;
};
