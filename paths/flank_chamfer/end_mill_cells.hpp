// The taper-ball end mill of an input sheet's tool column (the radial approach, the ball
// deburring and the semitopping each keep one, layout::EndMillRows) checked against itself before
// a path is laid with it.
//
// Units: lengths and diameters in millimetres, angles in degrees.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/tool_end_mill.hpp"
#include "host/input_cells.hpp"
#include "layout/end_mill.hpp"

namespace zel::paths {

// The end mill `d`, read from `rows` of `column` through `in`, made into a cutter where the
// construction's checks pass (geometry::kEndMillCheckOrder). The first check that fails is refused
// by the cell that mends it, its domain narrowed by the others (the edge found by halving), or by
// the cells together where no value of one of them does; the check's words name the other cells
// with their values, and the box closes with `in`'s closing line (a refusal stops the drawing:
// core::kStopDrawing). The run then stops. With TaperEndRule::Warn the taper-end check shows the
// construction's own warning instead and the cutter is made, as the warning says.
std::shared_ptr<geometry::ToolShape> requireEndMill(const wb::InputReader& in, const layout::EndMillRows& rows,
                                                    int64_t column, const geometry::EndMillDimensions& d,
                                                    geometry::TaperEndRule taperEndRule);

}  // namespace zel::paths
