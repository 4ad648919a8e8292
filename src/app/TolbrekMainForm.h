#pragma once

#include "app/ShellWindow.h"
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
class TTolbrekMainForm : public ShellWindow {
    Q_OBJECT
public:
    explicit TTolbrekMainForm(Session& session, QWidget* parent = nullptr);
    ~TTolbrekMainForm() override;

    QAction* Action(const QString& objectName) const override;
    QMenu* MenuNamed(const QString& objectName) const;
    void Wire(const QString& objectName, std::function<void()> handler) override;
    void SetItemEnabled(const QString& objectName, bool enabled) override;
    bool IsChecked(const QString& objectName) const override;

    QTabWidget* Pages() const override { return PageControl; }
    QVBoxLayout* PageLayout(int page) const override;
    void AddToPage(int page, QWidget* widget, int stretch = 0) override;
    QVBoxLayout* LeftLayout() const override { return LeftPanelLayout; }
    QWidget* LeftPanelWidget() const override { return LeftPanel; }
    void OfferLeftPanelWidth(int width) override;
    QVBoxLayout* TopBarLayout() const override { return TopLayout; }
    QToolBar* ToolBar() const override { return Tools; }
    QScrollArea* ScrollAreaOf(int page) const override;

    void SetStatus(int panel, const QString& text) override;
    QString StatusText(int panel) const;

    // Handlers of the loading and saving menu items.
    void Load1Click(bool reload);
    void NeuLaden1Click();
    void Save1Click();
    void SaveAs1Click();
    void LoadMusik();
    void ShowRomDetails();
    void MenueFreischalten() override;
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
    void ShowMapCaption(const QString& caption) override;
    void RefreshCaption();
    bool PendingChanges() const;
    // The windows this one relabels: itself and every window it owns.
    QList<QWidget*> OwnedWindows() const;

    void RelabelBuilt(QWidget* built) override;

    bool NoMapShown() const override;
    void ShowCreateButtons(bool map, bool bank) override;

    QPushButton* MakeMapButton() const override { return Cmd_MakeMap; }
    QPushButton* MakeBankButton() const override { return Cmd_MakeBank; }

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
