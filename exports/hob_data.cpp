// Entries of the class HobData: the constructor, a getter and a setter per field, and one entry
// per member. Yes/no results are the host language's Boolean as a number (True = -1).
#include "exports/entry.hpp"
#include "geometry/hob_data.hpp"

using zel::geometry::HobData;

// Registers the constructor entry. The getters, setters and members below all act on the HobData
// object it creates, reached as self.
ZEL_CONSTRUCTOR(HobData)

// ---- fields ----------------------------------------------------------------------------------
ZEL_MEMBER_NUMBER(HobData, get_addendum, "") { return self.addendum; }
// Each setter stores argument 0 in its field as given, with no range check here. The two flag
// fields take a.text(0), and every other field takes a.num(0).
ZEL_SETTER(HobData, addendum) { self.addendum = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_wholeDepth, "") { return self.wholeDepth; }
ZEL_SETTER(HobData, wholeDepth) { self.wholeDepth = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_pressureAngle, "") { return self.pressureAngle; }
ZEL_SETTER(HobData, pressureAngle) { self.pressureAngle = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_chamferAngle, "") { return self.chamferAngle; }
ZEL_SETTER(HobData, chamferAngle) { self.chamferAngle = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_chamferHeight, "") { return self.chamferHeight; }
ZEL_SETTER(HobData, chamferHeight) { self.chamferHeight = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_module, "") { return self.module; }
ZEL_SETTER(HobData, module) { self.module = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_tipRadius, "") { return self.tipRadius; }
ZEL_SETTER(HobData, tipRadius) { self.tipRadius = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_protuberanceAmount, "") { return self.protuberanceAmount; }
ZEL_SETTER(HobData, protuberanceAmount) { self.protuberanceAmount = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_protuberanceAngle, "") { return self.protuberanceAngle; }
ZEL_SETTER(HobData, protuberanceAngle) { self.protuberanceAngle = a.num(0); }
ZEL_MEMBER_NUMBER(HobData, get_protuberanceHeight, "") { return self.protuberanceHeight; }
ZEL_SETTER(HobData, protuberanceHeight) { self.protuberanceHeight = a.num(0); }
// The flags are text, so their getters are value entries rather than number entries.
ZEL_MEMBER_VALUE(HobData, get_protuberanceFlag, "") { return self.protuberanceFlag; }
ZEL_SETTER(HobData, protuberanceFlag) { self.protuberanceFlag = a.text(0); }
ZEL_MEMBER_VALUE(HobData, get_chamferFlag, "") { return self.chamferFlag; }
ZEL_SETTER(HobData, chamferFlag) { self.chamferFlag = a.text(0); }
ZEL_MEMBER_NUMBER(HobData, get_toothThickness, "") { return self.toothThickness; }
ZEL_SETTER(HobData, toothThickness) { self.toothThickness = a.num(0); }

// ---- derived dimensions and validation -------------------------------------------------------
ZEL_MEMBER_NUMBER(HobData, halfPitch, "") { return self.halfPitch(); }
ZEL_MEMBER_NUMBER(HobData, pressureAngleRad, "") { return self.pressureAngleRad(); }
ZEL_MEMBER_NUMBER(HobData, chamferAngleRad, "") { return self.chamferAngleRad(); }
ZEL_MEMBER_NUMBER(HobData, protuberanceAngleRad, "") { return self.protuberanceAngleRad(); }
ZEL_MEMBER_NUMBER(HobData, referenceAddendum, "") { return self.referenceAddendum(); }
ZEL_MEMBER_NUMBER(HobData, tipRoundHeight, "") { return self.tipRoundHeight(); }
ZEL_MEMBER_NUMBER(HobData, tipWidth, "") { return self.tipWidth(); }
ZEL_MEMBER_NUMBER(HobData, maxTipRadius, "") { return self.maxTipRadius(); }
ZEL_MEMBER_NUMBER(HobData, minProtuberanceHeight, "") { return self.minProtuberanceHeight(); }
ZEL_MEMBER_NUMBER(HobData, rootWidth, "") { return self.rootWidth(); }
// validate's bool result is mapped to a number here, so this number entry can carry a yes/no
// result.
ZEL_MEMBER_NUMBER(HobData, validate, "") { return self.validate() ? -1.0 : 0.0; }

// ---- the generated gear ----------------------------------------------------------------------
ZEL_MEMBER_NUMBER(HobData, rootDiameter, "z, beta, xn") { return self.rootDiameter(a.num(0), a.num(1), a.num(2)); }
ZEL_MEMBER_VALUE(HobData, undercut, "z, beta, xn") { return self.undercut(a.num(0), a.num(1), a.num(2)); }
ZEL_MEMBER_NUMBER(HobData, formDiameter, "z, beta, xn") { return self.formDiameter(a.num(0), a.num(1), a.num(2)); }
// The argument named a in this list is a.num(1). It only shares its name with the accessor object
// a. dbase, dpitch, droot and w follow as indices 2 to 5.
ZEL_MEMBER_VALUE(HobData, generatedFlankX, "d, a, dbase, dpitch, droot, w") {
    return self.generatedFlankX(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
ZEL_MEMBER_NUMBER(HobData, chamferStartDiameter, "z, beta, xn") {
    return self.chamferStartDiameter(a.num(0), a.num(1), a.num(2));
}
// These two entries add the diameter d as a fourth argument, at index 3, after z, beta and xn.
ZEL_MEMBER_NUMBER(HobData, chamferToothThicknessAt, "z, beta, xn, d") {
    return self.chamferToothThicknessAt(a.num(0), a.num(1), a.num(2), a.num(3));
}
ZEL_MEMBER_NUMBER(HobData, chamferHeightForDiameter, "z, beta, xn, d") {
    return self.chamferHeightForDiameter(a.num(0), a.num(1), a.num(2), a.num(3));
}

// ---- point arrays ----------------------------------------------------------------------------
ZEL_MEMBER_VALUE(HobData, rackOutline, "step") { return self.rackOutline(a.num(0)); }
ZEL_MEMBER_VALUE(HobData, transverseRackOutline, "step, beta, xn") {
    return self.transverseRackOutline(a.num(0), a.num(1), a.num(2));
}
// Here the arguments a and b are indices 4 and 5, passed after step, z, beta and xn.
ZEL_MEMBER_VALUE(HobData, rackPositions, "step, z, beta, xn, a, b") {
    return self.rackPositions(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
ZEL_MEMBER_VALUE(HobData, generatedProfile, "step, z, beta, xn, a, b") {
    return self.generatedProfile(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
