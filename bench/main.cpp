// The benchmark's main: Google Benchmark's own on a heap that keeps what it frees, then the table
// of formula-entry ratios.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <malloc.h>

#include "bench/formula_ratios.hpp"

int main(int argc, char** argv) {
    // The heap keeps what a round frees: by default the C library hands a freed top of the heap and
    // every large block back to the system and faults it in again on the next round, which then
    // weighs the kernel's page handling, differently from one round's heap layout to the next,
    // rather than the code. Both sides of every ratio run on this one heap.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFormulaEntryRatios(stdout);
    return 0;
}
