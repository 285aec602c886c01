#!/usr/bin/env bash
# Sets everything up, builds zelcore64 and zelwork, and runs the main job: the formula functions
# of a sample gear (20 teeth, normal module 2, normal pressure angle 20 degrees, helix angle 30
# degrees), evaluated through the library as a workbook's cells would.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset x64 >/dev/null
cmake --build build/x64 -j"$(nproc)" --target zelwork zelcore64
zw=build/x64/zelwork
echo "sample gear: z = 20, mn = 2, alpha_n = 20 deg, beta = 30 deg"
printf '  %-44s %s\n' "transverse pressure angle (rad)" "$($zw formula transversePressureAngle 20 30)"
printf '  %-44s %s\n' "base diameter (mm)" "$($zw formula baseDiameter 20 2 20 30)"
printf '  %-44s %s\n' "lead (mm)" "$($zw formula GearToothMath.lead 20 2 30)"
printf '  %-44s %s\n' "involute of 20 deg" "$($zw formula involute 0.3490658503988659)"
printf '  %-44s %s\n' "inverse involute of 0.0149" "$($zw formula inverseInvolute 0.0149)"
