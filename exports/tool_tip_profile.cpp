// Entries of the class ToolTipProfile: constructor, field properties, tip geometry, outline,
// tilted queries and plane sections.
#include "exports/entry.hpp"
#include "geometry/tool_tip_profile.hpp"

using zel::geometry::ToolTipProfile;

ZEL_CONSTRUCTOR(ToolTipProfile)

ZEL_MEMBER_NUMBER(ToolTipProfile, get_flankAngle, "") { return self.flankAngle; }
// The three stored fields flankAngle, height and tipRadius are assigned straight from the
// argument; the entry does no check on the value.
ZEL_SETTER(ToolTipProfile, flankAngle) { self.flankAngle = a.num(0); }
ZEL_MEMBER_NUMBER(ToolTipProfile, get_height, "") { return self.height; }
ZEL_SETTER(ToolTipProfile, height) { self.height = a.num(0); }
ZEL_MEMBER_NUMBER(ToolTipProfile, get_tipRadius, "") { return self.tipRadius; }
ZEL_SETTER(ToolTipProfile, tipRadius) { self.tipRadius = a.num(0); }
// virtualTipWidth is read and set through the class's methods, not as a field.
ZEL_MEMBER_NUMBER(ToolTipProfile, get_virtualTipWidth, "") { return self.virtualTipWidth(); }
ZEL_SETTER(ToolTipProfile, virtualTipWidth) { self.setVirtualTipWidth(a.num(0)); }

// These tip-geometry queries are computed by ToolTipProfile from its current fields on each call.
ZEL_MEMBER_NUMBER(ToolTipProfile, flankAngleRad, "") { return self.flankAngleRad(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, fullRoundTipWidth, "") { return self.fullRoundTipWidth(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, flatWidth, "") { return self.flatWidth(); }
// The bool result is wrapped with Variant::boolean, whereas the number entries return their value
// as the class gives it.
ZEL_MEMBER_VALUE(ToolTipProfile, isFullRoundTip, "") { return zel::core::Variant::boolean(self.isFullRoundTip()); }
ZEL_MEMBER_NUMBER(ToolTipProfile, tipWidth, "") { return self.tipWidth(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, flankTopY, "") { return self.flankTopY(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, flankTopX, "") { return self.flankTopX(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, tangentPointY, "") { return self.tangentPointY(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, tangentPointX, "") { return self.tangentPointX(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, tipRoundHeight, "") { return self.tipRoundHeight(); }
ZEL_MEMBER_NUMBER(ToolTipProfile, equivalentTipRadius, "") { return self.equivalentTipRadius(); }
// halfWidthAt and the queries after it use ZEL_MEMBER_VALUE, so their results reach the caller as
// the class returns them.
ZEL_MEMBER_VALUE(ToolTipProfile, halfWidthAt, "y") { return self.halfWidthAt(a.num(0)); }

// Here n is read with a.int16, whereas ToolShape's outline reads its n with a.num.
// rotatedProfilePoints takes the angle as a number.
ZEL_MEMBER_VALUE(ToolTipProfile, profilePoints, "n") { return self.profilePoints(a.int16(0)); }
ZEL_MEMBER_VALUE(ToolTipProfile, rotatedProfilePoints, "n, angle") {
    return self.rotatedProfilePoints(a.int16(0), a.num(1));
}
// Each rotated query takes the tilt first; the ones that also need an x take it second.
ZEL_MEMBER_VALUE(ToolTipProfile, rotatedRightFlankTopX, "tilt") { return self.rotatedRightFlankTopX(a.num(0)); }
ZEL_MEMBER_VALUE(ToolTipProfile, rotatedLeftFlankTopX, "tilt") { return self.rotatedLeftFlankTopX(a.num(0)); }
ZEL_MEMBER_VALUE(ToolTipProfile, rotatedRightFlankEndX, "tilt") { return self.rotatedRightFlankEndX(a.num(0)); }
ZEL_MEMBER_VALUE(ToolTipProfile, rotatedLeftFlankEndX, "tilt") { return self.rotatedLeftFlankEndX(a.num(0)); }
ZEL_MEMBER_VALUE(ToolTipProfile, rotatedLeftmostX, "tilt") { return self.rotatedLeftmostX(a.num(0)); }
ZEL_MEMBER_VALUE(ToolTipProfile, rotatedProfileYAt, "tilt, x") { return self.rotatedProfileYAt(a.num(0), a.num(1)); }
ZEL_MEMBER_VALUE(ToolTipProfile, sectionFlankPoint, "tilt, x") { return self.sectionFlankPoint(a.num(0), a.num(1)); }

// The section queries all take (tilt, x) in that order, the same as sectionFlankPoint.
ZEL_MEMBER_VALUE(ToolTipProfile, sectionCentreY, "tilt, x") { return self.sectionCentreY(a.num(0), a.num(1)); }
ZEL_MEMBER_VALUE(ToolTipProfile, sectionHalfHeight, "tilt, x") { return self.sectionHalfHeight(a.num(0), a.num(1)); }
ZEL_MEMBER_VALUE(ToolTipProfile, sectionHalfWidth, "tilt, x") { return self.sectionHalfWidth(a.num(0), a.num(1)); }
ZEL_MEMBER_VALUE(ToolTipProfile, sectionEllipsePoints, "tilt, x") {
    return self.sectionEllipsePoints(a.num(0), a.num(1));
}
// sectionPoints keeps the same (tilt, x) argument order as the other section queries.
ZEL_MEMBER_VALUE(ToolTipProfile, sectionPoints, "tilt, x") { return self.sectionPoints(a.num(0), a.num(1)); }
