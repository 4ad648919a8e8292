#pragma once

#include "events/EventCanvas.h"

#include <QWidget>
#include <array>

class EventFrame;
class PictureView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class Session;
class TEventMengeFrame;
class TFrame_People;
class TFrame_Signpost;
class TFrame_Warp;
class ShellWindow;

// The "Events" page: the event picture (EventBox) on the left; on the right
// the kind list, the record number, "Event löschen", the panel of the
// selected kind and the count panel.
class EventsPage : public QWidget {
    Q_OBJECT
public:
    EventsPage(Session& session, ShellWindow& window, QWidget* parent = nullptr);

    // Wires the page's items and hooks; the page itself is built when first
    // entered (Build), showing the open ROM and map at once.
    static void Install(ShellWindow& window);

    // After the events of a newly opened map were read.
    void EventsLoaded();
    // After undo or redo put the events back.
    void EventsRestored();
    // Cbo_EventTypen changed, Spin_Nr changed.
    void KindChanged();
    void RecordChanged();
    void DeleteEventClick();
    void ChangeCountsClick();
    // Redraws the picture when the page is shown, or always with force.
    void DrawEventCanvas(bool force);

    // The mouse on the event picture, in picture pixels.
    void PicturePressed(const QPoint& pixel, Qt::MouseButton button);
    void PictureMoved(const QPoint& pixel);
    void PictureReleased();
    void PictureDoubleClicked(const QPoint& pixel, Qt::MouseButton button);

    // "Go" and the secret base: open the map, then select the target warp.
    void GoToWarp(int bank, int map, int warp);
    void OpenSecretBase(int id);

    EventCanvas::View CurrentView() const;
    bool Dragging() const { return Drag; }

    // The kind of a list item (0 people, 1 signposts, 2 warps, 3 script
    // triggers, 4 fly positions) and back.
    static EventKind KindOfItem(int item);
    static int ItemOfKind(EventKind kind);

private:
    static EventsPage* Build(ShellWindow& window);
    void Relabel();
    void FillKindList();
    EventFrame* PanelOf(EventKind kind) const;
    void ShowDrawingArea();
    // "Keine Events." in the status bar.
    static void ReportNoEvents(ShellWindow& window);
    void OpenScript(uint32_t pointer);
    // Selects kind and record as a click on the picture does.
    void Select(EventKind kind, int record);

    Session& S;
    ShellWindow& Window;
    QScrollArea* EventScroll = nullptr;
    PictureView* EventBox = nullptr;
    QComboBox* Cbo_EventTypen = nullptr;
    QSpinBox* Spin_Nr = nullptr;
    QPushButton* Cmd_EventLoeschen = nullptr;
    QCheckBox* Chk_ShowSprite = nullptr;
    QWidget* ScrollBox_SorryEvent = nullptr;
    TEventMengeFrame* EventMenge = nullptr;
    TFrame_People* People = nullptr;
    TFrame_Warp* Warp = nullptr;
    TFrame_Signpost* Signpost = nullptr;
    std::array<EventFrame*, 5> Panels{}; // by EventKind
    bool Selecting = false;
    bool Drag = false;
    int Drags = 0; // presses on the picture, so that one drag is one step
};
