#include "events/EventsPage.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "events/EventFields.h"
#include "events/EventMengeFrame.h"
#include "events/EventTables.h"
#include "events/EventUndo.h"
#include "events/FlugPosFrame.h"
#include "events/PeopleFrame.h"
#include "events/ScriptFrame.h"
#include "events/SignpostFrame.h"
#include "events/WarpFrame.h"
#include "gfx/PictureExport.h"
#include "gfx/PictureView.h"
#include "maps/MapHooks.h"
#include "maps/MapOpening.h"
#include "rom/Conversions.h"
#include "rom/ScriptEditor.h"
#include "scripts/ScriptViewWindow.h"
#include "text/RelabelWidget.h"
#include "undo/StepNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The position in this array is the position in the list. It is separate from the value of
// EventKind, which indexes Panels, so go through KindOfItem and ItemOfKind. The number of entries
// also stands as a plain number in those two and in KindChanged.
constexpr EventKind ItemKinds[] = {EventKind::Person, EventKind::Signpost, EventKind::Warp, EventKind::Script,
                                   EventKind::FlugPos};
constexpr int ColumnWidth = 290;

template <class W> W* Tagged(W* widget, const char* name, int tag, const char* caption) {
    widget->setObjectName(name);
    widget->setProperty("tag", tag);
    widget->setProperty("caption", QString::fromUtf8(caption));
    return widget;
}
} // namespace

EventKind EventsPage::KindOfItem(int item) {
    return item >= 0 && item < 5 ? ItemKinds[item] : EventKind::None;
}

int EventsPage::ItemOfKind(EventKind kind) {
    for (int i = 0; i < 5; ++i)
        if (ItemKinds[i] == kind)
            return i;
    return -1;
}

EventsPage::EventsPage(Session& session, ShellWindow& window, QWidget* parent)
    : QWidget(parent), S(session), Window(window) {
    setObjectName("EventsPage");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    EventBox = new PictureView;
    EventBox->setObjectName("EventBox");
    EventBox->SetPicture(&S.Gfx.Pictures.EventPicture);
    EventScroll = PictureView::InScrollArea(EventBox, "EventScroll", this);
    layout->addWidget(EventScroll, 1);

    auto* columnScroll = new QScrollArea(this);
    columnScroll->setObjectName("EventColumnScroll");
    columnScroll->setWidgetResizable(true);
    columnScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnScroll->setFixedWidth(ColumnWidth + 20);
    auto* column = new QWidget;
    column->setObjectName("EventColumn");
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(4, 4, 4, 4);

    auto* choice = new QWidget(column);
    choice->setObjectName("EventAuswahl");
    auto* choiceLayout = new QHBoxLayout(choice);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    Cbo_EventTypen = new QComboBox(choice);
    Cbo_EventTypen->setObjectName("Cbo_EventTypen");
    Spin_Nr = new QSpinBox(choice);
    Spin_Nr->setObjectName("Spin_Nr");
    Spin_Nr->setRange(0, 0);
    choiceLayout->addWidget(Tagged(new QLabel(choice), "Lbl_EventTyp", 450, "Event:"));
    choiceLayout->addWidget(Cbo_EventTypen, 1);
    choiceLayout->addWidget(Tagged(new QLabel(choice), "Lbl_Nr", 451, "Nr.:"));
    choiceLayout->addWidget(Spin_Nr);
    col->addWidget(choice);
    Cmd_EventLoeschen = Tagged(new QPushButton(column), "Cmd_EventLoeschen", 452, "Event löschen");
    col->addWidget(Cmd_EventLoeschen);
    Chk_ShowSprite = Tagged(new QCheckBox(column), "Chk_ShowSprite", 453, "Aktives Sprite Markieren");
    Chk_ShowSprite->setChecked(S.Profile.ReadProfileBool("ShowSprite", ProfileSectionKind::Settings, true));
    col->addWidget(Chk_ShowSprite);

    ScrollBox_SorryEvent = new QWidget(column);
    ScrollBox_SorryEvent->setObjectName("ScrollBox_SorryEvent");
    auto* sorryLayout = new QVBoxLayout(ScrollBox_SorryEvent);
    auto* sorry = Tagged(new QLabel(ScrollBox_SorryEvent), "Lbl_SorryEvent", 454,
                         "Sorry fur diesen EventTyp hat es keine Events.");
    sorry->setWordWrap(true);
    sorryLayout->addWidget(sorry);
    col->addWidget(ScrollBox_SorryEvent);
    // The counts come before the kind's panel: the person panel is taller
    // than a screen leaves room for, and the counts must stay in reach.
    EventMenge = new TEventMengeFrame(S, column);
    col->addWidget(EventMenge);

    People = new TFrame_People(S, column);
    Warp = new TFrame_Warp(S, column);
    Signpost = new TFrame_Signpost(S, column);
    Panels[size_t(EventKind::Person)] = People;
    Panels[size_t(EventKind::Warp)] = Warp;
    Panels[size_t(EventKind::Signpost)] = Signpost;
    Panels[size_t(EventKind::Script)] = new TFrame_Script(S, column);
    Panels[size_t(EventKind::FlugPos)] = new TFrame_FlugPos(S, column);
    for (EventFrame* panel : Panels) {
        col->addWidget(panel);
        panel->hide();
        EventFrameHooks& hooks = panel->Hooks;
        hooks.Redraw = [this] { DrawEventCanvas(false); };
        hooks.OpenScript = [this](uint32_t pointer) { OpenScript(pointer); };
        hooks.ViewScript = [this](uint32_t pointer) {
            ScriptViewWindow::Show(S, ScriptViewRequest::Single(pointer), this);
        };
        hooks.GoToWarp = [this](int bank, int map, int warp) { GoToWarp(bank, map, warp); };
        hooks.OpenSecretBase = [this](int id) { OpenSecretBase(id); };
        hooks.SelectionRunning = [this] { return Selecting; };
        hooks.SpritesShown = [this] { return Window.IsChecked("ZeigeSprites1"); };
    }
    col->addStretch(1);
    columnScroll->setWidget(column);
    layout->addWidget(columnScroll, 0);

    FillKindList();
    Relabel();

    connect(Cbo_EventTypen, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
    connect(Spin_Nr, &QSpinBox::valueChanged, this, [this] { RecordChanged(); });
    connect(Cmd_EventLoeschen, &QPushButton::clicked, this, [this] { DeleteEventClick(); });
    EventMenge->ChangeRequested = [this] { ChangeCountsClick(); };
    connect(Chk_ShowSprite, &QCheckBox::toggled, this, [this](bool on) {
        S.Profile.WriteSetting("ShowSprite", on);
        if (!S.Gfx.Pictures.EventPicture.isNull())
            DrawEventCanvas(false);
    });

    connect(EventBox, &PictureView::PicturePressed, this,
            [this](const QPoint& p, Qt::MouseButton b, Qt::KeyboardModifiers) { PicturePressed(p, b); });
    connect(EventBox, &PictureView::PictureMoved, this,
            [this](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) { PictureMoved(p); });
    connect(EventBox, &PictureView::PictureReleased, this, [this] { PictureReleased(); });
    connect(
        EventBox, &PictureView::PictureDoubleClicked, this,
        [this](const QPoint& p, Qt::MouseButton b, Qt::KeyboardModifiers) { PictureDoubleClicked(p, b); });
    connect(&S.Gfx.Signals, &GfxSignals::EventPictureReleased, EventBox, &PictureView::Refresh);
}

// KindChanged is called with FillingControls still on, so the first filling sets up the panels but
// neither selects a record nor draws. The old value of the flag is put back at the end, since a
// caller may already have set it.
void EventsPage::FillKindList() {
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    const bool empty = Cbo_EventTypen->count() == 0;
    QStringList names;
    for (EventKind kind : ItemKinds)
        names << EventFrame::KindName(S, kind);
    // Refilled quietly: clearing the list would report a change of kind,
    // whose handler chooses an item of the list being emptied.
    Relabel::RefillKeepingValue(Cbo_EventTypen, names);
    if (Cbo_EventTypen->currentIndex() < 0)
        Cbo_EventTypen->setCurrentIndex(0);
    // The first filling chooses the first kind, as choosing it would.
    if (empty)
        KindChanged();
    S.FillingControls = filling;
}

void EventsPage::Relabel() {
    RelabelByTag(S, this, "Events");
    for (EventFrame* panel : Panels)
        panel->Relabel();
    People->FillMovementTypes();
    EventMenge->Relabel();
    FillKindList();
    // Comes last, so the selected panel is activated after its lists have their new texts.
    if (EventFrame* panel = PanelOf(S.LoadedMap.Events.SelectedKind))
        panel->FrameActivate();
}

EventFrame* EventsPage::PanelOf(EventKind kind) const {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < 5 ? Panels[size_t(k)] : nullptr;
}

EventCanvas::View EventsPage::CurrentView() const {
    return {Window.IsChecked("ZeigeSprites1"), Window.IsChecked("andereausblenden1"),
            Chk_ShowSprite->isChecked(), Window.IsChecked("DeutlicheMarkierungen1")};
}

void EventsPage::ShowDrawingArea() {
    const bool shown = S.LoadedMap.Events.AreaShown;
    EventScroll->setVisible(shown);
    // A layout without a map has its own note.
    if (QLabel* sorry = Window.findChild<QLabel*>("SorryLabel"))
        sorry->setVisible(!shown && S.LoadedMap.LayoutNumber == 0);
}

void EventsPage::ReportNoEvents(ShellWindow& window) {
    window.SetStatus(1, window.S.Texts("Allgemein", "36", "Keine Events."));
}

void EventsPage::EventsLoaded() {
    ShowDrawingArea();
    const bool filling = S.FillingControls;
    // A new map starts with the first kind unless the menu item asks to keep the last choice. The
    // list is set quietly and KindChanged is called below, so the record is selected there and not
    // twice.
    if (Cbo_EventTypen->currentIndex() != 0 && !Window.IsChecked("LetzteAuswahlMerken1")) {
        S.FillingControls = true;
        Cbo_EventTypen->setCurrentIndex(0);
        S.FillingControls = filling;
    }
    KindChanged();
    EventMenge->LoadCounts();
    // Cleared last, so that filling the controls cannot leave a newly opened map marked as edited.
    S.EventsChanged = false;
}

void EventsPage::EventsRestored() {
    const MapEvents& e = S.LoadedMap.Events;
    const int record = e.SelectedRecord;
    ShowDrawingArea();
    EventMenge->LoadCounts();
    Select(e.SelectedKind, std::min(record, std::max(0, e.Count(e.SelectedKind) - 1)));
    DrawEventCanvas(false);
}

void EventsPage::KindChanged() {
    const int item = Cbo_EventTypen->currentIndex();
    if (item < 0 || item > 4) {
        Cbo_EventTypen->setCurrentIndex(0);
        return;
    }
    const EventKind kind = KindOfItem(item);
    const int n = S.LoadedMap.Events.Count(kind);
    {
        const bool filling = S.FillingControls;
        S.FillingControls = true;
        // Record numbers start at 0, so 5 records give a range of 0 to 4. A lower maximum can push
        // the value down, and the spin box then reports the change even here; FillingControls
        // marks it as the program's.
        Spin_Nr->setMaximum(n > 1 ? n - 1 : 0);
        S.FillingControls = filling;
    }
    Spin_Nr->setEnabled(n > 1);
    Cmd_EventLoeschen->setEnabled(n > 0 && kind != EventKind::FlugPos);
    EventFrame* panel = PanelOf(kind);
    // isVisibleTo asks whether the panel would show if the page did, so the test also works while
    // the page is hidden. When the right panel is already up and has records, the panels are left
    // alone.
    if (!(panel->isVisibleTo(this) && n > 0)) {
        EventMenge->hide();
        for (EventFrame* p : Panels)
            p->hide();
        ScrollBox_SorryEvent->setVisible(n == 0);
        panel->setVisible(n > 0);
        EventMenge->show();
    }
    if (S.FillingControls)
        return;
    // A spin box always holds a number (it emits nothing while its text is
    // being retyped), so the record change runs either way.
    if (Spin_Nr->value() != 0)
        Spin_Nr->setValue(0);
    else
        RecordChanged();
}

void EventsPage::RecordChanged() {
    MapEvents& e = S.LoadedMap.Events;
    e.SelectedRecord = Spin_Nr->value();
    e.SelectedKind = KindOfItem(Cbo_EventTypen->currentIndex());
    // While this is set the people panel holds back its own redraws, so selecting a record needs
    // only the drawing at the end.
    Selecting = true;
    if (EventFrame* panel = PanelOf(e.SelectedKind))
        panel->FrameActivate();
    Selecting = false;
    DrawEventCanvas(false);
}

void EventsPage::DeleteEventClick() {
    const EventKind kind = KindOfItem(Cbo_EventTypen->currentIndex());
    int select = -1;
    if (kind != EventKind::FlugPos) {
        if (S.LoadedMap.Events.Count(kind) == 0) {
            Cmd_EventLoeschen->setEnabled(false);
            return;
        }
        select = Events::DeleteEvent(S, kind, Spin_Nr->value());
    }
    // The count may have changed, so the range is set anew, which also goes back to record 0. The
    // record DeleteEvent named is chosen after that, because it has to lie inside the new range.
    KindChanged();
    if (select >= 0) {
        // Setting a spin box to the value it already holds reports nothing, so that case calls
        // RecordChanged directly.
        if (Spin_Nr->value() == select)
            RecordChanged();
        else
            Spin_Nr->setValue(select);
    }
    EventMenge->LoadCounts();
}

void EventsPage::ChangeCountsClick() {
    if (!Events::ChangeEventCounts(S, EventMenge->Counts(), this)) {
        // Nothing changed (the place dialog was cancelled): the spins show what the map has.
        EventMenge->LoadCounts();
        return;
    }
    ShowDrawingArea();
    if (!S.LoadedMap.Events.AreaShown)
        ReportNoEvents(Window);
    KindChanged();
    EventMenge->LoadCounts();
    DrawEventCanvas(false);
}

void EventsPage::DrawEventCanvas(bool force) {
    if (!force && Window.Pages()->currentIndex() != ShellWindow::PageEvents)
        return;
    EventCanvas::DrawEventCanvas(S, CurrentView());
    EventScroll->setVisible(S.LoadedMap.Events.AreaShown);
    EventBox->SetDoubled(Window.IsChecked("EventsDoppelt1"));
    EventBox->Refresh();
}

// Kind and number are set in two steps. KindChanged runs quietly, so it does not jump to record 0,
// but a smaller range can still change Spin_Nr and with it SelectedRecord: choosing record 3 of 5
// with the box at 7 first gives 4. Setting the number last makes 3 the result.
void EventsPage::Select(EventKind kind, int record) {
    MapEvents& e = S.LoadedMap.Events;
    e.SelectedKind = kind;
    e.SelectedRecord = record;
    const bool filling = S.FillingControls;
    S.FillingControls = true;
    Cbo_EventTypen->setCurrentIndex(ItemOfKind(kind));
    KindChanged();
    S.FillingControls = filling;
    if (Spin_Nr->value() == record)
        RecordChanged();
    else
        Spin_Nr->setValue(record);
}

void EventsPage::PicturePressed(const QPoint& pixel, Qt::MouseButton button) {
    // Division rounds toward zero, so without this test a pixel of -5 would count as block 0.
    if (pixel.x() < 0 || pixel.y() < 0)
        return;
    // One block is 16 pixels, so pixel 37 lies in block 2.
    const EventCanvas::Hit hit = EventCanvas::HitTest(S.LoadedMap.Events, pixel.x() / 16, pixel.y() / 16,
                                                      button == Qt::RightButton, CurrentView().PeopleOnly());
    if (hit.Kind == EventKind::None)
        return;
    Drag = button == Qt::LeftButton || button == Qt::RightButton;
    ++Drags;
    Select(hit.Kind, hit.Record);
}

void EventsPage::PictureMoved(const QPoint& pixel) {
    if (pixel.x() < 0 || pixel.y() < 0)
        return;
    const int bx = pixel.x() / 16;
    const int by = pixel.y() / 16;
    MapEvents& e = S.LoadedMap.Events;
    // This hit serves the status line only. The drag below works on the selected record, so it is
    // not swapped for another event it passes over.
    const EventCanvas::Hit hit = EventCanvas::HitTest(e, bx, by, false, CurrentView().PeopleOnly());
    const QString gap(8, ' ');
    QString text = "X: " + Hex(bx, 2) + " Y: " + Hex(by, 2) + gap;
    if (hit.Kind != EventKind::None)
        text += EventFrame::KindName(S, hit.Kind) + QString::number(hit.Record) + gap +
                S.Texts("Allgemein", "34", "Offset:") + " " + Hex6(e.RecordOffset(hit.Kind, hit.Record));
    else
        text += S.Texts("Events", "44", "Kein Event");
    Window.SetStatus(0, text);

    int x = 0, y = 0;
    // Mouse moves inside one block end here; without the last test each would be recorded as an
    // edit. Position also fails when the selected record no longer exists.
    if (!Drag || !e.Position(e.SelectedKind, e.SelectedRecord, x, y) || (x == bx && y == by))
        return;
    e.SetPosition(e.SelectedKind, e.SelectedRecord, bx, by);
    if (EventFrame* panel = PanelOf(e.SelectedKind))
        panel->FrameActivate();
    S.EventsChanged = true;
    // The third press on an event uses key 0x10000003 for all its moves, so crossing ten blocks
    // still makes one step.
    S.History.Edited(EditArea::Events, StepNames::MoveEvent(S), EventUndo::DragKey(Drags));
    DrawEventCanvas(false);
}

void EventsPage::PictureReleased() {
    Drag = false;
}

void EventsPage::PictureDoubleClicked(const QPoint& pixel, Qt::MouseButton button) {
    // The drag ends before anything is opened, so later moves cannot shift an event of the map
    // opened here.
    Drag = false;
    if (pixel.x() < 0 || pixel.y() < 0)
        return;
    const MapEvents& e = S.LoadedMap.Events;
    const EventCanvas::Hit hit = EventCanvas::HitTest(e, pixel.x() / 16, pixel.y() / 16,
                                                      button == Qt::RightButton, CurrentView().PeopleOnly());
    const size_t n = size_t(hit.Record);
    switch (hit.Kind) {
    case EventKind::Warp:
        GoToWarp(e.Warps[n].TargetBank, e.Warps[n].TargetMap, e.Warps[n].TargetWarp);
        break;
    case EventKind::Signpost: {
        const SignpostEvent& b = e.Signposts[n];
        const SignpostLayout layout = LayoutOf(S.Rom.Family, b.Type);
        // A script pointer counts as empty when its low 24 bits are 0, so 0x08000000 opens
        // nothing. For a secret base the id is the low byte: a payload of 0x12 gives 18.
        if (layout == SignpostLayout::Script && (b.Payload & 0xFFFFFF) != 0)
            OpenScript(b.Payload);
        else if (layout == SignpostLayout::SecretBase && (b.Payload & 0xFF) != 0)
            OpenSecretBase(int(b.Payload & 0xFF));
        break;
    }
    case EventKind::Person:
        if ((e.People[n].Script & 0xFFFFFF) != 0)
            OpenScript(e.People[n].Script);
        break;
    case EventKind::Script:
        if ((e.Scripts[n].Script & 0xFFFFFF) != 0)
            OpenScript(e.Scripts[n].Script);
        break;
    default:
        break;
    }
}

void EventsPage::OpenScript(uint32_t pointer) {
    OpenScriptEditor(S, ToRomOffset(pointer), QString());
}

void EventsPage::GoToWarp(int bank, int map, int warp) {
    const QString ref = QString::number(bank) + "." + QString::number(map);
    Maps::MapOeffnen(S, ref, true, this);
    // Goes on only if the wanted map is really open now, otherwise the warp number would be
    // applied to the old map. Bank 3 and map 12 give the reference 3.12.
    if (S.CurrentMapRef != ref || S.LoadedMap.HeaderOffset == 0)
        return;
    // Opening the map may have reset the list to people, so the warp kind is chosen again; the
    // direct call covers the list already being there. Spin_Nr holds a warp number above the last
    // one to its maximum.
    Cbo_EventTypen->setCurrentIndex(ItemOfKind(EventKind::Warp));
    KindChanged();
    Spin_Nr->setValue(warp);
}

void EventsPage::OpenSecretBase(int id) {
    int bank = 0, map = 0;
    if (!EventFields::SecretBaseMap(S, id, bank, map))
        return;
    Maps::MapOeffnen(S, QString::number(bank) + "." + QString::number(map), true, this);
}

EventsPage* EventsPage::Build(ShellWindow& window) {
    Session& s = window.S;
    QWidget* pageWidget = window.Pages()->widget(ShellWindow::PageEvents);
    auto* page = new EventsPage(s, window, pageWidget);
    window.AddToPage(ShellWindow::PageEvents, page, 100);
    // A map without events shows the note where its picture would be, so
    // the column keeps its place at the right.
    if (QLabel* sorry = window.findChild<QLabel*>("SorryLabel")) {
        sorry->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        sorry->setWordWrap(true);
        static_cast<QBoxLayout*>(page->layout())->insertWidget(0, sorry, 1);
    }
    page->EventBox->SetDoubled(window.IsChecked("EventsDoppelt1"));

    connect(&window, &ShellWindow::PageEntered, page, [page](int index) {
        if (index == ShellWindow::PageEvents)
            page->DrawEventCanvas(true);
    });
    connect(&window, &ShellWindow::LanguageChanged, page, [page] { page->Relabel(); });
    connect(&window, &ShellWindow::RomLoaded, page, [page] {
        page->hide();
        page->Signpost->FillItems();
        page->People->UpdateViewRangeLabel();
    });
    connect(&window, &ShellWindow::RomUnloaded, page, [page] { page->hide(); });

    // What the open ROM and map hold, as if the page had followed them.
    if (s.Rom.IsOpen) {
        page->Signpost->FillItems();
        page->People->UpdateViewRangeLabel();
    }
    const bool mapShown = window.ShownSlot() == MapSlotState::Map;
    page->setVisible(mapShown);
    if (mapShown)
        page->EventsRestored();
    return page;
}

void EventsPage::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto page =
        FirstUse<EventsPage>::ForPage(window, ShellWindow::PageEvents, [&window] { return Build(window); });

    // The status says so for a map without events, whether the page was
    // entered yet or not.
    const auto tellNoEvents = [&window, &s] {
        if (!s.LoadedMap.Events.AreaShown)
            ReportNoEvents(window);
    };
    MapHooks& maps = s.MapUi;
    ChainHook(maps.LoadEvents, [page, tellNoEvents] {
        if (EventsPage* built = page->Built())
            built->EventsLoaded();
        tellNoEvents();
    });
    ChainHook(maps.ShowEvents, [page, tellNoEvents] {
        if (EventsPage* built = page->Built())
            built->EventsRestored();
        tellNoEvents();
    });
    ChainHook(maps.ShowSlot, [page](MapSlotState state) {
        if (EventsPage* built = page->Built())
            built->setVisible(state == MapSlotState::Map);
    });
    ChainHook(maps.DrawMap, [page] {
        if (EventsPage* built = page->Built())
            built->DrawEventCanvas(false);
    });

    const auto redrawIfDrawn = [page, &s] {
        if (EventsPage* built = page->Built(); built && !s.Gfx.Pictures.EventPicture.isNull())
            built->DrawEventCanvas(false);
    };
    window.Wire("ZeigeSprites1", [&window, redrawIfDrawn] {
        redrawIfDrawn();
        window.Pages()->setCurrentIndex(ShellWindow::PageEvents);
    });
    window.Wire("Img_ShowSprites", [&window] {
        if (QAction* item = window.Action("ZeigeSprites1"))
            item->trigger();
    });
    window.Wire("andereausblenden1", redrawIfDrawn);
    window.Wire("DeutlicheMarkierungen1", redrawIfDrawn);
    window.Wire("EventsDoppelt1", [page, &window] {
        if (EventsPage* built = page->Built())
            built->EventBox->SetDoubled(window.IsChecked("EventsDoppelt1"));
    });
    window.Wire("SaveEventPic1", [&s] { SaveEventPicture(s); });
}
