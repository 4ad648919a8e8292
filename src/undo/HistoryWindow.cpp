#include "undo/HistoryWindow.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"

#include <QAction>
#include <QUndoView>
#include <QVBoxLayout>

namespace {
constexpr const char* Section = "Verlauf";

// "Rückgängig: Füllen", or what is in the way when nothing can be undone.
void UpdateItem(ShellWindow& window, Session& s, const QString& menuItem, const QString& toolItem,
                bool undo) {
    QUndoStack& stack = s.History.Stack();
    const bool can = undo ? stack.canUndo() : stack.canRedo();
    const QString caption =
        undo ? s.Texts("Menue", "180", "Rückgängig") : s.Texts("Menue", "181", "Wiederholen");
    QString text = caption;
    if (can)
        text += ": " + (undo ? stack.undoText() : stack.redoText());
    else if (undo && s.History.PastBarrier())
        text += ": " + s.Texts(Section, "10", "nichts vor der letzten Änderung im ROM");
    for (const QString& name : {menuItem, toolItem}) {
        if (QAction* action = window.Action(name)) {
            action->setText(text);
            action->setToolTip(text);
        }
        window.SetItemEnabled(name, can);
    }
}
} // namespace

THistoryWindow::THistoryWindow(Session& session, QWidget* parent) : QDialog(parent), S(session) {
    setObjectName("HistoryWindow");
    auto* layout = new QVBoxLayout(this);
    // The view works on the session's own stack, so a click in the list runs the same undo and
    // redo calls as the menu.
    List = new QUndoView(&S.History.Stack(), this);
    List->setObjectName("Lst_Verlauf");
    layout->addWidget(List);
    resize(320, 420);
    Relabel();
}

void THistoryWindow::Relabel() {
    setWindowTitle(S.Texts(Section, "20", "Verlauf"));
    List->setEmptyLabel(S.Texts(Section, "21", "<Map wie geladen>"));
}

void THistoryWindow::Install(ShellWindow& window) {
    Session& s = window.S;
    const auto history =
        FirstUse<THistoryWindow>::Make(window, [&window] { return new THistoryWindow(window.S, &window); });
    window.Wire("Rueckgaengig1", [&s] { s.History.Stack().undo(); });
    window.Wire("Img_Undo", [&s] { s.History.Stack().undo(); });
    window.Wire("Wiederholen1", [&s] { s.History.Stack().redo(); });
    window.Wire("Img_Redo", [&s] { s.History.Stack().redo(); });
    window.Wire("Verlauf1", [history] {
        THistoryWindow* shown = history->Get();
        shown->Relabel();
        shown->show();
        shown->raise();
    });
    window.SetItemEnabled("Verlauf1", true);
    // Ctrl+Y is the menu's; Ctrl+Shift+Z is what other desktops use.
    if (QAction* redo = window.Action("Wiederholen1"))
        redo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    auto update = [&window, &s] {
        UpdateItem(window, s, "Rueckgaengig1", "Img_Undo", true);
        UpdateItem(window, s, "Wiederholen1", "Img_Redo", false);
    };
    QObject::connect(&s.History, &EditHistory::HistoryChanged, &window, update);
    update();
}
