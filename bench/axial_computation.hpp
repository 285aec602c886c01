// The computation of an axial-approach (left flank) run on the inputs already read: the path as its
// cells lay it (its checks are the run's), machine axes, plane points and cutter outlines, each
// result kept from the optimiser. Timed alone, and as the computation that a whole run is weighed
// against.
#pragma once

#include <benchmark/benchmark.h>

#include "layout/selectors.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"

inline void computeAxialLeftFlank() {
    namespace flank = zel::paths::AxisAppFlank;
    const auto path = flank::laidPath();
    const auto machine = flank::toMachineAxes(zel::layout::Side::Left, path);
    const auto plane = flank::toPlanePoints(machine);
    const auto outlines = flank::cutterOutlines(machine);
    benchmark::DoNotOptimize(plane);
    benchmark::DoNotOptimize(outlines);
}
