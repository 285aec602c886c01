// Entries of the module AxisAppRoot: the pipeline of the axial-approach root chamfer and each of
// its steps. Path, machine and plane arrays pass as arrays of numbers with their bounds.
#include "exports/entry.hpp"
#include "paths/flank_chamfer/axis_app_root.hpp"

namespace root = zel::paths::AxisAppRoot;
namespace frame = zel::paths::axis_app;

ZEL_PROCEDURE(AxisAppRoot, calcAxisAppRoot, "") { root::calcAxisAppRoot(); }
ZEL_PROCEDURE(AxisAppRoot, readGearData, "") { root::readGearData(); }
ZEL_PROCEDURE(AxisAppRoot, readAxisAppInput, "column") { root::readAxisAppInput(a.int16(0)); }
ZEL_PROCEDURE(AxisAppRoot, readChamferCutter, "column") { root::readChamferCutter(a.int16(0)); }
ZEL_FUNCTION(AxisAppRoot, axisAppPathPoints, "") { return frame::toVariantArray(root::axisAppPathPoints()); }
ZEL_FUNCTION(AxisAppRoot, toMachineAxes, "path") {
    return frame::toVariantArray(root::toMachineAxes(frame::toPoints(a.var(0))));
}
ZEL_FUNCTION(AxisAppRoot, toPlanePoints, "machine") {
    return frame::toVariantArray(root::toPlanePoints(frame::toPoints(a.var(0))));
}
ZEL_FUNCTION(AxisAppRoot, cutterOutlines, "machine") { return root::cutterOutlines(frame::toPoints(a.var(0))); }
ZEL_PROCEDURE(AxisAppRoot, clearAxisAppRoot, "") { root::clearAxisAppRoot(); }
ZEL_PROCEDURE(AxisAppRoot, writeAxisAppRoot, "machine, plane, outlines") {
    root::writeAxisAppRoot(frame::toPoints(a.var(0)), frame::toPoints(a.var(1)), frame::checkedOutlines(a.var(2)));
}
ZEL_PROCEDURE(AxisAppRoot, markDone, "side") { root::markDone(a.text(0)); }
ZEL_PROCEDURE(AxisAppRoot, clearDoneMark, "side") { root::clearDoneMark(a.text(0)); }
