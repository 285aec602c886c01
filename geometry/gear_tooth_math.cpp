#include "geometry/gear_tooth_math.hpp"

#include <cmath>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/constants.hpp"
#include "core/registry.hpp"

namespace zel::geometry::gtm {

using core::PI;

namespace {
// The module keeps no state; it is registered so that the life cycle sees every module.
struct GearToothMathState {};
core::ModuleState<GearToothMathState> state("GearToothMath");
}  // namespace

double radians(double degrees) { return (degrees * PI) / 180.0; }

double arcCos(double x) {
    if (x == 0.0) return PI / 2.0;
    double x2 = core::sq(x);
    return core::atanc(core::sqrtc(core::div(1.0 - x2, x2)));
}

double arcSin(double x) {
    double x2 = core::sq(x);
    return core::atanc(core::sqrtc(core::div(x2, 1.0 - x2)));
}

double involute(double a) { return core::checked(core::tanc(a) - a); }

double inverseInvoluteFrom(double v, double start) {
    core::checked(v);
    double a = start;
    double f = std::tan(a) - a - v;
    for (int32_t step = 0; std::fabs(f) > 1e-11; ++step) {
        if (step >= kInverseInvoluteMaxSteps || !std::isfinite(f)) core::raise(core::kErrInvalidCall);
        double c = std::cos(a);
        double d = 1.0 / (c * c) - 1.0;
        if (d == 0.0 || !std::isfinite(d)) core::raise(core::kErrInvalidCall);
        a = (d * a - f) / d;
        f = std::tan(a) - a - v;
    }
    if (!std::isfinite(a)) core::raise(core::kErrInvalidCall);
    return a;
}

double inverseInvolute(double v) { return inverseInvoluteFrom(v, PI / 2.00001); }

double transversePressureAngle(double alphaN, double beta) {
    double an = radians(alphaN);
    double b = radians(beta);
    return core::atanc(core::div(core::tanc(an), core::cosc(b)));
}

double baseDiameter(double z, double mn, double alphaN, double beta) {
    double at = transversePressureAngle(alphaN, beta);
    return core::div(z * mn * core::cosc(at), core::cosc(radians(beta)));
}

double lead(double z, double mn, double beta) {
    double b = radians(beta);
    if (b == 0.0) return 0.0;
    return core::div(PI * z * mn, core::sinc(b));
}

bool isEvenToothCount(double z) { return z - 2.0 * core::intFloor(z / 2.0) == 0.0; }

namespace {

using core::checked;
using core::div;

// The diametral equivalent of a measured over-ball distance (the odd branch divides by the cosine).
double diametralBallDistance(double z, double m, double dp) {
    if (isEvenToothCount(z)) return m;
    return checked(dp + div(checked(m - dp), core::cosc(div(PI / 2.0, z))));
}

}  // namespace

// ---- gear measures ---------------------------------------------------------------------------

double baseHelixAngleDeg(double alphaN, double beta) {
    double s = checked(core::sinc(radians(beta)) * core::cosc(radians(alphaN)));
    return div(checked(arcSin(s) * 180.0), PI);
}

double baseHelixAngle(double z, double mn, double alphaN, double beta) {
    double at = transversePressureAngle(alphaN, beta);
    double b = radians(beta);
    double rb = checked(div(checked(z * mn * core::cosc(at)), core::cosc(b)) / 2.0);
    double r = div(checked(z * mn / 2.0), core::cosc(b));
    return core::atanc(checked(div(rb, r) * core::tanc(b)));
}

double baseDiameterFromNormal(double p, double alphaN, double beta) {
    double at = transversePressureAngle(alphaN, beta);
    return div(checked(p * core::cosc(at)), core::cosc(radians(beta)));
}

double leadTwistHalfDifference(double lead1, double lead2, double width) {
    if (lead1 == 0.0 && lead2 == 0.0) return 0.0;
    if (lead1 == 0.0) return checked(div(-width, lead2) * 360.0 / 2.0);
    if (lead2 == 0.0) return checked(div(width, lead1) * 360.0 / 2.0);
    return checked(checked(div(width, lead1) - div(width, lead2)) * 360.0 / 2.0);
}

double correctedLead(double z, double mn, double beta, double b, double e, std::string_view hand) {
    double br = radians(beta);
    double r = checked(div(checked(z * mn), core::cosc(br)) / 2.0);
    double result;
    if (br == 0.0 && e < 0.0001) {
        result = 0.0;
    } else {
        result = div(checked(2.0 * PI * r * b), checked(b * core::tanc(br) + e));
    }
    if (hand == "RH") result = -result;
    return result;
}

double flankOffsetFromShift(double mn, double alphaN, double beta, double dx) {
    return checked(mn * dx * core::sinc(transversePressureAngle(alphaN, beta)));
}

double normalFlankOffsetFromShift(double mn, double alphaN, double dx) {
    return checked(mn * dx * core::sinc(radians(alphaN)));
}

double shiftFromFlankOffset(double mn, double alphaN, double beta, double t) {
    double at = transversePressureAngle(alphaN, beta);
    double cb = core::cosc(radians(beta));
    double mt = div(mn, cb);
    return div(div(div(t, core::sinc(at)), mt), cb);
}

double normalArcToothThickness(double z, double mn, double alphaN, double beta, double xn) {
    double zv = div(z, core::pw(core::cosc(radians(beta)), 3.0));
    double inner = checked(div(PI / 2.0, zv) + div(checked(2.0 * core::tanc(radians(alphaN)) * xn), zv));
    return checked(zv * mn * inner);
}

double toothThicknessAt(double z, double mn, double alphaN, double beta, double xn, double d) {
    double db = baseDiameter(z, mn, alphaN, beta);
    double at = transversePressureAngle(alphaN, beta);
    double mt = div(mn, core::cosc(radians(beta)));
    double xt = div(checked(xn * mn), mt);
    double psi = checked(div(checked(PI - 4.0 * xt * core::tanc(at)), z) - 2.0 * involute(at));
    double ad = arcCos(div(db, d));
    return checked(d * (div(PI, z) - psi / 2.0 - involute(ad)));
}

double baseSpaceWidthAngle(double z, double alphaN, double beta, double xn) {
    double at = transversePressureAngle(alphaN, beta);
    double xt = checked(xn * core::cosc(radians(beta)));
    return checked(div(PI, z) - 2.0 * involute(at) - div(checked(4.0 * core::tanc(at) * xt), z));
}

double spanMeasurement(double z, double mn, double alphaN, double beta, int16_t k, double xn) {
    double an = radians(alphaN);
    double at = transversePressureAngle(alphaN, beta);
    double kk = static_cast<double>(k);
    return checked(mn * core::cosc(an) * checked(PI * (kk - 0.5) + z * involute(at)) +
                   2.0 * xn * mn * core::sinc(an));
}

double spanToothCount(double z, double alphaN, double beta, double xn) {
    double at = transversePressureAngle(alphaN, beta);
    double b = radians(beta);
    double tanAn2 = core::sq(core::tanc(radians(alphaN)));
    double cos2 = core::sq(core::cosc(b));
    double sn = 1.0 + div(core::sq(core::sinc(b)), checked(cos2 + tanAn2));
    double rad = checked((cos2 + tanAn2) * core::sq(div(1.0, core::cosc(b)) + div(2.0 * xn, z)) - 1.0);
    double rr = core::sqrtc(rad);
    double inner = checked(sn * rr - involute(at) - 2.0 * div(xn, z) * core::tanc(radians(alphaN)));
    return checked(z * (div(1.0, PI) * inner) + 0.5);
}

double overBallDistance(double z, double mn, double alphaN, double beta, double dp, double xn) {
    double an = radians(alphaN);
    double b = radians(beta);
    double at = transversePressureAngle(alphaN, beta);
    double invM = checked(div(1.0, z) * ((div(dp, checked(mn * core::cosc(an))) - PI / 2.0) +
                                         2.0 * core::tanc(an) * xn) +
                          involute(at));
    double aM = inverseInvolute(invM);
    double cbb = core::sqrtc(checked(1.0 - core::sq(core::cosc(an)) * core::sq(core::sinc(b))));
    double m = checked(dp + div(checked(z * mn * core::cosc(an)), checked(core::cosc(aM) * cbb)));
    if (isEvenToothCount(z)) return m;
    return checked(dp + (m - dp) * core::cosc(div(PI / 2.0, z)));
}

double oddToothBallDistance(double z, double m, double dp) {
    if (isEvenToothCount(z)) return m;
    return checked(dp + checked(m - dp) * core::cosc(div(PI / 2.0, z)));
}

double evenOverBallDistance(double z, double m, double dp) { return diametralBallDistance(z, m, dp); }

double ballContactDiameter(double z, double mn, double alphaN, double beta, double m, double dp) {
    double at = transversePressureAngle(alphaN, beta);
    double b = radians(beta);
    double db = div(checked(z * mn * core::cosc(at)), core::cosc(b));
    double me = diametralBallDistance(z, m, dp);
    double d = div(checked(z * mn), core::cosc(b));
    double bb = core::atanc(checked(div(db, d) * core::tanc(b)));
    double leg = checked(core::sqrtc(checked(core::sq(checked(me - dp)) - core::sq(db))) - dp * core::cosc(bb));
    return core::sqrtc(checked(core::sq(db) + core::sq(leg)));
}

// ---- profile-shift solvers and pressure-angle conversion ------------------------------------

core::Variant profileShiftFromMeasurement(double z, double mn, double alphaN, double beta, double v, double p,
                                          std::string_view kind) {
    if (kind == "歯直転位係数") return v;
    if (kind == "軸直転位係数") return div(v, core::cosc(radians(beta)));
    if (kind == "OBD") return profileShiftFromOverBall(z, mn, alphaN, beta, v, p);
    if (kind == "ﾏﾀｷﾞ歯厚") return profileShiftFromSpan(z, mn, alphaN, beta, v, p);
    return core::Variant();
}

double profileShiftFromOverBall(double z, double mn, double alphaN, double beta, double m, double dp) {
    double an = radians(alphaN);
    double b = radians(beta);
    double me = diametralBallDistance(z, m, dp);
    double cbb = core::sqrtc(checked(1.0 - core::sq(core::cosc(an)) * core::sq(core::sinc(b))));
    double c = div(checked(z * mn * core::cosc(an)), checked(checked(me - dp) * cbb));
    double aM = arcCos(c);
    double at = transversePressureAngle(alphaN, beta);
    double num = checked((checked(core::tanc(aM) - aM) - involute(at)) * z - div(dp, checked(mn * core::cosc(an))) +
                         PI / 2.0);
    return div(num, 2.0 * core::tanc(an));
}

double profileShiftFromSpan(double z, double mn, double alphaN, double beta, double w, double k) {
    double an = radians(alphaN);
    double at = transversePressureAngle(alphaN, beta);
    double span0 = checked(mn * core::cosc(an) * checked(PI * (k - 0.5) + z * involute(at)));
    return div(checked(w - span0), checked(2.0 * mn * core::sinc(an)));
}

double profileShiftFromArcThickness(double z, double mn, double alphaN, double beta, double sn) {
    double zv = div(z, core::pw(core::cosc(radians(beta)), 3.0));
    double factor = div(zv, checked(2.0 * core::tanc(radians(alphaN))));
    return checked(factor * checked(div(div(sn, zv), mn) - div(PI, checked(2.0 * zv))));
}

core::Variant convertToPressureAngle(double mn, double alphaN, double beta, double alphaN2, std::string_view what,
                                     double xn, double z) {
    double b = radians(beta);
    double at = transversePressureAngle(alphaN, beta);
    double bb = core::atanc(checked(core::tanc(b) * core::cosc(at)));
    double q = div(checked(mn * core::cosc(at)), core::cosc(b));
    double an2 = radians(alphaN2);
    double b2 = arcSin(div(core::sinc(bb), core::cosc(an2)));
    double at2 = core::atanc(div(core::tanc(an2), core::cosc(b2)));
    if (what == "mn") return div(checked(q * core::cosc(b2)), core::cosc(at2));
    if (what == "beta") return div(checked(b2 * 180.0), PI);
    if (what == "xn") {
        double psi = baseSpaceWidthAngle(z, alphaN, beta, xn);
        return div(checked(PI - z * (psi + 2.0 * involute(at2))), checked(4.0 * core::tanc(an2)));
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
    if (protuberance == "あり") {
        double hk = core::toDouble(addendum);
        w = checked(s - 2.0 * hk * core::tanc(a) + div(2.0 * pr, core::cosc(a)));
    } else if (protuberance == "なし") {
        double hk = core::toDouble(addendum);
        w = checked(s - 2.0 * hk * core::tanc(a));
    }
    return div(w / 2.0, core::tanc(checked(PI / 2.0 - a) / 2.0));
}

core::Variant maxHobWholeDepth(std::string_view chamfer, double m, double alpha, double hk, double s, double hc,
                               double alphaC) {
    double a = radians(alpha);
    if (chamfer == "あり") {
        double open = checked(checked(PI * m / 2.0 - s / 2.0) - checked(hc - hk) * core::tanc(a));
        return checked(hc + div(open, core::tanc(radians(alphaC))));
    }
    if (chamfer == "なし") return checked(hk + div(checked(PI * m / 2.0 - s / 2.0), core::tanc(a)));
    return core::Variant();
}

double chamferHeightForClosingDepth(double m, double alpha, double hk, double s, double h, double alphaC) {
    double ta = core::tanc(radians(alpha));
    double tc = core::tanc(radians(alphaC));
    double h0 = checked(div(checked(PI * m / 2.0 - s / 2.0), ta) + hk);
    double t = div(checked(h0 - h), checked(div(1.0, ta) - div(1.0, tc)));
    return checked(h - div(t, tc));
}

double tipRoundHeight(double alpha, double r) { return checked(r - r * core::sinc(radians(alpha))); }

double minProtuberanceRise(double alpha, double r, double pr, double alphaPr) {
    double p = checked(alpha - alphaPr);
    return div(checked(pr * core::cosc(radians(p))), core::sinc(radians(checked(alpha - p))));
}

double minProtuberanceHeight(double alpha, double r, double pr, double alphaPr) {
    return checked(tipRoundHeight(alpha, r) + minProtuberanceRise(alpha, r, pr, alphaPr));
}

}  // namespace zel::geometry::gtm
