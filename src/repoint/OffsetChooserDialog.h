#pragma once

#include "repoint/OffsetChooser.h"

class QWidget;
class Session;

// Answers AskForOffset's dialog mode with the repoint dialog, one fresh
// dialog per request, owned by the asking window or else the main window.
class OffsetChooserDialog : public OffsetChooser {
public:
    OffsetChooserDialog(Session& session, QWidget* mainWindow) : S(session), MainWindow(mainWindow) {}
    RomOffset ChooseOffset(int32_t byteCount, const QString& caption, QObject* owner) override;

private:
    Session& S;
    QWidget* MainWindow;
};
