#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <vector>

// The map list as plain data: the widget shows it, tests read it. Nodes are
// kept in one vector; the tree order is given by Roots and Children.
enum class MapNodeKind {
    Category,     // a top node: "Aus Header", "Aus Ini", "Map Dateien"
    Group,        // level 1: a bank, map name, tileset, tileset group, or ini section
    Map,          // level 2: a map ("name (bank.map)")
    ReservedMap,  // level 2: a reserved entry of a bank's map list
    ReservedBank, // level 1: a reserved entry of the bank table
    MapFile,      // level 1 under "Map Dateien": a section of MapDateien.ini
    Layout,       // level 1 under "Layouts": an entry of the layout table that holds a layout
    EmptyLayout,  // level 1 under "Layouts": an entry without a layout (cannot be opened)
};

// The four pictures of the tree.
enum class MapNodePicture { Leaf = 0, Collapsed = 1, Expanded = 2, OpenMap = 3 };

struct MapListNode {
    QString Text;
    MapNodeKind Kind = MapNodeKind::Group;
    int Parent = -1;
    int Level = 0;
    std::vector<int> Children;
    int Bank = -1; // maps, reserved maps and banks; bank nodes of "Nach Bank.Map"
    int Map = -1;
    int Layout = 0; // layout entries: the 1-based number
};

// The order of the header part of the list.
enum class MapSortMode { BankMap = 0, MapName = 1, TilesetNumber = 2, TilesetGroup = 3, NameAndGroup = 4 };

class MapListTree {
public:
    void Clear();
    int Add(int parent, const QString& text, MapNodeKind kind, int bank = -1, int map = -1);
    int AddLayout(int parent, const QString& text, MapNodeKind kind, int number);
    // Removes a node that has no children (the last one added under its parent).
    void RemoveLeaf(int node);
    // Removes every child (and grandchild) of a node.
    void ClearChildren(int node);

    const MapListNode& Node(int index) const { return Nodes[size_t(index)]; }
    int NodeCount() const { return int(Nodes.size()); }
    const std::vector<int>& Roots() const { return RootNodes; }
    bool IsLive(int index) const { return index >= 0 && index < NodeCount() && !Dead[size_t(index)]; }

    // Every live node in tree order (depth first, children in order).
    std::vector<int> TreeOrder() const;
    // The first node in tree order whose text ends with text; -1 if none.
    int FindMapNode(const QString& text) const;
    // The node of layout number under "Layouts"; -1 if none.
    int FindLayoutNode(int number) const;
    QStringList ChildTexts(int node) const;

    static MapNodePicture Picture(bool hasChildren, bool expanded, bool isOpenMap);

    // A node's text as it fits width pixels: a map's name is cut, never its
    // "(bank.map)" at the end; other texts lose their end.
    static QString FittedText(const QString& text, const QFontMetrics& metrics, int width);

    // The top nodes (-1 when absent) and the node of the open map (or layout).
    int HeaderTreeNode = -1;
    int IniTreeNode = -1;
    int LayoutsNode = -1;
    int MapFilesNode = -1;
    int OpenMapNode = -1;

    // What the two combo boxes list in "Comboboxen" mode.
    QStringList MainComboItems;
    // The category whose children Cbo_Main offers (IniTreeNode, else HeaderTreeNode).
    int ComboParent() const { return IniTreeNode >= 0 ? IniTreeNode : HeaderTreeNode; }

private:
    std::vector<MapListNode> Nodes;
    std::vector<bool> Dead;
    std::vector<int> RootNodes;
};
