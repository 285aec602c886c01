// The table of formula entries against their direct calls, measured by the formula benchmarks of
// this run (bench/formula_entries_bench.cpp); printed by the benchmark's main after the run.
#pragma once

#include <cstdio>

void printFormulaEntryRatios(std::FILE* out);
