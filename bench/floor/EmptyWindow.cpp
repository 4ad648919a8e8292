// The floor of the start-up benchmark: an empty Qt window with a menu bar
// and five tabs, shown at the editor's first-start size and watched by the
// same probe (bench/startup.sh runs both in one go).

#include "app/StartupProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* menu : {"File", "Edit", "View", "Map", "Help"})
        window.menuBar()->addMenu(menu)->addAction("Item");
    auto* tabs = new QTabWidget(&window);
    for (const char* name : {"One", "Two", "Three", "Four", "Five"}) {
        auto* page = new QWidget(tabs);
        tabs->addTab(page, name);
    }
    tabs->widget(0)->setObjectName("MapBox");
    window.setCentralWidget(tabs);
    window.resize(1280, 800);
    StartupProbe::InstallIfAsked(&window, "MapBox");
    window.show();
    return app.exec();
}
