#!/usr/bin/env bash
# Runs every test: zelcore64, zelcore32 and the 64-bit build with AddressSanitizer and
# UndefinedBehaviorSanitizer, each built from scratch if needed, plus the benchmark's smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
status=0
# Each step is announced with "===" and closed with its elapsed time (seconds), the whole run too.
step_name=""
step_start=$SECONDS
step() {
  if [ -n "$step_name" ]; then echo "--- $step_name: $((SECONDS - step_start)) s"; fi
  step_name="$1"
  step_start=$SECONDS
  if [ -n "$step_name" ]; then echo "=== $step_name"; fi
}
step "format (.clang-format)"
# every C and C++ source of the tree as clang-format would write it
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.hpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
else
  find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror || status=1
fi
for preset in x64 x86 asan; do
  step "$preset: configure and build"
  # The CI build treats the project's warnings as errors. It builds without full debug
  # information, the larger half of its compile time (the sanitizer build keeps line tables for
  # its stack traces), and compiles the test programs' own sources unoptimised where they run
  # natively (x64; the sanitizer build's are at -O0 already) and at -O1 for the x86 suites, which
  # may run under qemu, where their own loops cost more than the compile saves; the presets alone
  # keep -g and -O2 for a developer.
  debug=-g0
  tests=-O0
  if [ "$preset" = x86 ]; then tests=-O1; fi
  if [ "$preset" = asan ]; then debug=-g1; tests=""; fi
  # A build folder configured by another compiler than its preset names (the sanitizer build was
  # gcc's before it was clang's) is configured afresh: CMake resets such a cache on its own and
  # drops the preset's flags with it, which would leave the sanitizer build without its sanitizers.
  cache="build/$preset/CMakeCache.txt"
  if [ -f "$cache" ]; then
    clang_cache=no
    grep -Eq '^CMAKE_CXX_COMPILER:[A-Z]+=.*clang' "$cache" && clang_cache=yes
    clang_preset=no
    if [ "$preset" = asan ]; then clang_preset=yes; fi
    if [ "$clang_cache" != "$clang_preset" ]; then rm -rf "build/$preset"; fi
  fi
  cmake --preset "$preset" -DZEL_WERROR=ON -DZEL_DEBUG_FLAGS="$debug" -DZEL_TEST_FLAGS="$tests" >/dev/null
  cmake --build "build/$preset" -j"$jobs"
done
for preset in x64 x86 asan; do
  step "$preset: tests"
  ctest --preset "$preset" -j"$jobs" || status=1
done
if [ -x build/x64/bench/zel_bench ]; then
  step "benchmark (short run)"
  # its output only where it fails, so that a failing run names its benchmark
  bench_out="$(mktemp)"
  if ! build/x64/bench/zel_bench --benchmark_min_time=0.01 >"$bench_out" 2>&1; then
    tail -n 20 "$bench_out"
    echo "benchmark: the short run failed"
    status=1
  fi
  rm -f "$bench_out"
fi
if [ -x fuzz/run.sh ]; then
  step "fuzzing (bounded)"
  fuzz/run.sh || status=1
fi
step ""
echo "--- all steps: $SECONDS s"
exit $status
