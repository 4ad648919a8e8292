#include "selection/SelectionToolsView.h"

#include "app/Session.h"
#include "app/ShellWindow.h"
#include "gfx/PictureView.h"
#include "mapedit/MapCanvasInput.h"
#include "maps/MapHooks.h"
#include "selection/BlockUsageDialog.h"
#include "selection/ReplaceBlockDialog.h"
#include "selection/SelectionCommands.h"
#include "selection/SelectionInput.h"
#include "selection/SelectionOverlayView.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QTabWidget>

namespace {
constexpr const char* Section = "Auswahl";

// The items that work on the selection, enabled while a map page is shown.
const char* const SelectionItems[] = {"Auswahlwerkzeug1", "Img_Select",          "Ausschneiden1",
                                      "Kopieren1",        "Einfuegen1",          "AuswahlLoeschen1",
                                      "AllesAuswaehlen1", "HorizontalSpiegeln1", "VertikalSpiegeln1"};

const char* const LayerItems[] = {"EinfuegenAlles1", "EinfuegenBloecke1", "EinfuegenGehDaten1"};

// The toolbar button's picture: a dashed frame, as the selection looks.
QIcon SelectionIcon() {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPen pen(QColor(40, 40, 40), 2, Qt::CustomDashLine);
    pen.setDashPattern({2, 2});
    painter.setPen(pen);
    painter.drawRect(3, 3, 17, 17);
    return QIcon(picture);
}
} // namespace

SelectionToolsView::SelectionToolsView(ShellWindow& window)
    : QObject(&window), Window(window), S(window.S) {
    setObjectName("SelectionTools");
}

SelectionToolsView* SelectionToolsView::Install(ShellWindow& window) {
    auto* tools = new SelectionToolsView(window);
    Session& s = window.S;
    tools->MapBox = window.findChild<PictureView*>("MapBox");
    tools->GehBox = window.findChild<PictureView*>("GehBox");
    tools->BorderBox = window.findChild<PictureView*>("RandBox2");
    using Shows = SelectionOverlayView::Shows;
    if (tools->MapBox)
        new SelectionOverlayView(s, tools->MapBox, Shows::MapCells);
    if (tools->GehBox)
        new SelectionOverlayView(s, tools->GehBox, Shows::PermissionCells);
    if (tools->BorderBox)
        new SelectionOverlayView(s, tools->BorderBox, Shows::BorderCells);
    for (PictureView* view : {tools->MapBox, tools->GehBox, tools->BorderBox})
        if (view)
            view->installEventFilter(tools);

    // The tool: a check item and the toolbar button, kept alike.
    QAction* toolItem = window.Action("Auswahlwerkzeug1");
    QAction* toolButton = window.Action("Img_Select");
    toolButton->setCheckable(true);
    toolButton->setIcon(SelectionIcon());
    auto switchTool = [&s](bool on) { SelectionCommands::SetToolOn(s, on); };
    window.Wire("Auswahlwerkzeug1", [toolItem, switchTool] { switchTool(toolItem->isChecked()); });
    window.Wire("Img_Select", [toolButton, switchTool] { switchTool(toolButton->isChecked()); });
    connect(&s.CellSelection.Signals, &CellSelectionSignals::ToolSwitched, tools,
            [toolItem, toolButton](bool on) {
                toolItem->setChecked(on);
                toolButton->setChecked(on);
            });

    window.Wire("Kopieren1", [&s] { SelectionCommands::Copy(s); });
    window.Wire("Ausschneiden1", [&s] { SelectionCommands::Cut(s); });
    window.Wire("Einfuegen1", [&s] { SelectionCommands::PasteFromClipboard(s); });
    window.Wire("AuswahlLoeschen1", [&s] { SelectionCommands::Delete(s); });
    window.Wire("AllesAuswaehlen1", [&s] { SelectionCommands::SelectAll(s); });
    window.Wire("HorizontalSpiegeln1", [&s] { SelectionCommands::Flip(s, true); });
    window.Wire("VertikalSpiegeln1", [&s] { SelectionCommands::Flip(s, false); });

    // What a paste writes: one of three, kept in the settings.
    auto* layers = new QActionGroup(tools);
    for (int i = 0; i < 3; ++i) {
        QAction* item = window.Action(LayerItems[i]);
        layers->addAction(item);
        item->setChecked(int(SelectionCommands::PasteLayers(s)) == i);
        window.Wire(LayerItems[i],
                    [&s, i] { SelectionCommands::SetPasteLayers(s, PieceEdits::PasteLayers(i)); });
        window.SetItemEnabled(LayerItems[i], true);
    }
    window.SetItemEnabled("AusschneidenLeert1", true);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName("SelectionEscape");
    connect(escape, &QShortcut::activated, tools, [&s] { SelectionCommands::Cancel(s); });

    // The block palette's context menu (without Ctrl: Ctrl and the right
    // button drag out a rectangle there).
    if (auto* palette = window.findChild<PictureView*>("BlockPalette")) {
        palette->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(palette, &QWidget::customContextMenuRequested, tools,
                [&s, &window, palette](const QPoint& at) {
                    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
                        return;
                    const int block =
                        MapCanvasInput::PaletteBlockAt(s, MapCanvasInput::CellAt(palette->PixelAt(at)));
                    if (block < 0)
                        return;
                    QMenu menu(palette);
                    menu.setObjectName("BlockPaletteMenu");
                    QAction* usage = menu.addAction(s.Texts(Section, "40", "Verwendung suchen"));
                    usage->setObjectName("VerwendungSuchen");
                    QAction* replace = menu.addAction(s.Texts(Section, "41", "Block ersetzen…"));
                    replace->setObjectName("BlockErsetzen");
                    QAction* chosen = menu.exec(palette->mapToGlobal(at));
                    if (chosen == usage)
                        ShowUsage(s, block, &window);
                    else if (chosen == replace)
                        ReplaceBlock(s, block, &window);
                });
    }

    MapHooks& maps = s.MapUi;
    ChainHook(maps.MapOpened, [&s, tools] {
        SelectionCommands::Reset(s);
        tools->UpdateItems();
    });
    ChainHook(maps.ShowSlot, [tools](MapSlotState) { tools->UpdateItems(); });
    connect(&window, &ShellWindow::PageEntered, tools, [tools](int) { tools->UpdateItems(); });
    connect(&window, &ShellWindow::RomLoaded, tools, [&s, tools] {
        SelectionCommands::Reset(s);
        tools->UpdateItems();
    });
    tools->UpdateItems();
    return tools;
}

void SelectionToolsView::UpdateItems() {
    const int page = Window.Pages()->currentIndex();
    const bool on = S.Rom.IsOpen && !Window.NoMapShown() && S.LoadedMap.HeaderOffset != 0 &&
                    (page == ShellWindow::PageMap || page == ShellWindow::PageGehDaten);
    for (const char* item : SelectionItems)
        Window.SetItemEnabled(item, on);
}

void SelectionToolsView::ShowUsage(Session& s, int block, QWidget* parent, bool canJump) {
    BlockUsageDialog dialog(s, block, canJump, parent);
    dialog.exec();
}

void SelectionToolsView::ReplaceBlock(Session& s, int block, QWidget* parent) {
    ReplaceBlockDialog dialog(s, block, parent);
    dialog.exec();
}

bool SelectionToolsView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* view = static_cast<PictureView*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pixel = view->PixelAt(mouse->position().toPoint());
    const bool border = view == BorderBox;
    switch (type) {
    case QEvent::MouseButtonPress:
        return border ? SelectionInput::BorderMouseDown(S, pixel, mouse->button(), mouse->modifiers())
                      : SelectionInput::MapMouseDown(S, pixel, mouse->button(), mouse->modifiers());
    case QEvent::MouseMove:
        return border ? SelectionInput::BorderMouseMove(S, pixel) : SelectionInput::MapMouseMove(S, pixel);
    default:
        return border ? SelectionInput::BorderMouseUp(S) : SelectionInput::MapMouseUp(S);
    }
}
