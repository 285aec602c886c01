#include "geometry/gear_checks.hpp"

#include <algorithm>
#include <cmath>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"

namespace zel::geometry {

using core::PI;

namespace {

double radiansOf(double degrees) { return (degrees * PI) / 180.0; }

// The gear's profile shift, or NaN where its measure gives none (the solver fails or gives no
// finite number).
double profileShiftOf(const GearData& gear) {
    try {
        return gear.normalProfileShift();
    } catch (const core::RuntimeError&) {
        return std::nan("");
    }
}

double involuteOf(double a) { return std::tan(a) - a; }

// The root diameter that the rack cuts on a gear of pitch diameter d, normal module mn, normal
// pressure angle alphaR (radians) and profile shift xn.
double rootFrom(double d, double mn, double alphaR, double xn, const RackDatum& rack) {
    const double referenceAddendum = rack.addendum + (((PI * mn) / 2.0 - rack.toothThickness) / 2.0) / std::tan(alphaR);
    return d - 2.0 * referenceAddendum + 2.0 * mn * xn;
}

bool withinSize(double diameter) { return std::isfinite(diameter) && diameter <= kLargestGearDiameter; }

}  // namespace

double referenceToothThickness(double mn, double alphaN, double xn) {
    return mn * (PI / 2.0 + 2.0 * xn * std::tan(radiansOf(alphaN)));
}

double referenceSpaceWidth(double mn, double alphaN, double xn) {
    return mn * (PI / 2.0 - 2.0 * xn * std::tan(radiansOf(alphaN)));
}

double pointedDiameter(double st, double d, double alphaT, double db) {
    try {
        const double alphaPoint = gtm::inverseInvolute(st / d + involuteOf(alphaT));
        const double diameter = db / std::cos(alphaPoint);
        return std::isfinite(diameter) && diameter > 0.0 ? diameter : std::nan("");
    } catch (const core::RuntimeError&) {
        return std::nan("");
    }
}

double rootDiameter(const GearData& gear, const RackDatum& rack) {
    const double d = gear.teeth * (gear.normalModule / std::cos(radiansOf(gear.helixAngle)));
    return rootFrom(d, gear.normalModule, radiansOf(gear.normalPressureAngle), profileShiftOf(gear), rack);
}

GearCheck checkGear(const GearData& gear, double tipDiameter, const RackDatum& rack) {
    const double z = gear.teeth;
    const double mn = gear.normalModule;
    const double betaR = radiansOf(gear.helixAngle);
    const double alphaR = radiansOf(gear.normalPressureAngle);
    // as HobData computes the pitch and root diameters, in plain arithmetic
    const double d = z * (mn / std::cos(betaR));
    if (!withinSize(d) || !(d > 0.0)) return {GearFault::PitchTooLarge, d, kLargestGearDiameter};
    if (!withinSize(tipDiameter)) return {GearFault::TipTooLarge, tipDiameter, kLargestGearDiameter};

    const double xn = profileShiftOf(gear);
    if (!std::isfinite(xn)) return {GearFault::NoProfileShift, xn, 0.0};

    const double root = rootFrom(d, mn, alphaR, xn, rack);
    if (!(root < tipDiameter)) return {GearFault::RootNotBelowTip, root, tipDiameter};
    if (!(root > 0.0)) return {GearFault::RootNotPositive, root, 0.0};

    const double alphaT = std::atan(std::tan(alphaR) / std::cos(betaR));
    const double base = d * std::cos(alphaT);
    if (!(tipDiameter > base)) return {GearFault::TipNotAboveBase, tipDiameter, base};

    const double least = kLeastReferenceWidthShare * mn;
    const double thickness = referenceToothThickness(mn, gear.normalPressureAngle, xn);
    if (!(thickness > least)) return {GearFault::NoToothThickness, thickness, 0.0};
    const double space = referenceSpaceWidth(mn, gear.normalPressureAngle, xn);
    if (!(space > least)) return {GearFault::NoToothSpace, space, 0.0};

    // the transverse thickness at the tip circle: da · (st / d + inv αt − inv αa)
    const double st = thickness / std::cos(betaR);
    const double alphaTip = std::acos(base / tipDiameter);
    const double tipThickness = tipDiameter * (st / d + involuteOf(alphaT) - involuteOf(alphaTip));
    if (!(tipThickness > kLeastTipWidthShare * mn))
        return {GearFault::PointedTip, tipDiameter, pointedDiameter(st, d, alphaT, base)};
    return {};
}

namespace {

// Halvings of the search for the crossing: the interval shrinks below a double's resolution of
// any gear's roll lengths long before.
constexpr int kThicknessHalvings = 200;

// The point of the normal at distance σ from its point of tangency T (σ = s at the flank, smaller
// towards the other flank, negative beyond T) as the tooth's base angle it would need to lie on
// the other flank: it has crossed that flank where this exceeds the tooth's base angle. For
// σ >= 0 the point lies at radius √(σ² + rb²) and polar angle s / rb - atan(σ / rb) from the
// flank's origin, the other flank at the base angle less inv of that radius; beyond T the line is
// the other flank's own normal, along which the base arc unrolls.
double angleToCross(double rb, double s, double sigma) {
    if (sigma < 0.0) return (s - sigma) / rb;
    return (s + sigma) / rb - 2.0 * std::atan(sigma / rb);
}

}  // namespace

double toothThicknessAlongNormal(double rb, double baseToothAngle, double s) {
    if (!(rb > 0.0) || !(s >= 0.0) || !std::isfinite(s)) return 0.0;
    // the flank point itself beyond the tooth's point
    if (angleToCross(rb, s, s) > baseToothAngle) return 0.0;
    // Beyond T the angle grows with the distance (the crossing in closed form); between T and the
    // flank it falls where σ < rb and grows again above rb, so it stays below the base angle on
    // [rb, s] and the crossing lies on [0, min(s, rb)], where it is monotone.
    if (angleToCross(rb, s, 0.0) <= baseToothAngle) return baseToothAngle * rb;
    double low = 0.0, high = std::min(s, rb);  // crossed at low, inside at high
    for (int k = 0; k < kThicknessHalvings && high - low > 0.0; ++k) {
        const double mid = 0.5 * (low + high);
        if (mid <= low || mid >= high) break;
        if (angleToCross(rb, s, mid) > baseToothAngle)
            low = mid;
        else
            high = mid;
    }
    return s - low;
}

double toothThicknessAlongNormal(const GearData& gear, double s) {
    const double pitchAngle = 2.0 * PI / gear.teeth;
    return toothThicknessAlongNormal(gear.baseDiameter() / 2.0, pitchAngle - gear.baseSpaceWidthAngle(), s);
}

}  // namespace zel::geometry
