#include "app/HeadlessEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs this binary at build time, outside ctest's environment.
    PrepareHeadlessEnvironment();
    // The program writes to the user's folders (settings store, recently
    // used files, desktop entries): during the tests those are our own.
    QTemporaryDir user;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const QString folder = user.path() + "/" + variable;
        qputenv(variable, QFile::encodeName(folder));
        QDir().mkpath(folder);
    }
    // The desktop folder is the one the user's settings name.
    QFile dirs(user.path() + "/XDG_CONFIG_HOME/user-dirs.dirs");
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write(("XDG_DESKTOP_DIR=\"" + user.path() + "/Desktop\"\n").toUtf8());
    dirs.close();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
