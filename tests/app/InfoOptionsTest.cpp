// Both programs answer --help and --version without a display and without
// their Ini folder: from a folder of their own, with no platform named.

#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Answer {
    int ExitCode = -1;
    QString Out;
};

Answer RunWithoutDisplay(const QString& program, const QString& option) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {option});
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

TEST(InfoOptions, BothProgramsAnswerWithoutADisplay) {
    TempDir dir;
    for (const char* name : {"tolbrek", "tolbrek-cli"}) {
        SCOPED_TRACE(name);
        const QString copy = dir.File(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOLBREK_BINARY_DIR) + "/" + name, copy));
        const Answer version = RunWithoutDisplay(copy, "--version");
        EXPECT_EQ(version.ExitCode, 0);
        EXPECT_EQ(version.Out, QString(name) + " " + TOLBREK_VERSION + "\n");
        for (const char* help : {"--help", "-h"}) {
            const Answer usage = RunWithoutDisplay(copy, help);
            EXPECT_EQ(usage.ExitCode, 0) << help;
            EXPECT_TRUE(usage.Out.startsWith(QString("usage: ") + name + " ")) << usage.Out.toStdString();
            EXPECT_TRUE(usage.Out.contains("--version")) << help;
        }
    }
}

} // namespace
