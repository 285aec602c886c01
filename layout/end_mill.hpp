// The end mill of an input sheet: the eight cells of its tool column that describe a taper-ball
// end mill (the radial approach, the ball deburring and the semitopping each keep one, at rows of
// their own), with the domain of each stated once here, and their reader.
//
// Units: lengths and diameters in millimetres, angles in degrees.
#pragma once

#include <cstdint>

#include "host/input_cells.hpp"

namespace zel::layout {

// What each of the eight numbers may hold, whatever sheet keeps it. The checks of the end mill
// against each other (the shoulder angle 0 against the shank, the tip against the full round,
// the flutes against the tip round, the holder against the shank, the blade-height warning) stay
// with its construction.
namespace end_mill {
// The nose radius: the radius of the ball whose centre the path follows; a ball of no size
// cuts nothing.
inline constexpr wb::Domain kNoseRadius{wb::Need::Positive};
// The tip diameter: 0 is the full-round tip.
inline constexpr wb::Domain kTipDiameter{wb::Need::NonNegative};
// The taper angle of the flanks to the tool axis: 0 (a cylinder) up to, not reaching, 90° (the
// flanks' width w grows with tan θ).
inline constexpr wb::Domain kTaperAngle = wb::Domain::atLeast(0).below(90);
// The flute length, the tool length, the shank and holder diameters: sizes.
inline constexpr wb::Domain kFluteLength{wb::Need::Positive};
inline constexpr wb::Domain kToolLength{wb::Need::Positive};
inline constexpr wb::Domain kShankDiameter{wb::Need::Positive};
inline constexpr wb::Domain kHolderDiameter{wb::Need::Positive};
// The shoulder angle to the tool axis: 0 (no cone, the shank as wide as the flutes' top) to 90°
// (a flat shoulder).
inline constexpr wb::Domain kShoulderAngle = wb::Domain::atLeast(0).atMost(90);
}  // namespace end_mill

// The rows of the eight cells on a sheet, each with its domain.
struct EndMillRows {
    wb::RowInput noseRadius;
    wb::RowInput tipDiameter;
    wb::RowInput taperAngle;
    wb::RowInput fluteLength;
    wb::RowInput toolLength;
    wb::RowInput shoulderAngle;
    wb::RowInput shankDiameter;
    wb::RowInput holderDiameter;
};
constexpr EndMillRows endMillRows(int64_t noseRadius, int64_t tipDiameter, int64_t taperAngle, int64_t fluteLength,
                                  int64_t toolLength, int64_t shoulderAngle, int64_t shankDiameter,
                                  int64_t holderDiameter) {
    return {{noseRadius, end_mill::kNoseRadius},       {tipDiameter, end_mill::kTipDiameter},
            {taperAngle, end_mill::kTaperAngle},       {fluteLength, end_mill::kFluteLength},
            {toolLength, end_mill::kToolLength},       {shoulderAngle, end_mill::kShoulderAngle},
            {shankDiameter, end_mill::kShankDiameter}, {holderDiameter, end_mill::kHolderDiameter}};
}

// The eight numbers as read: R, D, θ, Lf, Lt, α, Ds, Dh (the order of the end mill's
// construction).
struct EndMillCells {
    double noseRadius;
    double tipDiameter;
    double taperAngle;
    double fluteLength;
    double toolLength;
    double shoulderAngle;
    double shankDiameter;
    double holderDiameter;
};

// The eight cells of `column` through the reader, in the order of the sheet's rows (top down):
// a cell outside its domain is refused by its cell and the run stops.
EndMillCells readEndMill(const wb::InputReader& in, const EndMillRows& rows, int64_t column);

}  // namespace zel::layout
