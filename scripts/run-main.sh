#!/usr/bin/env bash
# Sets everything up, builds zelcore64 and zelwork, and runs the main job: `zelwork demo`, the
# axial-approach chamfer of a sample gear's left flank, right flank and root and its
# radial-approach chamfer of both flanks on the in-memory workbook (progress on stderr, the five
# coordinate tables on stdout).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset x64 >/dev/null
cmake --build build/x64 -j"$(nproc)" --target zelwork zelcore64
build/x64/zelwork demo
