/*
 * Sets the two variables only where they are empty, so that values given from outside win.
 */
#include "app/HeadlessEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <unistd.h>

void PrepareHeadlessEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + "/tolbrek-runtime-" + QString::number(getuid());
        QDir().mkpath(dir);
        // Qt warns about a runtime folder that others can enter, hence owner rights only.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    }
}
