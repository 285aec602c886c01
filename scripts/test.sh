#!/usr/bin/env bash
# Runs every test: zelcore64, zelcore32 and the 64-bit build with AddressSanitizer and
# UndefinedBehaviorSanitizer, each built from scratch if needed, plus the benchmark's smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
status=0
echo "=== format (.clang-format)"
# every C and C++ source of the tree as clang-format would write it
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.hpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
else
  find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror || status=1
fi
for preset in x64 x86 asan; do
  echo "=== $preset: configure and build"
  # the CI build treats the project's warnings as errors
  cmake --preset "$preset" -DZEL_WERROR=ON >/dev/null
  cmake --build "build/$preset" -j"$jobs"
done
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
