#include "cli/Commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <map>

namespace {
void Usage() {
    std::fprintf(stderr, "usage: tolbrek-cli COMMAND ...\n"
                         "  info ROM                       ROM identification and table offsets\n"
                         "  sample OUT.gba                 write the sample ROM\n");
}
} // namespace

int main(int argc, char** argv) {
    // Pictures need QtGui, but no display: the offscreen platform is enough.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        Usage();
        return 2;
    }
    const QString command = args.takeFirst();
    const std::map<QString, int (*)(const QStringList&)> commands = {
        {"info", RunInfoCommand},
        {"sample", RunSampleCommand},
    };
    const auto found = commands.find(command);
    if (found == commands.end()) {
        Usage();
        return 2;
    }
    try {
        return found->second(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 1;
    }
}
