#include "paths/flank_chamfer/axis_app_root.hpp"

#include <algorithm>
#include <string>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::AxisAppRoot {

namespace {

core::ModuleState<AxisAppRootState> moduleState("AxisAppRoot");

namespace chamferZ = layout::chamfer_z;
constexpr auto kDoneMark = layout::make_program::DoneMark::AxialRoot;
constexpr int16_t kLeftColumn = chamferZ::kLeftColumn;
constexpr int16_t kRightColumn = chamferZ::kRightColumn;

constexpr std::string_view kMsgLeftBelowBase = "左歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
constexpr std::string_view kMsgLeftBeyondOutside = "左歯面の歯底側面取加工開始径は外径より小さな値を入力してください。";
constexpr std::string_view kMsgRightBelowBase =
    "右歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
constexpr std::string_view kMsgRightBeyondOutside =
    "右歯面の歯底側面取加工開始径は外径より小さな値を入力してください。";

void refuse(std::string_view message) {
    axis_app::showMessage(message, axis_app::kStopCalculation);
    moduleState->abortFlag = -1;
}

// A start diameter just inside the base circle raised by the snap (geometry::kBaseCircleSnap).
void tolerateStart(double& startDiameter, double db) {
    const double below = core::checked(startDiameter - db);
    if (geometry::withinBaseCircleSnap(below)) startDiameter = startDiameter + geometry::kBaseCircleSnap;
}

struct Turned {
    double x, y;
};
// (x, y) turned by d degrees.
Turned turn(double x, double y, double d) {
    const double g = core::checked(d * core::PI / 180.0);
    const double c = core::checkedCos(g), s = core::checkedSin(g);
    return {core::checked(x * c - y * s), core::checked(x * s + y * c)};
}

// Start point of one flank: its C angle and its position along the line of action.
struct StartPoint {
    double c;  // degrees
    double x;
    double w;  // section half width at the start depth
};
StartPoint startPoint(double startDiameter, double offset, double depth, double rb, double t, double spaceHalf,
                      const geometry::ToolTipProfile& tip) {
    const double s = core::checkedSqrt(core::sq(startDiameter / 2.0) - core::sq(rb));
    const double a = core::checkedAtan(core::div(s, rb));
    const double c = core::checked((a + geometry::gtm::involute(a)) * 180.0 / core::PI + spaceHalf);
    const double w = tip.sectionHalfWidth(t, depth);
    return {c, core::checked(s + w - offset), w};
}

// The span from a start angle to a root angle, measured as the path's steps are.
double spanOf(double rb, double startAngle, double rootAngle) {
    return core::checked(rb * core::checkedTan((startAngle - rootAngle) * core::PI / 180.0));
}

// A side's root angle below its start point's angle, by more than nothing and less than 90° (the
// span's tangent): refused by its cell otherwise.
void requireRootAngleBelowStart(const wb::InputReader& in, int64_t column, double rootAngle, double startAngle) {
    if (rootAngle < startAngle && startAngle - rootAngle < 90.0) return;
    const std::string upper = wb::shownUpperBound(startAngle);
    const std::string cell = a1::columnName(column) + std::to_string(chamferZ::kRootAngleRow);
    const std::string range = wb::shownLowerBound(startAngle - 90.0) + "より大きく" + upper + "未満";
    in.refuse(chamferZ::kRootAngleRow, column,
              "は歯底面取加工開始点の角度 " + upper + " から歯底へ向かう角度になりません。",
              "セル" + cell + "には" + range + "の数値を入力してください。");
}

// The root point's offset leaves the cut above the gear's axis: below the root radius (and the
// section's centre above the axis).
void requireRootPointAboveAxis(const wb::InputReader& in, double rootOffset, double rootRadius, double halfHeight) {
    const double limit = rootRadius + std::min(halfHeight, 0.0);
    if (rootOffset < limit) return;
    const std::string shown = wb::shownUpperBound(limit);
    const std::string cell = a1::columnName(chamferZ::kRootColumn) + std::to_string(chamferZ::kRootOffsetRow);
    in.refuse(chamferZ::kRootOffsetRow, chamferZ::kRootColumn,
              "は歯底円半径 " + shown + " 以上で、工具が歯車の中心を越えます。",
              "セル" + cell + "には0以上" + shown + "未満の数値を入力してください。");
}

}  // namespace

AxisAppRootState& state() { return moduleState.get(); }

void calcAxisAppRoot() {
    auto& s = moduleState.get();
    s.abortFlag = 0;
    const int16_t column = chamferZ::kRootColumn;
    readGearData();
    readAxisAppInput(column);
    if (s.abortFlag == -1) return;
    readChamferCutter(column);
    if (s.abortFlag == -1) return;
    // The root diameter S11 is a result of the hob generation: only the one made from the gear
    // and hob cells as they stand gives the root's path.
    if (!layout::hob_generation::resultsMatchSheet()) {
        wb::msgBox(wb::lines({layout::hob_generation::kMsgStaleResults, layout::hob_generation::kMsgStaleResultsAsk,
                              core::kStopProcessing}),
                   host::kOkOnly | host::kCritical);
        s.abortFlag = -1;
        return;
    }
    const Points path = axisAppPathPoints();
    if (s.abortFlag == -1) return;

    const Points machine = toMachineAxes(path);
    if (!axis_app::requireWithinController(machine)) {
        s.abortFlag = -1;
        return;
    }
    const Points plane = toPlanePoints(machine);
    const core::Variant outlines(cutterOutlines(machine));

    wb::setScreenUpdating(false);
    clearAxisAppRoot();
    writeAxisAppRoot(machine, plane, outlines);
    markDone("root");
    axis_app::showSavedListThenInput();
    wb::setScreenUpdating(true);
}

void readGearData() {
    auto& s = moduleState.get();
    // the gear that the check passed, and its tip diameter C13
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.gear = read.gear;
    s.outsideDiameter = read.tipDiameter;
    s.rootDiameter = layout::hob_generation::readRootDiameter();
}

void readAxisAppInput(int16_t column) {
    auto& s = moduleState.get();
    const wb::InputReader in = axis_app::inputs();
    s.tiltAngle = in.number(chamferZ::kTiltAngle, column);
    s.axisMode = axis_app::readAxisMode(column);
    s.leftStartOffset = in.number(chamferZ::kRootOffset, kLeftColumn);
    s.rightStartOffset = in.number(chamferZ::kRootOffset, kRightColumn);
    s.leftStartAxialDepth = in.number(chamferZ::kRootAxialDepth, kLeftColumn);
    s.rightStartAxialDepth = in.number(chamferZ::kRootAxialDepth, kRightColumn);
    s.leftStartDiameter = in.number(chamferZ::kRootStartDiameter, kLeftColumn);
    s.rightStartDiameter = in.number(chamferZ::kRootStartDiameter, kRightColumn);
    s.rootOffset = in.number(chamferZ::kRootOffset, column);
    s.rootAxialDepth = in.number(chamferZ::kRootAxialDepth, column);
    s.coordinatePitch = in.number(chamferZ::kRootCoordinatePitch, column);
    s.leftRootAngle = in.number(chamferZ::kRootAngle, kLeftColumn);
    s.rightRootAngle = in.number(chamferZ::kRootAngle, kRightColumn);

    if (!s.gear) core::raise(core::kErrObjectNotSet);
    const double db = s.gear->baseDiameter();
    bool insideBase = false;

    tolerateStart(s.leftStartDiameter, db);
    if (db > s.leftStartDiameter) {
        wb::msgBox(kMsgLeftBelowBase);
        insideBase = true;
    }
    if (s.leftStartDiameter > s.outsideDiameter) return refuse(kMsgLeftBeyondOutside);

    tolerateStart(s.rightStartDiameter, db);
    if (db > s.rightStartDiameter) {
        wb::msgBox(kMsgRightBelowBase);
        insideBase = true;
    }
    if (s.rightStartDiameter > s.outsideDiameter) return refuse(kMsgRightBeyondOutside);

    if (s.tiltAngle != 0.0 && s.axisMode != layout::AxisMode::CYX) return refuse(axis_app::kMsgTiltNeedsCYX);
    // Without tilt every mode text passes the check above; a text that names no mode would give
    // machine coordinates of zeros.
    if (!s.axisMode) return refuse(axis_app::kMsgUnknownAxisMode);

    if (insideBase) {
        wb::msgBox(axis_app::kStopCalculation);
        s.abortFlag = -1;
        return;
    }
    // The cut at each start point stays inside the tooth.
    axis_app::requireCutInsideTooth(in, chamferZ::kRootOffset, kLeftColumn, s.leftStartOffset, *s.gear,
                                    s.leftStartDiameter, s.outsideDiameter);
    axis_app::requireCutInsideTooth(in, chamferZ::kRootOffset, kRightColumn, s.rightStartOffset, *s.gear,
                                    s.rightStartDiameter, s.outsideDiameter);
}

void readChamferCutter(int16_t column) { axis_app::readChamferCutter(moduleState.get(), column); }

Points axisAppPathPoints() {
    auto& s = moduleState.get();
    const auto [gear, tip, rb, t] = axis_app::pathHead(s);
    const double spaceHalf = gear.baseSpaceWidthAngleDeg() / 2.0;

    const StartPoint left =
        startPoint(s.leftStartDiameter, s.leftStartOffset, s.leftStartAxialDepth, rb, t, spaceHalf, tip);
    const double cL = left.c, xL = left.x, yL = rb, zL = s.leftStartAxialDepth;
    const StartPoint right =
        startPoint(s.rightStartDiameter, s.rightStartOffset, s.rightStartAxialDepth, rb, t, spaceHalf, tip);
    const double cR = right.c, xR = right.x, yR = rb, zR = s.rightStartAxialDepth;
    const double rootHalfHeight = tip.sectionHalfHeight(t, s.rootAxialDepth);
    const double yRoot = core::checked(s.rootDiameter / 2.0 - s.rootOffset + rootHalfHeight);
    const double zRoot = s.rootAxialDepth;

    // Refused by their cells, in the sheet's order, before any step is counted: a root offset
    // past the gear's axis, a root angle not below its start point's (no span, or one the
    // tangent does not measure), a pitch whose steps a 16-bit count cannot hold, more than 200
    // steps (the path's message), a side whose span holds less than one pitch.
    const wb::InputReader in = axis_app::inputs();
    if (rootHalfHeight != axis_app::kNoSolution)
        requireRootPointAboveAxis(in, s.rootOffset, s.rootDiameter / 2.0, rootHalfHeight);
    requireRootAngleBelowStart(in, kLeftColumn, s.leftRootAngle, cL);
    requireRootAngleBelowStart(in, kRightColumn, s.rightRootAngle, cR);
    const double spanL = spanOf(rb, cL, s.leftRootAngle), spanR = spanOf(rb, cR, s.rightRootAngle);
    const double stepsL = core::fix(core::div(spanL, s.coordinatePitch));
    const double stepsR = core::fix(core::div(spanR, s.coordinatePitch));
    if (!(stepsL + stepsR <= axis_app::kLargestStepCount))
        axis_app::refusePitchTooSmall(in, chamferZ::kRootCoordinatePitch, chamferZ::kRootColumn,
                                      (spanL + spanR) / axis_app::kMaxPathSteps);
    const int16_t nL = core::toInteger(stepsL);
    const int16_t nR = core::toInteger(stepsR);
    const int32_t steps = int32_t(nL) + int32_t(nR);
    if (steps > axis_app::kMaxPathSteps) {
        refuse(axis_app::kMsgTooManyPoints);
        return axis_app::refusedPath();
    }
    if (nL < 1 || nR < 1)
        axis_app::refusePitchBeyondSpan(in, chamferZ::kRootCoordinatePitch, chamferZ::kRootColumn,
                                        std::min(spanL, spanR));

    Points path(0, steps + 1, 0, 3);
    for (int32_t i = 0; i <= nL; ++i) {
        const double f = core::div(double(i), nL);
        const double c = core::checked(cL + (s.leftRootAngle - cL) * f);
        const Turned a = turn(xL, yL, cL - c);
        const Turned b = turn(0.0, yRoot, s.leftRootAngle - c);
        path(i, 0) = c;
        path(i, 1) = core::checked(a.x + (b.x - a.x) * f);
        path(i, 2) = core::checked(a.y + (b.y - a.y) * f);
        path(i, 3) = core::checked(-(zL + (zRoot - zL) * f));
    }
    for (int32_t j = 0; j <= nR; ++j) {
        const double f = core::div(double(j), nR);
        const double c = core::checked(-s.rightRootAngle - (cR - s.rightRootAngle) * f);
        const Turned a = turn(-xR, yR, -(cR + c));
        const Turned b = turn(0.0, yRoot, -s.rightRootAngle - c);
        const int32_t row = nL + 1 + j;
        path(row, 0) = c;
        path(row, 1) = core::checked(b.x + (a.x - b.x) * f);
        path(row, 2) = core::checked(b.y + (a.y - b.y) * f);
        path(row, 3) = core::checked(-(zRoot + (zR - zRoot) * f));
    }

    // A depth at which the cutter has no section would put 999999 into the path, the machine
    // axes and the outlines.
    if (left.w == axis_app::kNoSolution || right.w == axis_app::kNoSolution ||
        rootHalfHeight == axis_app::kNoSolution || !axis_app::hasSectionAtEveryDepth(tip, s.tiltAngle, path)) {
        refuse(axis_app::kMsgNoCutterSection);
        return axis_app::refusedPath();
    }
    return path;
}

Points toMachineAxes(const Points& path) {
    auto& s = moduleState.get();
    if (!s.tipProfile) core::raise(core::kErrObjectNotSet);
    return axis_app::machineAxes(path, s.axisMode, s.tiltAngle, *s.tipProfile);
}

Points toPlanePoints(const Points& machine) { return axis_app::planePoints(machine); }

core::VariantArray cutterOutlines(const Points& machine) {
    auto& s = moduleState.get();
    if (!s.tipProfile) core::raise(core::kErrObjectNotSet);
    return axis_app::cutterOutlines(machine, s.tiltAngle, *s.tipProfile);
}

void clearAxisAppRoot() {
    // Screen updating is already off: the pipeline switched it off before the clearing.
    axis_app::clearBlock(axis_app::kRootBlock);
    clearDoneMark("root");
    wb::setScreenUpdating(true);
    axis_app::showSavedListThenInput();
}

void writeAxisAppRoot(const Points& machine, const Points& plane, const core::Variant& outlines) {
    axis_app::writeBlock(axis_app::kRootBlock, moduleState->tiltAngle, machine, plane, outlines);
}

void markDone(std::string_view) { layout::make_program::markDone(kDoneMark); }

void clearDoneMark(std::string_view) { layout::make_program::clearDone(kDoneMark); }

}  // namespace zel::paths::AxisAppRoot
