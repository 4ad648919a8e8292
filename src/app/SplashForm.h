#pragma once

#include <QDialog>

// The short start-up window: the program's name and a notice, closed by a
// timer after about a second.
class TSplashForm : public QDialog {
    Q_OBJECT
public:
    explicit TSplashForm(int milliseconds, QWidget* parent = nullptr);
};
