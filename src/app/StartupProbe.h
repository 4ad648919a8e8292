#pragma once

#include <QObject>

// For the start-up benchmark (bench/startup.sh): with TOLBREK_FIRST_PAINT set
// in the environment, the first paint of the widget so named (the map view,
// "MapBox") prints "first-paint <milliseconds since the epoch>" to stderr;
// with the value "quit" the program then ends. Without the variable nothing
// is installed.
class StartupProbe : public QObject {
public:
    // Watches the child of root named widgetName, when the environment asks.
    static void InstallIfAsked(QObject* root, const char* widgetName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool QuitAfter = false;
};
