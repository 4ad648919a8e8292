#include "RenderAllImage.h"
#include "app/HeadlessEnvironment.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstring>

int main(int argc, char** argv) {
    // "--write-render-all-image FILE": the image bench/render-all.sh times
    // the command-line tool on.
    if (argc == 3 && std::strcmp(argv[1], "--write-render-all-image") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        return file.open(QIODevice::WriteOnly) && file.write(RenderAllImage()) > 0 ? 0 : 1;
    }
    PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
