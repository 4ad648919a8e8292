#include "app/ShellWindow.h"

#include "app/Session.h"

#include <QScreen>
#include <algorithm>

void ShellWindow::PlaceBesideOwner(QWidget* tool) {
    const QWidget* owner = tool->parentWidget() ? tool->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // A window never shown nor resized has the size its layout asks for.
    const int width = tool->testAttribute(Qt::WA_Resized) ? tool->width() : tool->sizeHint().width();
    const QScreen* screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QRect frame = owner->frameGeometry();
    QPoint at(frame.right() + 1, frame.top());
    if (at.x() + width > area.right()) {
        const QWidget* central = qobject_cast<const QMainWindow*>(owner)
                                     ? qobject_cast<const QMainWindow*>(owner)->centralWidget()
                                     : nullptr;
        at = QPoint(std::max(area.left(), area.right() - width - 8),
                    central ? central->mapToGlobal(QPoint(0, 0)).y() : frame.top() + 60);
    }
    tool->move(at);
}

ShellWindow::ShellWindow(Session& session, QWidget* parent) : QMainWindow(parent), S(session) {
    // A ROM loaded or given up shows no slot until a map is opened.
    for (auto signal : {&ShellWindow::RomLoaded, &ShellWindow::RomUnloaded})
        connect(this, signal, this, [this] { Slot = MapSlotState::Missing; });
}

void ShellWindow::BuildOnFirstEntry(int page, std::function<void()> build) {
    PageBuilders[page] = std::move(build);
}

void ShellWindow::BuildPage(int page) {
    const std::function<void()> build = PageBuilders.take(page);
    if (!build)
        return;
    // Built while hidden, the page is laid out as it is shown, like one
    // built at start (a layout added to a page in view waits for the event
    // loop).
    QWidget* tab = Pages()->widget(page);
    const bool shown = tab->isVisible();
    if (shown)
        tab->hide();
    build();
    if (shown)
        tab->show();
}
