// GearData: one involute cylindrical gear (spur or helical) described in its normal section.
//
// The object holds seven fields only (the properties below, public data members: a read returns
// the stored value, an assignment stores it unchanged, with no check and no other effect). Every
// derived quantity is computed from the fields on every call; nothing is cached, so changing a
// field changes every later result.
//
// Angles: the fields hold degrees; every other angle is in radians unless the member's name ends
// in Deg. Degrees are converted as (x * PI) / 180, the multiplication first. Lengths in mm.
//
// The normal profile-shift coefficient xn comes from the tooth-thickness input
// (thicknessKind, thicknessValue, measuringParameter). Every member that needs it calls
// normalProfileShift afresh; an unrecognised kind shows its message box and stops the whole run
// (core::RunStop). Members that do not need xn work with any kind.
//
// Failures are run-time errors (core::RuntimeError): a zero divisor is error 11, the square root
// of a negative number error 5, a point-array index beyond its capacity error 9.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/array2d.hpp"
#include "core/variant.hpp"
#include "core/words.hpp"

namespace zel::geometry {

class GearData {
public:
    // ---- fields, in declaration order (the pipelines fill them from the gear/hob sheet) -------
    double normalPressureAngle = 0;  // degrees, αn
    double helixAngle = 0;           // degrees, β at the pitch cylinder, 0 = spur gear
    double normalModule = 0;         // mm, mn
    double thicknessValue = 0;       // the tooth-thickness value, in the unit of its kind
    double measuringParameter = 0;   // ball diameter dp ("OBD") or teeth spanned k ("ﾏﾀｷﾞ歯厚")
    std::string thicknessKind;       // one of the five kinds below
    double teeth = 0;                // z, never required to be whole

    // The five tooth-thickness kinds, compared exactly (character width significant).
    static constexpr const char* kKindNormalShift = core::kKindNormalShift;
    static constexpr const char* kKindTransverseShift = core::kKindTransverseShift;
    static constexpr const char* kKindOverBall = core::kKindOverBall;
    static constexpr const char* kKindSpan = core::kKindSpan;
    static constexpr const char* kKindPitchArc = core::kKindPitchArc;

    // Start of the Newton iteration of inverseInvolute: this class's own ten-digit pi.
    static constexpr double kInverseInvoluteStart = 3.141592654 / 2.00001;

    // ---- core geometry ------------------------------------------------------------------------
    double normalPressureAngleRad() const;   // αn
    double helixAngleRad() const;            // β
    double transversePressureAngle() const;  // αt = atan(tan αn / cos β)
    double transversePressureAngleDeg() const;
    double transverseModule() const;  // mt = mn / cos β
    double pitchDiameter() const;     // d = z · mt
    double baseDiameter() const;      // db = z · mt · cos αt
    double baseHelixAngle() const;    // βb = atan(db / d · tan β)
    double baseHelixAngleDeg() const;
    double involute(double a) const;           // tan a − a
    double inverseInvolute(double inv) const;  // Newton from kInverseInvoluteStart, bounded

    // ---- profile shift ------------------------------------------------------------------------
    double normalProfileShift() const;      // xn from the tooth-thickness input
    double transverseProfileShift() const;  // xt = xn · cos β
    double baseSpaceWidthAngle() const;     // S, the tooth-space angle at the base circle
    double baseSpaceWidthAngleDeg() const;

    // ---- tooth-thickness measures and conversions ---------------------------------------------
    double spanMeasurement(int16_t k) const;                     // W over k teeth
    double spanToothCount() const;                               // theoretical teeth to span (fractional)
    double overBallDistance(double dp) const;                    // M as measured (odd z reduced)
    double evenOverBallDistance(double dp) const;                // M taken diametrally
    double ballContactDiameter(double dp) const;                 // where the ball touches the flank
    double toothThicknessAt(double d) const;                     // transverse arc thickness at d
    double profileShiftForSpaceAngle(double angleDeg) const;     // xn giving S = angleDeg
    double reducedBaseSpaceAngleDeg(double v) const;             // (S − v · tan βb · sin βb / rb) in degrees
    double flankOffsetFromShift(double dx) const;                // mn · dx · sin αt
    double shiftFromFlankOffset(double t) const;                 // t / (sin αt · mt · cos β)
    double transverseToNormalOffset(double p) const;             // p · cos βb
    double normalToTransverseOffset(double p) const;             // p / cos βb
    double helixAngleForPressureAngle(double alphaN2Deg) const;  // degrees
    double normalModuleForPressureAngle(double alphaN2Deg) const;
    double lead() const;  // π · d / tan β, 0 for a spur gear

    // ---- point arrays for the gear charts (x, y per point; Empty rows separate polylines) ----
    // The circle and the tooth space as numbers, a row of core::kPointBreak between polylines.
    core::Array2D<double> circlePoints(double d) const;                          // rows 0..270, cols 0..1
    core::VariantArray pitchSectorPoints(double d) const;                        // rows 0..4, cols 0..1
    core::Array2D<double> involuteSpacePoints(double d, double angleDeg) const;  // rows 1..2n+3, cols 1..2
    core::VariantArray ballOutline(double dp) const;                             // rows 0..120, cols 0..1
    core::VariantArray ballTransverseOutline(double dp) const;                   // rows 0..120, cols 0..1

    // The most entries of the tooth-space list less one (the flank points, the empty row and
    // the mirrored points: entries 0 .. this).
    static constexpr int32_t kSpacePointsCapacity = 100000;

private:
    double involuteOfTransverse() const;  // inv αt
    struct OtherPressureAngle {
        double helixAngleDeg;
        double normalModule;
    };
    OtherPressureAngle sameGearWithPressureAngle(double alphaN2Deg) const;
    core::VariantArray ballCircle(double dp, bool transverse) const;
};

// A new gear: every number 0, the kind empty.
std::shared_ptr<GearData> newGearData();

// The start of a chamfer path on the involute must lie on or outside the base circle. A start
// diameter typed to the fourth decimal may fall just inside it; one that lies inside by no more
// than kBaseCircleSnap (mm, on the diameter) is raised by kBaseCircleSnap, onto or just past the
// base circle, before it is checked. `below` is the start diameter minus the base diameter.
inline constexpr double kBaseCircleSnap = 0.0001;
inline bool withinBaseCircleSnap(double below) { return below < 0.0 && below >= -kBaseCircleSnap; }

}  // namespace zel::geometry
