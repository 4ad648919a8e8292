#include "maps/MapListPanel.h"

#include "app/Session.h"
#include "maps/MapHooks.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Item data role that holds the node index; it lies in Qt's user range, so it can't collide with
// text or icon.
constexpr int NodeRole = Qt::UserRole + 1;

// The fill is needed because a new QPixmap starts with undefined pixels.
QPixmap Canvas() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon LeafIcon() {
    QPixmap p = Canvas();
    QPainter g(&p);
    g.setPen(QColor(0x40, 0x60, 0x40));
    g.setBrush(QColor(0x9C, 0xD0, 0x8C));
    // An outline drawn with a one pixel pen covers one pixel more than its size: 3 + 9 puts the
    // right and bottom edges at 12.
    g.drawRect(3, 3, 9, 9);
    g.setPen(QColor(0x40, 0x80, 0x40));
    g.drawLine(5, 7, 10, 7);
    g.drawLine(7, 5, 7, 10);
    return QIcon(p);
}

QIcon FolderIcon(bool open) {
    QPixmap p = Canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QColor(0x80, 0x60, 0x10));
    g.setBrush(QColor(0xE8, 0xC0, 0x50));
    g.drawRect(1, 3, 5, 2);
    if (open) {
        g.drawRect(1, 5, 12, 8);
        QPainterPath lid;
        // The lid is a slanted shape over the folder's body; its lower edge at 13 meets the body's
        // bottom, 5 + 8.
        lid.moveTo(3, 7);
        lid.lineTo(15, 7);
        lid.lineTo(13, 13);
        lid.lineTo(1, 13);
        lid.closeSubpath();
        g.setBrush(QColor(0xF8, 0xDC, 0x80));
        g.drawPath(lid);
    } else {
        g.drawRect(1, 5, 13, 8);
    }
    return QIcon(p);
}

QIcon OpenMapIcon() {
    QPixmap p = Canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0x90, 0x20, 0x20));
    g.setBrush(QColor(0xF0, 0x60, 0x40));
    g.drawRect(2, 2, 11, 11);
    g.setBrush(Qt::white);
    g.setPen(Qt::NoPen);
    g.drawEllipse(QPointF(7.5, 7.5), 2.5, 2.5);
    return QIcon(p);
}

// Draws a map's text cut in its name, so that "(bank.map)" stays readable
// however narrow the list is.
class FittedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
        item.text = MapListTree::FittedText(item.text, item.fontMetrics, text.width() - 2 * margin);
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    }
};
} // namespace

std::array<QIcon, 4> MapListPanel::NodeIcons() {
    // The order must follow the values of MapNodePicture, since UpdatePicture uses the picture as
    // an index: Expanded = 2 picks FolderIcon(true).
    return {LeafIcon(), FolderIcon(false), FolderIcon(true), OpenMapIcon()};
}

MapListPanel::MapListPanel(Session& session, QWidget* parent)
    : QWidget(parent), S(session), Icons(NodeIcons()) {
    setObjectName("MapListPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MapList = new QTreeWidget(this);
    MapList->setObjectName("MapList");
    MapList->setHeaderHidden(true);
    MapList->setColumnCount(1);
    MapList->setUniformRowHeights(true);
    MapList->installEventFilter(this);
    MapList->setItemDelegate(new FittedTextDelegate(MapList));
    layout->addWidget(MapList);

    Bar = new QWidget;
    Bar->setObjectName("MapComboBar");
    auto* barLayout = new QHBoxLayout(Bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    Cbo_Main = new QComboBox(Bar);
    Cbo_Main->setObjectName("Cbo_Main");
    Cbo_Map = new QComboBox(Bar);
    Cbo_Map->setObjectName("Cbo_Map");
    // Their owner-drawn look comes with the map page (MapComboItemDelegate).
    for (QComboBox* box : {Cbo_Main, Cbo_Map}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
    }
    barLayout->addWidget(Cbo_Main, 1);
    barLayout->addWidget(Cbo_Map, 2);
    Bar->hide();

    connect(MapList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            Maps::MapListDblClick(S, item->data(0, NodeRole).toInt());
        UpdateAllPictures();
    });
    connect(MapList, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { UpdatePicture(item); });
    connect(MapList, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { UpdatePicture(item); });
    connect(Cbo_Main, &QComboBox::currentIndexChanged, this, &MapListPanel::MainComboChanged);
    connect(Cbo_Map, &QComboBox::activated, this, &MapListPanel::MapComboChosen);
}

int MapListPanel::FittingWidth() const {
    // The widest text at its depth, with its picture, the margins, the
    // scroll bar and the frame.
    const QFontMetrics metrics(MapList->font());
    const int indent = MapList->indentation();
    const int icon = MapList->iconSize().isValid() ? MapList->iconSize().width() : 16;
    int widest = 0;
    const MapListTree& tree = S.MapList;
    for (int n : tree.TreeOrder()) {
        const MapListNode& node = tree.Node(n);
        widest = std::max(widest, (node.Level + 1) * indent + icon + metrics.horizontalAdvance(node.Text));
    }
    return widest + 16 + MapList->verticalScrollBar()->sizeHint().width() + 2 * MapList->frameWidth();
}

void MapListPanel::ShowTree() {
    // Clearing and filling Cbo_Main changes its index; the flag keeps MainComboChanged from acting
    // on a half built state.
    Filling = true;
    const MapListTree& tree = S.MapList;
    MapList->clear();
    // Sized by all nodes, removed ones included, so that a node index fits directly; removed nodes
    // keep nullptr.
    Items.assign(size_t(tree.NodeCount()), nullptr);
    // Tree order puts a parent before its children, so the parent's item already exists when a
    // child needs it.
    for (int n : tree.TreeOrder()) {
        const MapListNode& node = tree.Node(n);
        QTreeWidgetItem* item =
            node.Parent >= 0 ? new QTreeWidgetItem(Items[size_t(node.Parent)]) : new QTreeWidgetItem(MapList);
        item->setText(0, node.Text);
        item->setData(0, NodeRole, n);
        Items[size_t(n)] = item;
    }
    PicturedOpenNode = tree.OpenMapNode;
    // Pictures come after the whole tree is built, because a node's picture depends on whether its
    // item has children.
    for (QTreeWidgetItem* item : Items)
        if (item)
            UpdatePicture(item);
    Cbo_Main->clear();
    Cbo_Map->clear();
    Cbo_Main->addItems(tree.MainComboItems);
    // Adding to an empty box selects entry 0. Without this reset, choosing the first entry would
    // be no change and Cbo_Map would stay empty.
    Cbo_Main->setCurrentIndex(-1);
    Filling = false;
}

// Gives nullptr for -1, for an index beyond the last ShowTree and for a removed node.
QTreeWidgetItem* MapListPanel::ItemOf(int node) const {
    return node >= 0 && node < int(Items.size()) ? Items[size_t(node)] : nullptr;
}

int MapListPanel::SelectedNode() const {
    const QTreeWidgetItem* item = MapList->currentItem();
    return item ? item->data(0, NodeRole).toInt() : -1;
}

// A node without an item leaves the current selection as it is; the pictures are refreshed either
// way.
void MapListPanel::SelectNode(int node) {
    if (QTreeWidgetItem* item = ItemOf(node)) {
        MapList->setCurrentItem(item);
        MapList->scrollToItem(item);
    }
    UpdateAllPictures();
}

void MapListPanel::UpdatePicture(QTreeWidgetItem* item) {
    const int node = item->data(0, NodeRole).toInt();
    const MapNodePicture picture =
        MapListTree::Picture(item->childCount() > 0, item->isExpanded(), node == S.MapList.OpenMapNode);
    item->setIcon(0, Icons[size_t(picture)]);
}

void MapListPanel::UpdateAllPictures() {
    // Only the old and the new open map change their picture.
    const int open = S.MapList.OpenMapNode;
    if (open == PicturedOpenNode)
        return;
    // Either lookup may find nothing, for instance when no map was open before (-1).
    if (QTreeWidgetItem* old = ItemOf(PicturedOpenNode))
        UpdatePicture(old);
    if (QTreeWidgetItem* now = ItemOf(open))
        UpdatePicture(now);
    PicturedOpenNode = open;
}

bool MapListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MapList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key, Key_Enter the one on the number pad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QTreeWidgetItem* item = MapList->currentItem();
            if (item &&
                Maps::MapListEnter(S, item->data(0, NodeRole).toInt()) == Maps::EnterResult::ToggleExpand)
                item->setExpanded(!item->isExpanded());
            UpdateAllPictures();
            MapList->viewport()->update();
            // Ends the key press here, so the tree's own Enter handling doesn't run as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MapListPanel::SetComboMode(bool combos) {
    Bar->setVisible(combos);
    MapList->setVisible(!combos);
}

// Relies on MainComboItems having the order of ComboParent's children: with IniTreeNode present,
// index 2 lists the maps of its third child. An index outside the children leaves Cbo_Map empty.
void MapListPanel::MainComboChanged(int index) {
    if (Filling)
        return;
    Cbo_Map->clear();
    const MapListTree& tree = S.MapList;
    const int parent = tree.ComboParent();
    if (index < 0 || !tree.IsLive(parent) || index >= int(tree.Node(parent).Children.size()))
        return;
    Cbo_Map->addItems(tree.ChildTexts(tree.Node(parent).Children[size_t(index)]));
    Cbo_Map->setCurrentIndex(-1);
}

void MapListPanel::MapComboChosen(int index) {
    if (Filling || index < 0)
        return;
    Maps::ComboMapChosen(S, Cbo_Map->itemText(index));
}

// ---------------------------------------------------------------------------
// The map subsystem in the main window.

#include "app/ShellWindow.h"

#include <QAction>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>

namespace {
// The position in this array and the next is the MapSortMode value, so both must keep the enum's
// order.
const char* const SortItemNames[] = {"NachBankMap1", "NachMapName1", "NachTilesetNummer1",
                                     "NachTilesetGruppierung1", "MixMapNameTileset1"};
// The sort box's texts (section "Menue"); the third differs from its menu item.
const char* const SortComboTexts[] = {"Nach Bank.Map", "Nach MapName", "Nach TilsetNummer",
                                      "Nach TilesetGruppierung", "Mix MapName + Tileset"};

// Refills the box in the current language without triggering a new sort. The index is read before
// clear() resets it to -1; a box that was still empty takes the mode from the settings. Entry 2
// uses key 12722.
void FillSortBox(Session& s, QComboBox* box) {
    const QSignalBlocker block(box);
    const int current = box->currentIndex();
    box->clear();
    for (int i = 0; i < 5; ++i)
        box->addItem(s.Texts("Menue", QString::number(12720 + i), QString::fromUtf8(SortComboTexts[i])));
    box->setCurrentIndex(current >= 0 ? current : int(MapListBuilder::SortModeSetting(s)));
}

} // namespace

MapListPanel* MapListPanel::Install(ShellWindow& window) {
    Session& s = window.S;
    auto* panel = new MapListPanel(s, window.LeftPanelWidget());
    window.LeftLayout()->addWidget(panel, 1);
    window.TopBarLayout()->addWidget(panel->ComboBar());

    auto* sortBox = new QComboBox(window.ToolBar());
    sortBox->setObjectName("Cbo_HeaderSortierung");
    FillSortBox(s, sortBox);
    sortBox->setCurrentIndex(int(MapListBuilder::SortModeSetting(s)));
    sortBox->setEnabled(false);
    window.ToolBar()->addWidget(sortBox);

    // Where the map core reaches the window.
    MapHooks& ui = s.MapUi;
    ui.SetCaption = [&window](const QString& text) { window.ShowMapCaption(text); };
    ui.SetStatus = [&window](int panelIndex, const QString& text) { window.SetStatus(panelIndex, text); };
    // The map page's views follow ShowSlot themselves (the map canvas).
    ui.ShowSlot = [&window](MapSlotState state) {
        window.SetShownSlot(state);
        if (state == MapSlotState::NewMap || state == MapSlotState::NewBank) {
            // Without a map only the map page can be shown.
            window.ShowCreateButtons(false, false);
            window.Pages()->setCurrentIndex(ShellWindow::PageMap);
        }
        window.ShowCreateButtons(state == MapSlotState::NewMap, state == MapSlotState::NewBank);
    };
    ui.SelectListNode = [panel](int node) { panel->SelectNode(node); };
    ui.ListRebuilt = [panel] { panel->ShowTree(); };
    ui.MapOpened = [&window] { window.MenueFreischalten(); };

    // Menu items and tool bar.
    window.Wire("OpenMap1", [&window, &s] { Maps::MapOeffnen(s, &window); });
    window.Wire("VorherigeMapffnen1", [&s] { Maps::VorherigeMapffnen1Click(s); });
    window.Wire("Img_PrevMap", [&s] { Maps::VorherigeMapffnen1Click(s); });
    window.Wire("NeuesIniAusHeadererstellen1", [&s] { MapListBuilder::NeuesIniAusHeadererstellen(s); });
    auto setSortMode = [&window, &s, sortBox](int mode) {
        for (int i = 0; i < 5; ++i)
            window.Action(SortItemNames[i])->setChecked(i == mode);
        const QSignalBlocker block(sortBox);
        sortBox->setCurrentIndex(mode);
        Maps::SetSortMode(s, MapSortMode(mode));
    };
    for (int i = 0; i < 5; ++i) {
        window.Wire(SortItemNames[i], [&window, setSortMode, i] {
            // Clicking the checked item unchecks it: the list falls back to bank order.
            setSortMode(window.Action(SortItemNames[i])->isChecked() ? i : 0);
        });
        window.SetItemEnabled(SortItemNames[i], true);
    }
    connect(sortBox, &QComboBox::currentIndexChanged, panel,
            [setSortMode](int index) { setSortMode(index < 0 ? 0 : index); });
    window.Wire("NurausHeader1", [&window, &s] {
        const bool on = window.IsChecked("NurausHeader1");
        if (on)
            window.Action("NurAusIni1")->setChecked(false);
        Maps::SetListSource(s, on, false);
    });
    window.Wire("NurAusIni1", [&window, &s] {
        const bool on = window.IsChecked("NurAusIni1");
        if (on)
            window.Action("NurausHeader1")->setChecked(false);
        Maps::SetListSource(s, false, on);
    });
    for (const char* name : {"NurausHeader1", "NurAusIni1", "NeuesIniAusHeadererstellen1"})
        window.SetItemEnabled(name, true);
    window.Wire("Comboboxen1", [&window, panel] { panel->SetComboMode(window.IsChecked("Comboboxen1")); });
    panel->SetComboMode(window.IsChecked("Comboboxen1"));

    // The window's own events.
    connect(&window, &ShellWindow::RomLoaded, panel, [&window, &s, panel, sortBox] {
        MapListBuilder::BuildMapList(s);
        window.OfferLeftPanelWidth(panel->FittingWidth());
        sortBox->setEnabled(true);
        window.SetItemEnabled("VorherigeMapffnen1", true);
        if (!s.MapList.Roots().empty())
            panel->SelectNode(s.MapList.Roots().front());
        if (!window.IsChecked("Comboboxen1"))
            panel->Tree()->setFocus();
    });
    connect(&window, &ShellWindow::RomUnloaded, panel, [&window, &s, panel, sortBox] {
        s.MapList.Clear();
        panel->ShowTree();
        sortBox->setEnabled(false);
        window.SetItemEnabled("VorherigeMapffnen1", false);
    });
    connect(&window, &ShellWindow::OpenMapRequested, panel,
            [&window, &s](const QString& ref) { Maps::MapOeffnen(s, ref, true, &window); });
    connect(&window, &ShellWindow::LanguageChanged, panel, [&s, sortBox] {
        FillSortBox(s, sortBox);
        // The top nodes and the reserved entries are texts of the language.
        if (s.Rom.IsOpen && s.MapList.NodeCount() > 0) {
            MapListBuilder::BuildMapList(s);
            Maps::ReselectOpenMap(s);
        }
    });
    return panel;
}
