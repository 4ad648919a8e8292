/*
 * Draws a frame around the toolbar button under the mouse. The frame is a child of the toolbar and
 * filters the events of the toolbar and its buttons: moves and clicks over a button place it,
 * leaving hides it. The filter consumes no event, so the buttons go on working as usual.
 */
#include "mapedit/ToolbarSelectionFrame.h"

#include <QAction>
#include <QChildEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace {
// Both ends count as inside: 3 and 29 show the frame, 2 and 30 hide it.
constexpr int InnerFrom = 3;
constexpr int InnerTo = 29;
constexpr int LeftOfPicture = 2;
} // namespace

ToolbarSelectionFrame::ToolbarSelectionFrame(QToolBar* toolbar) : QFrame(toolbar), Bar(toolbar) {
    setObjectName("Img_Auswahl");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // The raised frame covers the button, so without this it would take the clicks meant for the
    // button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // Without tracking, Qt reports moves only while a mouse button is held.
    Bar->setMouseTracking(true);
    Bar->installEventFilter(this);
    for (QAction* action : Bar->actions())
        if (QWidget* picture = Bar->widgetForAction(action))
            Watch(picture);
}

ToolbarSelectionFrame* ToolbarSelectionFrame::InstallOn(QToolBar* toolbar) {
    return toolbar ? new ToolbarSelectionFrame(toolbar) : nullptr;
}

void ToolbarSelectionFrame::Watch(QWidget* picture) {
    if (!qobject_cast<QToolButton*>(picture) || picture == this)
        return;
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
}

void ToolbarSelectionFrame::MouseOverPicture(QWidget* picture, const QPoint& pos, bool pressed) {
    const bool inside =
        pos.x() >= InnerFrom && pos.x() <= InnerTo && pos.y() >= InnerFrom && pos.y() <= InnerTo;
    if (!inside) {
        hide();
        return;
    }
    setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised);
    // A button at x 40 with width 32 gets a frame at x 38 with width 36, two pixels over on each
    // side.
    setGeometry(picture->x() - LeftOfPicture, picture->y(), picture->width() + 2 * LeftOfPicture,
                picture->height());
    show();
    raise();
}

void ToolbarSelectionFrame::MouseOverToolbar() {
    hide();
}

bool ToolbarSelectionFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Bar) {
        // Buttons added later are caught when polished, not when added, because a child still
        // under construction would fail the QToolButton cast in Watch.
        if (event->type() == QEvent::ChildPolished)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                Watch(child);
        if (event->type() == QEvent::Leave) {
            MouseOverToolbar();
        } else if (event->type() == QEvent::MouseMove) {
            // A picture passes on the moves it does not use: those are not
            // over the bare toolbar.
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!qobject_cast<QToolButton*>(Bar->childAt(pos)))
                MouseOverToolbar();
        }
        return false;
    }
    auto* picture = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // On a release, buttons() no longer holds the released button, so the frame rises again.
        MouseOverPicture(picture, mouse->position().toPoint(), mouse->buttons() != Qt::NoButton);
        break;
    }
    case QEvent::Leave:
        hide();
        break;
    default:
        break;
    }
    return false;
}
