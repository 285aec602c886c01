// Entries of the class GearData: the constructor, a getter and a setter per field and one entry
// per member. Number-valued members return ZEL_ERROR_NUMBER when they fail, variant-valued ones
// (and the text of the kind) #VALUE!.
#include "exports/entry.hpp"
#include "geometry/gear_data.hpp"
#include "paths/flank_chamfer/chart_points.hpp"

using zel::geometry::GearData;

ZEL_CONSTRUCTOR(GearData)

// ---- fields ----------------------------------------------------------------------------------
ZEL_MEMBER_NUMBER(GearData, get_normalPressureAngle, "") { return self.normalPressureAngle; }
// Each setter stores a.num(0) straight into the field with no range check, so a getter returns
// exactly what was last set.
ZEL_SETTER(GearData, normalPressureAngle) { self.normalPressureAngle = a.num(0); }
ZEL_MEMBER_NUMBER(GearData, get_helixAngle, "") { return self.helixAngle; }
ZEL_SETTER(GearData, helixAngle) { self.helixAngle = a.num(0); }
ZEL_MEMBER_NUMBER(GearData, get_normalModule, "") { return self.normalModule; }
ZEL_SETTER(GearData, normalModule) { self.normalModule = a.num(0); }
ZEL_MEMBER_NUMBER(GearData, get_thicknessValue, "") { return self.thicknessValue; }
ZEL_SETTER(GearData, thicknessValue) { self.thicknessValue = a.num(0); }
ZEL_MEMBER_NUMBER(GearData, get_measuringParameter, "") { return self.measuringParameter; }
ZEL_SETTER(GearData, measuringParameter) { self.measuringParameter = a.num(0); }
// thicknessKind is text, so its getter goes through ZEL_MEMBER_VALUE and wraps the string in a
// Variant instead of returning a number.
ZEL_MEMBER_VALUE(GearData, get_thicknessKind, "") { return zel::core::Variant(self.thicknessKind); }
ZEL_SETTER(GearData, thicknessKind) { self.thicknessKind = a.text(0); }
ZEL_MEMBER_NUMBER(GearData, get_teeth, "") { return self.teeth; }
// teeth is set through a.num(0) like the real-valued fields, so a fractional count is stored as
// given, not rounded here.
ZEL_SETTER(GearData, teeth) { self.teeth = a.num(0); }

// ---- core geometry and profile shift ---------------------------------------------------------
ZEL_MEMBER_NUMBER(GearData, normalPressureAngleRad, "") { return self.normalPressureAngleRad(); }
// Like normalPressureAngleRad above, this takes no argument and reads only the object's fields.
ZEL_MEMBER_NUMBER(GearData, helixAngleRad, "") { return self.helixAngleRad(); }
ZEL_MEMBER_NUMBER(GearData, transversePressureAngle, "") { return self.transversePressureAngle(); }
ZEL_MEMBER_NUMBER(GearData, transversePressureAngleDeg, "") { return self.transversePressureAngleDeg(); }
ZEL_MEMBER_NUMBER(GearData, transverseModule, "") { return self.transverseModule(); }
ZEL_MEMBER_NUMBER(GearData, pitchDiameter, "") { return self.pitchDiameter(); }
ZEL_MEMBER_NUMBER(GearData, baseDiameter, "") { return self.baseDiameter(); }
ZEL_MEMBER_NUMBER(GearData, baseHelixAngle, "") { return self.baseHelixAngle(); }
ZEL_MEMBER_NUMBER(GearData, baseHelixAngleDeg, "") { return self.baseHelixAngleDeg(); }
// involute and inverseInvolute are value members, so a failure reports #VALUE! rather than
// ZEL_ERROR_NUMBER.
ZEL_MEMBER_VALUE(GearData, involute, "a") { return self.involute(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, inverseInvolute, "inv") { return self.inverseInvolute(a.num(0)); }
ZEL_MEMBER_NUMBER(GearData, normalProfileShift, "") { return self.normalProfileShift(); }
ZEL_MEMBER_NUMBER(GearData, transverseProfileShift, "") { return self.transverseProfileShift(); }
ZEL_MEMBER_NUMBER(GearData, baseSpaceWidthAngle, "") { return self.baseSpaceWidthAngle(); }
ZEL_MEMBER_NUMBER(GearData, baseSpaceWidthAngleDeg, "") { return self.baseSpaceWidthAngleDeg(); }

// ---- tooth-thickness measures and conversions ------------------------------------------------
ZEL_MEMBER_VALUE(GearData, spanMeasurement, "k") { return self.spanMeasurement(a.int16(0)); }
ZEL_MEMBER_NUMBER(GearData, spanToothCount, "") { return self.spanToothCount(); }
// overBallDistance, evenOverBallDistance and ballContactDiameter all take the same single argument
// dp.
ZEL_MEMBER_VALUE(GearData, overBallDistance, "dp") { return self.overBallDistance(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, evenOverBallDistance, "dp") { return self.evenOverBallDistance(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, ballContactDiameter, "dp") { return self.ballContactDiameter(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, toothThicknessAt, "d") { return self.toothThicknessAt(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, profileShiftForSpaceAngle, "angle") { return self.profileShiftForSpaceAngle(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, reducedBaseSpaceAngleDeg, "v") { return self.reducedBaseSpaceAngleDeg(a.num(0)); }
// flankOffsetFromShift and shiftFromFlankOffset are number members, so a failure shows
// ZEL_ERROR_NUMBER rather than #VALUE!.
ZEL_MEMBER_NUMBER(GearData, flankOffsetFromShift, "dx") { return self.flankOffsetFromShift(a.num(0)); }
ZEL_MEMBER_NUMBER(GearData, shiftFromFlankOffset, "t") { return self.shiftFromFlankOffset(a.num(0)); }
// This member and normalToTransverseOffset both take one argument p and return a number.
ZEL_MEMBER_NUMBER(GearData, transverseToNormalOffset, "p") { return self.transverseToNormalOffset(a.num(0)); }
ZEL_MEMBER_NUMBER(GearData, normalToTransverseOffset, "p") { return self.normalToTransverseOffset(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, helixAngleForPressureAngle, "alphaN2") { return self.helixAngleForPressureAngle(a.num(0)); }
// Takes the same alphaN2 argument as helixAngleForPressureAngle above and, like it, reports a
// failure as #VALUE!.
ZEL_MEMBER_VALUE(GearData, normalModuleForPressureAngle, "alphaN2") {
    return self.normalModuleForPressureAngle(a.num(0));
}
ZEL_MEMBER_NUMBER(GearData, lead, "") { return self.lead(); }

// ---- point arrays for the gear charts --------------------------------------------------------
ZEL_MEMBER_VALUE(GearData, circlePoints, "d") { return zel::paths::chartValues(self.circlePoints(a.num(0))); }
ZEL_MEMBER_VALUE(GearData, pitchSectorPoints, "d") { return self.pitchSectorPoints(a.num(0)); }
// circlePoints and involuteSpacePoints pass their member's result through zel::paths::chartValues
// before returning it. pitchSectorPoints, ballOutline and ballTransverseOutline return their
// member's result directly.
ZEL_MEMBER_VALUE(GearData, involuteSpacePoints, "d, angle") {
    return zel::paths::chartValues(self.involuteSpacePoints(a.num(0), a.num(1)));
}
// ballOutline and ballTransverseOutline take the same dp argument and return the member's result
// without chartValues.
ZEL_MEMBER_VALUE(GearData, ballOutline, "dp") { return self.ballOutline(a.num(0)); }
ZEL_MEMBER_VALUE(GearData, ballTransverseOutline, "dp") { return self.ballTransverseOutline(a.num(0)); }
