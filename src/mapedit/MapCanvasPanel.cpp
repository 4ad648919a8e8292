#include "mapedit/MapCanvasPanel.h"

#include "app/Session.h"
#include "app/ShellWindow.h"
#include "connections/Connections.h"
#include "connections/NeighbourFrameView.h"
#include "gfx/MapRenderer.h"
#include "gfx/PictureView.h"
#include "mapedit/GrosserBlockForm.h"
#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapComboView.h"
#include "mapedit/MapViewMenus.h"
#include "mapedit/ToolbarSelectionFrame.h"
#include "maps/MapHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int Cell = 16;
// Room for the palette's scroll bar beside it.
constexpr int PaletteColumnExtra = 21;

bool IsMapPage(int page) {
    return page == ShellWindow::PageMap || page == ShellWindow::PageGehDaten ||
           page == ShellWindow::PageEvents;
}
} // namespace

MapCanvasPanel::MapCanvasPanel(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("MapCanvasPanel");
    MapPictures& pictures = S.Gfx.Pictures;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    MapBox = new PictureView;
    MapBox->setObjectName("MapBox");
    MapBox->SetPicture(&pictures.MapPicture);
    // The connected maps are drawn around the map view, not into it.
    Neighbours = new NeighbourFrameView(MapBox);
    MapArea = new QScrollArea(this);
    MapArea->setObjectName("MapScroll");
    MapArea->setWidget(Neighbours);
    MapArea->setWidgetResizable(false);
    MapArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(MapArea, 1);

    Column = new QWidget(this);
    Column->setObjectName("BlockPaletteColumn");
    auto* column = new QVBoxLayout(Column);
    column->setContentsMargins(0, 0, 0, 0);
    RandBox2 = new PictureView(Column);
    RandBox2->setObjectName("RandBox2");
    RandBox2->SetPicture(&pictures.BorderPicture);
    column->addWidget(RandBox2, 0, Qt::AlignLeft);
    BlockPalette = new PictureView;
    BlockPalette->setObjectName("BlockPalette");
    BlockPalette->SetPicture(&pictures.BlockPalette);
    PaletteArea = PictureView::InScrollArea(BlockPalette, "BlockPaletteScroll", Column);
    PaletteArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(PaletteArea, 1);
    layout->addWidget(Column, 0);

    GrosserBlock = new TGrosserBlockFrom(S, window());

    // The pictures live in the session; the views repaint what changed.
    GfxSignals& gfx = S.Gfx.Signals;
    connect(&gfx, &GfxSignals::MapPictureChanged, MapBox, &PictureView::RefreshArea);
    connect(&gfx, &GfxSignals::BorderPictureChanged, RandBox2, &PictureView::Refresh);
    // The neighbours are drawn with the open map's pair: a new pair redraws them.
    connect(&gfx, &GfxSignals::MapCanvasEnabled, this, [this] { UpdateNeighbours(); });
    connect(&gfx, &GfxSignals::BlockPaletteChanged, this, [this](const QRect& area) {
        BlockPalette->RefreshArea(area);
        if (area.isNull())
            FitPaletteColumn();
    });

    Session& s = S;
    connect(MapBox, &PictureView::PicturePressed, this,
            [&s](const QPoint& p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
                MapCanvasInput::MapMouseDown(s, p, b, m);
            });
    connect(MapBox, &PictureView::PictureMoved, this,
            [&s](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) {
                MapCanvasInput::MapMouseMove(s, p);
            });
    connect(MapBox, &PictureView::PictureReleased, this, [&s] { MapCanvasInput::MapMouseUp(s); });
    connect(GrosserBlock, &TGrosserBlockFrom::Released, this, [&s] { MapCanvasInput::MapMouseUp(s); });
    connect(BlockPalette, &PictureView::PicturePressed, this,
            [&s](const QPoint& p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
                MapCanvasInput::PaletteMouseDown(s, p, b, m);
            });
    connect(BlockPalette, &PictureView::PictureMoved, this,
            [&s](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) {
                MapCanvasInput::PaletteMouseMove(s, p);
            });
    connect(BlockPalette, &PictureView::PictureReleased, this, [&s] { MapCanvasInput::PaletteMouseUp(s); });
    connect(RandBox2, &PictureView::PicturePressed, this,
            [&s](const QPoint& p, Qt::MouseButton b, Qt::KeyboardModifiers) {
                MapCanvasInput::BorderMouseDown(s, p, b);
            });
    connect(RandBox2, &PictureView::PictureMoved, this,
            [&s](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) {
                MapCanvasInput::BorderMouseMove(s, p);
            });
    connect(RandBox2, &PictureView::PictureReleased, this, [&s] { MapCanvasInput::BorderMouseUp(s); });
    FitPaletteColumn();
}

void MapCanvasPanel::SetMapDoubled(bool doubled) {
    MapBox->SetDoubled(doubled);
}

void MapCanvasPanel::SetPaletteDoubled(bool doubled) {
    BlockPalette->SetDoubled(doubled);
    FitPaletteColumn();
}

// With a palette hint of 128 the area gets 128 + 21 = 149. The column takes the larger of that and
// the border picture's hint, so a wide border is not cut off.
void MapCanvasPanel::FitPaletteColumn() {
    const int width = BlockPalette->sizeHint().width() + PaletteColumnExtra;
    PaletteArea->setFixedWidth(width);
    Column->setFixedWidth(std::max(width, RandBox2->sizeHint().width()));
}

// Row 2 at scale 2 is 2 * 16 * 2 = 64 pixels down, as the bar counts shown pixels. The scroll bar
// itself limits a value past its end.
void MapCanvasPanel::ScrollPaletteToRow(int row) {
    PaletteArea->verticalScrollBar()->setValue(row * Cell * BlockPalette->ShownScale());
}

// The argument sets the view's flag, but UpdateNeighbours goes by the stored setting, so the
// setting must be written before this is called.
void MapCanvasPanel::ShowNeighbours(bool shown) {
    Neighbours->SetNeighboursShown(shown);
    UpdateNeighbours();
}

void MapCanvasPanel::UpdateNeighbours() {
    Neighbours->SetNeighbours(NeighboursShown()
                                  ? NeighbourPictures::Build(S, NeighbourPictures::OwnTilesetsSetting(S))
                                  : std::vector<NeighbourPicture>{});
}

bool MapCanvasPanel::NeighboursShown() const {
    return S.Profile.ReadProfileBool("NachbarMaps", ProfileSectionKind::Settings, true);
}

void MapCanvasPanel::ScrollHome() {
    MapArea->horizontalScrollBar()->setValue(0);
    MapArea->verticalScrollBar()->setValue(0);
}

MapCanvasPanel* MapCanvasPanel::Install(ShellWindow& window) {
    Session& s = window.S;
    QWidget* page = window.Pages()->widget(ShellWindow::PageMap);
    auto* panel = new MapCanvasPanel(s, page);
    window.AddToPage(ShellWindow::PageMap, panel, 100);
    panel->hide();
    panel->SetMapDoubled(window.IsChecked("MapDoppelt1"));
    panel->SetPaletteDoubled(window.IsChecked("PaletteDoppelt1"));
    TGrosserBlockFrom* enlarged = panel->Enlarged();

    MapCanvasHooks& ui = s.MapEdit.Ui;
    ui.ShowEnlargedView = [&window, enlarged] { enlarged->ShowDragged(window.IsChecked("MapDoppelt1")); };
    ui.RefreshEnlargedView = ui.ShowEnlargedView;
    ui.HideEnlargedView = [enlarged] { enlarged->hide(); };
    ui.ScrollBlockPalette = [panel](int row) { panel->ScrollPaletteToRow(row); };
    // The session may outlive the window (tests make several windows).
    connect(panel, &QObject::destroyed, [&s] {
        MapCanvasHooks& hooks = s.MapEdit.Ui;
        hooks.ShowEnlargedView = hooks.RefreshEnlargedView = hooks.HideEnlargedView = nullptr;
        hooks.ScrollBlockPalette = nullptr;
    });

    // Where opening a map reaches the page.
    MapHooks& maps = s.MapUi;
    ChainHook(maps.ShowSlot, [panel](MapSlotState state) {
        panel->setVisible(state == MapSlotState::Map || state == MapSlotState::Layout);
    });
    ChainHook(maps.MapOpened, [panel] { panel->ScrollHome(); });
    ChainHook(maps.ReloadConnections, [panel] { panel->UpdateNeighbours(); });
    ChainHook(maps.ConnectionsEdited, [panel] { panel->UpdateNeighbours(); });
    connect(panel->Neighbours, &NeighbourFrameView::NeighbourClicked, panel, [&s](int record) {
        const int direction = int(s.Connections.Records.at(size_t(record)).Direction);
        Connections::OpenConnectedMap(s, record, Connections::JumpText(s, direction));
    });
    window.Wire("NachbarMapsZeigen1",
                [&window, panel] { panel->ShowNeighbours(window.IsChecked("NachbarMapsZeigen1")); });
    window.SetItemEnabled("NachbarMapsZeigen1", true);
    window.Wire("NachbarnEigeneTilesets1", [panel] { panel->UpdateNeighbours(); });
    panel->Neighbours->SetNeighboursShown(panel->NeighboursShown());

    // Menu items.
    window.Wire("MapDoppelt1", [&window, panel] { panel->SetMapDoubled(window.IsChecked("MapDoppelt1")); });
    window.Wire("PaletteDoppelt1",
                [&window, panel] { panel->SetPaletteDoubled(window.IsChecked("PaletteDoppelt1")); });
    window.Wire("Gitter1", [&window, &s] {
        MapViewMenus::ApplyGrid(s, !window.NoMapShown() && IsMapPage(window.Pages()->currentIndex()));
    });
    window.Wire("BlockPaletteBreite1", [&window, &s] { MapViewMenus::ChangeBlockPaletteWidth(s, &window); });
    window.SetItemEnabled("BlockPaletteBreite1", true);

    connect(&window, &ShellWindow::PageEntered, panel, [&window, &s, enlarged](int page) {
        if (page == ShellWindow::PageMap && !window.NoMapShown())
            DrawMap(s);
        if (IsMapPage(page) && s.Gfx.Selection.BrushActive)
            enlarged->ShowBrush(page == ShellWindow::PageGehDaten, window.IsChecked("MapDoppelt1"));
    });
    auto reset = [panel, enlarged] {
        panel->hide();
        enlarged->hide();
    };
    connect(&window, &ShellWindow::RomLoaded, panel, reset);
    connect(&window, &ShellWindow::RomUnloaded, panel, reset);

    // The header bar's map combo boxes and the toolbar's selection frame.
    for (const char* name : {"Cbo_Main", "Cbo_Map"})
        if (auto* box = window.findChild<QComboBox*>(name))
            MapComboItemDelegate::InstallOn(box);
    ToolbarSelectionFrame::InstallOn(window.ToolBar());
    return panel;
}
