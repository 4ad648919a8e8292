#include "mapedit/PermissionPanel.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "gfx/MapRenderer.h"
#include "gfx/PictureView.h"
#include "mapedit/MapViewMenus.h"
#include "mapedit/PermissionInput.h"
#include "mapedit/PermissionTexts.h"
#include "maps/MapHooks.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int Swatch = 16;
constexpr int PaletteColumnExtra = 21;

} // namespace

PermissionPanel::PermissionPanel(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("PermissionPanel");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    GehBox = new PictureView;
    GehBox->setObjectName("GehBox");
    GehBox->SetPicture(&S.Gfx.Pictures.PermissionPicture);
    PictureArea = PictureView::InScrollArea(GehBox, "GehScroll", this);
    // Stretch 1 here and 0 for the palette: the picture takes up spare width while the palette
    // keeps its fixed column.
    layout->addWidget(PictureArea, 1);

    GehPalette = new PictureView;
    GehPalette->setObjectName("GehPalette");
    GehPalette->SetPicture(&PermissionPalette(S));
    PaletteArea = PictureView::InScrollArea(GehPalette, "GehPaletteScroll", this);
    PaletteArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(PaletteArea, 0);
    FitPaletteColumn();

    GfxSignals& gfx = S.Gfx.Signals;
    connect(&gfx, &GfxSignals::PermissionPictureChanged, GehBox, &PictureView::RefreshArea);
    connect(&gfx, &GfxSignals::PermissionPictureReleased, GehBox, &PictureView::Refresh);

    // Naming the member S in a lambda would capture this. The local reference lets the lambdas
    // refer to the session itself, which stays valid after the constructor returns.
    Session& s = S;
    connect(GehBox, &PictureView::PicturePressed, this,
            [&s](const QPoint& p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
                PermissionInput::PictureMouseDown(s, p, b, m);
            });
    connect(GehBox, &PictureView::PictureMoved, this,
            [&s](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) {
                PermissionInput::PictureMouseMove(s, p);
            });
    connect(GehBox, &PictureView::PictureReleased, this, [&s] { PermissionInput::PictureMouseUp(s); });
    connect(GehPalette, &PictureView::PicturePressed, this,
            [&s](const QPoint& p, Qt::MouseButton, Qt::KeyboardModifiers) {
                PermissionInput::PaletteMouseDown(s, p);
            });
    connect(GehPalette, &PictureView::PictureMoved, this,
            [&s](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) {
                PermissionInput::PaletteMouseMove(s, p);
            });
}

void PermissionPanel::SetPictureDoubled(bool doubled) {
    GehBox->SetDoubled(doubled);
}

void PermissionPanel::SetPaletteDoubled(bool doubled) {
    GehPalette->SetDoubled(doubled);
    // Must follow SetDoubled, since the column width is taken from the size the palette view then
    // asks for.
    FitPaletteColumn();
}

void PermissionPanel::FitPaletteColumn() {
    PaletteArea->setFixedWidth(GehPalette->sizeHint().width() + PaletteColumnExtra);
}

void PermissionPanel::ScrollPaletteTo(int value) {
    // Each value takes Swatch picture pixels, times the scale shown: value 5 at scale 2 scrolls to
    // 5 * 16 * 2 = 160. The scroll bar limits this to its range, so the last values may end up
    // below the top.
    PaletteArea->verticalScrollBar()->setValue(value * Swatch * GehPalette->ShownScale());
}

void PermissionPanel::ScrollHome() {
    PictureArea->horizontalScrollBar()->setValue(0);
    PictureArea->verticalScrollBar()->setValue(0);
}

PermissionPanel* PermissionPanel::Build(ShellWindow& window) {
    Session& s = window.S;
    QWidget* page = window.Pages()->widget(ShellWindow::PageGehDaten);
    auto* panel = new PermissionPanel(s, page);
    window.AddToPage(ShellWindow::PageGehDaten, panel, 100);
    panel->SetPictureDoubled(window.IsChecked("GehDoppelt1"));
    panel->SetPaletteDoubled(window.IsChecked("GehPaletteDoppelt1"));
    s.MapEdit.Ui.ScrollPermissionPalette = [panel](int value) { panel->ScrollPaletteTo(value); };
    connect(panel, &QObject::destroyed, [&s] { s.MapEdit.Ui.ScrollPermissionPalette = nullptr; });
    auto reset = [panel] { panel->hide(); };
    connect(&window, &ShellWindow::RomLoaded, panel, reset);
    connect(&window, &ShellWindow::RomUnloaded, panel, reset);
    const MapSlotState slot = window.ShownSlot();
    panel->setVisible(slot == MapSlotState::Map || slot == MapSlotState::Layout);
    return panel;
}

void PermissionPanel::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto panel = FirstUse<PermissionPanel>::ForPage(window, ShellWindow::PageGehDaten,
                                                          [&window] { return Build(window); });

    MapHooks& maps = s.MapUi;
    ChainHook(maps.ShowSlot, [panel](MapSlotState state) {
        if (PermissionPanel* built = panel->Built())
            built->setVisible(state == MapSlotState::Map || state == MapSlotState::Layout);
    });
    ChainHook(maps.MapOpened, [panel] {
        if (PermissionPanel* built = panel->Built())
            built->ScrollHome();
    });
    // A map opened while the page is shown gets its overlay at once.
    ChainHook(maps.DrawMap, [&s] { DrawPermissions(s, false); });

    window.Wire("GehDoppelt1", [&window, panel] {
        if (PermissionPanel* built = panel->Built())
            built->SetPictureDoubled(window.IsChecked("GehDoppelt1"));
    });
    window.Wire("GehPaletteDoppelt1", [&window, panel] {
        if (PermissionPanel* built = panel->Built())
            built->SetPaletteDoubled(window.IsChecked("GehPaletteDoppelt1"));
    });
    window.Wire("GehDatenTransparenz1", [&window, &s] { MapViewMenus::ChangeTransparency(s, &window); });
    window.SetItemEnabled("GehDatenTransparenz1", true);

    // The page is built before it hears that it was entered.
    connect(&window, &ShellWindow::PageEntered, &window, [&window, &s](int page) {
        s.Gfx.Pictures.PermissionPageShown = page == ShellWindow::PageGehDaten;
        if (s.Gfx.Pictures.PermissionPageShown && !window.NoMapShown())
            DrawPermissions(s, false);
    });
    PermissionTexts::Refill(s);
    connect(&window, &ShellWindow::LanguageChanged, &window, [&s] { PermissionTexts::Refill(s); });
}
