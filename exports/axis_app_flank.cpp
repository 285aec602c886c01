// Entries of the module AxisAppFlank: the pipeline of the axial-approach flank chamfer and each
// of its steps. Path, machine and plane arrays pass as arrays of numbers with their bounds.
#include "exports/entry.hpp"
#include "paths/flank_chamfer/axis_app_flank.hpp"

namespace flank = zel::paths::AxisAppFlank;
namespace frame = zel::paths::axis_app;
using zel::layout::parseSide;

// The side text goes through parseSide before the pipeline runs. The frame checks that exactly one
// argument was passed, taken from the names "side".
ZEL_PROCEDURE(AxisAppFlank, calcAxisAppFlank, "side") { flank::calcAxisAppFlank(parseSide(a.text(0))); }
ZEL_PROCEDURE(AxisAppFlank, readGearData, "") { flank::readGearData(); }
ZEL_PROCEDURE(AxisAppFlank, readAxisAppInput, "column") { flank::readAxisAppInput(a.int16(0)); }
ZEL_PROCEDURE(AxisAppFlank, readChamferCutter, "column") { flank::readChamferCutter(a.int16(0)); }
ZEL_FUNCTION(AxisAppFlank, axisAppPathPoints, "") { return frame::toVariantArray(flank::axisAppPathPoints()); }
// The path arrives as an array of numbers with its bounds. toPoints reads it, and toVariantArray
// turns the machine axes back into an array result.
ZEL_FUNCTION(AxisAppFlank, toMachineAxes, "side, path") {
    return frame::toVariantArray(flank::toMachineAxes(parseSide(a.text(0)), frame::toPoints(a.var(1))));
}
ZEL_FUNCTION(AxisAppFlank, toPlanePoints, "machine") {
    return frame::toVariantArray(flank::toPlanePoints(frame::toPoints(a.var(0))));
}
// The outlines come back from cutterOutlines as they are, without toVariantArray.
ZEL_FUNCTION(AxisAppFlank, cutterOutlines, "machine") { return flank::cutterOutlines(frame::toPoints(a.var(0))); }
ZEL_PROCEDURE(AxisAppFlank, clearAxisAppFlank, "side") { flank::clearAxisAppFlank(parseSide(a.text(0))); }
// Four arguments are read in order. The side comes first, then machine and plane through toPoints,
// and last the outlines, which pass through checkedOutlines.
ZEL_PROCEDURE(AxisAppFlank, writeAxisAppFlank, "side, machine, plane, outlines") {
    flank::writeAxisAppFlank(parseSide(a.text(0)), frame::toPoints(a.var(1)), frame::toPoints(a.var(2)),
                             frame::checkedOutlines(a.var(3)));
}
// Both entries take only the side. Like every procedure here, they tell a run-time error rather
// than return it.
ZEL_PROCEDURE(AxisAppFlank, markDone, "side") { flank::markDone(parseSide(a.text(0))); }
ZEL_PROCEDURE(AxisAppFlank, clearDoneMark, "side") { flank::clearDoneMark(parseSide(a.text(0))); }
