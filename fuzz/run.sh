#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on
# every object, line tables as debug information for the stack traces) in build/fuzz and runs
# each for a bounded time: ZEL_FUZZ_SECONDS (default 12) per target, each input at most 10 s.
# A crash, a sanitizer report, a broken invariant or a hang fails the run; the input that did it
# is left in build/fuzz/artifacts/. Each target runs in build/fuzz/work/<target>, so that whatever
# an entry writes next to the workbook stays there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${ZEL_FUZZ_SECONDS:-12}"
build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_BUILD_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF \
  -DZEL_DEBUG_FLAGS=-gline-tables-only -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
targets=(nc_word_reader formula_entries nc_format nc_file_name c_boundary)
cmake --build "$build" -j"$(nproc)" $(printf -- '--target fuzz_%s ' "${targets[@]}") >/dev/null
echo "fuzz targets built: $SECONDS s"
root="$PWD"
build="$root/$build"
mkdir -p "$build/artifacts"
# The targets run side by side, as many at a time as there are cores (each libFuzzer process is
# one thread), each in a work folder of its own; their results are printed in the list's order.
fuzz_one() {
  local t="$1" corpus="$build/corpus/$1" log="$build/fuzz_$1.log" work="$build/work/$1"
  mkdir -p "$corpus" "$work"
  if (cd "$work" && ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=4096 -artifact_prefix="$build/artifacts/$t-" "$corpus" "$root/fuzz/corpus/$t" \
        >"$log" 2>&1); then
    echo "fuzz_$t: $(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1 || echo done)" >"$build/fuzz_$t.result"
  else
    { echo "fuzz_$t FAILED; the end of $log:"; tail -40 "$log"; } >"$build/fuzz_$t.result"
  fi
}
parallel="$(nproc)"
for t in "${targets[@]}"; do
  rm -f "$build/fuzz_$t.result"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  fuzz_one "$t" &
done
wait || true
status=0
for t in "${targets[@]}"; do
  if [ -f "$build/fuzz_$t.result" ]; then cat "$build/fuzz_$t.result"; else echo "fuzz_$t FAILED: no result"; fi
  grep -q '^fuzz_[a-z_]* FAILED' "$build/fuzz_$t.result" 2>/dev/null && status=1
done
exit $status
