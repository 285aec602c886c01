// Entries of the semitopping (SemiTopCalc), its cutters among them.
#include "exports/entry.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"

namespace semi = zel::paths::SemiTopCalc;

// The four arguments are read by position, all with int16. The rotation angle therefore reaches
// calcSemiTop as a whole number, just like the three column numbers.
ZEL_PROCEDURE(SemiTopCalc, calcSemiTop, "inputColumn, plotColumn, coordColumn, rotationAngle") {
    semi::calcSemiTop(a.int16(0), a.int16(1), a.int16(2), a.int16(3));
}
// readSemiTopInput takes only the input column, the same value calcSemiTop receives as its first
// argument.
ZEL_PROCEDURE(SemiTopCalc, readSemiTopInput, "inputColumn") { semi::readSemiTopInput(a.int16(0)); }
// markDone and clearDoneMark form a pair, as do the unprotect and protect entries below, but none
// of these entries calls another. The caller must run both halves of each pair.
ZEL_PROCEDURE(SemiTopCalc, markDone, "") { semi::markDone(); }
ZEL_PROCEDURE(SemiTopCalc, clearDoneMark, "") { semi::clearDoneMark(); }
ZEL_PROCEDURE(SemiTopCalc, unprotectSemiTopSheets, "") { semi::unprotectSemiTopSheets(); }
ZEL_PROCEDURE(SemiTopCalc, protectSemiTopSheets, "") { semi::protectSemiTopSheets(); }
// Every tool dimension is read with num, by position, in the order of the parameter list: eight
// for the end mill, nine for the disk and six for the disk hob. The hob's six are the first six of
// the disk tool's list.
ZEL_PROCEDURE(SemiTopCalc, buildEndMillTool, "R, D, theta, Lf, Lt, alpha, Ds, Dh") {
    semi::buildEndMillTool(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5), a.num(6), a.num(7));
}
ZEL_PROCEDURE(SemiTopCalc, buildDiskTool, "R, w, flankAngle, h, D1, D, backAngle, backOffset, D2") {
    semi::buildDiskTool(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5), a.num(6), a.num(7), a.num(8));
}
ZEL_PROCEDURE(SemiTopCalc, buildDiskHobTool, "R, w, flankAngle, h, D1, D") {
    semi::buildDiskHobTool(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5));
}
// These three take the rotation angle through int16, as calcSemiTop does; buildTransverseToolPlot
// takes no angle at all.
ZEL_PROCEDURE(SemiTopCalc, calcSemiTopGeometry, "rotationAngle") { semi::calcSemiTopGeometry(a.int16(0)); }
ZEL_PROCEDURE(SemiTopCalc, buildSemiTopOutlines, "rotationAngle") { semi::buildSemiTopOutlines(a.int16(0)); }
ZEL_PROCEDURE(SemiTopCalc, buildCoordinateToolPlot, "rotationAngle") { semi::buildCoordinateToolPlot(a.int16(0)); }
ZEL_PROCEDURE(SemiTopCalc, buildTransverseToolPlot, "") { semi::buildTransverseToolPlot(); }
// plotColumn and coordColumn are the second and third arguments of calcSemiTop, passed in the same
// order.
ZEL_PROCEDURE(SemiTopCalc, writeSemiTopResult, "plotColumn, coordColumn") {
    semi::writeSemiTopResult(a.int16(0), a.int16(1));
}
ZEL_PROCEDURE(SemiTopCalc, reverseSemiTopRows, "") { semi::reverseSemiTopRows(); }
