#pragma once

#include "support/TempDir.h"

#include <QDir>
#include <QSettings>

// Sends the user's native settings store (Registry.h) to a folder of the
// test while it lives, so that tests never touch the real user's values.
class TempRegistry {
public:
    TempRegistry() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder.Path()); }
    ~TempRegistry() {
        const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           home.startsWith('/') ? home : QDir::homePath() + "/.config");
    }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    // The folder the store's file is written to.
    QString Path() const { return Folder.Path(); }

private:
    TempDir Folder;
};
