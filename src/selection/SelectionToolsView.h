#pragma once

#include <QObject>

class PictureView;
class Session;
class ShellWindow;

// The selection tool in the main window: it puts the outline over the map,
// movement and border views, takes their mouse while it is working (before
// the page's painting sees it), and wires the items of the "Bearbeiten"
// menu, the toolbar button, Escape and the block palette's context menu.
class SelectionToolsView : public QObject {
    Q_OBJECT
public:
    // After the map and movement pages are installed.
    static SelectionToolsView* Install(ShellWindow& window);

    // "Verwendung suchen" and "Block ersetzen…" for a block of the open
    // map's tilesets; canJump as BlockUsageDialog takes it.
    static void ShowUsage(Session& session, int block, QWidget* parent, bool canJump = true);
    static void ReplaceBlock(Session& session, int block, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SelectionToolsView(ShellWindow& window);
    void UpdateItems();

    ShellWindow& Window;
    Session& S;
    PictureView* MapBox = nullptr;
    PictureView* GehBox = nullptr;
    PictureView* BorderBox = nullptr;
};
