#include "geometry/gear_tooth_math.hpp"

#include <cmath>

#include "core/checked.hpp"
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

}  // namespace zel::geometry::gtm
