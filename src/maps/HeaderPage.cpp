#include "maps/HeaderPage.h"
#include "undo/StepNames.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "maps/HeaderFields.h"
#include "maps/MapFileHeaderView.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapLayoutPanel.h"
#include "maps/MapListBuilder.h"
#include "maps/MapNameRename.h"
#include "maps/MapNames.h"
#include "maps/MapOpening.h"
#include "maps/MapScriptsPanel.h"
#include "maps/ProfiHeaderView.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"
#include "rom/TagCaptionsWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr TagCaption Captions[] = {
    {"Grp_Name", 900, "Name:"},
    {"Lbl_NeuerNameTitel", 901, "Neuer Name:"},
    {"Cmd_NameAendern", 902, "Namen andern"},
    {"Lbl_AnzNeueNamen", 903, "Anzahl Neuer Namen:"},
    {"Cmd_NeueNamen", 904, "Neue Namen erstellen"},
    {"Grp_MapEinstellungen", 910, "Map Einstellungen:"},
    {"Lbl_Musik", 911, "Musik:"},
    {"Lbl_Wetter", 912, "Wetter:"},
    {"Lbl_Typ", 913, "Typ:"},
    {"Lbl_Hoehle", 914, "Höhle:"},
    {"Lbl_KampfTyp", 915, "Kampf Typ:"},
    {"Lbl_NameAnzeigen", 916, "Name Anzeigen:"},
    {"Chk_Fahrrad", 917, "Fahrrad erlaubt"},
    {"Chk_Flucht", 918, "Fluchtseil erlaubt"},
    {"Chk_Rennen", 919, "Rennen erlaubt"},
};

template <class W> W* Named(W* widget, const char* name) {
    return TagCaptions::Named(widget, name, Captions);
}

// The value lists: section, and whether an item's text follows the key.
struct ValueList {
    const char* Box;
    const char* Section;
};
// FillLists finds each box by this object name and uses it without a null check, so the names must
// match those given in BuildNormalView.
constexpr ValueList ValueLists[] = {{"Cbo_Wetter", "Wetter"},
                                    {"Cbo_Typ", "Typ"},
                                    {"Cbo_Hoehle", "Hoehle"},
                                    {"Cbo_KampfTyp", "Kampftyp"},
                                    {"Cbo_NameAnzeigen", "NameAnzeigen"}};
constexpr int ListedValues = 16;
constexpr int NameLimit = 17; // at most 18 game characters
} // namespace

HeaderPage::HeaderPage(Session& session, ShellWindow& window, QWidget* parent)
    : QWidget(parent), S(session), Window(window) {
    setObjectName("HeaderPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A layout opened without a map has only the layout groups.
    Lbl_LayoutOhneHeader = new QLabel(this);
    Lbl_LayoutOhneHeader->setObjectName("Lbl_LayoutOhneHeader");
    Lbl_LayoutOhneHeader->setWordWrap(true);
    layout->addWidget(Lbl_LayoutOhneHeader);
    BuildNormalView();
    layout->addWidget(NormalView);
    ProfiView = new ProfiHeaderView(S, this);
    layout->addWidget(ProfiView);
    MapFileView = new MapFileHeaderView(S, this);
    layout->addWidget(MapFileView);
    layout->addStretch(1);
    NormalView->hide();
    ProfiView->hide();
    MapFileView->hide();
    FillLists();
    Relabel();
}

void HeaderPage::BuildNormalView() {
    NormalView = new QWidget(this);
    NormalView->setObjectName("HeaderNormalView");
    auto* column = new QVBoxLayout(NormalView);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    column->addLayout(top);

    auto* name = Named(new QGroupBox(NormalView), "Grp_Name");
    NameGroup = name;
    auto* nameLayout = new QFormLayout(name);
    Cbo_Name = Named(new QComboBox(name), "Cbo_Name");
    Cbo_Name->setMaxVisibleItems(20);
    nameLayout->addRow(Cbo_Name);
    Txt_NeuerName = Named(new QLineEdit(name), "Txt_NeuerName");
    Txt_NeuerName->setMinimumWidth(160);
    nameLayout->addRow(Named(new QLabel(name), "Lbl_NeuerNameTitel"), Txt_NeuerName);
    Lbl_NeuerName = Named(new QLabel(name), "Lbl_NeuerName");
    nameLayout->addRow(Lbl_NeuerName);
    Lbl_NameGeteilt = Named(new QLabel(name), "Lbl_NameGeteilt");
    nameLayout->addRow(Lbl_NameGeteilt);
    Cmd_NameAendern = Named(new QPushButton(name), "Cmd_NameAendern");
    nameLayout->addRow(Cmd_NameAendern);
    // Creating names is not part of this editor; the controls stay as the
    // window has always shown them, disabled.
    auto* count = Named(new QLineEdit("5", name), "Txt_AnzNeueNamen");
    auto* countLabel = Named(new QLabel(name), "Lbl_AnzNeueNamen");
    auto* create = Named(new QPushButton(name), "Cmd_NeueNamen");
    for (QWidget* w : std::initializer_list<QWidget*>{count, countLabel, create})
        w->setEnabled(false);
    nameLayout->addRow(countLabel, count);
    nameLayout->addRow(create);
    top->addWidget(name);

    auto* settings = Named(new QGroupBox(NormalView), "Grp_MapEinstellungen");
    auto* form = new QFormLayout(settings);
    auto* music = new QHBoxLayout;
    Txt_Musik = Named(new HexEditWidget(settings), "Txt_Musik");
    Txt_Musik->setMaxLength(4);
    Txt_Musik->setFixedWidth(60);
    Cbo_Musik = Named(new QComboBox(settings), "Cbo_Musik");
    music->addWidget(Txt_Musik);
    music->addWidget(Cbo_Musik, 1);
    form->addRow(Named(new QLabel(settings), "Lbl_Musik"), music);
    const std::pair<QComboBox**, const char*> boxes[] = {{&Cbo_Wetter, "Cbo_Wetter"},
                                                         {&Cbo_Typ, "Cbo_Typ"},
                                                         {&Cbo_Hoehle, "Cbo_Hoehle"},
                                                         {&Cbo_KampfTyp, "Cbo_KampfTyp"},
                                                         {&Cbo_NameAnzeigen, "Cbo_NameAnzeigen"}};
    const char* labels[] = {"Lbl_Wetter", "Lbl_Typ", "Lbl_Hoehle", "Lbl_KampfTyp", "Lbl_NameAnzeigen"};
    for (int i = 0; i < 5; ++i) {
        *boxes[i].first = Named(new QComboBox(settings), boxes[i].second);
        form->addRow(Named(new QLabel(settings), labels[i]), *boxes[i].first);
    }
    auto* flags = new QHBoxLayout;
    Chk_Fahrrad = Named(new QCheckBox(settings), "Chk_Fahrrad");
    Chk_Flucht = Named(new QCheckBox(settings), "Chk_Flucht");
    Chk_Rennen = Named(new QCheckBox(settings), "Chk_Rennen");
    for (QCheckBox* box : {Chk_Fahrrad, Chk_Flucht, Chk_Rennen})
        flags->addWidget(box);
    form->addRow(flags);
    top->addWidget(settings, 1);
    SettingsGroup = settings;

    Layout = new MapLayoutPanel(S, NormalView);
    column->addWidget(Layout);
    connect(Layout, &MapLayoutPanel::LayoutOpened, this,
            [this] { Window.Pages()->setCurrentIndex(ShellWindow::PageMap); });
    Scripts = new MapScriptsPanel(S, NormalView);
    column->addWidget(Scripts);

    connect(Cbo_Name, &QComboBox::currentIndexChanged, this, &HeaderPage::NameChosen);
    connect(Txt_NeuerName, &QLineEdit::textEdited, this, &HeaderPage::NewNameEdited);
    connect(Cmd_NameAendern, &QPushButton::clicked, this, &HeaderPage::NameAendernClick);
    connect(Txt_Musik, &QLineEdit::textChanged, this, &HeaderPage::MusicTyped);
    connect(Cbo_Musik, &QComboBox::activated, this, &HeaderPage::MusicChosen);
    for (QComboBox* box : {Cbo_Wetter, Cbo_Typ, Cbo_Hoehle, Cbo_KampfTyp, Cbo_NameAnzeigen})
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            if (index >= 0)
                ByteChosen(box, box->itemData(index).toInt());
        });
    for (QCheckBox* box : {Chk_Fahrrad, Chk_Flucht, Chk_Rennen})
        connect(box, &QCheckBox::toggled, this, &HeaderPage::FlagToggled);
}

void HeaderPage::Relabel() {
    TagCaptions::Relabel(this, S.Texts, "Header", Captions);
    Lbl_LayoutOhneHeader->setText(
        S.Texts("Header", "9553",
                "Dieses Layout gehört zu keiner geöffneten Map: ein Layout hat keinen "
                "Header, keine Map Scripts und keine Anbindungen. Seine Größe und "
                "Tilesets stehen unten."));
    Layout->Relabel();
    Scripts->Relabel();
    ProfiView->Relabel();
    if (auto* view = qobject_cast<MapFileHeaderView*>(MapFileView))
        view->Relabel();
}

void HeaderPage::FillLists() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    for (const ValueList& list : ValueLists) {
        auto* box = findChild<QComboBox*>(list.Box);
        const QSignalBlocker block(box);
        const int value = box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
        box->clear();
        for (int v = 0; v < ListedValues; ++v) {
            const QString key = Hex(v, 2);
            box->addItem(S.Texts(list.Section, key, key + " ???"), v);
        }
        if (value >= 0)
            SelectValue(box, value);
    }
    {
        const QSignalBlocker block(Cbo_Musik);
        Cbo_Musik->clear();
        Cbo_Musik->addItems(Window.MusicList);
    }
    // The refilled list shows the name of the number the field holds again.
    MusicTyped();
    {
        const QSignalBlocker block(Cbo_Name);
        const int current = Cbo_Name->currentIndex();
        Cbo_Name->clear();
        Cbo_Name->addItems(S.MapNameList);
        Cbo_Name->setCurrentIndex(current < Cbo_Name->count() ? current : -1);
    }
    Scripts->FillTypeList();
    S.FillingControls = filling;
}

void HeaderPage::SelectValue(QComboBox* box, int value) {
    // A value outside the list is shown as its number and kept.
    int index = box->findData(value);
    // With the 16 listed values 00 to 0F, a value of 0x2A is appended as "2A" at index 16 and
    // selected there.
    if (index < 0) {
        box->addItem(Hex(value, 2), value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void HeaderPage::ShowHeaderPage() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    NormalView->hide();
    ProfiView->hide();
    MapFileView->hide();
    bool shown = true;
    if (S.MapFileMode) {
        static_cast<MapFileHeaderView*>(MapFileView)->Fill();
        MapFileView->show();
    } else if (Window.IsChecked("ProfiHeaderAnsicht1") &&
               (S.LoadedMap.HeaderOffset != 0 || S.LoadedMap.LayoutNumber != 0)) {
        ProfiView->Fill();
        ProfiView->ShowHeaderGroup(S.LoadedMap.LayoutNumber == 0);
        ProfiView->show();
    } else if (S.LoadedMap.LayoutNumber != 0) {
        FillLayoutView();
        NormalView->show();
    } else if (S.LoadedMap.HeaderOffset != 0) {
        FillNormalView();
        NormalView->show();
    } else {
        shown = false;
    }
    Lbl_LayoutOhneHeader->setVisible(shown && !S.MapFileMode && S.LoadedMap.LayoutNumber != 0);
    if (SorryHeader)
        SorryHeader->setVisible(!shown && S.Rom.IsOpen);
    S.FillingControls = filling;
}

void HeaderPage::ShowHeaderGroups(bool shown) {
    for (QWidget* group : {NameGroup, SettingsGroup, static_cast<QWidget*>(Scripts)})
        group->setVisible(shown);
}

void HeaderPage::FillLayoutView() {
    ShowHeaderGroups(false);
    Layout->Fill();
}

void HeaderPage::FillNormalView() {
    ShowHeaderGroups(true);
    // The edited header: the page is filled again on every visit and after
    // every undo and redo, and must show what the next save writes.
    const MapHeader& h = S.LoadedMap.EditedHeader;
    const GameFamily family = S.Rom.Family;
    // The music list is read after the ROM's other data.
    if (Cbo_Name->count() != S.MapNameList.size() || Cbo_Musik->count() != Window.MusicList.size())
        FillLists();
    const int name = h.NameNumber - MapNames::FirstNameNumber(S);
    {
        const QSignalBlocker block(Cbo_Name);
        Cbo_Name->setCurrentIndex(name >= 0 && name < Cbo_Name->count() ? name : -1);
    }
    NameChosen(Cbo_Name->currentIndex());
    Txt_Musik->setText(Hex(h.Music, 4));
    MusicTyped();
    SelectValue(Cbo_Wetter, h.Weather);
    SelectValue(Cbo_Typ, h.MapType);
    SelectValue(Cbo_Hoehle, h.Cave);
    SelectValue(Cbo_KampfTyp, h.BattleType);
    SelectValue(Cbo_NameAnzeigen, HeaderFields::ShowName(h, family));
    const bool flags = HeaderFields::HasFlags(family);
    const std::pair<QCheckBox*, HeaderFields::Flag> boxes[] = {{Chk_Fahrrad, HeaderFields::Flag::Bike},
                                                               {Chk_Flucht, HeaderFields::Flag::Escape},
                                                               {Chk_Rennen, HeaderFields::Flag::Running}};
    for (const auto& [box, flag] : boxes) {
        const QSignalBlocker block(box);
        box->setVisible(flags);
        box->setChecked(HeaderFields::FlagSet(h, family, flag));
    }
    Layout->Fill();
    Scripts->Fill();
}

// The handlers write the edited header first and call this last, so the change is in place when
// the history is told.
void HeaderPage::Edited() {
    S.HeaderChanged = true;
    S.History.Edited(EditArea::Header, StepNames::EditHeader(S));
}

void HeaderPage::NameChosen(int index) {
    // The chosen name is copied into the field (also while filling, so that
    // it is encoded); only a user's choice changes the header.
    const bool filling = S.FillingControls;
    S.FillingControls = false;
    Txt_NeuerName->setText(index >= 0 ? Cbo_Name->itemText(index) : QString());
    NewNameEdited();
    S.FillingControls = filling;
    ShowNameUsers(index);
    if (filling || index < 0)
        return;
    S.LoadedMap.EditedHeader.NameNumber = uint8_t(index + MapNames::FirstNameNumber(S));
    Edited();
    MapListBuilder::BuildMapList(S);
    Maps::RetitleOpenMap(S);
}

void HeaderPage::ShowNameUsers(int index) {
    if (index < 0 || S.LoadedMap.HeaderOffset == 0) {
        Lbl_NameGeteilt->clear();
        return;
    }
    // The open map counts with the name it is about to be saved with.
    const size_t others =
        MapHeaderScan::OtherMapsWithName(S, S.LoadedMap.HeaderOffset, index + MapNames::FirstNameNumber(S))
            .size();
    Lbl_NameGeteilt->setText(S.Texts("Header", "905", "Maps mit diesem Namen:") + " " +
                             QString::number(others + 1));
}

// Encodes the typed name up to NameLimit and writes back the encoded part plus the pending rest.
// Characters the encoder returns in neither part vanish from the field.
void HeaderPage::NewNameEdited() {
    if (S.FillingControls)
        return;
    S.FillingControls = true;
    // setText moves the caret to the end, so its place is saved and limited to the new length:
    // caret 5 in a text cut to 4 characters becomes 4.
    const int caret = Txt_NeuerName->cursorPosition();
    const CharTable::EncodeResult r = S.Chars.Encode(Txt_NeuerName->text(), NameLimit);
    NewNameBytes = r.Bytes;
    Lbl_NeuerName->setText(r.Encoded);
    Txt_NeuerName->setText(r.Encoded + r.Pending);
    Txt_NeuerName->setCursorPosition(std::min(caret, int(Txt_NeuerName->text().size())));
    // Plain false is enough, as the method does not get this far when the flag was already set.
    S.FillingControls = false;
}

void HeaderPage::NameAendernClick() {
    const int index = Cbo_Name->currentIndex();
    if (index < 0 || !MapNameRename::RenameMapName(S, index, NewNameBytes, &Window))
        return;
    {
        const QSignalBlocker block(Cbo_Name);
        Cbo_Name->setItemText(index, S.MapNameList[index]);
        Cbo_Name->setCurrentIndex(index);
    }
    MapListBuilder::BuildMapList(S);
    Maps::RetitleOpenMap(S);
    ShowNameUsers(index);
}

void HeaderPage::MusicTyped() {
    const QString text = Txt_Musik->text().left(4);
    // Item 0 is the fallback when no item matches, so the search starts at 1. Items are compared
    // by their first four characters: "015a" finds an item starting with "015A", while the shorter
    // "15A" finds none and shows item 0, though the header still receives 0x15A.
    int item = 0;
    for (int i = 1; i < Cbo_Musik->count(); ++i)
        if (Cbo_Musik->itemText(i).left(4).compare(text, Qt::CaseInsensitive) == 0) {
            item = i;
            break;
        }
    {
        const QSignalBlocker block(Cbo_Musik);
        Cbo_Musik->setCurrentIndex(item);
    }
    // During filling the box follows the number, but the header is not touched.
    if (S.FillingControls)
        return;
    S.LoadedMap.EditedHeader.Music = uint16_t(HexToInt(text));
    Edited();
}

void HeaderPage::MusicChosen(int index) {
    if (S.FillingControls)
        return;
    // Item 0 carries no number, so choosing it leaves the typed one in place.
    if (index > 0)
        Txt_Musik->setText(Cbo_Musik->itemText(index).left(4));
    S.LoadedMap.EditedHeader.Music = uint16_t(HexToInt(Txt_Musik->text()));
    Edited();
}

// Takes the item's value and not its index: an appended item "2A" at index 16 stores 0x2A. The
// show-name value goes through HeaderFields because it shares its byte with flags in E and FRLG.
void HeaderPage::ByteChosen(QComboBox* box, int value) {
    if (S.FillingControls)
        return;
    MapHeader& h = S.LoadedMap.EditedHeader;
    if (box == Cbo_Wetter)
        h.Weather = uint8_t(value);
    else if (box == Cbo_Typ)
        h.MapType = uint8_t(value);
    else if (box == Cbo_Hoehle)
        h.Cave = uint8_t(value);
    else if (box == Cbo_KampfTyp)
        h.BattleType = uint8_t(value);
    else if (box == Cbo_NameAnzeigen)
        HeaderFields::SetShowName(h, S.Rom.Family, value);
    Edited();
}

// One toggle writes all three flags from their boxes, so the boxes must show the right state
// before a user can click. FillNormalView sets them with signals blocked.
void HeaderPage::FlagToggled() {
    if (S.FillingControls)
        return;
    MapHeader& h = S.LoadedMap.EditedHeader;
    const GameFamily family = S.Rom.Family;
    HeaderFields::SetFlag(h, family, HeaderFields::Flag::Bike, Chk_Fahrrad->isChecked());
    HeaderFields::SetFlag(h, family, HeaderFields::Flag::Escape, Chk_Flucht->isChecked());
    HeaderFields::SetFlag(h, family, HeaderFields::Flag::Running, Chk_Rennen->isChecked());
    Edited();
}

HeaderPage* HeaderPage::Build(ShellWindow& window) {
    Session& s = window.S;
    auto* scroll = new QScrollArea(window.Pages()->widget(ShellWindow::PageHeader));
    scroll->setObjectName("HeaderScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new HeaderPage(s, window, scroll);
    scroll->setWidget(page);
    window.AddToPage(ShellWindow::PageHeader, scroll, 100);
    page->SorryHeader = window.findChild<QLabel*>("SorryHeader");
    if (page->SorryHeader)
        page->SorryHeader->hide();

    connect(&window, &ShellWindow::RomLoaded, page, [page] {
        page->FillLists();
        page->ShowHeaderPage();
    });
    connect(&window, &ShellWindow::RomUnloaded, page, [page] { page->ShowHeaderPage(); });
    connect(&window, &ShellWindow::PageEntered, page, [page](int index) {
        if (index == ShellWindow::PageHeader)
            page->ShowHeaderPage();
    });
    connect(&window, &ShellWindow::LanguageChanged, page, [page] {
        page->FillLists();
        page->Relabel();
    });
    // Entering the page shows the open map; built for another reason, the
    // page shows it at once.
    if (window.Pages()->currentIndex() != ShellWindow::PageHeader)
        page->ShowHeaderPage();
    return page;
}

void HeaderPage::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto page =
        FirstUse<HeaderPage>::ForPage(window, ShellWindow::PageHeader, [&window] { return Build(window); });

    MapHooks& ui = s.MapUi;
    ui.SetHeaderViewsVisible = [page](bool visible) {
        if (HeaderPage* built = page->Built(); built && !visible)
            built->ShowHeaderPage();
    };
    ChainHook(ui.ShowHeaderPage, [page] {
        if (HeaderPage* built = page->Built())
            built->ShowHeaderPage();
    });
    // Showing a view lays out all its list boxes, item by item: a map opened
    // while another page is in view is shown here when the page is entered.
    ChainHook(ui.MapOpened, [page, &window] {
        if (HeaderPage* built = page->Built();
            built && window.Pages()->currentIndex() == ShellWindow::PageHeader)
            built->ShowHeaderPage();
    });
    window.Wire("ProfiHeaderAnsicht1", [&s] { MapHooks::Call(s.MapUi.ShowHeaderPage); });
}
