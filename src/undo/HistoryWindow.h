#pragma once

#include <QDialog>

class QUndoView;
class Session;
class ShellWindow;

// The steps of the edit history in a list: the first line is the map as
// loaded, a click on a line goes back or forward to it. Installing it also
// wires the undo and redo items of the "Bearbeiten" menu and the toolbar;
// the window itself is built when "Verlauf" is first used.
class THistoryWindow : public QDialog {
    Q_OBJECT
public:
    THistoryWindow(Session& session, QWidget* parent);

    static void Install(ShellWindow& window);

    QUndoView* Steps() const { return List; }
    // Titles and texts from the active language.
    void Relabel();

private:
    Session& S;
    QUndoView* List = nullptr;
};
