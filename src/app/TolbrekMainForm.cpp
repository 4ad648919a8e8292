#include "app/TolbrekMainForm.h"

#include "app/DesktopIntegration.h"
#include "app/MainMenuItems.h"
#include "app/RomLoader.h"
#include "app/SavePrompts.h"
#include "app/ToolbarIcons.h"
#include "app/Session.h"
#include "maps/MapOpening.h"
#include "repoint/OffsetChooserDialog.h"
#include "rom/Shortcuts.h"
#include "text/QtTranslations.h"
#include "text/RelabelWidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
struct ToolItem {
    const char* Name;
    int Tag;
    const char* Hint;
    ToolbarIcon Icon;
};

// The toolbar pictures; their hints come from the language section "Toolbar".
const ToolItem ToolItems[] = {
    {"Img_Open", 1, "Rom laden", ToolbarIcon::Open},
    {"Img_Save", 2, "Speichern", ToolbarIcon::Save},
    {"Img_PrevMap", 5, "Vorherige Map öffnen", ToolbarIcon::PreviousMap},
    {"Img_Undo", 20, "Rückgängig", ToolbarIcon::Undo},
    {"Img_Redo", 21, "Wiederholen", ToolbarIcon::Redo},
    {"Img_Select", 22, "Auswählen", ToolbarIcon::Select},
    {"Img_NewMap", 3, "Neue Map", ToolbarIcon::NewMap},
    {"Img_InsertMap", 4, "Map Einfugen", ToolbarIcon::InsertMap},
    {"Img_ShowSprites", 6, "ZeigeSprites", ToolbarIcon::ShowSprites},
    {"Img_Mitmalen", 24, "Bewegungsdaten mitmalen", ToolbarIcon::PaintPermissions},
    {"Img_Anbindungen", 7, "Anbindungen", ToolbarIcon::Connections},
    {"Img_BlockEditor", 8, "Block Editor", ToolbarIcon::BlockEditor},
    {"Img_Find", 9, "Freien Platz suchen", ToolbarIcon::FindFreeSpace},
    {"Img_WorldMap", 19, "Weltkarte", ToolbarIcon::WorldMap},
    {"Img_Play", 23, "Im Spiel testen", ToolbarIcon::Play},
    {"Img_About", 18, "Info", ToolbarIcon::About},
};

// One tab: its object name, and the language key and fallback for its title.
struct PageCaption {
    const char* Name;
    const char* Key;
    const char* Caption;
};
// The order here is the tab order, and the page constants and SpracheAendernClick() index by it.
// Moving a row without the constants would put widgets on the wrong page.
const PageCaption PageCaptions[] = {{"TabMap", "20", "Map"},
                                    {"TabGehDaten", "21", "Geh Daten"},
                                    {"TabEvents", "22", "Events"},
                                    {"TabWildePokemon", "24", "WildePokemon"},
                                    {"TabHeader", "25", "Header"}};

// The table moves work on the ROM's tables, with or without an open map.
const char* const TableMoveItems[] = {"MapBankHeaderverschieben1", "MapBankverschieben1",
                                      "Anbindungslisteverschieben1", "WildePokemonHeaderverschieben1"};

// The position in this list is the stored "MapListSortierung" value, so 2 means
// NachTilesetNummer1; reordering the names would change what saved settings select.
const char* const SortItems[] = {"NachBankMap1", "NachMapName1", "NachTilesetNummer1",
                                 "NachTilesetGruppierung1", "MixMapNameTileset1"};
} // namespace

TTolbrekMainForm::TTolbrekMainForm(Session& session, QWidget* parent) : ShellWindow(session, parent) {
    setObjectName("TolbrekMainForm");
    setWindowTitle("Tolbrek");
    QtTexts = std::make_unique<QtTranslations>();
    RestoreGeometry();
    BuildMenus();
    BuildToolBar();
    BuildPages();
    for (int i = 0; i < 2; ++i) {
        Status[i] = new QLabel(this);
        Status[i]->setObjectName(QString("StatusPanel%1").arg(i));
        statusBar()->addWidget(Status[i], i == 0 ? 2 : 3);
    }
    WireOwnItems();
    ApplySettings();
    ZuletztGeoeffneteRomsAktualisieren(false);
    S.Texts.ReadLanguageList(S.Profile);
    SpracheAendernClick(S.Texts.IndexOf(S.Texts.CurrentLanguage()), false);
    PageControl->setCurrentIndex(PageMap);
    SetStatus(0, S.Texts("Allgemein", "30", "Wähle Datei->Laden... um das Rom zu Laden."));
    MenueSperren();
    ShowCreateButtons(false, false);
    InstallSubsystems();
    ShowUnavailableNotes();
    // What the subsystems built is relabelled like everything else.
    RelabelOwnedWindows();
    // Windows shown later relabel themselves; user input may change what is
    // pending, which the title shows.
    qApp->installEventFilter(this);
}

// The subsystems put their panels into the window and wire their items.
TTolbrekMainForm::~TTolbrekMainForm() {
    qApp->removeEventFilter(this);
    if (S.Chooser == Chooser.get())
        S.Chooser = nullptr;
}

// Every window of the program relabels itself from the language by the
// properties it carries (see text/RelabelWidget.h): a window, or a part of
// one, names its section in "languageSection" and its controls carry their
// Tags. The windows walked are this one and every top-level widget it owns,
// shown or hidden, including those the subsystems create, so a new window
// needs no code here. A window shown later is relabelled as it is shown
// (eventFilter); one that fills lists or composed texts from the language
// does that in its "SpracheAendern()".
QList<QWidget*> TTolbrekMainForm::OwnedWindows() const {
    QList<QWidget*> owned;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QObject* o = window;
        // Climbs the parents to the nearest main window. A dialog under a panel of this window
        // ends at this and is taken, one under another main window ends there and is left out, and
        // a parentless one ends at null and is taken too.
        while (o && o != this && !qobject_cast<const TTolbrekMainForm*>(o))
            o = o->parent();
        // A window of no owner belongs to the program; one under another
        // main window (tests build several) to that one.
        if (o == this || (!o && window != this))
            owned << window;
    }
    // A main window that was given a parent may not be among the top-level widgets, yet it has to
    // be relabelled as well.
    if (!owned.contains(const_cast<TTolbrekMainForm*>(this)))
        owned.prepend(const_cast<TTolbrekMainForm*>(this));
    return owned;
}

// The main window's own font is left out here because SpracheAendernClick() sets it together with
// the page control's font.
void TTolbrekMainForm::RelabelOwnedWindows() {
    for (QWidget* window : OwnedWindows()) {
        if (window != this)
            Relabel::SchriftAendern(window, S.Texts);
        Relabel::SpracheAendern(window, S.Texts);
    }
}

void TTolbrekMainForm::RelabelBuilt(QWidget* built) {
    if (built->isWindow()) {
        Relabel::SchriftAendern(built, S.Texts);
    } else {
        // A page takes the pages' font; its headings are set from it.
        Relabel::SchriftAendern(PageControl, S.Texts, true);
    }
    Relabel::SpracheAendern(built, S.Texts);
}

bool TTolbrekMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (auto* window = qobject_cast<QWidget*>(watched);
            window && window != this && window->isWindow() && OwnedWindows().contains(window)) {
            Relabel::SchriftAendern(window, S.Texts);
            Relabel::SpracheAendern(window, S.Texts);
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        // The release is what clicks a button: the caption follows once the
        // click has done its work ("Speichern" clears the change flags).
        QMetaObject::invokeMethod(this, &TTolbrekMainForm::RefreshCaption, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TTolbrekMainForm::BuildToolBar() {
    Tools = addToolBar("Toolbar");
    Tools->setObjectName("Toolbar");
    Tools->setMovable(false);
    for (const ToolItem& item : ToolItems) {
        QAction* action = Tools->addAction(MakeToolbarIcon(item.Icon), QString::fromUtf8(item.Hint));
        action->setObjectName(item.Name);
        action->setProperty("tag", item.Tag);
        action->setProperty("caption", QString::fromUtf8(item.Hint));
        action->setEnabled(false);
        Actions[item.Name] = action;
    }
}

// Builds the splitter with the ROM details on the left and the tabs on the right. Signals are
// connected at the end, because adding the first tab already changes the current page, and
// PageChanging() would then run before the buttons it asks about exist.
void TTolbrekMainForm::BuildPages() {
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName("Splitter_Left");
    LeftPanel = new QWidget(Splitter);
    LeftPanel->setObjectName("LeftPanel");
    LeftPanelLayout = new QVBoxLayout(LeftPanel);
    LeftPanelLayout->setContentsMargins(0, 0, 0, 0);

    auto* infos = new QGroupBox(LeftPanel);
    infos->setObjectName("RomInfos");
    auto* infoLayout = new QVBoxLayout(infos);
    const char* infoNames[] = {"Lbl_RomName", "Lbl_RomType", "Lbl_RomSprache", "Lbl_RomVersion"};
    for (int i = 0; i < 4; ++i) {
        RomDetail[i] = new QLabel(infos);
        RomDetail[i]->setObjectName(infoNames[i]);
        infoLayout->addWidget(RomDetail[i]);
    }
    LeftPanelLayout->addWidget(infos, 0);

    auto* right = new QWidget(Splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* topBar = new QWidget(right);
    topBar->setObjectName("ComboBar");
    TopLayout = new QVBoxLayout(topBar);
    TopLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(topBar);
    PageControl = new QTabWidget(right);
    PageControl->setObjectName("PageControl");
    rightLayout->addWidget(PageControl, 1);
    for (const PageCaption& caption : PageCaptions) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(caption.Name);
        auto* layout = new QVBoxLayout(page);
        layout->setObjectName(QString(caption.Name) + "Layout");
        PageControl->addTab(page, caption.Caption);
    }
    Cmd_MakeMap = new QPushButton("Neue Map erstellen", PageControl->widget(PageMap));
    Cmd_MakeMap->setObjectName("Cmd_MakeMap");
    Cmd_MakeBank = new QPushButton("Neue Bank erstellen", PageControl->widget(PageMap));
    Cmd_MakeBank->setObjectName("Cmd_MakeBank");
    PageLayout(PageMap)->addWidget(Cmd_MakeMap, 0, Qt::AlignLeft);
    PageLayout(PageMap)->addWidget(Cmd_MakeBank, 0, Qt::AlignLeft);
    // They mark a slot without a map; creating maps is installed later, and
    // a button that does nothing must not look as if it did.
    Cmd_MakeMap->setEnabled(false);
    Cmd_MakeBank->setEnabled(false);
    // The notes that a map has no events or header are shown by the pages
    // that know it; until then they claim nothing.
    SorryLabel = new QLabel(PageControl->widget(PageEvents));
    SorryLabel->setObjectName("SorryLabel");
    SorryLabel->hide();
    PageLayout(PageEvents)->addWidget(SorryLabel);
    WildNote = new QLabel(PageControl->widget(PageWildePokemon));
    WildNote->setObjectName("Lbl_WildePokemonNote");
    PageLayout(PageWildePokemon)->addWidget(WildNote);
    Cmd_WildePokesErstellen = new QPushButton(PageControl->widget(PageWildePokemon));
    Cmd_WildePokesErstellen->setObjectName("Cmd_WildePokesErstellen");
    Cmd_WildePokesErstellen->hide();
    PageLayout(PageWildePokemon)->addWidget(Cmd_WildePokesErstellen, 0, Qt::AlignLeft);
    SorryHeader = new QLabel(PageControl->widget(PageHeader));
    SorryHeader->setObjectName("SorryHeader");
    SorryHeader->hide();
    PageLayout(PageHeader)->addWidget(SorryHeader);
    // The stretch closes the layout and keeps the widgets at the top. AddToPage() relies on it
    // being the last entry.
    for (int i = 0; i < PageControl->count(); ++i)
        PageLayout(i)->addStretch(1);

    Splitter->addWidget(LeftPanel);
    Splitter->addWidget(right);
    Splitter->setStretchFactor(1, 1);
    setCentralWidget(Splitter);
    connect(PageControl, &QTabWidget::currentChanged, this, &TTolbrekMainForm::PageChanging);
    connect(Splitter, &QSplitter::splitterMoved, this,
            [this] { S.Profile.WriteSetting("Splitter", LeftPanel->width()); });
}

QVBoxLayout* TTolbrekMainForm::PageLayout(int page) const {
    return qobject_cast<QVBoxLayout*>(PageControl->widget(page)->layout());
}

void TTolbrekMainForm::OfferLeftPanelWidth(int wanted) {
    if (S.Profile.SettingExists("Splitter"))
        return;
    const int total = std::max(Splitter->width(), width());
    const int left = std::clamp(wanted, 40, std::max(40, total / 2));
    Splitter->setSizes({left, std::max(1, total - left)});
}

// Inserts just before the closing stretch. On the map page with its two buttons and the stretch,
// count() is 3, so the first added widget gets index 2, below the buttons.
void TTolbrekMainForm::AddToPage(int page, QWidget* widget, int stretch) {
    FilledPages.insert(page);
    QVBoxLayout* layout = PageLayout(page);
    layout->insertWidget(layout->count() - 1, widget, stretch);
}

// Gives null for an unknown name, so callers must check; the same holds for MenuNamed().
QAction* TTolbrekMainForm::Action(const QString& objectName) const {
    return Actions.value(objectName);
}

QMenu* TTolbrekMainForm::MenuNamed(const QString& objectName) const {
    return Menus.value(objectName);
}

// Gives an item a handler and marks it as available, but does not enable it. An unknown name is
// ignored. Calling it again for the same name adds a second handler, and the handlers run in the
// order in which they were connected.
void TTolbrekMainForm::Wire(const QString& objectName, std::function<void()> handler) {
    QAction* action = Actions.value(objectName);
    if (!action)
        return;
    Available.insert(objectName);
    connect(action, &QAction::triggered, this, [handler] { handler(); });
}

// An item becomes usable here only if the caller wants it and it has been marked as available, so
// a list of names may include items without a handler; they stay grey.
void TTolbrekMainForm::SetItemEnabled(const QString& objectName, bool enabled) {
    if (QAction* action = Actions.value(objectName))
        action->setEnabled(enabled && Available.contains(objectName));
}

bool TTolbrekMainForm::IsChecked(const QString& objectName) const {
    const QAction* action = Actions.value(objectName);
    return action && action->isChecked();
}

void TTolbrekMainForm::SetStatus(int panel, const QString& text) {
    Status[panel]->setText(text);
}

QString TTolbrekMainForm::StatusText(int panel) const {
    return Status[panel]->text();
}

void TTolbrekMainForm::WireOwnItems() {
    Wire("Load1", [this] { Load1Click(false); });
    Wire("Img_Open", [this] { Load1Click(false); });
    Wire("NeuLaden1", [this] { NeuLaden1Click(); });
    // A commit that found the file changed by another program reloads it
    // once the action that found it has ended.
    S.ReloadRom = [this] { QTimer::singleShot(0, this, [this] { NeuLaden1Click(); }); };
    Wire("Save1", [this] { Save1Click(); });
    Wire("Img_Save", [this] { Save1Click(); });
    Wire("SaveAs1", [this] { SaveAs1Click(); });
    Wire("Beenden1", [this] { close(); });
    Wire("Backuperstellen1", [this] { MakeBackupNow(); });
    Wire("AnzahlLetzteDateien1", [this] { SetRecentMaximum(); });
    Wire("ListeLoeschen1", [this] { ClearRecentList(); });
    Wire("Readme1", [this] { OpenReadme(); });
    // Check items store their setting whenever they are clicked.
    for (const MainMenuItem& item : MainMenuItems()) {
        if (!item.Checkable || item.SettingKey.isEmpty())
            continue;
        const QString key = item.SettingKey;
        QAction* action = Actions[item.ObjectName];
        Available.insert(item.ObjectName);
        connect(action, &QAction::triggered, this,
                [this, key](bool checked) { S.Profile.WriteSetting(key, checked); });
    }
    // The toolbar's "Bewegungsdaten mitmalen" is the settings item's twin.
    QAction* paintPermissions = Actions["BewegungsdatenMitmalen1"];
    QAction* paintPermissionsTool = Actions["Img_Mitmalen"];
    paintPermissionsTool->setCheckable(true);
    connect(paintPermissions, &QAction::toggled, paintPermissionsTool, &QAction::setChecked);
    Wire("Img_Mitmalen", [paintPermissions] { paintPermissions->trigger(); });
    connect(paintPermissionsTool, &QAction::triggered, paintPermissionsTool,
            [paintPermissions, paintPermissionsTool] {
                paintPermissionsTool->setChecked(paintPermissions->isChecked());
            });
    SetItemEnabled("Img_Mitmalen", true);
    Wire("DateipathAnzeigen1", [this] { ZuletztGeoeffneteRomsAktualisieren(false); });
    Wire("Toolbaranzeigen1", [this] { Tools->setVisible(IsChecked("Toolbaranzeigen1")); });
    Wire("TolbrekKontextverwenden1", [this] { ContextEntryClick(); });
    Wire("VerknupfungaufdemDesktoperstellen1", [this] { DesktopShortcutClick(); });
    Wire("ScriptEditorauswaehlen1", [this] { ChooseScriptEditor(); });
    Wire("Info1", [this] { ShowAbout(); });
    Wire("Img_About", [this] { ShowAbout(); });
    for (const char* always :
         {"Load1", "Beenden1", "Img_Open", "AnzahlLetzteDateien1", "ListeLoeschen1", "Readme1", "Info1",
          "Img_About", "VerknupfungaufdemDesktoperstellen1", "ScriptEditorauswaehlen1"})
        SetItemEnabled(always, true);
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Checkable && !item.SettingKey.isEmpty())
            SetItemEnabled(item.ObjectName, true);
}

// Brings the controls to the stored settings. setChecked() does not send triggered(), so nothing
// is written back to the profile, but the handlers do not run either; that is why the toolbar's
// visibility is set here by hand.
void TTolbrekMainForm::ApplySettings() {
    ProfileReader& p = S.Profile;
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Checkable && !item.SettingKey.isEmpty())
            Actions[item.ObjectName]->setChecked(
                p.ReadProfileBool(item.SettingKey, ProfileSectionKind::Settings, item.SettingDefault));
    Tools->setVisible(IsChecked("Toolbaranzeigen1"));
    const int sort = p.ReadProfileInt("MapListSortierung", ProfileSectionKind::Settings, 0);
    // Values outside 1 to 4 fall back to 0, so exactly one order is checked: 3 checks the fourth
    // name, and 9 checks the first.
    for (int i = 0; i < 5; ++i)
        Actions[SortItems[i]]->setChecked(i == (sort >= 1 && sort <= 4 ? sort : 0));
    const QString source = p.ReadProfileString("Maps", ProfileSectionKind::Settings);
    Actions["NurAusIni1"]->setChecked(source == "NurAusIni");
    Actions["NurausHeader1"]->setChecked(source == "NurAusHeader");
    const int splitter = p.ReadProfileInt("Splitter", ProfileSectionKind::Settings, 200);
    // The minimums keep both sides usable. With a stored 10 and a window 1000 wide the sizes are
    // 40 and 990; with 900 they are 900 and 400, which the splitter then scales to the room it
    // has.
    Splitter->setSizes({std::max(splitter, 40), std::max(400, width() - splitter)});
}

// Takes texts from the section "Menue" by tag. If a language list exists, a missing text shows as
// a marker such as "[12 Menue]" for tag 12; without a list the built-in caption is used. Tag 0
// leaves the text as it is.
void TTolbrekMainForm::RelabelMenus() {
    const bool relabel = S.Texts.HasLanguageList();
    auto apply = [&](QAction* action) {
        const int tag = action->property("tag").toInt();
        if (tag == 0)
            return;
        const QString fallback =
            relabel ? "[" + QString::number(tag) + " Menue]" : action->property("caption").toString();
        action->setText(S.Texts("Menue", QString::number(tag), fallback));
    };
    for (QMenu* menu : Menus)
        apply(menu->menuAction());
    for (const MainMenuItem& item : MainMenuItems())
        if (!item.IsMenu && !item.ObjectName.isEmpty() && Actions.contains(item.ObjectName) &&
            !Actions[item.ObjectName]->isSeparator())
            apply(Actions[item.ObjectName]);
    for (const ToolItem& item : ToolItems) {
        QAction* action = Actions[item.Name];
        const QString text = S.Texts("Toolbar", QString::number(item.Tag), QString::fromUtf8(item.Hint));
        action->setText(text);
        action->setToolTip(text);
        action->setStatusTip(text);
    }
}

void TTolbrekMainForm::SpracheAendernClick(int languageIndex, bool fromMenu) {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    const auto& languages = S.Texts.Languages();
    if (fromMenu && languageIndex >= 0 && languageIndex < languages.size()) {
        S.Texts.SetCurrentLanguage(languages[languageIndex].DisplayName);
        S.Profile.WriteSetting("Sprache", languages[languageIndex].DisplayName);
    }
    S.Texts.OpenLanguage(S.Texts.IndexOf(S.Texts.CurrentLanguage()));

    // The language menu lists every language found.
    QMenu* languageMenu = Menus["Sprache1"];
    qDeleteAll(LanguageItems);
    LanguageItems.clear();
    for (int i = 0; i < languages.size(); ++i) {
        QAction* item = languageMenu->addAction(languages[i].DisplayName);
        item->setObjectName("Sprache_" + languages[i].BaseName);
        item->setCheckable(true);
        item->setChecked(languages[i].DisplayName == S.Texts.CurrentLanguage());
        connect(item, &QAction::triggered, this, [this, i] { SpracheAendernClick(i, true); });
        LanguageItems << item;
    }
    languageMenu->menuAction()->setEnabled(S.Texts.HasLanguageList() && !languages.isEmpty());

    RelabelMenus();
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabText(i, S.Texts("Allgemein", PageCaptions[i].Key, PageCaptions[i].Caption));
    ShowWildNote();
    SorryLabel->setText(S.Texts("Allgemein", "940", "Sorry, keine Events für diese Map gefunden."));
    SorryHeader->setText(
        S.Texts("Allgemein", "942", "Sorry, für die aktuelle Map kann kein Header angezeigt werden."));
    Cmd_MakeBank->setText(S.Texts("Allgemein", "900", "Neue Bank erstellen"));
    Cmd_MakeMap->setText(S.Texts("Allgemein", "901", "Neue Map erstellen"));
    Cmd_WildePokesErstellen->setText(S.Texts("Allgemein", "902", "Neue WildePokes erstellen"));
    const QString infoKeys[4][2] = {
        {"10", "Rom-Name:"}, {"11", "Rom-Type:"}, {"12", "Rom-Sprache:"}, {"13", "Rom-Version:"}};
    for (int i = 0; i < 4; ++i)
        RomDetail[i]->setProperty("caption", S.Texts("RomInfos", infoKeys[i][0], infoKeys[i][1]));
    ShowRomDetails();

    if (!S.Rom.IsOpen)
        SetStatus(0, S.Texts("Allgemein", "30", "Wähle Datei->Laden... um das Rom zu Laden."));
    else if (NoMapShown())
        SetStatus(0, S.Texts("Allgemein", "31", "Rom Geladen! Map auswählen."));
    else
        SetStatus(0, Maps::OpenMapStatus(S));
    for (auto it = UnavailableNotes.begin(); it != UnavailableNotes.end(); ++it)
        it.value()->setText(S.Texts("Allgemein", "950", "Diese Seite ist noch nicht verfügbar."));
    // The load time, while it is still what the panel shows; any other
    // passing message there was in the old language and goes.
    if (LoadTime.first >= 0 && StatusText(1) == LoadTime.second)
        SetLoadTime(LoadTime.first);
    else
        SetStatus(1, {});
    QtTexts->Apply(S.Texts);
    Relabel::SchriftAendern(this, S.Texts);
    Relabel::SchriftAendern(PageControl, S.Texts, true);
    RelabelOwnedWindows();
    WriteContextTexts();
    S.FillingControls = filling;
    emit LanguageChanged();
}

// Reads the state from the two create buttons. isHidden() tells whether a button itself was
// hidden, so the answer stays right while another tab is in front; isVisible() would not do.
bool TTolbrekMainForm::NoMapShown() const {
    return !Cmd_MakeMap->isHidden() || !Cmd_MakeBank->isHidden();
}

// Also decides what NoMapShown() answers: showing either button keeps the user on the current
// page, and hiding both opens the other pages.
void TTolbrekMainForm::ShowCreateButtons(bool map, bool bank) {
    Cmd_MakeMap->setVisible(map);
    Cmd_MakeBank->setVisible(bank);
}

void TTolbrekMainForm::PageChanging(int index) {
    if (ChangingPage)
        return;
    if (NoMapShown() && index != CurrentPage) {
        // Without an open map only the map page makes sense.
        ChangingPage = true;
        PageControl->setCurrentIndex(CurrentPage);
        ChangingPage = false;
        return;
    }
    // The map-like pages keep looking at the same part of the map.
    SyncScrollPosition(ScrollAreaOf(CurrentPage), ScrollAreaOf(PageMap));
    CurrentPage = index;
    SetItemEnabled("SaveMapPic1", index == PageMap);
    SetItemEnabled("SaveEventPic1", index == PageEvents);
    BuildPage(index);
    emit PageEntered(index);
    // After the page has drawn its picture, so that it can scroll that far.
    SyncScrollPosition(ScrollAreaOf(PageMap), ScrollAreaOf(index));
}

QScrollArea* TTolbrekMainForm::ScrollAreaOf(int page) const {
    // The pages that show the map picture name their scroll boxes so.
    static const char* const names[] = {"MapScroll", "GehScroll", "EventScroll"};
    // The page number is the index into names, so PageMap to PageEvents must stay 0 to 2. Other
    // pages give null, which SyncScrollPosition() takes as nothing to do.
    if (page < PageMap || page > PageEvents)
        return nullptr;
    return PageControl->widget(page)->findChild<QScrollArea*>(names[page]);
}

void TTolbrekMainForm::SyncScrollPosition(QScrollArea* from, QScrollArea* to) {
    if (!from || !to || from == to || from->isHidden() || to->isHidden())
        return;
    // A view may lie inside a frame (the map page's neighbours around the
    // map): the same map pixel, not the same scroll value, stays in view.
    auto origin = [](QScrollArea* area) {
        return area->widget() ? area->widget()->property("pictureOrigin").toPoint() : QPoint();
    };
    // If the map starts at x 64 inside the first view and at 0 in the second, the shift is -64: a
    // scroll value of 100 becomes 36. A view without the property counts as starting at (0, 0),
    // and the scroll bar limits the value to its range.
    const QPoint shift = origin(to) - origin(from);
    to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value() + shift.x());
    to->verticalScrollBar()->setValue(from->verticalScrollBar()->value() + shift.y());
}

// Enables items that need an open map and clears the session's mark for a changed map, so calling
// it amid unsaved edits would lose that mark. MenueSperren() holds the same list of names; both
// must be changed together.
void TTolbrekMainForm::MenueFreischalten() {
    S.MapChanged = false;
    for (const char* name : {"BlockEditor1", "Gitter1", "Backuperstellen1", "Anbindungen1", "MapBankandern1",
                             "MapEinfugen1", "Img_Save", "Img_InsertMap", "Img_ShowSprites",
                             "Img_Anbindungen", "Img_BlockEditor", "Img_PrevMap"})
        SetItemEnabled(name, true);
}

// Leaves MapChanged alone. It also disables Backuperstellen1, which Load1Click() therefore enables
// again afterwards.
void TTolbrekMainForm::MenueSperren() {
    for (const char* name : {"BlockEditor1", "Gitter1", "Backuperstellen1", "Anbindungen1", "MapBankandern1",
                             "MapEinfugen1", "Img_Save", "Img_InsertMap", "Img_ShowSprites",
                             "Img_Anbindungen", "Img_BlockEditor", "Img_PrevMap"})
        SetItemEnabled(name, false);
}

// Takes the window back to a state without a ROM. The ROM is closed before RomUnloaded is sent, so
// receivers find it closed.
void TTolbrekMainForm::NoMapTableFound() {
    const QString first = RomLoader::ReportNoMapTable(S, this);
    SetStatus(0, first);
    // This has to come before ShowCreateButtons(true, false), after which PageChanging() would
    // send the tabs back to the page they were on.
    PageControl->setCurrentIndex(PageMap);
    LeftPanel->setEnabled(false);
    for (const char* name : {"OpenMap1", "MapAufistung1Action", "ProfiHeaderAnsicht1", "Img_NewMap",
                             "Img_Find", "Img_WorldMap", "Weltkarte1"})
        SetItemEnabled(name, false);
    for (const char* name : TableMoveItems)
        SetItemEnabled(name, false);
    ShowCreateButtons(true, false);
    MenueSperren();
    S.Rom.Close();
    emit RomUnloaded();
}

void TTolbrekMainForm::Load1Click(bool reload) {
    if (!SavePrompts::AskSaveMap(S, this, false) || !SavePrompts::AskSaveWorldMap(S, this, false))
        return;
    if (!reload) {
        const bool wasOpen = S.Rom.IsOpen;
        const QString previous = S.Rom.FileName;
        S.Rom.Close();
        S.Rom.OpenWithDialog(S.Ask, IsChecked("ErstelleBackupvoroffnen1"));
        if (wasOpen && !S.Rom.IsOpen) {
            // Cancelled, or a file that cannot be opened: the ROM and the map
            // open before stay as they were, usable and saveable.
            S.Rom.FileName = previous;
            S.Rom.Open();
            return;
        }
    }
    if (!S.Rom.IsOpen)
        return;
    // The title named the map of the ROM given up.
    ShowMapCaption({});
    QElapsedTimer timer;
    timer.start();
    if (!RomLoader::FindTables(S)) {
        NoMapTableFound();
        return;
    }
    RomLoader::LoadRomData(S);
    ShowWildNote();
    SetItemEnabled("Map1Action", true);
    LeftPanel->setEnabled(true);
    PageControl->setCurrentIndex(PageMap);
    for (const char* name :
         {"OpenMap1", "MapAufistung1Action", "ProfiHeaderAnsicht1", "Weltkarte1", "Img_NewMap", "Img_Find",
          "Img_WorldMap", "NeuLaden1", "Save1", "SaveAs1", "Backuperstellen1"})
        SetItemEnabled(name, true);
    for (const char* name : TableMoveItems)
        SetItemEnabled(name, true);
    ShowCreateButtons(true, false);
    MenueSperren();
    SetItemEnabled("Backuperstellen1", true);
    emit RomLoaded();
    SetStatus(0, S.Texts("Allgemein", "31", "Rom Geladen! Map auswählen."));
    LoadMusik();
    ShowRomDetails();
    if (IsChecked("VerknupfungzumletztenROMerstellen1"))
        CreateShortcut(S.Rom.FileName, QString::fromUtf8(DesktopIntegration::LastRomLinkName),
                       DesktopIntegration::LastRomLinkFolder(S.ProgramDir));
    DesktopIntegration::AddToRecentlyUsed(S.Rom.FileName);
    ZuletztGeoeffneteRomsAktualisieren(true);
    SetLoadTime(timer.elapsed());
}

// The note above the wild Pokémon page: the game has no wild table at all,
// or (shown by the page for maps without data) this map has none.
void TTolbrekMainForm::ShowWildNote() {
    // Whether a map has wild data is for the wild page to say; the window
    // itself only knows when the game has no table at all.
    WildNote->setVisible(S.Tables.WildePokemonTable == 0 && S.Rom.IsOpen);
    WildNote->setText(
        S.Tables.WildePokemonTable == 0 && S.Rom.IsOpen
            ? S.Texts("Allgemein", "943",
                      "Sorry, für diese Version des Spiel wurden keine WildePokemonDaten gefunden.")
            : S.Texts("Allgemein", "941", "Sorry, für diese Map wurden keine WildePokemonDaten gefunden."));
}

// For 1234 milliseconds the time reads 00:00:01.234. The number is kept with the finished text, so
// SpracheAendernClick() can tell whether the panel still shows it and compose it again in the new
// language.
void TTolbrekMainForm::SetLoadTime(qint64 milliseconds) {
    const QString elapsed = QTime(0, 0).addMSecs(milliseconds).toString("hh:mm:ss.zzz");
    SetStatus(1, S.Texts("Allgemein", "110", "Es brauchte") + " " + elapsed + " " +
                     S.Texts("Allgemein", "111", "um das Rom zu öffnen."));
    LoadTime = {milliseconds, StatusText(1)};
}

// Opens the file again itself and then has Load1Click() skip the dialog. If opening fails, the
// load stops there for want of an open ROM.
void TTolbrekMainForm::NeuLaden1Click() {
    ShowMapCaption({});
    S.Rom.Close();
    S.Rom.Open();
    Load1Click(true);
}

void TTolbrekMainForm::Save1Click() {
    if (!S.Rom.IsOpen)
        return;
    // The result is not used; whether the save succeeded is judged below by what is still pending.
    SavePrompts::AskSaveMap(S, this, true);
    RefreshCaption();
    // A writer that refused (a cancelled move) leaves its edits pending.
    SetStatus(1,
              PendingChanges()
                  ? S.Texts("Allgemein", "952", "Nicht alle Änderungen konnten gespeichert werden.")
                  : S.Texts("Allgemein", "951", "Gespeichert:") + " " + QFileInfo(S.Rom.FileName).fileName());
}

void TTolbrekMainForm::SaveAs1Click() {
    if (!S.Rom.IsOpen)
        return;
    if (S.Rom.SaveAsWithDialog(S.Ask))
        SavePrompts::AskSaveMap(S, this, true);
    else
        S.Msg.ShowInfo(S.Texts("Allgemein", "71", "Datei konnte nicht gespeichert werden!"), this);
}

// Lists the music entries for the ROM's game code, so it runs again with each load. Index 0 is an
// empty entry and the keys start at index 1; key 300 with the name Town becomes "300 Town".
void TTolbrekMainForm::LoadMusik() {
    MusicList.clear();
    MusicList << QString();
    const QString section = "Musik_" + S.Rom.GameCode;
    for (const QString& key : S.MusicIniFile.Keys(section))
        MusicList << key + " " + S.MusicIniFile.ReadString(section, key, "???");
}

// Joins the stored captions with the values of the ROM; without an open ROM just the captions
// remain. The order of values must match the labels made in BuildPages().
void TTolbrekMainForm::ShowRomDetails() {
    const QString values[4] = {S.Rom.Title, S.Rom.GameCode, S.Rom.LanguageCode, S.Rom.Version};
    for (int i = 0; i < 4; ++i)
        RomDetail[i]->setText(RomDetail[i]->property("caption").toString() + " " +
                              (S.Rom.IsOpen ? values[i] : ""));
}

// The menu item Beenden1 ends up here too, through close(). A false answer from the first prompt
// skips the second and keeps the window open with its ROM; the geometry is stored only when the
// close is accepted.
void TTolbrekMainForm::closeEvent(QCloseEvent* event) {
    if (SavePrompts::AskSaveMap(S, this, false) && SavePrompts::AskSaveWorldMap(S, this, false)) {
        S.Rom.Close();
        StoreGeometry();
        event->accept();
    } else {
        event->ignore();
    }
}
