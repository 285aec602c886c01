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
