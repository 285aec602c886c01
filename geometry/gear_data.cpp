/*
 * Derives a gear's geometry from its fields: the tooth count, the normal module, the normal
 * pressure and helix angles in degrees, and a tooth-thickness measure selected by thicknessKind.
 * No result is cached: each method recomputes from the fields, so a changed field shows at once.
 * Most steps go through core's checked, div and checked trig helpers. normalProfileShift is the
 * hub: the transverse shift, base space angle, span, over-ball distance and tooth thickness all
 * call it, and several of its measures are inverses of the formulas further down.
 */
#include "geometry/gear_data.hpp"

#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "geometry/angles.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "core/messages.hpp"

namespace zel::geometry {

using core::PI;

namespace {

// Only the product with 180 is checked; the division by PI follows it, the reverse of toRadians'
// order.
double toDegrees(double radians) { return core::checked(radians * 180.0) / PI; }

}  // namespace

// Returns a default-constructed GearData owned by a shared_ptr.
std::shared_ptr<GearData> newGearData() { return std::make_shared<GearData>(); }

// ---- core geometry ---------------------------------------------------------------------------

double GearData::normalPressureAngleRad() const { return toRadians(normalPressureAngle); }

double GearData::helixAngleRad() const { return toRadians(helixAngle); }

// αt = atan(tan αn / cos β). With αn 20° and β 0 this gives 20°; with β 30° it gives atan(0.364 /
// 0.866) ≈ 22.8°.
double GearData::transversePressureAngle() const {
    return core::checkedAtan(core::div(core::checkedTan(normalPressureAngleRad()), core::checkedCos(helixAngleRad())));
}

double GearData::transversePressureAngleDeg() const { return toDegrees(transversePressureAngle()); }

// mt = mn / cos β; mn 2 at β 30° gives ≈ 2.309.
double GearData::transverseModule() const { return core::div(normalModule, core::checkedCos(helixAngleRad())); }

double GearData::pitchDiameter() const { return core::checked(teeth * transverseModule()); }

// db = z · mt · cos αt, with the pitch product recomputed here rather than taken from
// pitchDiameter.
double GearData::baseDiameter() const {
    return core::checked(core::checked(teeth * transverseModule()) * core::checkedCos(transversePressureAngle()));
}

// tan βb = (db / d) · tan β, where db / d is cos αt.
double GearData::baseHelixAngle() const {
    double ratio = core::div(baseDiameter(), pitchDiameter());
    return core::checkedAtan(ratio * core::checkedTan(helixAngleRad()));
}

double GearData::baseHelixAngleDeg() const { return toDegrees(baseHelixAngle()); }

double GearData::involute(double a) const { return core::checked(core::checkedTan(a) - a); }

double GearData::inverseInvolute(double inv) const { return gtm::inverseInvoluteFrom(inv, kInverseInvoluteStart); }

double GearData::involuteOfTransverse() const { return involute(transversePressureAngle()); }

// ---- profile shift ---------------------------------------------------------------------------

double GearData::normalProfileShift() const {
    const double z = teeth;
    const double mn = normalModule;

    // A normal shift is returned as given; a transverse one is divided by cos β, the inverse of
    // transverseProfileShift.
    if (thicknessKind == kKindNormalShift) return thicknessValue;

    if (thicknessKind == kKindTransverseShift) return core::div(thicknessValue, core::checkedCos(helixAngleRad()));

    if (thicknessKind == kKindOverBall) {
        const double an = normalPressureAngleRad();
        const double b = helixAngleRad();
        double m = thicknessValue;
        const double dp = measuringParameter;
        // z − 2 · floor(z / 2) is nonzero for odd z. With z 21 it is 1, and M becomes (M − dp) /
        // cos(π / 42) + dp, the value for opposite balls.
        if (z - 2.0 * core::intFloor(z / 2.0) != 0.0) {
            // Odd tooth count: the two balls are not opposite; turn M into the diametral value.
            m = core::div(m - dp, core::checkedCos(core::div(PI, 2.0 * z))) + dp;
        }
        const double dm = core::checked(m - dp);
        const double cosAn = core::checkedCos(an);
        const double cosBaseHelix = core::checkedSqrt(1.0 - core::sq(cosAn) * core::sq(core::checkedSin(b)));
        const double c = core::div(core::checked(z * mn) * cosAn, core::checked(dm * cosBaseHelix));
        const double alphaM = gtm::arcCos(c);
        // Solves overBallDistance's relation inv αM = inv αt + (dp / (mn cos αn) − π/2 + 2 xn tan
        // αn) / z for xn.
        const double numerator = core::checked(z * ((core::checkedTan(alphaM) - alphaM) - involuteOfTransverse())) -
                                 core::div(dp, core::checked(mn * cosAn)) + PI / 2.0;
        return core::div(core::checked(numerator), 2.0 * core::checkedTan(an));
    }

    // Solves W = mn cos αn · (π(k − 0.5) + z inv αt) + 2 xn mn sin αn for xn, the inverse of
    // spanMeasurement.
    if (thicknessKind == kKindSpan) {
        const double an = normalPressureAngleRad();
        const double w = thicknessValue;
        const double k = measuringParameter;
        const double inner = core::checked(PI * (k - 0.5) + z * involuteOfTransverse());
        const double numerator = core::checked(w - core::checked(mn * core::checkedCos(an)) * inner);
        return core::div(numerator, core::checked(2.0 * mn * core::checkedSin(an)));
    }

    // Solves s / mt = π/2 + 2 xn tan αn for xn.
    if (thicknessKind == kKindPitchArc) {
        const double s = thicknessValue;
        return core::div(core::div(s, transverseModule()) - PI / 2.0, 2.0 * core::checkedTan(normalPressureAngleRad()));
    }

    core::showMessageAndStop(core::lines({"歯厚入力選択が正しく有りません。", core::kStopProcessing}));
}

double GearData::transverseProfileShift() const {
    return core::checked(normalProfileShift() * core::checkedCos(helixAngleRad()));
}

// π/z − 2 inv αt − 4 tan αt · xt / z. With z 20, αt 20° and xt 0: inv 20° ≈ 0.014904, so 0.15708 −
// 0.02981 ≈ 0.12727 rad.
double GearData::baseSpaceWidthAngle() const {
    const double z = teeth;
    const double at = transversePressureAngle();
    const double first = core::checked(core::div(PI, z) - 2.0 * involute(at));
    const double xt = transverseProfileShift();
    return core::checked(first - core::div(core::checked(4.0 * core::checkedTan(at) * xt), z));
}

double GearData::baseSpaceWidthAngleDeg() const { return toDegrees(baseSpaceWidthAngle()); }

// ---- tooth-thickness measures and conversions ------------------------------------------------

double GearData::spanMeasurement(int16_t k) const {
    const double an = normalPressureAngleRad();
    const double mn = normalModule;
    const double z = teeth;
    // k is widened to double, so k − 0.5 keeps its half.
    const double inner = core::checked(PI * (static_cast<double>(k) - 0.5) + z * involuteOfTransverse());
    const double xn = normalProfileShift();
    return core::checked(core::checked(mn * core::checkedCos(an)) * inner + 2.0 * xn * mn * core::checkedSin(an));
}

// The count is left unrounded. With z 20, αn 20°, β 0 and xn 0: factor 1, root √0.13248 ≈ 0.36397,
// k ≈ 0.34907, and 20 / π · 0.34907 + 0.5 ≈ 2.72.
double GearData::spanToothCount() const {
    const double an = normalPressureAngleRad();
    const double b = helixAngleRad();
    const double z = teeth;
    const double f = core::div(normalProfileShift(), z);
    const double cos2b = core::sq(core::checkedCos(b));
    const double tan2an = core::sq(core::checkedTan(an));
    const double sum = core::checked(cos2b + tan2an);
    const double factor = 1.0 + core::div(core::sq(core::checkedSin(b)), sum);
    const double root = core::checkedSqrt(sum * core::sq(core::div(1.0, core::checkedCos(b)) + 2.0 * f) - 1.0);
    const double k = core::checked(factor * root - involuteOfTransverse() - 2.0 * f * core::checkedTan(an));
    return core::checked(z * (1.0 / PI) * k + 0.5);
}

double GearData::overBallDistance(double dp) const {
    const double an = normalPressureAngleRad();
    const double b = helixAngleRad();
    const double z = teeth;
    const double mn = normalModule;
    const double cosAn = core::checkedCos(an);
    // Evaluated left to right, as the expression reads: 1 / z before the profile shift.
    const double perTooth = core::div(1.0, z);
    const double ballTerm = core::checked(core::div(dp, core::checked(mn * cosAn)) - PI / 2.0);
    const double xn = normalProfileShift();
    const double bracket = core::checked(ballTerm + 2.0 * core::checkedTan(an) * xn);
    const double invM = core::checked(perTooth * bracket + involuteOfTransverse());
    const double alphaM = inverseInvolute(invM);
    // √(1 − cos²αn sin²β) is cos βb, the same factor that normalProfileShift uses for the
    // over-ball measure.
    const double cosBaseHelix = core::checkedSqrt(1.0 - core::sq(cosAn) * core::sq(core::checkedSin(b)));
    double m = dp + core::div(core::checked(z * mn) * cosAn, core::checked(core::checkedCos(alphaM) * cosBaseHelix));
    m = core::checked(m);
    // For odd z the balls lie π/z short of opposite, so their distance shrinks by cos(π / (2z));
    // evenOverBallDistance divides this back out.
    if (z - 2.0 * core::intFloor(z / 2.0) != 0.0)
        m = core::checked(dp + (m - dp) * core::checkedCos(core::div(PI, 2.0 * z)));
    return m;
}

// For even z this is overBallDistance unchanged.
double GearData::evenOverBallDistance(double dp) const {
    double m = overBallDistance(dp);
    const double z = teeth;
    if (z - 2.0 * core::intFloor(z / 2.0) != 0.0)
        m = core::checked(dp + core::div(m - dp, core::checkedCos(core::div(PI, 2.0 * z))));
    return m;
}

double GearData::ballContactDiameter(double dp) const {
    const double m = evenOverBallDistance(dp);
    const double dm = core::checked(m - dp);
    const double db = baseDiameter();
    // In diameters, √(dm² − db²) is twice the roll length at the ball-centre circle. Taking off
    // the ball's diameter times cos βb gives twice the contact point's roll length, whose diameter
    // is √(db² + inner²).
    const double inner =
        core::checked(core::checkedSqrt(core::sq(dm) - core::sq(db)) - dp * core::checkedCos(baseHelixAngle()));
    return core::checkedSqrt(core::sq(db) + core::sq(inner));
}

// s repeats baseSpaceWidthAngle's formula inline; the transverse thickness at d is d · (π/z − s/2
// − inv αd), with cos αd = db / d. At d = db, αd is 0, so the result is db · (π/z − s/2).
double GearData::toothThicknessAt(double d) const {
    const double z = teeth;
    const double at = transversePressureAngle();
    const double first = core::checked(core::div(PI, z) - 2.0 * involute(at));
    const double xt = transverseProfileShift();
    const double s = core::checked(first - core::div(core::checked(4.0 * core::checkedTan(at) * xt), z));
    const double ad = gtm::arcCos(core::div(baseDiameter(), d));
    return core::checked(d * (core::div(PI, z) - s / 2.0 - involute(ad)));
}

// Since tan αt · cos β = tan αn, baseSpaceWidthAngle's term 4 tan αt · xt equals 4 tan αn · xn, so
// this inversion returns the normal shift.
double GearData::profileShiftForSpaceAngle(double angleDeg) const {
    const double a = toRadians(angleDeg);
    const double z = teeth;
    const double numerator = core::checked(PI - 2.0 * z * involuteOfTransverse() - z * a);
    return core::div(numerator, 4.0 * core::checkedTan(normalPressureAngleRad()));
}

// The base space angle less v · tan βb · sin βb / rb, returned in degrees.
double GearData::reducedBaseSpaceAngleDeg(double v) const {
    const double rb = baseDiameter() / 2.0;
    const double s = baseSpaceWidthAngle();
    const double bb = baseHelixAngle();
    const double reduction = core::div(core::checked(v * core::checkedTan(bb) * core::checkedSin(bb)), rb);
    return toDegrees(core::checked(s - reduction));
}

double GearData::flankOffsetFromShift(double dx) const {
    return core::checked(normalModule * dx * core::checkedSin(transversePressureAngle()));
}

// Dividing by mt and then by cos β divides by mn overall, so this is t / (mn sin αt), the exact
// inverse of flankOffsetFromShift.
double GearData::shiftFromFlankOffset(double t) const {
    const double perSin = core::div(t, core::checkedSin(transversePressureAngle()));
    return core::div(core::div(perSin, transverseModule()), core::checkedCos(helixAngleRad()));
}

double GearData::transverseToNormalOffset(double p) const {
    return core::checked(p * core::checkedCos(baseHelixAngle()));
}

// The inverse of transverseToNormalOffset.
double GearData::normalToTransverseOffset(double p) const { return core::div(p, core::checkedCos(baseHelixAngle())); }

GearData::OtherPressureAngle GearData::sameGearWithPressureAngle(double alphaN2Deg) const {
    // The base cylinder and the base helix angle stay those of this gear.
    const double a2 = toRadians(alphaN2Deg);
    // sin β2 = sin βb / cos αn2 and tan αt2 = tan αn2 / cos β2. Here mt equals db / z, so mn2 = mt
    // · cos β2 / cos αt2 gives back the same base diameter z · mt.
    const double b2 = gtm::arcSin(core::div(core::checkedSin(baseHelixAngle()), core::checkedCos(a2)));
    const double at2 = core::checkedAtan(core::div(core::checkedTan(a2), core::checkedCos(b2)));
    const double b = helixAngleRad();
    const double mt =
        core::div(core::checked(normalModule * core::checkedCos(transversePressureAngle())), core::checkedCos(b));
    OtherPressureAngle r{};
    r.helixAngleDeg = toDegrees(b2);
    r.normalModule = core::div(core::checked(mt * core::checkedCos(b2)), core::checkedCos(at2));
    return r;
}

double GearData::helixAngleForPressureAngle(double alphaN2Deg) const {
    return sameGearWithPressureAngle(alphaN2Deg).helixAngleDeg;
}

double GearData::normalModuleForPressureAngle(double alphaN2Deg) const {
    return sameGearWithPressureAngle(alphaN2Deg).normalModule;
}

double GearData::lead() const {
    // A zero helix angle returns 0 instead of dividing by tan 0.
    if (helixAngle == 0.0) return 0.0;
    return core::div(core::checked(PI * pitchDiameter()), core::checkedTan(helixAngleRad()));
}

}  // namespace zel::geometry
