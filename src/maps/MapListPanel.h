#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class Session;
class ShellWindow;

// The map list on the left of the main window (`MapList`) and the compact
// way to choose a map above the pages (`Cbo_Main`, `Cbo_Map`). Both show
// the session's MapListTree; clicks become calls of the map core.
class MapListPanel : public QWidget {
    Q_OBJECT
public:
    explicit MapListPanel(Session& session, QWidget* parent = nullptr);

    // Puts the panel, the combo bar and the sort box into the main window,
    // wires the map menu items and the window's hooks of the map core.
    static MapListPanel* Install(ShellWindow& window);

    QTreeWidget* Tree() const { return MapList; }
    QWidget* ComboBar() const { return Bar; }
    QComboBox* MainCombo() const { return Cbo_Main; }
    QComboBox* MapCombo() const { return Cbo_Map; }

    // The width at which the tree shows its widest text whole.
    int FittingWidth() const;
    // Rebuilds the widgets from the session's tree.
    void ShowTree();
    // Selects a node (-1: none) and refreshes the pictures.
    void SelectNode(int node);
    int SelectedNode() const;
    QTreeWidgetItem* ItemOf(int node) const;
    // Shows the combo bar instead of the tree, or the reverse.
    void SetComboMode(bool combos);

    // Our own four pictures: leaf, collapsed, expanded, open map.
    static std::array<QIcon, 4> NodeIcons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdatePicture(QTreeWidgetItem* item);
    void UpdateAllPictures();
    void MainComboChanged(int index);
    void MapComboChosen(int index);

    Session& S;
    QTreeWidget* MapList = nullptr;
    QWidget* Bar = nullptr;
    QComboBox* Cbo_Main = nullptr;
    QComboBox* Cbo_Map = nullptr;
    std::vector<QTreeWidgetItem*> Items; // by node index
    std::array<QIcon, 4> Icons;
    int PicturedOpenNode = -1;
    bool Filling = false;
};
