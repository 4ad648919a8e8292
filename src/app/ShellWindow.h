#pragma once

#include "maps/MapHooks.h"

#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <functional>

class QAction;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class Session;

// What a page or tool window of a subsystem sees of the main window when it
// installs itself: the pages, the menu and toolbar items, the panels around
// the pages, the status bar and the window's events. The main window is one;
// a test installs a page into a small shell of its own.
class ShellWindow : public QMainWindow {
    Q_OBJECT
public:
    enum PageIndex { PageMap = 0, PageGehDaten = 1, PageEvents = 2, PageWildePokemon = 3, PageHeader = 4 };

    explicit ShellWindow(Session& session, QWidget* parent = nullptr);

    Session& S;
    // The music names of the open ROM, for the header page.
    QStringList MusicList;

    // The five pages and the layout a subsystem's widgets go into.
    virtual QTabWidget* Pages() const = 0;
    virtual QVBoxLayout* PageLayout(int page) const = 0;
    // Puts a subsystem's widget on a page, above the page's closing stretch.
    virtual void AddToPage(int page, QWidget* widget, int stretch = 0) = 0;
    // The scroll area of a page that shows the map picture (pages 0 to 2).
    virtual QScrollArea* ScrollAreaOf(int page) const = 0;
    virtual QVBoxLayout* LeftLayout() const = 0;
    virtual QWidget* LeftPanelWidget() const = 0;
    // Gives the map list a width of its own until the user drags the
    // splitter (whose width is then kept); at most half the window.
    virtual void OfferLeftPanelWidth(int width) = 0;
    // The bar above the pages that holds the map combo boxes.
    virtual QVBoxLayout* TopBarLayout() const = 0;
    virtual QToolBar* ToolBar() const = 0;

    // Menu and toolbar items by object name. Wire connects one and makes it
    // available; an item nobody wired stays disabled.
    virtual QAction* Action(const QString& objectName) const = 0;
    virtual void Wire(const QString& objectName, std::function<void()> handler) = 0;
    // Enables an item when it is available (wired) and enabled is set.
    virtual void SetItemEnabled(const QString& objectName, bool enabled) = 0;
    virtual bool IsChecked(const QString& objectName) const = 0;
    // Enables the menus that need an open map.
    virtual void MenueFreischalten() = 0;

    virtual void SetStatus(int panel, const QString& text) = 0;
    // The title names the open map and ends in " *" while edits are pending.
    virtual void ShowMapCaption(const QString& caption) = 0;

    // Whether no map is open in the chosen slot (the create buttons are shown).
    virtual bool NoMapShown() const = 0;
    virtual void ShowCreateButtons(bool map, bool bank) = 0;
    virtual QPushButton* MakeMapButton() const = 0;
    virtual QPushButton* MakeBankButton() const = 0;

    // Puts a tool window that is about to be shown beside the window that
    // owns it. Without a window manager a new window sits at 0,0, over the
    // menu bar: to the right of the owner when there is room, else at the
    // screen's right edge below the owner's menus.
    static void PlaceBesideOwner(QWidget* tool);

    // The pages other than the map page are built when first entered, not
    // at start: a subsystem leaves its builder here, which fills the page
    // with what the open ROM and map show. BuildPage builds a page now (for
    // a part that needs its widgets before the user goes there); it does
    // nothing for a page built already or without a builder.
    void BuildOnFirstEntry(int page, std::function<void()> build);
    void BuildPage(int page);
    // What the map view shows for the chosen slot, as the map core last said
    // (the map list's ShowSlot stores it before the pages follow).
    MapSlotState ShownSlot() const { return Slot; }
    void SetShownSlot(MapSlotState state) { Slot = state; }
    // Gives a page or window built after the start the language and font
    // every other one has (the main window relabels; a test shell does not).
    virtual void RelabelBuilt(QWidget*) {}

protected:
    // The builders of the pages not entered yet.
    QMap<int, std::function<void()>> PageBuilders;

private:
    MapSlotState Slot = MapSlotState::Missing;

signals:
    // A ROM was loaded (the map list is built from here on).
    void RomLoaded();
    // The loaded ROM was given up (no map table): panels clear themselves.
    void RomUnloaded();
    // Asks the map subsystem to open "Bank.Map" (typed, start-up).
    void OpenMapRequested(const QString& ref);
    void LanguageChanged();
    void PageEntered(int page);
};
