// Entries of the radial-approach chamfer (DiaApp) and of its tooth-space profile points.
#include "exports/entry.hpp"
#include "paths/flank_chamfer/dia_app.hpp"

namespace dia = zel::paths::DiaApp;
using zel::layout::parseSide;

// The section mode arrives as a 16-bit integer and the axial value as a number.
ZEL_PROCEDURE(DiaApp, calcDiaApp, "side, sectionMode, axialValue") {
    dia::calcDiaApp(parseSide(a.text(0)), a.int16(1), a.num(2));
}
ZEL_PROCEDURE(DiaApp, readGearData, "") { dia::readGearData(); }
ZEL_PROCEDURE(DiaApp, markDone, "side") { dia::markDone(parseSide(a.text(0))); }
ZEL_PROCEDURE(DiaApp, clearDoneMark, "side") { dia::clearDoneMark(parseSide(a.text(0))); }
ZEL_PROCEDURE(DiaApp, readDiaAppInput, "column") { dia::readDiaAppInput(a.int16(0)); }
ZEL_PROCEDURE(DiaApp, readDiaAppTool, "column") { dia::readDiaAppTool(a.int16(0)); }
// Unlike the AxisApp path entries, this is a procedure and returns no array to the caller.
ZEL_PROCEDURE(DiaApp, diaAppPathPoints, "") { dia::diaAppPathPoints(); }
ZEL_PROCEDURE(DiaApp, mirrorLeftPath, "") { dia::mirrorLeftPath(); }
ZEL_PROCEDURE(DiaApp, diaAppBallCircles, "") { dia::diaAppBallCircles(); }
ZEL_PROCEDURE(DiaApp, diaAppToolOutlines, "") { dia::diaAppToolOutlines(); }
ZEL_PROCEDURE(DiaApp, diaAppToolSections, "axialValue") { dia::diaAppToolSections(a.num(0)); }
ZEL_PROCEDURE(DiaApp, diaAppTableAndOutlines, "") { dia::diaAppTableAndOutlines(); }
// Clearing and writing both take the side and the section mode.
ZEL_PROCEDURE(DiaApp, clearDiaApp, "side, sectionMode") { dia::clearDiaApp(parseSide(a.text(0)), a.int16(1)); }
ZEL_PROCEDURE(DiaApp, writeDiaApp, "side, sectionMode") { dia::writeDiaApp(parseSide(a.text(0)), a.int16(1)); }
ZEL_PROCEDURE(DiaApp, calcDiaAppSection, "") { dia::calcDiaAppSection(); }
// The source and target columns are 16-bit integers, and the angle is a number.
ZEL_PROCEDURE(DiaApp, copyRotatedProfile, "sourceColumn, targetColumn, angle") {
    dia::copyRotatedProfile(a.int16(0), a.int16(1), a.num(2));
}

// Exported as zel_RadialProfilePoints_writeRadialProfilePoints under its own module name, though
// it shares this file with DiaApp.
ZEL_PROCEDURE(RadialProfilePoints, writeRadialProfilePoints, "") {
    zel::paths::RadialProfilePoints::writeRadialProfilePoints();
}
