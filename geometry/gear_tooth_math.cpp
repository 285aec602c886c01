/*
 * Pure gear formulas on plain numbers: angles come in as degrees, go through radians, and results
 * are lengths in millimetres or angles in radians, or degrees where the name ends in Deg. The
 * measures build on a few primitives (transversePressureAngle, involute, inverseInvolute,
 * baseSpaceWidthAngle) and recompute them on every call, since nothing is stored between calls.
 * Several functions come in forward and inverse pairs: spanMeasurement and profileShiftFromSpan,
 * overBallDistance and profileShiftFromOverBall, normalArcToothThickness and
 * profileShiftFromArcThickness, flankOffsetFromShift and shiftFromFlankOffset. The hob-tooth group
 * works on the basic rack and takes its Yes/No flags as text.
 */
#include "geometry/gear_tooth_math.hpp"

#include <cmath>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/constants.hpp"
#include "core/registry.hpp"
#include "core/words.hpp"

namespace zel::geometry::gtm {

using core::PI;

namespace {
// The module keeps no state; it is registered so that the life cycle sees every module.
struct GearToothMathState {};
core::ModuleState<GearToothMathState> state("GearToothMath");
}  // namespace

double radians(double degrees) { return (degrees * PI) / 180.0; }

// For x in (0, 1], atan(sqrt((1 − x²) / x²)) is arccos x; for example, 0.5 gives atan(√3) = π/3.
// Zero is answered before the division by x², and |x| > 1 puts a negative number under the root.
double arcCos(double x) {
    if (x == 0.0) return PI / 2.0;
    double x2 = core::sq(x);
    return core::checkedAtan(core::checkedSqrt(core::div(1.0 - x2, x2)));
}

// sin = x and cos = sqrt(1 − x²) give tan = sqrt(x² / (1 − x²)); x = ±1 makes that divisor zero.
double arcSin(double x) {
    double x2 = core::sq(x);
    return core::checkedAtan(core::checkedSqrt(core::div(x2, 1.0 - x2)));
}

double involute(double a) { return core::checked(core::checkedTan(a) - a); }

// Newton's iteration ends when inv a misses v by no more than this.
constexpr double kInverseInvoluteTolerance = 1e-11;

// Newton's method on f(a) = tan a − a − v, whose derivative sec²a − 1 (= tan²a) is d below, so
// each step a ← (d·a − f) / d is a ← a − f / d. Starting just below π/2, where the involute is
// steep, lets the steps walk down onto the root.
double inverseInvoluteFrom(double v, double start) {
    core::checked(v);
    double a = start;
    double f = std::tan(a) - a - v;
    for (int32_t step = 0; std::fabs(f) > kInverseInvoluteTolerance; ++step) {
        // Both exits are run-time errors: the step bound, and an f that has become infinite or
        // NaN.
        if (step >= kInverseInvoluteMaxSteps || !std::isfinite(f)) core::raise(core::kErrInvalidCall);
        double c = std::cos(a);
        double d = 1.0 / (c * c) - 1.0;
        // A zero slope (a = 0) or a non-finite one would make the next step divide by it.
        if (d == 0.0 || !std::isfinite(d)) core::raise(core::kErrInvalidCall);
        a = (d * a - f) / d;
        f = std::tan(a) - a - v;
    }
    if (!std::isfinite(a)) core::raise(core::kErrInvalidCall);
    return a;
}

// The start π / 2.00001 uses core::PI. GearData starts from its own ten-digit pi, so the two can
// take slightly different Newton paths.
double inverseInvolute(double v) { return inverseInvoluteFrom(v, PI / 2.00001); }

// tan αt = tan αn / cos β. Example: αn 20°, β 30° gives 0.36397 / 0.86603 = 0.42028, so αt ≈
// 22.80°.
double transversePressureAngle(double alphaN, double beta) {
    double an = radians(alphaN);
    double b = radians(beta);
    return core::checkedAtan(core::div(core::checkedTan(an), core::checkedCos(b)));
}

// z · mn / cos β is the pitch diameter; times cos αt. Example: z 20, mn 2, αn 20°, β 0 gives 40 ·
// 0.93969 = 37.588.
double baseDiameter(double z, double mn, double alphaN, double beta) {
    double at = transversePressureAngle(alphaN, beta);
    return core::div(z * mn * core::checkedCos(at), core::checkedCos(radians(beta)));
}

double lead(double z, double mn, double beta) {
    double b = radians(beta);
    // A spur gear returns 0 before sin β can be a zero divisor. For helical gears π · z · mn / sin
    // β equals π · d / tan β.
    if (b == 0.0) return 0.0;
    return core::div(PI * z * mn, core::checkedSin(b));
}

// Examples: z 20 gives 20 − 20 = 0 (even); z 21 leaves 1; z 20.5 leaves 0.5, so it takes the odd
// branch.
bool isEvenToothCount(double z) { return z - 2.0 * core::intFloor(z / 2.0) == 0.0; }

namespace {

using core::checked;
using core::div;

// The diametral equivalent of a measured over-ball distance (the odd branch divides by the cosine).
double diametralBallDistance(double z, double m, double dp) {
    // Reverses the odd-count reduction M = dp + (Me − dp) · cos(π / 2z) that overBallDistance
    // applies.
    if (isEvenToothCount(z)) return m;
    return checked(dp + div(checked(m - dp), core::checkedCos(div(PI / 2.0, z))));
}

}  // namespace

// ---- gear measures ---------------------------------------------------------------------------

double baseHelixAngleDeg(double alphaN, double beta) {
    // sin βb = sin β · cos αn.
    double s = checked(core::checkedSin(radians(beta)) * core::checkedCos(radians(alphaN)));
    return div(checked(arcSin(s) * 180.0), PI);
}

double baseHelixAngle(double z, double mn, double alphaN, double beta) {
    double at = transversePressureAngle(alphaN, beta);
    double b = radians(beta);
    // rb / r is cos αt, so this is tan βb = tan β · cos αt, computed through the two radii.
    double rb = checked(div(checked(z * mn * core::checkedCos(at)), core::checkedCos(b)) / 2.0);
    double r = div(checked(z * mn / 2.0), core::checkedCos(b));
    return core::checkedAtan(checked(div(rb, r) * core::checkedTan(b)));
}

// The baseDiameter formula with z · mn replaced by p.
double baseDiameterFromNormal(double p, double alphaN, double beta) {
    double at = transversePressureAngle(alphaN, beta);
    return div(checked(p * core::checkedCos(at)), core::checkedCos(radians(beta)));
}

// width / lead is the turns of twist across the width, times 360 in degrees, halved. A zero lead
// stands for a spur gear and contributes no twist. Example: width 20 and leads 200 and 0 give 20 /
// 200 · 360 / 2 = 18.
double leadTwistHalfDifference(double lead1, double lead2, double width) {
    if (lead1 == 0.0 && lead2 == 0.0) return 0.0;
    if (lead1 == 0.0) return checked(div(-width, lead2) * 360.0 / 2.0);
    if (lead2 == 0.0) return checked(div(width, lead1) * 360.0 / 2.0);
    return checked(checked(div(width, lead1) - div(width, lead2)) * 360.0 / 2.0);
}

// A spur gear (no helix) with a correction below this has no corrected lead (0).
constexpr double kNoLeadCorrection = 0.0001;

double correctedLead(double z, double mn, double beta, double b, double e, std::string_view hand) {
    double br = radians(beta);
    double r = checked(div(checked(z * mn), core::checkedCos(br)) / 2.0);
    double result;
    // Only a spur gear with e below the threshold is left uncorrected. Otherwise the lead is the
    // circumference 2πr over b · tan β + e per width b, and a zero sum is a zero divisor.
    if (br == 0.0 && e < kNoLeadCorrection) {
        result = 0.0;
    } else {
        result = div(checked(2.0 * PI * r * b), checked(b * core::checkedTan(br) + e));
    }
    // Only the exact text "RH" flips the sign; any other hand keeps it.
    if (hand == "RH") result = -result;
    return result;
}

double flankOffsetFromShift(double mn, double alphaN, double beta, double dx) {
    return checked(mn * dx * core::checkedSin(transversePressureAngle(alphaN, beta)));
}

double normalFlankOffsetFromShift(double mn, double alphaN, double dx) {
    return checked(mn * dx * core::checkedSin(radians(alphaN)));
}

// mt · cos β is mn, so this is t / (sin αt · mn), the exact inverse of flankOffsetFromShift.
double shiftFromFlankOffset(double mn, double alphaN, double beta, double t) {
    double at = transversePressureAngle(alphaN, beta);
    double cb = core::checkedCos(radians(beta));
    double mt = div(mn, cb);
    return div(div(div(t, core::checkedSin(at)), mt), cb);
}

double normalArcToothThickness(double z, double mn, double alphaN, double beta, double xn) {
    // The zv factors cancel, leaving mn · (π/2 + 2 · xn · tan αn); for example, mn 2 and xn 0 give
    // π.
    double zv = div(z, core::pw(core::checkedCos(radians(beta)), 3.0));
    double inner = checked(div(PI / 2.0, zv) + div(checked(2.0 * core::checkedTan(radians(alphaN)) * xn), zv));
    return checked(zv * mn * inner);
}

double toothThicknessAt(double z, double mn, double alphaN, double beta, double xn, double d) {
    double db = baseDiameter(z, mn, alphaN, beta);
    double at = transversePressureAngle(alphaN, beta);
    double mt = div(mn, core::checkedCos(radians(beta)));
    double xt = div(checked(xn * mn), mt);
    // psi is the same base space-width angle that baseSpaceWidthAngle returns, since xt = xn · cos
    // β.
    double psi = checked(div(checked(PI - 4.0 * xt * core::checkedTan(at)), z) - 2.0 * involute(at));
    double ad = arcCos(div(db, d));
    // At the pitch diameter αd = αt and the involutes cancel. Example: z 20, mn 2, β 0, xn 0, d 40
    // gives 40 · π / 40 = π, half the circular pitch.
    return checked(d * (div(PI, z) - psi / 2.0 - involute(ad)));
}

double baseSpaceWidthAngle(double z, double alphaN, double beta, double xn) {
    double at = transversePressureAngle(alphaN, beta);
    double xt = checked(xn * core::checkedCos(radians(beta)));
    // Example: z 20, αn 20°, β 0, xn 0: 0.15708 − 2 · 0.014904 = 0.12727 rad.
    return checked(div(PI, z) - 2.0 * involute(at) - div(checked(4.0 * core::checkedTan(at) * xt), z));
}

double spanMeasurement(double z, double mn, double alphaN, double beta, int16_t k, double xn) {
    double an = radians(alphaN);
    double at = transversePressureAngle(alphaN, beta);
    double kk = static_cast<double>(k);
    // Example: z 20, mn 2, αn 20°, β 0, k 3, xn 0: 1.87939 · (7.85398 + 0.29808) = 15.321 mm.
    return checked(mn * core::checkedCos(an) * checked(PI * (kk - 0.5) + z * involute(at)) +
                   2.0 * xn * mn * core::checkedSin(an));
}

double spanToothCount(double z, double alphaN, double beta, double xn) {
    double at = transversePressureAngle(alphaN, beta);
    double b = radians(beta);
    double tanAn2 = core::sq(core::checkedTan(radians(alphaN)));
    double cos2 = core::sq(core::checkedCos(b));
    double sn = 1.0 + div(core::sq(core::checkedSin(b)), checked(cos2 + tanAn2));
    double rad = checked((cos2 + tanAn2) * core::sq(div(1.0, core::checkedCos(b)) + div(2.0 * xn, z)) - 1.0);
    double rr = core::checkedSqrt(rad);
    double inner = checked(sn * rr - involute(at) - 2.0 * div(xn, z) * core::checkedTan(radians(alphaN)));
    // The count is fractional and is not rounded here. For a spur gear with xn 0, rr is tan αn and
    // inner reduces to αn, so z 20 and 20° give 20 · 0.34907 / π + 0.5 = 2.722.
    return checked(z * (div(1.0, PI) * inner) + 0.5);
}

double overBallDistance(double z, double mn, double alphaN, double beta, double dp, double xn) {
    double an = radians(alphaN);
    double b = radians(beta);
    double at = transversePressureAngle(alphaN, beta);
    double invM = checked(
        div(1.0, z) * ((div(dp, checked(mn * core::checkedCos(an))) - PI / 2.0) + 2.0 * core::checkedTan(an) * xn) +
        involute(at));
    double aM = inverseInvolute(invM);
    // sqrt(1 − cos²αn · sin²β) is cos βb, and z · mn · cos αn / cos βb equals the base diameter,
    // so m = dp + db / cos αM, the diametral distance.
    double cbb = core::checkedSqrt(checked(1.0 - core::sq(core::checkedCos(an)) * core::sq(core::checkedSin(b))));
    double m = checked(dp + div(checked(z * mn * core::checkedCos(an)), checked(core::checkedCos(aM) * cbb)));
    if (isEvenToothCount(z)) return m;
    return checked(dp + (m - dp) * core::checkedCos(div(PI / 2.0, z)));
}

// The same odd-count reduction as at the end of overBallDistance, applied to an already diametral
// m.
double oddToothBallDistance(double z, double m, double dp) {
    if (isEvenToothCount(z)) return m;
    return checked(dp + checked(m - dp) * core::checkedCos(div(PI / 2.0, z)));
}

double evenOverBallDistance(double z, double m, double dp) { return diametralBallDistance(z, m, dp); }

double ballContactDiameter(double z, double mn, double alphaN, double beta, double m, double dp) {
    double at = transversePressureAngle(alphaN, beta);
    double b = radians(beta);
    double db = div(checked(z * mn * core::checkedCos(at)), core::checkedCos(b));
    double me = diametralBallDistance(z, m, dp);
    double d = div(checked(z * mn), core::checkedCos(b));
    double bb = core::checkedAtan(checked(div(db, d) * core::checkedTan(b)));
    // Both terms are doubled radii: twice the tangent from the base circle to the ball centre,
    // less twice the ball radius seen in the transverse plane. The root below then yields a
    // diameter directly.
    double leg =
        checked(core::checkedSqrt(checked(core::sq(checked(me - dp)) - core::sq(db))) - dp * core::checkedCos(bb));
    return core::checkedSqrt(checked(core::sq(db) + core::sq(leg)));
}

// ---- profile-shift solvers and pressure-angle conversion ------------------------------------

core::Variant profileShiftFromMeasurement(double z, double mn, double alphaN, double beta, double v, double p,
                                          std::string_view kind) {
    // p is the ball diameter for "OBD" and the spanned tooth count for the span kind; the two
    // shift kinds ignore it. Any other kind, the pitch-arc kind included, gives Empty.
    if (kind == core::kKindNormalShift) return v;
    if (kind == core::kKindTransverseShift) return div(v, core::checkedCos(radians(beta)));
    if (kind == core::kKindOverBall) return profileShiftFromOverBall(z, mn, alphaN, beta, v, p);
    if (kind == core::kKindSpan) return profileShiftFromSpan(z, mn, alphaN, beta, v, p);
    return core::Variant();
}

double profileShiftFromOverBall(double z, double mn, double alphaN, double beta, double m, double dp) {
    double an = radians(alphaN);
    double b = radians(beta);
    double me = diametralBallDistance(z, m, dp);
    double cbb = core::checkedSqrt(checked(1.0 - core::sq(core::checkedCos(an)) * core::sq(core::checkedSin(b))));
    // db / (Me − dp) is cos αM, undoing the last step of overBallDistance before the involute
    // equation is solved for xn.
    double c = div(checked(z * mn * core::checkedCos(an)), checked(checked(me - dp) * cbb));
    double aM = arcCos(c);
    double at = transversePressureAngle(alphaN, beta);
    double num = checked((checked(core::checkedTan(aM) - aM) - involute(at)) * z -
                         div(dp, checked(mn * core::checkedCos(an))) + PI / 2.0);
    return div(num, 2.0 * core::checkedTan(an));
}

double profileShiftFromSpan(double z, double mn, double alphaN, double beta, double w, double k) {
    double an = radians(alphaN);
    double at = transversePressureAngle(alphaN, beta);
    double span0 = checked(mn * core::checkedCos(an) * checked(PI * (k - 0.5) + z * involute(at)));
    return div(checked(w - span0), checked(2.0 * mn * core::checkedSin(an)));
}

double profileShiftFromArcThickness(double z, double mn, double alphaN, double beta, double sn) {
    double zv = div(z, core::pw(core::checkedCos(radians(beta)), 3.0));
    double factor = div(zv, checked(2.0 * core::checkedTan(radians(alphaN))));
    // The zv terms cancel to (sn / mn − π/2) / (2 · tan αn), the inverse of
    // normalArcToothThickness.
    return checked(factor * checked(div(div(sn, zv), mn) - div(PI, checked(2.0 * zv))));
}

core::Variant convertToPressureAngle(double mn, double alphaN, double beta, double alphaN2, std::string_view what,
                                     double xn, double z) {
    double b = radians(beta);
    double at = transversePressureAngle(alphaN, beta);
    // bb is the base helix angle and q = db / z. Both stay fixed, so the new β2 comes from sin βb
    // = sin β2 · cos αn2 and the new module keeps q.
    double bb = core::checkedAtan(checked(core::checkedTan(b) * core::checkedCos(at)));
    double q = div(checked(mn * core::checkedCos(at)), core::checkedCos(b));
    double an2 = radians(alphaN2);
    double b2 = arcSin(div(core::checkedSin(bb), core::checkedCos(an2)));
    double at2 = core::checkedAtan(div(core::checkedTan(an2), core::checkedCos(b2)));
    if (what == "mn") return div(checked(q * core::checkedCos(b2)), core::checkedCos(at2));
    if (what == "beta") return div(checked(b2 * 180.0), PI);
    if (what == "xn") {
        double psi = baseSpaceWidthAngle(z, alphaN, beta, xn);
        // Keeps the base space-width angle of the gear. Solving S for xt and using tan αt2 · xt =
        // tan αn2 · xn gives the new xn directly.
        return div(checked(PI - z * (psi + 2.0 * involute(at2))), checked(4.0 * core::checkedTan(an2)));
    }
    return core::Variant();
}

// ---- hob-tooth functions --------------------------------------------------------------------

core::Variant maxHobTipRadius(std::string_view protuberance, const core::Variant& addendum, double s, double alpha,
                              double pr) {
    if (addendum.isString() && addendum.asString() == "N/A") return core::Variant("N/A");
    double a = radians(alpha);
    double w = 0.0;
    // The addendum is read as a number only where the tip width uses it.
    if (protuberance == core::kYes) {
        double hk = core::toDouble(addendum);
        w = checked(s - 2.0 * hk * core::checkedTan(a) + div(2.0 * pr, core::checkedCos(a)));
    } else if (protuberance == core::kNo) {
        double hk = core::toDouble(addendum);
        w = checked(s - 2.0 * hk * core::checkedTan(a));
    }
    // The largest radius that fits the tip corner, half the tip width over tan((π/2 − α)/2). With
    // a flag that is neither Yes nor No, w stays 0 and the result is 0.
    return div(w / 2.0, core::checkedTan(checked(PI / 2.0 - a) / 2.0));
}

core::Variant maxHobWholeDepth(std::string_view chamfer, double m, double alpha, double hk, double s, double hc,
                               double alphaC) {
    double a = radians(alpha);
    if (chamfer == core::kYes) {
        // The half space width at the pitch line, πm/2 − s/2, is used up by the flank down to the
        // chamfer height hc. What is left closes at the chamfer angle αC.
        double open = checked(checked(PI * m / 2.0 - s / 2.0) - checked(hc - hk) * core::checkedTan(a));
        return checked(hc + div(open, core::checkedTan(radians(alphaC))));
    }
    // Without a chamfer the two flanks close at hk + (πm/2 − s/2) / tan α; any other flag gives
    // Empty.
    if (chamfer == core::kNo) return checked(hk + div(checked(PI * m / 2.0 - s / 2.0), core::checkedTan(a)));
    return core::Variant();
}

double chamferHeightForClosingDepth(double m, double alpha, double hk, double s, double h, double alphaC) {
    double ta = core::checkedTan(radians(alpha));
    double tc = core::checkedTan(radians(alphaC));
    double h0 = checked(div(checked(PI * m / 2.0 - s / 2.0), ta) + hk);
    // Solves the chamfered branch of maxHobWholeDepth for hc, so that the closing depth equals h.
    // h0 is the closing depth without a chamfer.
    double t = div(checked(h0 - h), checked(div(1.0, ta) - div(1.0, tc)));
    return checked(h - div(t, tc));
}

double tipRoundHeight(double alpha, double r) { return checked(r - r * core::checkedSin(radians(alpha))); }

double minProtuberanceRise(double alpha, double r, double pr, double alphaPr) {
    double p = checked(alpha - alphaPr);
    // With p = α − αPr, alpha − p is αPr, so this is pr · cos(α − αPr) / sin αPr.
    return div(checked(pr * core::checkedCos(radians(p))), core::checkedSin(radians(checked(alpha - p))));
}

double minProtuberanceHeight(double alpha, double r, double pr, double alphaPr) {
    return checked(tipRoundHeight(alpha, r) + minProtuberanceRise(alpha, r, pr, alphaPr));
}

// Example for mn 2: addendum 2.5, thickness π, whole depth 4.5, tip radius 0.76.
double rackAddendum(double mn) { return checked(kRackAddendumPerModule * mn); }
double rackToothThickness(double mn) { return checked((PI * mn) / 2.0); }
double rackWholeDepth(double mn) { return checked(kRackWholeDepthPerModule * mn); }
double rackTipRadius(double mn) { return checked(kRackTipRadiusPerModule * mn); }

}  // namespace zel::geometry::gtm
