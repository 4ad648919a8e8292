#include "maps/MapListTree.h"

#include <algorithm>

void MapListTree::Clear() {
    Nodes.clear();
    Dead.clear();
    RootNodes.clear();
    HeaderTreeNode = IniTreeNode = LayoutsNode = MapFilesNode = OpenMapNode = -1;
    MainComboItems.clear();
}

// The parent must be -1 or an existing index. Links are indexes because push_back may move the
// nodes in memory.
int MapListTree::Add(int parent, const QString& text, MapNodeKind kind, int bank, int map) {
    MapListNode n;
    n.Text = text;
    n.Kind = kind;
    n.Parent = parent;
    n.Level = parent >= 0 ? Nodes[size_t(parent)].Level + 1 : 0;
    n.Bank = bank;
    n.Map = map;
    const int index = int(Nodes.size());
    Nodes.push_back(std::move(n));
    Dead.push_back(false);
    if (parent >= 0)
        Nodes[size_t(parent)].Children.push_back(index);
    else
        RootNodes.push_back(index);
    return index;
}

int MapListTree::AddLayout(int parent, const QString& text, MapNodeKind kind, int number) {
    const int index = Add(parent, text, kind);
    Nodes[size_t(index)].Layout = number;
    return index;
}

void MapListTree::RemoveLeaf(int node) {
    if (!IsLive(node))
        return;
    // Children go first, so none stays live under a removed parent.
    ClearChildren(node);
    std::vector<int>& siblings =
        Nodes[size_t(node)].Parent >= 0 ? Nodes[size_t(Nodes[size_t(node)].Parent)].Children : RootNodes;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    Dead[size_t(node)] = true;
    if (OpenMapNode == node)
        OpenMapNode = -1;
}

void MapListTree::ClearChildren(int node) {
    if (!IsLive(node))
        return;
    const std::vector<int> children = Nodes[size_t(node)].Children;
    for (int c : children) {
        // Works from the bottom up and forgets the open map if it is among the removed nodes.
        ClearChildren(c);
        Dead[size_t(c)] = true;
        if (OpenMapNode == c)
            OpenMapNode = -1;
    }
    Nodes[size_t(node)].Children.clear();
}

std::vector<int> MapListTree::TreeOrder() const {
    std::vector<int> order;
    order.reserve(Nodes.size());
    // Pushed in reverse so that the first comes off the stack first: roots 0 and 3, with 1 and 2
    // under 0, give 0, 1, 2, 3.
    std::vector<int> stack(RootNodes.rbegin(), RootNodes.rend());
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        order.push_back(n);
        const auto& children = Nodes[size_t(n)].Children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return order;
}

// An ending such as "(3.4)" finds a map whatever its name; an empty text matches the first node.
int MapListTree::FindMapNode(const QString& text) const {
    for (int n : TreeOrder())
        if (Nodes[size_t(n)].Text.endsWith(text))
            return n;
    return -1;
}

int MapListTree::FindLayoutNode(int number) const {
    if (!IsLive(LayoutsNode))
        return -1;
    for (int c : Nodes[size_t(LayoutsNode)].Children)
        if (Nodes[size_t(c)].Layout == number)
            return c;
    return -1;
}

QStringList MapListTree::ChildTexts(int node) const {
    QStringList texts;
    if (!IsLive(node))
        return texts;
    for (int c : Nodes[size_t(node)].Children)
        texts << Nodes[size_t(c)].Text;
    return texts;
}

MapNodePicture MapListTree::Picture(bool hasChildren, bool expanded, bool isOpenMap) {
    // Children outweigh the open map: such a node keeps its folder picture.
    if (hasChildren)
        return expanded ? MapNodePicture::Expanded : MapNodePicture::Collapsed;
    return isOpenMap ? MapNodePicture::OpenMap : MapNodePicture::Leaf;
}

QString MapListTree::FittedText(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const int bracket = text.lastIndexOf(" (");
    if (bracket <= 0 || !text.endsWith(')'))
        return metrics.elidedText(text, Qt::ElideRight, width);
    const QString number = text.mid(bracket);
    const int room = width - metrics.horizontalAdvance(number);
    const QString name = metrics.elidedText(text.left(bracket), Qt::ElideRight, std::max(0, room));
    return name + number;
}
