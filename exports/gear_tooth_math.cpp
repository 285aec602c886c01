// Formula entries of GearToothMath.
#include "exports/entry.hpp"
#include "geometry/gear_tooth_math.hpp"

namespace gtm = zel::geometry::gtm;

ZEL_FORMULA(GearToothMath, arcCos, "x") { return gtm::arcCos(a.num(0)); }
ZEL_FORMULA(GearToothMath, arcSin, "x") { return gtm::arcSin(a.num(0)); }
ZEL_FORMULA(GearToothMath, involute, "a") { return gtm::involute(a.num(0)); }
ZEL_FORMULA(GearToothMath, inverseInvolute, "v") { return gtm::inverseInvolute(a.num(0)); }
ZEL_FORMULA(GearToothMath, transversePressureAngle, "alphaN, beta") {
    return gtm::transversePressureAngle(a.num(0), a.num(1));
}
ZEL_FORMULA(GearToothMath, baseDiameter, "z, mn, alphaN, beta") {
    return gtm::baseDiameter(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_FORMULA(GearToothMath, lead, "z, mn, beta") { return gtm::lead(a.num(0), a.num(1), a.num(2)); }

// ---- gear measures ---------------------------------------------------------------------------
ZEL_FORMULA(GearToothMath, baseHelixAngleDeg, "alphaN, beta") { return gtm::baseHelixAngleDeg(a.num(0), a.num(1)); }
ZEL_FORMULA(GearToothMath, baseHelixAngle, "z, mn, alphaN, beta") {
    return gtm::baseHelixAngle(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_FORMULA(GearToothMath, baseDiameterFromNormal, "p, alphaN, beta") {
    return gtm::baseDiameterFromNormal(a.num(0), a.num(1), a.num(2));
}
ZEL_FORMULA(GearToothMath, leadTwistHalfDifference, "lead1, lead2, width") {
    return gtm::leadTwistHalfDifference(a.num(0), a.num(1), a.num(2));
}
ZEL_FORMULA(GearToothMath, correctedLead, "z, mn, beta, b, e, hand") {
    const auto hand = a.textView(5);
    return gtm::correctedLead(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), hand);
}
ZEL_FORMULA(GearToothMath, flankOffsetFromShift, "mn, alphaN, beta, dx") {
    return gtm::flankOffsetFromShift(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_FORMULA(GearToothMath, normalFlankOffsetFromShift, "mn, alphaN, dx") {
    return gtm::normalFlankOffsetFromShift(a.num(0), a.num(1), a.num(2));
}
ZEL_FORMULA(GearToothMath, shiftFromFlankOffset, "mn, alphaN, beta, t") {
    return gtm::shiftFromFlankOffset(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_FORMULA(GearToothMath, normalArcToothThickness, "z, mn, alphaN, beta, xn") {
    return gtm::normalArcToothThickness(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4));
}
ZEL_FORMULA(GearToothMath, toothThicknessAt, "z, mn, alphaN, beta, xn, d") {
    return gtm::toothThicknessAt(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
ZEL_FORMULA(GearToothMath, baseSpaceWidthAngle, "z, alphaN, beta, xn") {
    return gtm::baseSpaceWidthAngle(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_FORMULA(GearToothMath, spanMeasurement, "z, mn, alphaN, beta, k, xn") {
    return gtm::spanMeasurement(a.num(0), a.num(1), a.num(2), a.num(3), a.int16(4), a.num(5));
}
ZEL_FORMULA(GearToothMath, spanToothCount, "z, alphaN, beta, xn") {
    return gtm::spanToothCount(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_FORMULA(GearToothMath, overBallDistance, "z, mn, alphaN, beta, dp, xn") {
    return gtm::overBallDistance(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
ZEL_FORMULA(GearToothMath, oddToothBallDistance, "z, m, dp") {
    return gtm::oddToothBallDistance(a.num(0), a.num(1), a.num(2));
}
ZEL_FORMULA(GearToothMath, evenOverBallDistance, "z, m, dp") {
    return gtm::evenOverBallDistance(a.num(0), a.num(1), a.num(2));
}
ZEL_FORMULA(GearToothMath, ballContactDiameter, "z, mn, alphaN, beta, m, dp") {
    return gtm::ballContactDiameter(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}

// ---- profile-shift solvers and pressure-angle conversion ------------------------------------
ZEL_FORMULA(GearToothMath, profileShiftFromMeasurement, "z, mn, alphaN, beta, v, p, kind") {
    const auto kind = a.textView(6);
    return gtm::profileShiftFromMeasurement(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5), kind);
}
ZEL_FORMULA(GearToothMath, profileShiftFromOverBall, "z, mn, alphaN, beta, m, dp") {
    return gtm::profileShiftFromOverBall(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
ZEL_FORMULA(GearToothMath, profileShiftFromSpan, "z, mn, alphaN, beta, w, k") {
    return gtm::profileShiftFromSpan(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
ZEL_FORMULA(GearToothMath, profileShiftFromArcThickness, "z, mn, alphaN, beta, sn") {
    return gtm::profileShiftFromArcThickness(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4));
}
ZEL_FORMULA(GearToothMath, convertToPressureAngle, "mn, alphaN, beta, alphaN2, what, xn, z") {
    const auto what = a.textView(4);
    return gtm::convertToPressureAngle(a.num(0), a.num(1), a.num(2), a.num(3), what, a.num(5), a.num(6));
}

// ---- hob-tooth functions --------------------------------------------------------------------
ZEL_FORMULA(GearToothMath, maxHobTipRadius, "protuberance, hk, s, alpha, pr") {
    const auto flag = a.textView(0);
    return gtm::maxHobTipRadius(flag, a.var(1), a.num(2), a.num(3), a.num(4));
}
ZEL_FORMULA(GearToothMath, maxHobWholeDepth, "chamfer, m, alpha, hk, s, hc, alphaC") {
    const auto flag = a.textView(0);
    return gtm::maxHobWholeDepth(flag, a.num(1), a.num(2), a.num(3), a.num(4), a.num(5), a.num(6));
}
ZEL_FORMULA(GearToothMath, chamferHeightForClosingDepth, "m, alpha, hk, s, h, alphaC") {
    return gtm::chamferHeightForClosingDepth(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
ZEL_FORMULA(GearToothMath, tipRoundHeight, "alpha, r") { return gtm::tipRoundHeight(a.num(0), a.num(1)); }
ZEL_FORMULA(GearToothMath, minProtuberanceHeight, "alpha, r, pr, alphaPr") {
    return gtm::minProtuberanceHeight(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_FORMULA(GearToothMath, minProtuberanceRise, "alpha, r, pr, alphaPr") {
    return gtm::minProtuberanceRise(a.num(0), a.num(1), a.num(2), a.num(3));
}
