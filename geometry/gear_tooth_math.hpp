// GearToothMath: the gear-math functions of the workbook, also offered to cell formulas.
// Pure functions: no state, no sheet access, no messages. Angles in degrees are converted as
// (x * PI) / 180, the multiplication first. Failures are run-time errors.
#pragma once

#include <cstdint>

namespace zel::geometry::gtm {

// Bound on the Newton steps of inverseInvolute; a start that does not converge within it is a
// run-time error (invalid argument) instead of an endless loop.
inline constexpr int32_t kInverseInvoluteMaxSteps = 100;

double arcCos(double x);
double arcSin(double x);
double involute(double a);
double inverseInvolute(double v);
// The same Newton iteration from another start angle (GearData starts from 3.141592654 / 2.00001).
double inverseInvoluteFrom(double v, double start);
double transversePressureAngle(double alphaN, double beta);
double baseDiameter(double z, double mn, double alphaN, double beta);
double lead(double z, double mn, double beta);

// (x * PI) / 180
double radians(double degrees);

}  // namespace zel::geometry::gtm
