/*
 * Runs the benchmarks registered in the program, with the headless environment set before
 * QApplication chooses its platform.
 */
#include "app/HeadlessEnvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
