// GearToothMath: the gear-math functions of the workbook, also offered to cell formulas.
// Pure functions: no state, no sheet access, no messages. Angles in degrees are converted as
// (x * PI) / 180, the multiplication first. Failures are run-time errors.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/variant.hpp"

namespace zel::geometry::gtm {

// Bound on the Newton steps of inverseInvolute; a start that does not converge within it is a
// run-time error (invalid argument) instead of an endless loop.
inline constexpr int32_t kInverseInvoluteMaxSteps = 100;

// arcCos, arcSin, involute and inverseInvolute: radians in and out.
double arcCos(double x);
double arcSin(double x);
double involute(double a);
double inverseInvolute(double v);
// The same Newton iteration from another start angle (GearData starts from 3.141592654 / 2.00001).
double inverseInvoluteFrom(double v, double start);
// alphaN and beta in degrees, the angle in radians.
double transversePressureAngle(double alphaN, double beta);
double baseDiameter(double z, double mn, double alphaN, double beta);
double lead(double z, double mn, double beta);

// (x * PI) / 180
double radians(double degrees);

// A tooth count is even when z - 2 * Int(z / 2) = 0; every other value (odd or fractional)
// takes the odd branch of the over-ball formulas.
bool isEvenToothCount(double z);

// ---- gear measures ---------------------------------------------------------------------------
// Angles in degrees, lengths in millimetres; an angle out is in radians (baseHelixAngle), in
// degrees where the name ends in Deg.
double baseHelixAngleDeg(double alphaN, double beta);
double baseHelixAngle(double z, double mn, double alphaN, double beta);
double baseDiameterFromNormal(double p, double alphaN, double beta);
double leadTwistHalfDifference(double lead1, double lead2, double width);
// The lead of the helix whose slope changes by e over the face width b; negated for hand "RH".
double correctedLead(double z, double mn, double beta, double b, double e, std::string_view hand);
double flankOffsetFromShift(double mn, double alphaN, double beta, double dx);
double normalFlankOffsetFromShift(double mn, double alphaN, double dx);
double shiftFromFlankOffset(double mn, double alphaN, double beta, double t);
double normalArcToothThickness(double z, double mn, double alphaN, double beta, double xn);
double toothThicknessAt(double z, double mn, double alphaN, double beta, double xn, double d);
double baseSpaceWidthAngle(double z, double alphaN, double beta, double xn);
double spanMeasurement(double z, double mn, double alphaN, double beta, int16_t k, double xn);
double spanToothCount(double z, double alphaN, double beta, double xn);
double overBallDistance(double z, double mn, double alphaN, double beta, double dp, double xn);
double oddToothBallDistance(double z, double m, double dp);
double evenOverBallDistance(double z, double m, double dp);
double ballContactDiameter(double z, double mn, double alphaN, double beta, double m, double dp);

// ---- profile-shift solvers and pressure-angle conversion ------------------------------------
// xn from a measurement of the given kind ("歯直転位係数", "軸直転位係数", "OBD", "ﾏﾀｷﾞ歯厚");
// Empty for any other kind.
core::Variant profileShiftFromMeasurement(double z, double mn, double alphaN, double beta, double v, double p,
                                          std::string_view kind);
double profileShiftFromOverBall(double z, double mn, double alphaN, double beta, double m, double dp);
double profileShiftFromSpan(double z, double mn, double alphaN, double beta, double w, double k);
double profileShiftFromArcThickness(double z, double mn, double alphaN, double beta, double sn);
// The same gear described with the normal pressure angle alphaN2: "mn", "beta" (degrees) or "xn";
// Empty for any other selector.
core::Variant convertToPressureAngle(double mn, double alphaN, double beta, double alphaN2, std::string_view what,
                                     double xn, double z);

// ---- hob-tooth functions --------------------------------------------------------------------
// Flags "あり" / "なし". addendum is a number or the text "N/A" (then the result is "N/A").
core::Variant maxHobTipRadius(std::string_view protuberance, const core::Variant& addendum, double s, double alpha,
                              double pr);
core::Variant maxHobWholeDepth(std::string_view chamfer, double m, double alpha, double hk, double s, double hc,
                               double alphaC);
double chamferHeightForClosingDepth(double m, double alpha, double hk, double s, double h, double alphaC);
double tipRoundHeight(double alpha, double r);
double minProtuberanceHeight(double alpha, double r, double pr, double alphaPr);
double minProtuberanceRise(double alpha, double r, double pr, double alphaPr);

// ---- the standard basic rack of a normal module mn (the hob the gear/hob sheet suggests) -------
inline constexpr double kRackAddendumPerModule = 1.25;
inline constexpr double kRackWholeDepthPerModule = 2.25;
inline constexpr double kRackTipRadiusPerModule = 0.38;
double rackAddendum(double mn);        // 1.25 · mn
double rackToothThickness(double mn);  // π · mn / 2
double rackWholeDepth(double mn);      // 2.25 · mn
double rackTipRadius(double mn);       // 0.38 · mn

}  // namespace zel::geometry::gtm
