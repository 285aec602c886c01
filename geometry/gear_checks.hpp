// Whether a gear described by its inputs can exist, checked before anything is computed from it:
// its size within what the calculations and a controller take, a profile shift from its
// tooth-thickness measure, the root circle below the tip circle and above 0, the tip circle above
// the base circle, a tooth and a space of some width at the reference circle, a tooth of some
// width at the tip circle. Pure: the gear's fields, its tip diameter and the hob's datum in, the
// first failed check with its values out. Nothing here raises a run-time error for a number
// however large; an unknown tooth-thickness kind shows its message and stops the run, as every
// member that needs the profile shift does.
#pragma once

#include <cstdint>

#include "geometry/gear_data.hpp"

namespace zel::geometry {

// The largest pitch or tip diameter (mm) of a gear: the largest coordinate a controller takes
// (eight digits in the program's three-decimal format). Below it every scan's work follows the
// gear's size; far above it the arithmetic itself overflows.
inline constexpr double kLargestGearDiameter = 99999.999;
// A tooth or a space at the reference circle no wider than this share of the normal module has
// no width: the conversion of a measure into a profile shift leaves rounding of this order.
inline constexpr double kLeastReferenceWidthShare = 1e-9;
// A tooth at the tip circle no wider than this share of the normal module has come to a point
// (the same rounding as at the reference circle).
inline constexpr double kLeastTipWidthShare = 1e-9;

// The hob's basic rack at its datum line, which sets the root of the gear it cuts (its module
// and pressure angle are the gear's).
struct RackDatum {
    double addendum = 0;        // hk
    double toothThickness = 0;  // s at the datum line
};

enum class GearFault : uint8_t {
    None,
    PitchTooLarge,     // value: the pitch diameter (not finite or above kLargestGearDiameter)
    TipTooLarge,       // value: the tip diameter
    NoProfileShift,    // the tooth-thickness measure gives no profile shift
    RootNotBelowTip,   // value: the root diameter, limit: the tip diameter
    RootNotPositive,   // value: the root diameter (the hob cuts past the gear's centre)
    TipNotAboveBase,   // value: the tip diameter, limit: the base diameter
    NoToothThickness,  // value: the normal tooth thickness at the reference circle
    NoToothSpace,      // value: the normal space width at the reference circle
    PointedTip,        // value: the tip diameter, limit: the diameter where the tooth comes to a point
};

struct GearCheck {
    GearFault fault = GearFault::None;
    double value = 0;  // the quantity that failed
    double limit = 0;  // what it was compared with
    bool passed() const { return fault == GearFault::None; }
};

// The checks in the order of the fault list; the first that fails is returned.
GearCheck checkGear(const GearData& gear, double tipDiameter, const RackDatum& rack);

// The root diameter that the rack cuts on the gear, as the check compares it with the tip; NaN
// where the gear's tooth-thickness measure gives no profile shift.
double rootDiameter(const GearData& gear, const RackDatum& rack);

// The normal tooth thickness and space width at the reference circle of a gear of module mn,
// normal pressure angle alphaN (degrees) and profile shift xn: mn · (π / 2 ± 2 · xn · tan αn).
double referenceToothThickness(double mn, double alphaN, double xn);
double referenceSpaceWidth(double mn, double alphaN, double xn);

// The diameter where the flanks of a tooth of transverse thickness st at the reference circle
// (diameter d, transverse pressure angle alphaT in radians, base diameter db) meet: the tooth
// comes to a point there. NaN where it cannot be found.
double pointedDiameter(double st, double d, double alphaT, double db);

// The thickness of a tooth along the normal of one of its flanks at the flank's point of roll
// length s (the line of action through that point, tangent to the base circle of radius rb):
// from that flank to the other flank of the same tooth, both involutes continued beyond the tip
// until they meet. baseToothAngle is the tooth's angle at the base circle (radians). 0 where the
// point lies beyond the tooth's point. A cut deeper than this along the normal runs through the
// tooth.
double toothThicknessAlongNormal(double rb, double baseToothAngle, double s);
// The same for the gear: its base radius and its tooth's angle at the base circle (a pitch angle
// less the base space width angle).
double toothThicknessAlongNormal(const GearData& gear, double s);

}  // namespace zel::geometry
