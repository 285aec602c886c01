// Formula entries of GearToothMath.
#include "exports/entry.hpp"
#include "geometry/gear_tooth_math.hpp"

namespace gtm = zel::geometry::gtm;

// Each entry forwards its arguments, in the order of its argument list, to the gtm function of the
// same name and returns that result. No checks or unit changes happen here, so angles and lengths
// reach gtm exactly as the caller passes them.
ZEL_FORMULA(GearToothMath, arcCos, "x") { return gtm::arcCos(a.num(0)); }
ZEL_FORMULA(GearToothMath, arcSin, "x") { return gtm::arcSin(a.num(0)); }
ZEL_FORMULA(GearToothMath, involute, "a") { return gtm::involute(a.num(0)); }
ZEL_FORMULA(GearToothMath, inverseInvolute, "v") { return gtm::inverseInvolute(a.num(0)); }
ZEL_FORMULA(GearToothMath, transversePressureAngle, "alphaN, beta") {
    // nums<N>() unpacks the leading N arguments as numbers. The structured-binding order must
    // match the argument text: here alphaN is argument 0 and beta is argument 1.
    const auto [alphaN, beta] = a.nums<2>();
    return gtm::transversePressureAngle(alphaN, beta);
}
ZEL_FORMULA(GearToothMath, baseDiameter, "z, mn, alphaN, beta") {
    const auto [z, mn, alphaN, beta] = a.nums<4>();
    return gtm::baseDiameter(z, mn, alphaN, beta);
}
ZEL_FORMULA(GearToothMath, lead, "z, mn, beta") {
    const auto [z, mn, beta] = a.nums<3>();
    return gtm::lead(z, mn, beta);
}

// ---- gear measures ---------------------------------------------------------------------------
ZEL_FORMULA(GearToothMath, baseHelixAngleDeg, "alphaN, beta") {
    const auto [alphaN, beta] = a.nums<2>();
    return gtm::baseHelixAngleDeg(alphaN, beta);
}
// Unlike baseHelixAngleDeg above, which needs only alphaN and beta, this entry also passes the
// tooth count z and the normal module mn through to gtm.
ZEL_FORMULA(GearToothMath, baseHelixAngle, "z, mn, alphaN, beta") {
    const auto [z, mn, alphaN, beta] = a.nums<4>();
    return gtm::baseHelixAngle(z, mn, alphaN, beta);
}
ZEL_FORMULA(GearToothMath, baseDiameterFromNormal, "p, alphaN, beta") {
    const auto [p, alphaN, beta] = a.nums<3>();
    return gtm::baseDiameterFromNormal(p, alphaN, beta);
}
ZEL_FORMULA(GearToothMath, leadTwistHalfDifference, "lead1, lead2, width") {
    const auto [lead1, lead2, width] = a.nums<3>();
    return gtm::leadTwistHalfDifference(lead1, lead2, width);
}
ZEL_FORMULA(GearToothMath, correctedLead, "z, mn, beta, b, e, hand") {
    // The hand text is the sixth argument (index 5) and is read as a text view. The five numbers
    // before it come from nums<5>(), so moving hand earlier in the argument list would shift every
    // index.
    const auto hand = a.textView(5);
    const auto [z, mn, beta, b, e] = a.nums<5>();
    return gtm::correctedLead(z, mn, beta, b, e, hand);
}
ZEL_FORMULA(GearToothMath, flankOffsetFromShift, "mn, alphaN, beta, dx") {
    const auto [mn, alphaN, beta, dx] = a.nums<4>();
    return gtm::flankOffsetFromShift(mn, alphaN, beta, dx);
}
ZEL_FORMULA(GearToothMath, normalFlankOffsetFromShift, "mn, alphaN, dx") {
    const auto [mn, alphaN, dx] = a.nums<3>();
    return gtm::normalFlankOffsetFromShift(mn, alphaN, dx);
}
ZEL_FORMULA(GearToothMath, shiftFromFlankOffset, "mn, alphaN, beta, t") {
    const auto [mn, alphaN, beta, t] = a.nums<4>();
    return gtm::shiftFromFlankOffset(mn, alphaN, beta, t);
}
ZEL_FORMULA(GearToothMath, normalArcToothThickness, "z, mn, alphaN, beta, xn") {
    const auto [z, mn, alphaN, beta, xn] = a.nums<5>();
    return gtm::normalArcToothThickness(z, mn, alphaN, beta, xn);
}
ZEL_FORMULA(GearToothMath, toothThicknessAt, "z, mn, alphaN, beta, xn, d") {
    const auto [z, mn, alphaN, beta, xn, d] = a.nums<6>();
    return gtm::toothThicknessAt(z, mn, alphaN, beta, xn, d);
}
ZEL_FORMULA(GearToothMath, baseSpaceWidthAngle, "z, alphaN, beta, xn") {
    const auto [z, alphaN, beta, xn] = a.nums<4>();
    return gtm::baseSpaceWidthAngle(z, alphaN, beta, xn);
}
ZEL_FORMULA(GearToothMath, spanMeasurement, "z, mn, alphaN, beta, k, xn") {
    // k is read as a 16-bit integer from index 4 and xn as a number from index 5, so only the
    // first four arguments go through nums<4>(). In profileShiftFromSpan below, k instead arrives
    // as a plain number within a six-number unpacking.
    const auto k = a.int16(4);
    const auto xn = a.num(5);
    const auto [z, mn, alphaN, beta] = a.nums<4>();
    return gtm::spanMeasurement(z, mn, alphaN, beta, k, xn);
}
ZEL_FORMULA(GearToothMath, spanToothCount, "z, alphaN, beta, xn") {
    const auto [z, alphaN, beta, xn] = a.nums<4>();
    return gtm::spanToothCount(z, alphaN, beta, xn);
}
ZEL_FORMULA(GearToothMath, overBallDistance, "z, mn, alphaN, beta, dp, xn") {
    const auto [z, mn, alphaN, beta, dp, xn] = a.nums<6>();
    return gtm::overBallDistance(z, mn, alphaN, beta, dp, xn);
}
ZEL_FORMULA(GearToothMath, oddToothBallDistance, "z, m, dp") {
    const auto [z, m, dp] = a.nums<3>();
    return gtm::oddToothBallDistance(z, m, dp);
}
ZEL_FORMULA(GearToothMath, evenOverBallDistance, "z, m, dp") {
    const auto [z, m, dp] = a.nums<3>();
    return gtm::evenOverBallDistance(z, m, dp);
}
ZEL_FORMULA(GearToothMath, ballContactDiameter, "z, mn, alphaN, beta, m, dp") {
    const auto [z, mn, alphaN, beta, m, dp] = a.nums<6>();
    return gtm::ballContactDiameter(z, mn, alphaN, beta, m, dp);
}

// ---- profile-shift solvers and pressure-angle conversion ------------------------------------
ZEL_FORMULA(GearToothMath, profileShiftFromMeasurement, "z, mn, alphaN, beta, v, p, kind") {
    // kind is the seventh argument (index 6), read after the six numbers that nums<6>() takes from
    // index 0.
    const auto kind = a.textView(6);
    const auto [z, mn, alphaN, beta, v, p] = a.nums<6>();
    return gtm::profileShiftFromMeasurement(z, mn, alphaN, beta, v, p, kind);
}
ZEL_FORMULA(GearToothMath, profileShiftFromOverBall, "z, mn, alphaN, beta, m, dp") {
    const auto [z, mn, alphaN, beta, m, dp] = a.nums<6>();
    return gtm::profileShiftFromOverBall(z, mn, alphaN, beta, m, dp);
}
ZEL_FORMULA(GearToothMath, profileShiftFromSpan, "z, mn, alphaN, beta, w, k") {
    const auto [z, mn, alphaN, beta, w, k] = a.nums<6>();
    return gtm::profileShiftFromSpan(z, mn, alphaN, beta, w, k);
}
ZEL_FORMULA(GearToothMath, profileShiftFromArcThickness, "z, mn, alphaN, beta, sn") {
    const auto [z, mn, alphaN, beta, sn] = a.nums<5>();
    return gtm::profileShiftFromArcThickness(z, mn, alphaN, beta, sn);
}
ZEL_FORMULA(GearToothMath, convertToPressureAngle, "mn, alphaN, beta, alphaN2, what, xn, z") {
    // The text what sits at index 4, between two runs of numbers, so the numbers are read in two
    // pieces. nums<4>() takes indices 0 to 3 (mn, alphaN, beta, alphaN2), and nums<2, 5>() takes
    // the two from index 5 (xn and z).
    const auto what = a.textView(4);
    const auto [mn, alphaN, beta, alphaN2] = a.nums<4>();
    const auto [xn, z] = a.nums<2, 5>();
    return gtm::convertToPressureAngle(mn, alphaN, beta, alphaN2, what, xn, z);
}

// ---- hob-tooth functions --------------------------------------------------------------------
ZEL_FORMULA(GearToothMath, maxHobTipRadius, "protuberance, hk, s, alpha, pr") {
    // The protuberance flag is text at index 0. hk at index 1 is taken with a.var as a value
    // rather than a number, and reaches maxHobTipRadius in that form. s, alpha and pr are the
    // three numbers read from index 2 onward by nums<3, 2>().
    const auto flag = a.textView(0);
    const auto hk = a.var(1);
    const auto [s, alpha, pr] = a.nums<3, 2>();
    return gtm::maxHobTipRadius(flag, hk, s, alpha, pr);
}
ZEL_FORMULA(GearToothMath, maxHobWholeDepth, "chamfer, m, alpha, hk, s, hc, alphaC") {
    const auto flag = a.textView(0);
    // The six numbers follow the chamfer flag at index 0, so nums<6, 1>() reads indices 1 to 6, in
    // the order m, alpha, hk, s, hc, alphaC.
    const auto [m, alpha, hk, s, hc, alphaC] = a.nums<6, 1>();
    return gtm::maxHobWholeDepth(flag, m, alpha, hk, s, hc, alphaC);
}
ZEL_FORMULA(GearToothMath, chamferHeightForClosingDepth, "m, alpha, hk, s, h, alphaC") {
    const auto [m, alpha, hk, s, h, alphaC] = a.nums<6>();
    return gtm::chamferHeightForClosingDepth(m, alpha, hk, s, h, alphaC);
}
// The remaining hob-tooth entries take numbers only, so plain nums<N>() from index 0 matches their
// argument lists.
ZEL_FORMULA(GearToothMath, tipRoundHeight, "alpha, r") {
    const auto [alpha, r] = a.nums<2>();
    return gtm::tipRoundHeight(alpha, r);
}
ZEL_FORMULA(GearToothMath, minProtuberanceHeight, "alpha, r, pr, alphaPr") {
    const auto [alpha, r, pr, alphaPr] = a.nums<4>();
    return gtm::minProtuberanceHeight(alpha, r, pr, alphaPr);
}
ZEL_FORMULA(GearToothMath, minProtuberanceRise, "alpha, r, pr, alphaPr") {
    const auto [alpha, r, pr, alphaPr] = a.nums<4>();
    return gtm::minProtuberanceRise(alpha, r, pr, alphaPr);
}

// ---- the standard basic rack (the suggested hob values F19 to F22 of the gear/hob sheet) ------
ZEL_FORMULA(GearToothMath, rackAddendum, "mn") { return gtm::rackAddendum(a.num(0)); }
// Each rack value depends on the normal module alone. Argument 0 is passed as mn, and gtm's result
// is returned unchanged.
ZEL_FORMULA(GearToothMath, rackToothThickness, "mn") { return gtm::rackToothThickness(a.num(0)); }
ZEL_FORMULA(GearToothMath, rackWholeDepth, "mn") { return gtm::rackWholeDepth(a.num(0)); }
ZEL_FORMULA(GearToothMath, rackTipRadius, "mn") { return gtm::rackTipRadius(a.num(0)); }
