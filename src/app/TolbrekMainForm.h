#pragma once

#include "app/StartupArgs.h"

#include <QMainWindow>
#include <QMap>
#include <QSet>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class MessageBoxDialog;
class OffsetChooserDialog;
class QtTranslations;
class Session;

// The main window: menus, toolbar, the map list panel on the left, the five
// pages and the status bar. The subsystems put their panels into it and wire
// their menu items with Wire(); an item nobody wired stays disabled.
class TTolbrekMainForm : public QMainWindow {
    Q_OBJECT
public:
    enum PageIndex { PageMap = 0, PageGehDaten = 1, PageEvents = 2, PageWildePokemon = 3, PageHeader = 4 };

    explicit TTolbrekMainForm(Session& session, QWidget* parent = nullptr);
    ~TTolbrekMainForm() override;

    Session& S;

    QAction* Action(const QString& objectName) const;
    QMenu* MenuNamed(const QString& objectName) const;
    // Connects a menu item or toolbar picture and makes it available.
    void Wire(const QString& objectName, std::function<void()> handler);
    // Enables an item when it is available (wired) and enabled is set.
    void SetItemEnabled(const QString& objectName, bool enabled);
    bool IsChecked(const QString& objectName) const;

    QTabWidget* Pages() const { return PageControl; }
    QVBoxLayout* PageLayout(int page) const;
    // Puts a subsystem's widget on a page, above the page's closing stretch.
    void AddToPage(int page, QWidget* widget, int stretch = 0);
    QVBoxLayout* LeftLayout() const { return LeftPanelLayout; }
    QWidget* LeftPanelWidget() const { return LeftPanel; }
    // Gives the map list a width of its own until the user drags the
    // splitter (whose width is then kept); at most half the window.
    void OfferLeftPanelWidth(int width);
    // Puts a tool window that is about to be shown beside the window that
    // owns it. Without a window manager a new window sits at 0,0, over the
    // menu bar: to the right of the owner when there is room, else at the
    // screen's right edge below the owner's menus.
    static void PlaceBesideOwner(QWidget* tool);
    // The bar above the pages that holds the map combo boxes.
    QVBoxLayout* TopBarLayout() const { return TopLayout; }
    QToolBar* ToolBar() const { return Tools; }
    // The scroll area of a page that shows the map picture (pages 0 to 2).
    QScrollArea* ScrollAreaOf(int page) const;

    void SetStatus(int panel, const QString& text);
    QString StatusText(int panel) const;

    // Handlers of the loading and saving menu items.
    void Load1Click(bool reload);
    void NeuLaden1Click();
    void Save1Click();
    void SaveAs1Click();
    void LoadMusik();
    void ShowRomDetails();
    void MenueFreischalten();
    void MenueSperren();
    void ZuletztGeoeffneteRomsAktualisieren(bool add);
    void ZuletztGeoeffnetesRomClick(int entry);
    // Applies the language to the whole window; fromMenu stores the choice.
    void SpracheAendernClick(int languageIndex, bool fromMenu);
    // Uses the command line once: opens the ROM (with the backup the
    // settings ask for), the map and the page.
    void ApplyStartup(const StartupArgs& args);
    // Shows the window as it was left: maximised or at its stored place.
    void ShowAsStored();
    // The size of the first start: 1280 x 800, or the screen when smaller.
    static QRect FirstStartGeometry(const QRect& available);

    // The title names the open map ("Tolbrek - NAME (3.1)") and ends in
    // " *" while edits are pending.
    void ShowMapCaption(const QString& caption);
    void RefreshCaption();
    bool PendingChanges() const;
    // The windows this one relabels: itself and every window it owns.
    QList<QWidget*> OwnedWindows() const;

    // Whether no map is open in the chosen slot (the create buttons are shown).
    bool NoMapShown() const;
    void ShowCreateButtons(bool map, bool bank);

    QPushButton* MakeMapButton() const { return Cmd_MakeMap; }
    QPushButton* MakeBankButton() const { return Cmd_MakeBank; }
    QStringList MusicList;

signals:
    // A ROM was loaded (the map list is built from here on).
    void RomLoaded();
    // The loaded ROM was given up (no map table): panels clear themselves.
    void RomUnloaded();
    // Asks the map subsystem to open "Bank.Map" (typed, start-up).
    void OpenMapRequested(const QString& ref);
    void LanguageChanged();
    void PageEntered(int page);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildPages();
    void ApplySettings();
    void WireOwnItems();
    void InstallSubsystems();
    void RelabelMenus();
    void PageChanging(int index);
    static void SyncScrollPosition(QScrollArea* from, QScrollArea* to);
    void SetLoadTime(qint64 milliseconds);
    void ShowWildNote();
    void NoMapTableFound();
    void MakeBackupNow();
    void SetRecentMaximum();
    void ClearRecentList();
    void RestoreGeometry();
    void StoreGeometry();
    void ShowUnavailableNotes();
    void RelabelOwnedWindows();
    void WriteContextTexts();
    void ContextEntryClick();
    void DesktopShortcutClick();
    void ChooseScriptEditor();
    void ShowAbout();
    void OpenReadme();

    QTabWidget* PageControl = nullptr;
    QWidget* LeftPanel = nullptr;
    QVBoxLayout* LeftPanelLayout = nullptr;
    QVBoxLayout* TopLayout = nullptr;
    QSplitter* Splitter = nullptr;
    QToolBar* Tools = nullptr;
    QLabel* Status[2] = {nullptr, nullptr};
    QPushButton* Cmd_MakeMap = nullptr;
    QPushButton* Cmd_MakeBank = nullptr;
    QPushButton* Cmd_WildePokesErstellen = nullptr;
    QLabel* SorryLabel = nullptr;
    QLabel* SorryHeader = nullptr;
    QLabel* WildNote = nullptr;
    QLabel* RomDetail[4] = {nullptr, nullptr, nullptr, nullptr};
    // "not available yet" on the pages no subsystem has filled.
    QMap<int, QLabel*> UnavailableNotes;
    QSet<int> FilledPages;
    QString MapCaption;
    QPair<qint64, QString> LoadTime{-1, {}}; // milliseconds and the text shown
    bool StoredMaximised = false;
    std::unique_ptr<QtTranslations> QtTexts;
    // The repoint dialog that answers the session's offset requests.
    std::unique_ptr<OffsetChooserDialog> Chooser;
    QMap<QString, QAction*> Actions;
    QMap<QString, QMenu*> Menus;
    QSet<QString> Available;
    // Check items whose setting nothing reads yet: disabled until the part
    // that they switch wires them.
    QSet<QString> AwaitingWire = {"EventsDoppelt1", "ZeigeSprites1", "andereausblenden1",
                                  "LetzteAuswahlMerken1"};
    QList<QAction*> RecentItems;
    QList<QAction*> LanguageItems;
    int CurrentPage = 0;
    bool ChangingPage = false;
};
