#pragma once

#include "selection/BlockUsage.h"

#include <QDialog>

class QLabel;
class QTreeWidget;
class Session;

// "Verwendung suchen": the maps of every bank that use a block of the open
// map's tilesets, with their tileset pair and how many cells hold it. A
// double click (or "Springen") opens the map with those cells marked.
class BlockUsageDialog : public QDialog {
    Q_OBJECT
public:
    // canJump false: the list only (the block editor holds the tileset pair
    // while it is open, so no other map can be opened from it).
    BlockUsageDialog(Session& session, int block, bool canJump, QWidget* parent = nullptr);

    QTreeWidget* List() const { return Tree; }
    // A list of maps with their names, tileset pairs and cell counts, as
    // this window and the replacement's preview show them.
    static QTreeWidget* MakeList(Session& session, QWidget* parent, const char* name);
    static void FillList(Session& session, QTreeWidget* list, const std::vector<BlockUsage::Use>& uses);
    // Opens the map of row and marks the block's cells; false when it did not open.
    bool JumpTo(int row);

private:
    Session& S;
    int Block;
    bool CanJump;
    QLabel* Summary = nullptr;
    QTreeWidget* Tree = nullptr;
};
