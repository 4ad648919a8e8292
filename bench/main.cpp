#include "app/HeadlessEnvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    PrepareHeadlessEnvironment();
    // Widgets too: the block editor window is measured as it opens.
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
