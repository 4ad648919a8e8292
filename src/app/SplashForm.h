#pragma once

#include <QDialog>

// The short start-up window: the program's name and a notice above the main
// window, which is already usable underneath. It closes after its time or
// at a click, and then records the program's version for the desktop.
class TSplashForm : public QDialog {
    Q_OBJECT
public:
    explicit TSplashForm(int milliseconds, QWidget* parent = nullptr);

    // Shows it over the middle of the given window, without waiting.
    void ShowOver(QWidget* window);

    // The values the program leaves in the user's store when the splash is
    // done: "Version" and a value of that name holding the program's path.
    static void RecordVersion();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void done(int result) override;
};
