#!/usr/bin/env bash
# Runs every test: zelcore64, zelcore32 and the 64-bit build with AddressSanitizer and
# UndefinedBehaviorSanitizer, each built from scratch if needed, plus the benchmark's smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
for preset in x64 x86 asan; do
  echo "=== $preset: configure and build"
  # the CI build treats the project's warnings as errors
  cmake --preset "$preset" -DZEL_WERROR=ON >/dev/null
  cmake --build "build/$preset" -j"$jobs"
done
status=0
for preset in x64 x86 asan; do
  echo "=== $preset: tests"
  ctest --preset "$preset" -j"$jobs" || status=1
done
if [ -x build/x64/bench/zel_bench ]; then
  echo "=== benchmark (short run)"
  build/x64/bench/zel_bench --benchmark_min_time=0.01 >/dev/null || status=1
fi
if [ -x fuzz/run.sh ]; then
  echo "=== fuzzing (bounded)"
  fuzz/run.sh || status=1
fi
exit $status
