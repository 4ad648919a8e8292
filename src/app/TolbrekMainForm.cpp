#include "app/TolbrekMainForm.h"

#include "app/MainMenuItems.h"
#include "app/RecentFiles.h"
#include "app/RomLoader.h"
#include "app/SavePrompts.h"
#include "events/EventsPage.h"
#include "app/Session.h"
#include "exchange/MapEinfuegenForm.h"
#include "exchange/NewMapForm.h"
#include "connections/AnbindungenForm.h"
#include "gfx/PictureExport.h"
#include "mapedit/MapCanvasPanel.h"
#include "mapedit/PermissionPanel.h"
#include "maps/HeaderPage.h"
#include "maps/MapListPanel.h"
#include "repoint/OffsetChooserDialog.h"
#include "repoint/UmpointenForm.h"
#include "rom/Shortcuts.h"
#include "undo/HistoryWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
struct ToolItem {
    const char* Name;
    int Tag;
    const char* Hint;
    QStyle::StandardPixmap Icon;
};

// The toolbar pictures; their hints come from the language section "Toolbar".
const ToolItem ToolItems[] = {
    {"Img_Open", 1, "Rom laden", QStyle::SP_DialogOpenButton},
    {"Img_Save", 2, "Speichern", QStyle::SP_DialogSaveButton},
    {"Img_PrevMap", 5, "Vorherige Map öffnen", QStyle::SP_ArrowBack},
    {"Img_Undo", 20, "Rückgängig", QStyle::SP_MediaSkipBackward},
    {"Img_Redo", 21, "Wiederholen", QStyle::SP_MediaSkipForward},
    {"Img_NewMap", 3, "Neue Map", QStyle::SP_FileIcon},
    {"Img_InsertMap", 4, "Map Einfugen", QStyle::SP_FileDialogNewFolder},
    {"Img_ShowSprites", 6, "ZeigeSprites", QStyle::SP_FileDialogContentsView},
    {"Img_Anbindungen", 7, "Anbindungen", QStyle::SP_FileLinkIcon},
    {"Img_BlockEditor", 8, "Block Editor", QStyle::SP_FileDialogDetailedView},
    {"Img_Find", 9, "Freien Platz suchen", QStyle::SP_FileDialogInfoView},
    {"Img_WorldMap", 19, "Weltkarte", QStyle::SP_DriveNetIcon},
    {"Img_About", 18, "Info", QStyle::SP_MessageBoxInformation},
};

struct PageCaption {
    const char* Name;
    const char* Key;
    const char* Caption;
};
const PageCaption PageCaptions[] = {{"TabMap", "20", "Map"},
                                    {"TabGehDaten", "21", "Geh Daten"},
                                    {"TabEvents", "22", "Events"},
                                    {"TabWildePokemon", "24", "WildePokemon"},
                                    {"TabHeader", "25", "Header"}};

const char* const SortItems[] = {"NachBankMap1", "NachMapName1", "NachTilesetNummer1",
                                 "NachTilesetGruppierung1", "MixMapNameTileset1"};
} // namespace

TTolbrekMainForm::TTolbrekMainForm(Session& session, QWidget* parent) : QMainWindow(parent), S(session) {
    setObjectName("TolbrekMainForm");
    setWindowTitle("Tolbrek");
    resize(800, 584);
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
    S.Texts.ReadLanguageList(S.ProfileIni);
    SpracheAendernClick(S.Texts.IndexOf(S.Texts.CurrentLanguage()), false);
    PageControl->setCurrentIndex(PageMap);
    SetStatus(0, S.Texts("Allgemein", "30", "Wähle Datei->Laden... um das Rom zu Laden."));
    MenueSperren();
    ShowCreateButtons(false, false);
    InstallSubsystems();
}

// The subsystems put their panels into the window and wire their items.
void TTolbrekMainForm::InstallSubsystems() {
    Chooser = std::make_unique<OffsetChooserDialog>(S, this);
    S.Chooser = Chooser.get();
    Wire("Img_Find", [this] { ShowFreeSpaceTool(S, this); });
    Wire("SaveMapPic1", [this] { SaveMapPicture(S); });
    Wire("SaveBlockPalettePic1", [this] { SaveBlockPalettePicture(S); });
    // The picture items become usable once a block palette has been drawn.
    connect(&S.Gfx.Signals, &GfxSignals::BlockPaletteDrawn, this, [this] {
        for (const char* item : {"SaveMapPic1", "SaveBlockPalettePic1", "SaveEventPic1"})
            SetItemEnabled(item, true);
    });
    MapListPanel::Install(*this);
    MapCanvasPanel::Install(*this);
    PermissionPanel::Install(*this);
    HeaderPage::Install(*this);
    TAnbindungenForm::Install(*this);
    EventsPage::Install(*this);
    THistoryWindow::Install(*this);
    TMapForm::Install(*this);
    TMapEinfuegenForm::Install(*this);
}

TTolbrekMainForm::~TTolbrekMainForm() {
    if (S.Chooser == Chooser.get())
        S.Chooser = nullptr;
}

void TTolbrekMainForm::BuildMenus() {
    for (const MainMenuItem& item : MainMenuItems()) {
        QMenu* parent = item.Parent.isEmpty() ? nullptr : Menus.value(item.Parent);
        if (item.IsMenu) {
            QMenu* menu = parent ? parent->addMenu(item.Caption) : menuBar()->addMenu(item.Caption);
            menu->setObjectName(item.ObjectName);
            menu->menuAction()->setObjectName(item.ObjectName + "Action");
            menu->menuAction()->setProperty("tag", item.Tag);
            menu->menuAction()->setProperty("caption", item.Caption);
            Menus[item.ObjectName] = menu;
            Actions[item.ObjectName + "Action"] = menu->menuAction();
            Available.insert(item.ObjectName + "Action");
            continue;
        }
        QAction* action = item.Caption.isEmpty() ? parent->addSeparator() : parent->addAction(item.Caption);
        if (item.ObjectName.isEmpty())
            continue;
        action->setObjectName(item.ObjectName);
        action->setProperty("tag", item.Tag);
        action->setProperty("caption", item.Caption);
        if (!item.Shortcut.isEmpty())
            action->setShortcut(QKeySequence(item.Shortcut));
        action->setCheckable(item.Checkable);
        Actions[item.ObjectName] = action;
    }
    Actions["RecentSeparator"]->setVisible(false);
    for (QAction* action : Actions)
        if (!action->isSeparator() && !action->menu())
            action->setEnabled(false);
    // The map menu needs a ROM; the language menu needs language files.
    Menus["Map1"]->menuAction()->setEnabled(false);
    Menus["Sprache1"]->menuAction()->setEnabled(false);
}

void TTolbrekMainForm::BuildToolBar() {
    Tools = addToolBar("Toolbar");
    Tools->setObjectName("Toolbar");
    Tools->setMovable(false);
    for (const ToolItem& item : ToolItems) {
        QAction* action = Tools->addAction(style()->standardIcon(item.Icon), QString::fromUtf8(item.Hint));
        action->setObjectName(item.Name);
        action->setProperty("tag", item.Tag);
        action->setProperty("caption", QString::fromUtf8(item.Hint));
        action->setEnabled(false);
        Actions[item.Name] = action;
    }
}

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
    // They mark a slot without a map; creating maps and banks is installed
    // later, and a button that does nothing must not look as if it did.
    Cmd_MakeMap->setEnabled(false);
    Cmd_MakeBank->setEnabled(false);
    SorryLabel = new QLabel(PageControl->widget(PageEvents));
    SorryLabel->setObjectName("SorryLabel");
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
    PageLayout(PageHeader)->addWidget(SorryHeader);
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

void TTolbrekMainForm::AddToPage(int page, QWidget* widget, int stretch) {
    QVBoxLayout* layout = PageLayout(page);
    layout->insertWidget(layout->count() - 1, widget, stretch);
}

QAction* TTolbrekMainForm::Action(const QString& objectName) const {
    return Actions.value(objectName);
}

QMenu* TTolbrekMainForm::MenuNamed(const QString& objectName) const {
    return Menus.value(objectName);
}

void TTolbrekMainForm::Wire(const QString& objectName, std::function<void()> handler) {
    QAction* action = Actions.value(objectName);
    if (!action)
        return;
    Available.insert(objectName);
    connect(action, &QAction::triggered, this, [handler] { handler(); });
}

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
    Wire("Save1", [this] { Save1Click(); });
    Wire("Img_Save", [this] { Save1Click(); });
    Wire("SaveAs1", [this] { SaveAs1Click(); });
    Wire("Beenden1", [this] { close(); });
    Wire("Backuperstellen1", [this] { MakeBackupNow(); });
    Wire("AnzahlLetzteDateien1", [this] { SetRecentMaximum(); });
    Wire("ListeLoeschen1", [this] { ClearRecentList(); });
    Wire("Readme1", [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(S.ProgramDir + S.Texts("Menue", "149", "ReadMe.txt")));
    });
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
    Wire("DateipathAnzeigen1", [this] { ZuletztGeoeffneteRomsAktualisieren(false); });
    Wire("Toolbaranzeigen1", [this] { Tools->setVisible(IsChecked("Toolbaranzeigen1")); });
    for (const char* always : {"Load1", "Beenden1", "Img_Open", "AnzahlLetzteDateien1", "ListeLoeschen1",
                               "Readme1", "Toolbaranzeigen1", "DateipathAnzeigen1"})
        SetItemEnabled(always, true);
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Checkable && !item.SettingKey.isEmpty())
            SetItemEnabled(item.ObjectName, true);
}

void TTolbrekMainForm::ApplySettings() {
    ProfileReader& p = S.Profile;
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Checkable && !item.SettingKey.isEmpty())
            Actions[item.ObjectName]->setChecked(
                p.ReadProfileBool(item.SettingKey, ProfileSectionKind::Settings, item.SettingDefault));
    Tools->setVisible(IsChecked("Toolbaranzeigen1"));
    const int sort = p.ReadProfileInt("MapListSortierung", ProfileSectionKind::Settings, 0);
    for (int i = 0; i < 5; ++i)
        Actions[SortItems[i]]->setChecked(i == (sort >= 1 && sort <= 4 ? sort : 0));
    const QString source = p.ReadProfileString("Maps", ProfileSectionKind::Settings);
    Actions["NurAusIni1"]->setChecked(source == "NurAusIni");
    Actions["NurausHeader1"]->setChecked(source == "NurAusHeader");
    const int splitter = p.ReadProfileInt("Splitter", ProfileSectionKind::Settings, 200);
    Splitter->setSizes({std::max(splitter, 40), std::max(400, width() - splitter)});
}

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
        SetStatus(0, S.Texts("Allgemein", "32", "Map geladen.  Index:") + " " + S.CurrentMapRef);
    S.FillingControls = filling;
    emit LanguageChanged();
}

bool TTolbrekMainForm::NoMapShown() const {
    return !Cmd_MakeMap->isHidden() || !Cmd_MakeBank->isHidden();
}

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
    emit PageEntered(index);
    // After the page has drawn its picture, so that it can scroll that far.
    SyncScrollPosition(ScrollAreaOf(PageMap), ScrollAreaOf(index));
}

QScrollArea* TTolbrekMainForm::ScrollAreaOf(int page) const {
    // The pages that show the map picture name their scroll boxes so.
    static const char* const names[] = {"MapScroll", "GehScroll", "EventScroll"};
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
    const QPoint shift = origin(to) - origin(from);
    to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value() + shift.x());
    to->verticalScrollBar()->setValue(from->verticalScrollBar()->value() + shift.y());
}

void TTolbrekMainForm::MenueFreischalten() {
    S.MapChanged = false;
    for (const char* name : {"BlockEditor1", "Gitter1", "Backuperstellen1", "Anbindungen1", "MapBankandern1",
                             "MapEinfugen1", "Img_Save", "Img_InsertMap", "Img_ShowSprites",
                             "Img_Anbindungen", "Img_BlockEditor", "Img_PrevMap"})
        SetItemEnabled(name, true);
}

void TTolbrekMainForm::MenueSperren() {
    for (const char* name : {"BlockEditor1", "Gitter1", "Backuperstellen1", "Anbindungen1", "MapBankandern1",
                             "MapEinfugen1", "Img_Save", "Img_InsertMap", "Img_ShowSprites",
                             "Img_Anbindungen", "Img_BlockEditor", "Img_PrevMap"})
        SetItemEnabled(name, false);
}

void TTolbrekMainForm::NoMapTableFound() {
    const QString first = RomLoader::ReportNoMapTable(S, this);
    SetStatus(0, first);
    PageControl->setCurrentIndex(PageMap);
    LeftPanel->setEnabled(false);
    for (const char* name : {"OpenMap1", "MapAufistung1Action", "ProfiHeaderAnsicht1", "Img_NewMap",
                             "Img_Find", "Img_WorldMap", "Weltkarte1"})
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
        S.Rom.Close();
        S.Rom.OpenWithDialog(S.Ask, IsChecked("ErstelleBackupvoroffnen1"));
        if (wasOpen && !S.Rom.IsOpen)
            S.Rom.Open();
    }
    if (!S.Rom.IsOpen)
        return;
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
    ShowCreateButtons(true, false);
    MenueSperren();
    SetItemEnabled("Backuperstellen1", true);
    emit RomLoaded();
    SetStatus(0, S.Texts("Allgemein", "31", "Rom Geladen! Map auswählen."));
    LoadMusik();
    ShowRomDetails();
    if (IsChecked("VerknupfungzumletztenROMerstellen1"))
        CreateShortcut(S.Rom.FileName, S.Texts("Menue", "12130", "Zuletzt geöffnetes ROM") + ".gba",
                       S.ProgramDir.left(S.ProgramDir.size() - 1));
    ZuletztGeoeffneteRomsAktualisieren(true);
    SetLoadTime(timer.elapsed());
}

// The note above the wild Pokémon page: the game has no wild table at all,
// or (shown by the page for maps without data) this map has none.
void TTolbrekMainForm::ShowWildNote() {
    WildNote->setText(
        S.Tables.WildePokemonTable == 0 && S.Rom.IsOpen
            ? S.Texts("Allgemein", "943",
                      "Sorry, für diese Version des Spiel wurden keine WildePokemonDaten gefunden.")
            : S.Texts("Allgemein", "941", "Sorry, für diese Map wurden keine WildePokemonDaten gefunden."));
}

void TTolbrekMainForm::SetLoadTime(qint64 milliseconds) {
    const QString elapsed = QTime(0, 0).addMSecs(milliseconds).toString("hh:mm:ss.zzz");
    SetStatus(1, S.Texts("Allgemein", "110", "Es brauchte") + " " + elapsed + " " +
                     S.Texts("Allgemein", "111", "um das Rom zu öffnen."));
}

void TTolbrekMainForm::NeuLaden1Click() {
    setWindowTitle("Tolbrek");
    S.Rom.Close();
    S.Rom.Open();
    Load1Click(true);
}

void TTolbrekMainForm::Save1Click() {
    SavePrompts::AskSaveMap(S, this, true);
}

void TTolbrekMainForm::SaveAs1Click() {
    if (!S.Rom.IsOpen)
        return;
    if (S.Rom.SaveAsWithDialog(S.Ask))
        SavePrompts::AskSaveMap(S, this, true);
    else
        S.Msg.ShowInfo(S.Texts("Allgemein", "71", "Datei konnte nicht gespeichert werden!"), this);
}

void TTolbrekMainForm::LoadMusik() {
    MusicList.clear();
    MusicList << QString();
    const QString section = "Musik_" + S.Rom.GameCode;
    for (const QString& key : S.MusicIniFile.Keys(section))
        MusicList << key + " " + S.MusicIniFile.ReadString(section, key, "???");
}

void TTolbrekMainForm::ShowRomDetails() {
    const QString values[4] = {S.Rom.Title, S.Rom.GameCode, S.Rom.LanguageCode, S.Rom.Version};
    for (int i = 0; i < 4; ++i)
        RomDetail[i]->setText(RomDetail[i]->property("caption").toString() + " " +
                              (S.Rom.IsOpen ? values[i] : ""));
}

void TTolbrekMainForm::ZuletztGeoeffneteRomsAktualisieren(bool add) {
    if (add)
        RecentFiles::Add(S.Profile, S.Rom.FileName);
    const QStringList files = RecentFiles::Read(S.Profile);
    QMenu* fileMenu = Menus["Datei1"];
    QAction* separator = Actions["RecentSeparator"];
    separator->setVisible(!files.isEmpty());
    while (RecentItems.size() > files.size())
        delete RecentItems.takeLast();
    const bool fullPath = IsChecked("DateipathAnzeigen1");
    for (int i = 0; i < files.size(); ++i) {
        if (i == RecentItems.size()) {
            auto* item = new QAction(fileMenu);
            item->setObjectName("LetzteDatei" + QString::number(i + 1));
            connect(item, &QAction::triggered, this, [this, i] { ZuletztGeoeffnetesRomClick(i + 1); });
            RecentItems << item;
        }
        // The items sit behind the separator, in list order.
        const int index = static_cast<int>(fileMenu->actions().indexOf(separator));
        const QList<QAction*> all = fileMenu->actions();
        fileMenu->insertAction(index + 1 + i < all.size() ? all[index + 1 + i] : nullptr, RecentItems[i]);
        RecentItems[i]->setText(QString::number(i + 1) + " " +
                                (fullPath ? files[i] : QFileInfo(files[i]).fileName()));
        RecentItems[i]->setData(files[i]);
    }
}

void TTolbrekMainForm::ZuletztGeoeffnetesRomClick(int entry) {
    if (!SavePrompts::AskSaveMap(S, this, false) || !SavePrompts::AskSaveWorldMap(S, this, false))
        return;
    const QStringList files = RecentFiles::Read(S.Profile);
    if (entry < 1 || entry > files.size())
        return;
    S.Rom.Close();
    S.Rom.FileName = files[entry - 1];
    S.Rom.Open();
    Load1Click(true);
}

void TTolbrekMainForm::MakeBackupNow() {
    if (!S.Rom.IsOpen)
        return;
    const QString name = S.Rom.FileName.left(S.Rom.FileName.size() - 4) + "_" +
                         QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss") + ".bak";
    if (QFileInfo::exists(name) || !QFile::copy(S.Rom.FileName, name)) {
        S.Msg.ShowError(S.Texts("Allgemein", "47", "Fehler beim Speichern der Datei."), this);
        return;
    }
    S.Msg.ShowInfo(S.Texts("Menue", "1160", "Die Backup Datei wurde erfolgreich erstellt."), this);
}

void TTolbrekMainForm::SetRecentMaximum() {
    QString value =
        QString::number(S.Profile.ReadProfileInt("AnzLetzteDateienMax", ProfileSectionKind::Settings, 5));
    if (!S.Ask.InputText(
            S.Texts("Menue", "12160", "Maximale Anzahl Zuletzt geöffneter Dateien setzen"),
            S.Texts("Menue", "12161",
                    "Wie viele zuletzt geöffnete Dateien sollen maximal unter \"Datei\" angezeigt werden?"),
            value, this))
        return;
    bool ok = false;
    const int max = value.trimmed().toInt(&ok);
    if (!ok || max < 1) {
        S.Msg.ShowError(S.Texts("Allgemein", "44", "Ungültige Eingabe"), this);
        return;
    }
    S.Profile.WriteSetting("AnzLetzteDateienMax", max);
    const int n = S.Profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0);
    if (max < n) {
        for (int i = max + 1; i <= n; ++i)
            S.Profile.DeleteSetting("LetzteDatei" + QString::number(i));
        S.Profile.WriteSetting("AnzLetzteDateien", max);
    }
    ZuletztGeoeffneteRomsAktualisieren(false);
}

void TTolbrekMainForm::ClearRecentList() {
    const int n = S.Profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0);
    for (int i = 1; i <= n; ++i)
        S.Profile.DeleteSetting("LetzteDatei" + QString::number(i));
    S.Profile.WriteSetting("AnzLetzteDateien", 0);
    ZuletztGeoeffneteRomsAktualisieren(false);
}

void TTolbrekMainForm::ApplyStartup(const StartupArgs& args) {
    if (!args.StartRom.isEmpty() && QFileInfo(args.StartRom).isFile()) {
        S.Rom.Close();
        S.Rom.FileName = args.StartRom;
        S.Rom.Open();
        Load1Click(true);
        if (S.Rom.IsOpen && !args.StartMap.isEmpty()) {
            emit OpenMapRequested(args.StartMap);
            if (S.CurrentMapRef == args.StartMap && !NoMapShown() && args.StartPage <= PageHeader)
                PageControl->setCurrentIndex(args.StartPage);
        }
    }
}

void TTolbrekMainForm::closeEvent(QCloseEvent* event) {
    if (SavePrompts::AskSaveMap(S, this, false) && SavePrompts::AskSaveWorldMap(S, this, false)) {
        S.Rom.Close();
        event->accept();
    } else {
        event->ignore();
    }
}
