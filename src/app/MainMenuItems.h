#pragma once

#include <QString>
#include <vector>

// The main window's menus as data: which items exist, their Tags (the keys of
// their captions in the language section "Menue"), the built-in captions,
// shortcuts, and for check items the setting that stores them.
struct MainMenuItem {
    QString Parent;     // objectName of the menu it belongs to; empty for a top menu
    QString ObjectName; // empty for a separator
    int Tag = 0;
    QString Caption;
    QString Shortcut;
    QString SettingKey; // check items only
    bool SettingDefault = false;
    bool Checkable = false;
    bool IsMenu = false;
};

const std::vector<MainMenuItem>& MainMenuItems();
