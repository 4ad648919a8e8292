// The main window's menus, built from the table of MainMenuItems.
#include "app/TolbrekMainForm.h"

#include "app/MainMenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TTolbrekMainForm::BuildMenus() {
    for (const MainMenuItem& item : MainMenuItems()) {
        QMenu* parent = item.Parent.isEmpty() ? nullptr : Menus.value(item.Parent);
        if (item.IsMenu) {
            QMenu* menu = parent ? parent->addMenu(item.Caption) : menuBar()->addMenu(item.Caption);
            menu->setObjectName(item.ObjectName);
            menu->menuAction()->setObjectName(item.ObjectName + "Action");
            menu->menuAction()->setProperty("tag", item.Tag);
            menu->menuAction()->setProperty("caption", item.Caption);
            Menus[item.ObjectName] = menu;
            Actions[item.ObjectName + "Action"] = menu->menuAction();
            Available.insert(item.ObjectName + "Action");
            continue;
        }
        QAction* action = item.Caption.isEmpty() ? parent->addSeparator() : parent->addAction(item.Caption);
        if (item.ObjectName.isEmpty())
            continue;
        action->setObjectName(item.ObjectName);
        action->setProperty("tag", item.Tag);
        action->setProperty("caption", item.Caption);
        if (!item.Shortcut.isEmpty())
            action->setShortcut(QKeySequence(item.Shortcut));
        action->setCheckable(item.Checkable);
        Actions[item.ObjectName] = action;
    }
    Actions["RecentSeparator"]->setVisible(false);
    for (QAction* action : Actions)
        if (!action->isSeparator() && !action->menu())
            action->setEnabled(false);
    // The map menu needs a ROM; the language menu needs language files.
    Menus["Map1"]->menuAction()->setEnabled(false);
    Menus["Sprache1"]->menuAction()->setEnabled(false);
}
