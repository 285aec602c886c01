// The taper-ball end mill of an input sheet's tool column (the radial approach, the ball
// deburring and the semitopping each keep one, layout::EndMillRows) checked against itself before
// a path is laid with it.
//
// Units: lengths and diameters in millimetres, angles in degrees.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "geometry/tool_end_mill.hpp"
#include "host/input_cells.hpp"
#include "layout/end_mill.hpp"

namespace zel::paths {

// A condition on an end mill's numbers: the construction's checks, and a process's own.
using EndMillHolds = std::function<bool(const geometry::EndMillDimensions&)>;

// The end mill `d`, read from `rows` of `column` through `in`, made into a cutter where the
// construction's checks pass (geometry::kEndMillCheckOrder). The first check that fails is refused
// by the cell that mends it, its domain narrowed by the others (the edge found by halving), or by
// the cells together where no value of one of them does; the check's words name the other cells
// with their values, and the box closes with `in`'s closing line (a refusal stops the drawing:
// core::kStopDrawing). The run then stops. With TaperEndRule::Warn the taper-end check shows the
// construction's own warning instead and the cutter is made, as the warning says.
//
// A refusal names, after the cell the check itself narrows, every other cell whose change alone
// builds the end mill, each with the stretch of its values nearest its own that do, so that the
// cell typed is named wherever one of its values mends it. Each range holds only values that pass
// every check of the construction and `alsoHolds` (what the process asks of its end mill before
// any path, as the semitopping's used length on the straight flank): its shown ends and
// values between them are tried; a range that fails that is left out (the check's own range is then
// quoted as it stands).
std::shared_ptr<geometry::ToolShape> requireEndMill(const wb::InputReader& in, const layout::EndMillRows& rows,
                                                    int64_t column, const geometry::EndMillDimensions& d,
                                                    geometry::TaperEndRule taperEndRule,
                                                    const EndMillHolds& alsoHolds = {});

}  // namespace zel::paths
