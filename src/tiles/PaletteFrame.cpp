/*
 * Shows one palette of the pair's colours as 16 clickable swatches and tells its listeners when
 * the chosen palette or colour changes. The list holds the palette choice and ColorIndex the
 * colour choice; Refresh draws both from the colours in memory. A change in the list passes
 * through PaletteListChanged and a click through eventFilter, and both redraw before they emit, so
 * a listener finds the new choice already in place.
 */
#include "tiles/PaletteFrame.h"

#include "app/Session.h"
#include "tiles/TilesetSide.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
QString SwatchStyle(RgbColor c, bool selected) {
    return QString("background-color: rgb(%1, %2, %3); border: %4;")
        .arg(RgbRed(c))
        .arg(RgbGreen(c))
        .arg(RgbBlue(c))
        .arg(selected ? "2px solid #000" : "1px solid #888");
}
} // namespace

TFrame_Palette::TFrame_Palette(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("Frame_Palette1");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* caption = new QLabel("Palette:", this);
    caption->setObjectName("Lbl_Palette");
    caption->setProperty("tag", 14);
    caption->setProperty("builtInText", QString("Palette:"));
    QFont f = caption->font();
    f.setBold(true);
    f.setUnderline(true);
    caption->setFont(f);
    layout->addWidget(caption, 0, 0, 1, 3);
    Cbo_Palette = new QComboBox(this);
    Cbo_Palette->setObjectName("Cbo_Palette");
    for (int p = 0; p <= TilesetSide::LastLoadedPalette(S.Rom.Family); ++p)
        Cbo_Palette->addItem("Palette" + QString::number(p));
    layout->addWidget(Cbo_Palette, 0, 3, 1, 5);
    for (int c = 0; c < 16; ++c) {
        auto* swatch = new QLabel(this);
        swatch->setObjectName("Lbl_Farbe" + QString::number(c));
        swatch->setFixedSize(20, 20);
        // A QLabel has no clicked signal, so the frame watches the mouse events of its swatches
        // itself.
        swatch->installEventFilter(this);
        layout->addWidget(swatch, 1 + c / 8, c % 8);
        Swatches[c] = swatch;
    }
    // Connected only now because the first addItem moves the index from -1 to 0, which would call
    // Refresh while the swatches are still null.
    connect(Cbo_Palette, &QComboBox::currentIndexChanged, this, &TFrame_Palette::PaletteListChanged);
    Refresh();
}

// An empty list has index -1; it counts as palette 0 so that the colour index stays valid.
int TFrame_Palette::SelectedPaletteIndex() const {
    return std::max(Cbo_Palette->currentIndex(), 0);
}

// setCurrentIndex emits nothing when the index stays the same, so that case calls the handler
// directly. Callers rely on this to reread a palette whose colours have changed.
void TFrame_Palette::SelectPalette(int palette) {
    if (palette == Cbo_Palette->currentIndex())
        PaletteListChanged();
    else
        Cbo_Palette->setCurrentIndex(palette);
}

// Colours lie in one run of 16 per palette: colour 5 of palette 3 is entry 3 * 16 + 5 = 53.
void TFrame_Palette::Refresh() {
    const auto& colors = S.Gfx.Tilesets.MapPalette.Colors;
    for (int c = 0; c < 16; ++c)
        Swatches[c]->setStyleSheet(
            SwatchStyle(colors[size_t(SelectedPaletteIndex() * 16 + c)], c == ColorIndex));
}

void TFrame_Palette::PaletteListChanged() {
    Refresh();
    emit OnPaletteChange();
    emit OnFarbChange();
}

bool TFrame_Palette::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int c = 0; c < 16; ++c)
            if (watched == Swatches[c]) {
                // The number at the end of the swatch's name.
                ColorIndex = watched->objectName().mid(QString("Lbl_Farbe").size()).toInt();
                Refresh();
                emit OnFarbChange();
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
