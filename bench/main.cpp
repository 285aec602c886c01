// The benchmark's main: Google Benchmark's own, then the table of formula-entry ratios.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/formula_ratios.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFormulaEntryRatios(stdout);
    return 0;
}
