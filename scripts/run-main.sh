#!/usr/bin/env bash
# Sets everything up, builds zelcore64 and zelwork, and runs the main job: `zelwork demo`, the
# whole workflow of a sample gear on the in-memory workbook (its databases in a temporary folder,
# the hob generation, the axial- and radial-approach chamfers, the ball deburring and the
# semitopping, the NC program written to ./O1234.txt, the job saved and loaded back; progress on
# stderr, the results and the eight coordinate tables on stdout).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset x64 >/dev/null
cmake --build build/x64 -j"$(nproc)" --target zelwork zelcore64
build/x64/zelwork demo
