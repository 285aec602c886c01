// Entries of the module BallDeburr: the pipeline of the ball-end-mill deburring and each of its
// steps. Path, machine and plane arrays pass as arrays of numbers with their bounds, the chart
// point lists as arrays of values.
#include "exports/entry.hpp"
#include "paths/deburr_semitop/ball_deburr.hpp"
#include "paths/flank_chamfer/axis_app_frame.hpp"
#include "paths/flank_chamfer/chart_points.hpp"

namespace ball = zel::paths::BallDeburr;
namespace frame = zel::paths::axis_app;
using zel::layout::parseSide;

namespace {

// A chart point list argument: an array of numbers and Empty separators (run-time error 13
// otherwise).
ball::Points listArgument(const zel::core::Variant& value) {
    if (!value.isArray()) zel::core::raise(zel::core::kErrTypeMismatch);
    return zel::paths::chartNumbers(value.array());
}

}  // namespace

ZEL_PROCEDURE(BallDeburr, calcBallDeburr, "side") { ball::calcBallDeburr(parseSide(a.text(0))); }
ZEL_PROCEDURE(BallDeburr, readGearData, "") { ball::readGearData(); }
ZEL_PROCEDURE(BallDeburr, readBallDeburrInput, "column") { ball::readBallDeburrInput(a.int16(0)); }
ZEL_PROCEDURE(BallDeburr, readBallDeburrTool, "column") { ball::readBallDeburrTool(a.int16(0)); }
ZEL_PROCEDURE(BallDeburr, buildEndMillTool, "R, D, theta, Lf, Lt, alpha, Ds, Dh") {
    ball::buildEndMillTool(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5), a.num(6), a.num(7));
}
ZEL_PROCEDURE(BallDeburr, markDone, "side") { ball::markDone(parseSide(a.text(0))); }
ZEL_PROCEDURE(BallDeburr, clearDoneMark, "side") { ball::clearDoneMark(parseSide(a.text(0))); }
ZEL_FUNCTION(BallDeburr, flankPathPoints, "") { return frame::toVariantArray(ball::flankPathPoints()); }
ZEL_FUNCTION(BallDeburr, filletPathPoints, "") { return frame::toVariantArray(ball::filletPathPoints()); }
ZEL_FUNCTION(BallDeburr, joinPaths, "first, second") {
    return frame::toVariantArray(ball::joinPaths(frame::toPoints(a.var(0)), frame::toPoints(a.var(1))));
}
ZEL_FUNCTION(BallDeburr, toMachineAxes, "side, path") {
    return frame::toVariantArray(ball::toMachineAxes(parseSide(a.text(0)), frame::toPoints(a.var(1))));
}
ZEL_FUNCTION(BallDeburr, toPlanePoints, "machine") {
    return frame::toVariantArray(ball::toPlanePoints(frame::toPoints(a.var(0))));
}
ZEL_FUNCTION(BallDeburr, endMillOutlines, "machine") {
    return zel::paths::chartValues(ball::endMillOutlines(frame::toPoints(a.var(0))));
}
ZEL_FUNCTION(BallDeburr, ballCircles, "machine") {
    return zel::paths::chartValues(ball::ballCircles(frame::toPoints(a.var(0))));
}
ZEL_PROCEDURE(BallDeburr, writeBallDeburr, "side, machine, plane, outlines, circles") {
    ball::writeBallDeburr(parseSide(a.text(0)), frame::toPoints(a.var(1)), frame::toPoints(a.var(2)),
                          listArgument(a.var(3)), listArgument(a.var(4)));
}
ZEL_PROCEDURE(BallDeburr, clearBallDeburr, "side") { ball::clearBallDeburr(parseSide(a.text(0))); }
