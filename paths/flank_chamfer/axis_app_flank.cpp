#include "paths/flank_chamfer/axis_app_flank.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/errors.hpp"
#include "core/registry.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "geometry/tool_shape.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "paths/flank_chamfer/axis_app_moves.hpp"
#include "paths/flank_chamfer/levers.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::AxisAppFlank {

namespace {

core::ModuleState<AxisAppFlankState> moduleState("AxisAppFlank");

constexpr std::string_view kMsgStartBelowBase = "歯底面取加工開始径は基礎円径より大きな値を入力してください。";
constexpr std::string_view kMsgStartBeyondOutside = "歯底面取加工開始径は外径より小さな値を入力してください。";

namespace chamferZ = layout::chamfer_z;
using layout::Side;
using layout::make_program::DoneMark;

// The outside diameter of the flank path: the tip diameter plus 1 mm.
constexpr double kOutsideMargin = 1.0;

// Another side is run-time error 5.
const axis_app::Block& blockOf(std::optional<Side> side) {
    if (side == Side::Left) return axis_app::kLeftBlock;
    if (side == Side::Right) return axis_app::kRightBlock;
    core::raise(core::kErrInvalidCall);
}

// The start diameters (row 23) a refusal of the start quotes, and those with which the whole pass
// holds (none where none does): defined with the pass's checks below.
wb::Domain startsHolding(const AxisAppFlankState& s, const wb::InputReader& in, int16_t column);
std::optional<wb::Domain> startsThatHold(const AxisAppFlankState& s, const wb::InputReader& in, int16_t column);

std::optional<DoneMark> doneMarkOf(std::optional<Side> side) {
    if (side == Side::Left) return DoneMark::AxialLeftFlank;
    if (side == Side::Right) return DoneMark::AxialRightFlank;
    return std::nullopt;
}

}  // namespace

AxisAppFlankState& state() { return moduleState.get(); }

void calcAxisAppFlank(std::optional<Side> side) {
    auto& s = moduleState.get();
    s.abortFlag = 0;
    int16_t column = 0;
    if (side == Side::Left)
        column = chamferZ::kLeftColumn;
    else if (side == Side::Right)
        column = chamferZ::kRightColumn;
    else
        core::raise(core::kErrInvalidCall);

    readGearData();
    readAxisAppInput(column);
    if (s.abortFlag == -1) return;
    readChamferCutter(column);
    if (s.abortFlag == -1) return;
    const Points path = axisAppPathPoints();
    if (s.abortFlag == -1) return;
    requireOffsetsInsideTooth();

    const Points machine = toMachineAxes(side, path);
    axis_app::requireWithinController(machine, column);
    requireCutterWithinSpace(path, machine);
    const Points plane = toPlanePoints(machine);
    const core::Variant outlines(cutterOutlines(machine));

    wb::setScreenUpdating(false);
    clearAxisAppFlank(side);
    writeAxisAppFlank(side, machine, plane, outlines);
    markDone(side);
    axis_app::showSavedListThenInput();
    wb::setScreenUpdating(true);
}

void readGearData() {
    auto& s = moduleState.get();
    // the gear that the check passed, and its tip diameter C13 plus the margin
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.gear = read.gear;
    s.outsideDiameter = layout::hob_generation::withMargin(read.tipDiameter, kOutsideMargin);
    s.rootDiameter = layout::hob_generation::shownRootDiameter(geometry::rootDiameter(*read.gear, read.rack));
}

void readAxisAppInput(int16_t column) {
    auto& s = moduleState.get();
    const wb::InputReader in = axis_app::inputs();
    s.column = column;
    s.tiltAngle = in.number(chamferZ::kTiltAngle, column);
    s.axisMode = axis_app::readAxisMode(column);
    s.endOffset = in.number(chamferZ::kEndOffset, column);
    s.endAxialDepth = in.number(chamferZ::kEndAxialDepth, column);
    s.startOffset = in.number(chamferZ::kStartOffset, column);
    s.startAxialDepth = in.number(chamferZ::kStartAxialDepth, column);
    s.startDiameter = in.number(chamferZ::kStartDiameter, column);
    s.coordinatePitch = in.number(chamferZ::kCoordinatePitch, column);
    if (!s.gear) core::raise(core::kErrObjectNotSet);
    s.twists =
        axis_app::judgedTwists(*s.gear, column, layout::parseHand(in.sheet().text(layout::chamfer_z::kHelixHand)));
    const double db = s.gear->baseDiameter();
    const double below = core::checked(s.startDiameter - db);
    if (geometry::withinBaseCircleSnap(below)) s.startDiameter = s.startDiameter + geometry::kBaseCircleSnap;

    if (db > s.startDiameter)
        in.headed(kMsgStartBelowBase).refuse(chamferZ::kStartDiameter, column, startsHolding(s, in, column));
    if (s.startDiameter > s.outsideDiameter)
        in.headed(kMsgStartBeyondOutside).refuse(chamferZ::kStartDiameter, column, startsHolding(s, in, column));
    axis_app::requireTiltWithMode(in, column, s.tiltAngle, s.axisMode);

    // Where the base circle lies inside the root circle, the flank starts at the root circle: a
    // start below it would chamfer the gear's body beneath the tooth space.
    if (s.startDiameter < s.rootDiameter)
        in.refuse(chamferZ::kStartDiameter, column, startsHolding(s, in, column),
                  "は歯底円径 " + wb::shownLowerBound(s.rootDiameter) + " より小さく、歯底より下を削ります。");

    // (the offsets against the tooth: requireOffsetsInsideTooth, once the path computes)
    // A start at the outside diameter leaves no span to chamfer.
    if (!(s.startDiameter < s.outsideDiameter))
        in.refuse(chamferZ::kStartDiameter, column, startsHolding(s, in, column),
                  "は外径 " + wb::shownUpperBound(s.outsideDiameter) + " に等しく、面取りする範囲がありません。");
}

// The cutter rows; the tilt is held against the cutter with the path (requireTiltWithPath).
void readChamferCutter(int16_t column) {
    auto& s = moduleState.get();
    auto tip = axis_app::readCutterCells(column);
    if (!tip) {
        s.abortFlag = -1;
        return;
    }
    s.tipProfile = std::move(tip);
}

namespace {

// The path's points with the cutter tilted by `tilt` (rows 0 To count, the end values reached at
// row n), from the settings as read.
Points pathWithTilt(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip, double rb, double tilt, int16_t n,
                    int16_t count) {
    const double t = 90.0 - tilt;
    const double wStart = tip.sectionHalfWidth(t, s.startAxialDepth);
    const double wEnd = tip.sectionHalfWidth(t, s.endAxialDepth);
    const double sStart = core::checkedSqrt(core::sq(s.startDiameter / 2.0) - core::sq(rb));
    const double spaceHalf = s.gear->baseSpaceWidthAngleDeg() / 2.0;
    const double pi = core::PI;
    Points path(0, count, 0, 3);
    for (int32_t i = 0; i <= count; ++i) {
        const double sv = core::checked(sStart + s.coordinatePitch * i);
        const double w = core::checked(wStart + core::div((wEnd - wStart) * i, n));
        const double y = core::checked(s.startOffset + core::div((s.endOffset - s.startOffset) * i, n));
        const double z = axis_app::depthAtStep(s.startAxialDepth, s.endAxialDepth, i, n);
        const double a = core::checkedAtan(core::div(sv, rb));
        path(i, 0) = core::checked((a + geometry::gtm::involute(a)) * 180.0 / pi + spaceHalf);
        path(i, 1) = core::checked(sv + w - y);
        path(i, 2) = rb;
        path(i, 3) = -z;
    }
    return path;
}

// Whether the path computes with the cutter tilted by `tilt`: a section at every depth of it (at
// the two ends first, whose half widths enter every point) and its machine coordinates within what
// a controller takes.
// The path where it computes (none elsewhere). `known`, where given, the cutter's sections at that
// tilt, taken already.
std::optional<Points> pathComputingWithTilt(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip, double rb,
                                            double tilt, int16_t n, int16_t count,
                                            const geometry::ToolTipProfile::TiltedSections* known = nullptr) {
    const double t = 90.0 - tilt;
    if (t - tip.flankAngle < 0.0) return std::nullopt;
    std::optional<geometry::ToolTipProfile::TiltedSections> taken;
    const geometry::ToolTipProfile::TiltedSections& sections = known ? *known : taken.emplace(tip, t);
    for (const double depth : {s.startAxialDepth, s.endAxialDepth})
        if (!sections.has(depth) || sections.at(depth).halfWidth == axis_app::kNoSolution) return std::nullopt;
    Points path = pathWithTilt(s, tip, rb, tilt, n, count);
    if (!axis_app::hasSectionAtEveryDepth(sections, path)) return std::nullopt;
    if (!axis_app::machineAxesWithinController(path, s.axisMode, sections)) return std::nullopt;
    return path;
}
bool computesWithTilt(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip, double rb, double tilt,
                      int16_t n, int16_t count) {
    return pathComputingWithTilt(s, tip, rb, tilt, n, count).has_value();
}

namespace reach = geometry::reach;

// How far the cutter of a path, tilted by `tilt`, reaches what the pass does not machine
// (axis_app::kBesideTheFlank): the path's rows as the pass's table holds them (axis_app::tableRows,
// on the space's left flank: the right side's table mirrors them), judged move by move
// (axis_app::judgeRows, geometry::reach::judgeTable) by the axial cutter (axis_app::CutterJudge).
// None where a depth of the path has no section. An upright cutter by each row's section at the
// face: the depth runs straight from the first row to the last and an upright cutter's section
// widens with the depth, so no section is wider than the widest of the two ends. A tilted one by
// its balls (axis_app::cutterTool), as its body below the face leans under the flank away from its
// section there, on the sections the helix turns to (AxisAppFlankState::twists), a table of each.
// `untilExcess`, for a question whether the pass holds: the judgement ends at the first reach
// beyond; `firstTwist`, where given, is the twist judged first (of those whose cutter keeps within
// all are judged, in any order), set to the one found beyond, as a search asks again near it.
// `written`, where given, is the path's table as the side's table holds it (writtenRows), whose rows
// are judged as they stand.
std::optional<axis_app::UntouchedReach> untouchedReach(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip,
                                                       const Points& path, double tilt, bool untilExcess = false,
                                                       size_t* firstTwist = nullptr,
                                                       const std::vector<reach::MachinePosition>* written = nullptr) {
    const double t = 90.0 - tilt;
    const double low = tip.rotatedRightFlankEndX(t), high = tip.rotatedRightFlankTopX(t);
    const std::vector<axis_app::SectionPlace> places = axis_app::pathPlaces(path);
    for (const axis_app::SectionPlace& p : places)
        if (!(p.depth > low && p.depth <= high)) return std::nullopt;
    // (an upright cutter's judge takes its sections at the rows' depths)
    std::optional<geometry::ToolTipProfile::TiltedSections> of;
    if (!written || tilt == 0.0) of.emplace(tip, t);
    const std::optional<std::vector<reach::MachinePosition>> laid =
        written ? std::nullopt : axis_app::tableRows(places, *of);
    const std::vector<reach::MachinePosition>* rows = written ? written : laid ? &*laid : nullptr;
    if (!rows || rows->empty() || rows->size() != places.size()) return std::nullopt;
    reach::GearSolid solid =
        geometry::reach::solidOf(*s.gear, s.outsideDiameter - kOutsideMargin, s.rootDiameter, true);
    const reach::Allowance allowance = axis_app::untouchedAllowances(axis_app::kBesideTheFlank);
    if (tilt != 0.0) {
        // on the sections the helix turns to (of either hand where the hand is not known)
        double deepest = 0.0;
        for (const axis_app::SectionPlace& p : places) deepest = std::max(deepest, p.depth);
        const reach::Tool tool = axis_app::cutterTool(tip, tilt, -deepest);
        const size_t count = s.twists.size(), first = firstTwist && *firstTwist < count ? *firstTwist : 0;
        std::vector<axis_app::CutterJudge> judges;
        judges.reserve(count);
        for (size_t k = 0; k < count; ++k) {
            solid.twistPerDepth = s.twists[(first + k) % count];
            judges.emplace_back(solid, tool, -deepest, axis_app::kBesideTheFlank);
        }
        size_t fault = 0;
        const axis_app::UntouchedReach most = axis_app::judgeRows(judges, *rows, allowance, untilExcess, &fault);
        if (untilExcess && firstTwist && !most.holds()) *firstTwist = (first + fault) % count;
        return most;
    }
    double widest = 0.0;
    for (const double depth : {places.front().depth, places.back().depth}) {
        const geometry::ToolTipProfile::Section end = of->at(depth);
        widest = std::max({widest, end.halfWidth, end.halfHeight});
    }
    const axis_app::CutterJudge judge(solid, *of, widest, axis_app::kBesideTheFlank);
    return axis_app::judgeRows(std::span(&judge, 1), *rows, allowance, untilExcess);
}

// The rows of the side's table `machine` (toMachineAxes) as a pass's judgement takes them
// (axis_app::tableRows: in the left side's frame and the path's order): the "C-Y-(X)" table as
// written, the left side's run back, the right side's mirrored back (C and Y negated), each the
// same to the bit. None in another axis mode (its table holds the points turned).
std::optional<std::vector<reach::MachinePosition>> writtenRows(const AxisAppFlankState& s, const Points& machine) {
    if (s.axisMode != layout::AxisMode::CYX) return std::nullopt;
    const bool right = s.column == chamferZ::kRightColumn;
    const int64_t lo = machine.lower1(), hi = machine.upper1();
    std::vector<reach::MachinePosition> rows;
    rows.reserve(static_cast<size_t>(hi - lo + 1));
    for (int64_t i = lo; i <= hi; ++i) {
        if (right) {
            rows.push_back({-machine(i, 0), -machine(i, 1), machine(i, 2), machine(i, 3)});
            continue;
        }
        const int64_t k = hi - (i - lo);
        rows.push_back({machine(k, 0), machine(k, 1), machine(k, 2), machine(k, 3)});
    }
    return rows;
}

// Whether the path computes with the cutter tilted by `tilt` (computesWithTilt) and its cutter
// keeps within what the pass does not machine there (untouchedReach; `firstTwist` as its own, for a
// search of many tilts).
bool holdsWithTilt(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip, double rb, double tilt, int16_t n,
                   int16_t count, size_t* firstTwist = nullptr) {
    // a search's cutter (a tip radius halved, a depth towards the cutter's lowest point) whose
    // section asks the full-round tip below its tip (no number): no section, no hold
    try {
        const std::optional<Points> path = pathComputingWithTilt(s, tip, rb, tilt, n, count);
        if (!path) return false;
        const std::optional<axis_app::UntouchedReach> w = untouchedReach(s, tip, *path, tilt, true, firstTwist);
        return w && w->holds();
    } catch (const core::RuntimeError&) {
        return false;
    }
}

// The tilt against the cutter and the path: where the untilted cutter computes with the depths and
// the path as they stand and the tilt does not, the tilt is refused by its cell with the tilts
// that compute on either side of 0 (found by halving: where the cutter's flank comes near to
// parallel with the face, its section's centre runs beyond what a controller takes, and turned the
// other way the depths lose their section), and whose cutter keeps within the space where the
// upright one does. Otherwise the depths are what the tilt leaves without a
// section, refused by their cells; a tilt at or beyond 90 minus the flank angle, where the cutter
// has no section at any depth, by the tilt. The path of the tilt as read where it was laid and
// computes (the pass's own path, laid once). `sections` are the cutter's at the tilt as read.
std::optional<Points> requireTiltWithPath(const wb::InputReader& in, const AxisAppFlankState& s,
                                          const geometry::ToolTipProfile& tip, double rb, int16_t column, int16_t n,
                                          int16_t count, const geometry::ToolTipProfile::TiltedSections& sections) {
    const auto computes = [&](double tilt) { return computesWithTilt(s, tip, rb, tilt, n, count); };
    if (s.tiltAngle == 0.0) return std::nullopt;
    std::optional<Points> typed = pathComputingWithTilt(s, tip, rb, s.tiltAngle, n, count, &sections);
    if (typed || !computes(0.0)) return typed;
    const double flankLimit = 90.0 - tip.flankAngle;
    // the tilts requested are those whose cutter also keeps within the space where the upright
    // one does (requireCutterWithinSpace), so that a tilt requested is not refused by it
    size_t firstTwist = 0;
    const auto holds = [&](double tilt) { return holdsWithTilt(s, tip, rb, tilt, n, count, &firstTwist); };
    const wb::Domain d = holds(0.0) ? axis_app::tiltsHolding(tip, holds) : axis_app::tiltsHolding(tip, computes);
    if (s.tiltAngle >= flankLimit)
        in.refuse(chamferZ::kTiltAngle, column, d,
                  "は90から工具の側面角を引いた " + wb::shownUpperBound(flankLimit) +
                      " 以上で、工具の側面が端面に平行かそれより傾き、断面が求まりません。");
    in.refuse(chamferZ::kTiltAngle, column, d,
              "は、面取り深さで工具の断面が求まらないか、工具経路の座標がNCの上限を超える傾きです。");
}

// The count of a path's steps over `span` with the pitch `p`, with its run-on: infinite beyond
// what can be counted (far over the limit, where the quotients may not be numbers).
double pointCount(double span, double p) {
    if (!(p * axis_app::kLargestStepCount > span + 1.0)) return std::numeric_limits<double>::infinity();
    return std::floor(span / p) + std::floor(1.0 / p) + 1.0;
}

// The path's steps to the outside diameter (n, where the end values are reached) and its last row
// (count), for a pitch that its own check took.
struct Steps {
    int16_t n, count;
};
Steps stepsOf(const AxisAppFlankState& s, double rb) {
    const double sStart = core::checkedSqrt(core::sq(s.startDiameter / 2.0) - core::sq(rb));
    const double sEnd = core::checkedSqrt(core::sq(s.outsideDiameter / 2.0) - core::sq(rb));
    const double steps = core::intFloor(core::div(core::checked(sEnd - sStart), s.coordinatePitch));
    const double points = steps + axis_app::runOnSteps(s.coordinatePitch);
    return {core::toInteger(steps), core::toInteger(points)};
}

// Whether the pass with the settings `v` (one cell changed from those read) passes every check its
// depths and offsets meet with the upright cutter `tip`: a section at each end's depth and at every
// row, machine coordinates within the controller's, and its reach beside the flank within.
bool keepsWithin(const AxisAppFlankState& v, const geometry::ToolTipProfile& tip, double rb, Steps steps) {
    const double low = tip.rotatedRightFlankEndX(90.0), high = tip.rotatedRightFlankTopX(90.0);
    for (const double depth : {v.startAxialDepth, v.endAxialDepth})
        if (!(depth > low && depth <= high)) return false;
    const Points path = pathWithTilt(v, tip, rb, 0.0, steps.n, steps.count);
    if (!axis_app::hasSectionAtEveryDepth(tip, 0.0, path) ||
        !axis_app::machineAxesWithinController(path, v.axisMode, 0.0, tip))
        return false;
    const std::optional<axis_app::UntouchedReach> w = untouchedReach(v, tip, path, 0.0, true);
    return w && w->holds();
}

// Whether the pass with the settings `v` keeps within with its cutter `tip` at the tilt read: the
// upright cutter's checks (keepsWithin), a tilted one's (holdsWithTilt, `firstTwist` as its own).
bool passHolds(const AxisAppFlankState& v, const geometry::ToolTipProfile& tip, double rb, Steps steps,
               size_t* firstTwist = nullptr) {
    if (v.tiltAngle == 0.0) return keepsWithin(v, tip, rb, steps);
    return holdsWithTilt(v, tip, rb, v.tiltAngle, steps.n, steps.count, firstTwist);
}

// The depths of a pass (each a cell of the side's column, the start depth before the end depth).
struct DepthCell {
    const wb::RowInput& input;
    double AxisAppFlankState::*depth;
};
constexpr DepthCell kDepthCells[] = {{chamferZ::kStartAxialDepth, &AxisAppFlankState::startAxialDepth},
                                     {chamferZ::kEndAxialDepth, &AxisAppFlankState::endAxialDepth}};

// The depths of one cell, the others as they stand, with which the whole pass keeps within at the
// tilt read (passHolds), about the one nearest to the depth read towards `toward`; none where no
// depth tried keeps it within. A tilted cutter's, dear to judge, found only to the digits quoted.
std::optional<axis_app::HeldRange> depthsKeepingWithin(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip,
                                                       double rb, const DepthCell& cell, double toward,
                                                       size_t* given = nullptr) {
    const Steps steps = stepsOf(s, rb);
    AxisAppFlankState v = s;
    size_t own = 0;
    size_t& firstTwist = given ? *given : own;
    return axis_app::heldRangeTowards(
        s.*cell.depth, toward,
        [&](double depth) {
            v.*cell.depth = depth;
            return passHolds(v, tip, rb, steps, &firstTwist);
        },
        s.tiltAngle != 0.0);
}

// A depth's cell narrowed to a range of depths.
wb::Domain depthDomain(const DepthCell& cell, const axis_app::HeldRange& range) {
    return cell.input.domain.atLeastComputed(range.low).atMostComputed(range.high);
}

// The offsets of a pass (each a cell of the side's column, the end offset before the start offset)
// with the diameter at which each is held inside the tooth (the tip circle, the start diameter).
struct OffsetCell {
    const wb::RowInput& input;
    double AxisAppFlankState::*offset;
    bool atStart;
};
constexpr OffsetCell kOffsetCells[] = {{chamferZ::kEndOffset, &AxisAppFlankState::endOffset, false},
                                       {chamferZ::kStartOffset, &AxisAppFlankState::startOffset, true}};
double offsetThickness(const AxisAppFlankState& s, const OffsetCell& cell) {
    const double tip = s.outsideDiameter - kOutsideMargin;
    return axis_app::toothThicknessAt(*s.gear, cell.atStart ? s.startDiameter : tip, tip);
}

// The offsets of one cell, the others as they stand, inside the tooth and with which the pass keeps
// within (passHolds), about the one nearest to the offset read towards 0; none where none tried does.
std::optional<wb::Domain> offsetsKeepingWithin(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip,
                                               double rb, Steps steps, const OffsetCell& cell,
                                               size_t* given = nullptr) {
    const double thickness = offsetThickness(s, cell);
    AxisAppFlankState v = s;
    size_t own = 0;
    size_t& firstTwist = given ? *given : own;
    const auto range = axis_app::heldRangeTowardsZero(
        s.*cell.offset,
        [&](double offset) {
            v.*cell.offset = offset;
            return offset < thickness && passHolds(v, tip, rb, steps, &firstTwist);
        },
        true);
    if (!range) return std::nullopt;
    return cell.input.domain.atLeastComputed(range->low).atMostComputed(range->high);
}

// A depth of the upright cutter at which it has no section, refused by its cell with the depths
// with which the whole pass keeps within (towards the cutter's flank top from a depth above its
// tip, towards its tip from one below its flank top), where some do; the section's own range
// (requireDepthWithSection) otherwise.
void requireDepthsWithSection(const wb::InputReader& in, const AxisAppFlankState& s,
                              const geometry::ToolTipProfile& tip, double rb, int16_t column) {
    const double low = tip.rotatedRightFlankEndX(90.0), high = tip.rotatedRightFlankTopX(90.0);
    for (const DepthCell& cell : {kDepthCells[1], kDepthCells[0]}) {
        const double depth = s.*cell.depth;
        if (depth > low && depth <= high) continue;
        if (const auto range = depthsKeepingWithin(s, tip, rb, cell, depth > high ? low : high))
            in.refuse(cell.input, column, depthDomain(cell, *range), "は工具の断面が求まらない深さです。");
        axis_app::requireDepthWithSection(in, cell.input, column, depth, tip, 0.0);
    }
}

// A depth cell of the flank (the end depth, row 20, or the start depth, row 22) against the cutter:
// the cutter has a section at that depth and, where the other end's depth has one, at the path's
// last point. The path runs on past the outside diameter at the rate the two depths set
// (axis_app::runOnSteps further steps), so its last point lies deeper than both where the depth
// grows and shallower where it falls: on a short span (a small gear, a start near the tip, a coarse
// pitch) far beyond the end depth, past the cutter's flank or above the face. A depth without its
// own section, or the deeper of the two where only the last point has none (the end depth where
// the run-on sinks past the flank, the start depth where it rises off the face: one cell, each of
// which would mend it), is refused by its cell with the values that keep both: from the other
// end's depth (a depth kept along the whole path) to the first either way that loses one, found by
// halving; an upright cutter's cell with the depths, towards the shallower ones, with which its whole
// pass keeps within (depthsKeepingWithin), where some do, so that the quoted edge computes. Where the
// other end has no section, the cell is held against its own section alone
// (axis_app::requireDepthWithSection), and the other end's refusal follows. `sections` are the
// cutter's at the tilt as read.
void requireFlankDepth(const wb::InputReader& in, const AxisAppFlankState& s, const geometry::ToolTipProfile& tip,
                       double rb, int16_t column, int16_t n, int16_t count, bool atEnd,
                       const geometry::ToolTipProfile::TiltedSections& sections) {
    const wb::RowInput& input = atEnd ? chamferZ::kEndAxialDepth : chamferZ::kStartAxialDepth;
    const double value = atEnd ? s.endAxialDepth : s.startAxialDepth;
    const double other = atEnd ? s.startAxialDepth : s.endAxialDepth;
    const auto has = [&sections](double z) { return sections.has(z); };
    if (!has(other)) return axis_app::requireDepthWithSection(in, input, column, value, tip, s.tiltAngle);
    const auto lastWith = [&](double v) {
        return atEnd ? axis_app::depthAtStep(other, v, count, n) : axis_app::depthAtStep(v, other, count, n);
    };
    const auto holds = [&](double v) { return has(v) && has(lastWith(v)); };
    if (holds(value) || (has(value) && !(value > other))) return;
    // the shallowest depth the cell takes, and one beyond the cutter's flank, which has no section
    const double shallowest = input.domain.lowEnd();
    const double beyond = std::max(other, tip.rotatedRightFlankTopX(90.0 - s.tiltAngle)) + 1.0;
    wb::Domain d = input.domain.atMostComputed(core::lastHolding(other, beyond, holds));
    if (!holds(shallowest)) d = d.atLeastComputed(core::lastHolding(other, shallowest, holds));
    if (s.tiltAngle == 0.0) {
        const DepthCell& cell = kDepthCells[atEnd ? 1 : 0];
        if (const auto range = depthsKeepingWithin(s, tip, rb, cell, tip.rotatedRightFlankEndX(90.0)))
            d = depthDomain(cell, *range);
    }
    if (!has(value)) in.refuse(input, column, d, "は工具の断面が求まらない深さです。");
    const double last = lastWith(value);
    const int64_t otherRow = atEnd ? chamferZ::kStartAxialDepthRow : chamferZ::kEndAxialDepthRow;
    const std::string otherCell =
        "セル" + wb::cellAddress(otherRow, column) + wb::quotedValue(in.sheet().cell(otherRow, column));
    const std::string lastPoint = "外径の先へ延びる経路の最後の点で深さ " + axis_app::shownLength(last) + " になり、" +
                                  (last > value ? "工具の側面がそこまで届かず" : "工具が端面から離れて") +
                                  "、工具の断面が求まりません。";
    // the start diameter sets how far the path runs on: named with the depth where a start that
    // holds lies apart from the one read
    std::vector<wb::InputReader::Mending> cells{{&input, column, d}};
    if (const std::optional<wb::Domain> starts = startsThatHold(s, in, column);
        starts && !starts->holds(s.startDiameter))
        cells.push_back({&chamferZ::kStartDiameter, column, *starts});
    in.refuseEither(cells,
                    (atEnd ? "は、開始深さ（" + otherCell + "）からの" : "は、終わりの深さ（" + otherCell + "）への") +
                        "割合のまま" + lastPoint,
                    "は、" + lastPoint);
}

// The cutter of the column as its cells stand, where they read and its tip width passes the
// cutter's own check (readCutterCells); none elsewhere: for a refusal read before the cutter.
std::optional<geometry::ToolTipProfile> cutterAsItStands(const wb::InputReader& in, int16_t column) {
    const auto take = [&](const wb::RowInput& input) { return in.taken(input.row, column, input.domain); };
    const std::optional<double> radius = take(chamferZ::kTipRadius), width = take(chamferZ::kVirtualTipWidth),
                                flank = take(chamferZ::kFlankAngle), height = take(chamferZ::kHeight);
    if (!radius || !width || !flank || !height) return std::nullopt;
    if (*width != 0.0 && *width - geometry::fullRoundWidth(*radius, *flank) < 0.0) return std::nullopt;
    geometry::ToolTipProfile tip;
    tip.tipRadius = *radius;
    tip.setVirtualTipWidth(*width);
    tip.flankAngle = *flank;
    tip.height = height.value();
    return tip;
}

// Whether the pass with the start diameter `d` (its other cells as read, the cutter `tip`) passes
// every check the start meets: the diameter as the reading takes it (raised onto the base circle
// from within its snap; on or outside the base and the root circles, below the outside diameter),
// the pitch within the span and the count, the offsets inside the tooth, a section at every depth
// with coordinates the controller takes, and the pass's reach within (passHolds).
bool startHolds(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip, double d) {
    const double db = s.gear->baseDiameter(), rb = db / 2.0;
    AxisAppFlankState v = s;
    v.startDiameter = geometry::withinBaseCircleSnap(d - db) ? d + geometry::kBaseCircleSnap : d;
    if (!(v.startDiameter >= db && v.startDiameter >= s.rootDiameter && v.startDiameter < s.outsideDiameter))
        return false;
    const double span = std::sqrt(core::sq(s.outsideDiameter / 2.0) - core::sq(rb)) -
                        std::sqrt(core::sq(v.startDiameter / 2.0) - core::sq(rb));
    if (!(s.coordinatePitch <= span) || !(pointCount(span, s.coordinatePitch) <= axis_app::kMaxPathSteps)) return false;
    for (const OffsetCell& cell : kOffsetCells)
        if (!(v.*cell.offset < offsetThickness(v, cell))) return false;
    const Steps steps = stepsOf(v, rb);
    if (!pathComputingWithTilt(v, tip, rb, v.tiltAngle, steps.n, steps.count)) return false;
    return passHolds(v, tip, rb, steps);
}

// The start diameters the reading takes: from the base circle less its snap (or the root circle
// where that lies outside it) to below the outside diameter.
wb::Domain startsTaken(const AxisAppFlankState& s) {
    const double db = s.gear->baseDiameter();
    return chamferZ::kStartDiameter.domain
        .atLeastComputed(s.rootDiameter > db ? s.rootDiameter : db - geometry::kBaseCircleSnap)
        .atMostComputed(s.outsideDiameter, wb::Domain::Computed::Open);
}

// Of those, where the cutter's cells read, the starts about the least with which the whole pass
// holds (startHolds), so that the quoted ends compute; none where no start tried does.
std::optional<wb::Domain> startsThatHold(const AxisAppFlankState& s, const wb::InputReader& in, int16_t column) {
    const wb::Domain taken = startsTaken(s);
    const std::optional<geometry::ToolTipProfile> tip = cutterAsItStands(in, column);
    if (!tip || taken.empty()) return std::nullopt;
    const auto holds = [&](double d) { return startHolds(s, *tip, d); };
    const double least = taken.lowEnd();
    if (holds(least))
        return taken.atMostComputed(core::lastHoldingAsShown(least, s.outsideDiameter, holds, wb::shownUpperBound));
    const std::optional<axis_app::HeldRange> range = axis_app::heldRangeTowards(least, s.outsideDiameter, holds, true);
    if (!range) return std::nullopt;
    return taken.atLeastComputed(range->low).atMostComputed(range->high);
}

// The start diameters a refusal of the start quotes: those that hold, else those the reading takes.
wb::Domain startsHolding(const AxisAppFlankState& s, const wb::InputReader& in, int16_t column) {
    return startsThatHold(s, in, column).value_or(startsTaken(s));
}

// The halving of a refused value towards the end of its range that a search of a cell tries last
// (axis_app::heldRangeTowards, largestTipRadiusWithin).
constexpr int32_t kNearestHalving = 40;

// What the pass does wrong: its cutter, upright or tilted, reaches beyond what it may (`worst`).
// A tilted pass, dear to judge, is blamed first on the cells that move its path (`cutterRows`
// false), then, where none of them mends it, on the cutter's rows.
struct PassFault {
    axis_app::UntouchedReach worst;
    bool tilted = false;
    bool cutterRows = false;
};
// A flank lever finds the cell it names with the values of it that mend the fault (its domain
// narrowed to them), so that several that do are named as one refusal (wb::InputReader::refuseEither).
using Mending = wb::InputReader::Mending;
using FlankLever = levers::Lever<PassFault, AxisAppFlankState, Mending>;

}  // namespace

// The pass whose cutter reaches beyond what it may (untouchedReach) is blamed on the flank's lever
// table, each lever a cell of the side's column whose change alone, the others as they stand, keeps
// the whole pass within at the tilt read (passHolds), in this order:
// - the tilt (row 16), for a tilted cutter: the tilts on either side of 0 up to the edges where the
//   pass still holds, where it holds at 0;
// - the tip radius (row 32), the largest below the cutter's; the virtual tip width (row 33) towards
//   the full-round width; the flank angle (row 34) towards 0;
// - the start depth (row 22), then the end depth (row 20), about the nearest depth that holds towards
//   the cutter's tip;
// - the start offset (row 21), then the end offset (row 19), about the nearest that holds towards 0,
//   inside the tooth.
// Every lever whose search finds values is named with them, one alone or several together in the
// table's order, so that whichever of them was typed is named; where none does, the cutter, the
// depths and the offsets (and the tilt) together (levers::blameAndRefuse).
void requireCutterWithinSpace(const Points& path, const Points& machine) {
    auto& s = moduleState.get();
    // (named, not bound: the lambdas below take them)
    const axis_app::PathHead head = axis_app::pathHead(s);
    const geometry::ToolTipProfile& tip = head.tip;
    const double rb = head.rb;
    const std::optional<std::vector<reach::MachinePosition>> written = writtenRows(s, machine);
    const std::optional<axis_app::UntouchedReach> worst =
        untouchedReach(s, tip, path, s.tiltAngle, false, nullptr, written ? &*written : nullptr);
    if (!worst || worst->holds()) return;
    const wb::InputReader in = axis_app::inputs();
    const int16_t column = s.column == chamferZ::kRightColumn ? chamferZ::kRightColumn : chamferZ::kLeftColumn;
    const Steps steps = stepsOf(s, rb);
    const PassFault fault{*worst, s.tiltAngle != 0.0};
    size_t firstTwist = 0;
    // whether the pass holds with the cutter `c`, or with one cell of the state changed to `x`
    const auto within = [&, rb = rb](const geometry::ToolTipProfile& c) {
        return passHolds(s, c, rb, steps, &firstTwist);
    };
    const auto holdsWith = [&, rb = rb](const FlankLever::Change& change, double x) {
        AxisAppFlankState v = s;
        change(v, x);
        return passHolds(v, tip, rb, steps, &firstTwist);
    };
    const auto cutterWith = [&](const std::function<void(geometry::ToolTipProfile&, double)>& change) {
        return [&, change](double x) {
            geometry::ToolTipProfile c = tip;
            change(c, x);
            return within(c);
        };
    };
    // A tilted pass, dear to judge, is searched by a cell only where the cell's value nearest the end
    // its search runs towards holds (`nearest`, taken by `holdsAt`; where that one does not, none
    // between does: the reach grows the farther the value from that end); an upright one always.
    const auto searched = [&](const std::function<std::optional<Mending>()>& search,
                              const std::function<bool(double)>& holdsAt,
                              std::optional<double> nearest) -> std::optional<Mending> {
        if (fault.tilted && nearest && !holdsAt(*nearest)) return std::nullopt;
        return search();
    };
    // (the value next to the end a search runs towards, as a search of a cell tries it last)
    const auto nextTo = [](double end, double value) { return end + std::ldexp(value - end, -kNearestHalving); };
    // a cell of the column with its values that mend the fault; none where the cell's own domain
    // takes none of them
    const auto mending = [column](const wb::RowInput& input, const wb::Domain& narrowed) -> std::optional<Mending> {
        if (narrowed.empty()) return std::nullopt;
        return Mending{&input, column, narrowed};
    };
    const auto refuse = [&in](std::string cause) {
        return [&in, cause = std::move(cause)](const PassFault&, const Mending& m) {
            in.refuse(*m.input, m.column, m.narrowed, cause);
        };
    };
    const auto movesPath = [](const PassFault& f) { return !f.tilted || !f.cutterRows; };
    const auto cutterRow = [](const PassFault& f) { return !f.tilted || f.cutterRows; };
    const auto depthLever = [&, rb = rb](const DepthCell& depth) {
        return FlankLever{movesPath, [&depth](AxisAppFlankState& v, double x) { v.*depth.depth = x; },
                          [&, rb](const PassFault&, const FlankLever::Change& change) {
                              const double toward = tip.rotatedRightFlankEndX(90.0 - s.tiltAngle);
                              return searched(
                                  [&]() -> std::optional<Mending> {
                                      const auto range = depthsKeepingWithin(s, tip, rb, depth, toward, &firstTwist);
                                      if (!range) return std::nullopt;
                                      return mending(depth.input, depthDomain(depth, *range));
                                  },
                                  [&](double x) { return holdsWith(change, x); }, nextTo(toward, s.*depth.depth));
                          },
                          refuse(axis_app::reachCause("は深すぎて、工具が", *worst))};
    };
    const auto offsetLever = [&, rb = rb](const OffsetCell& offset) {
        return FlankLever{movesPath, [&offset](AxisAppFlankState& v, double x) { v.*offset.offset = x; },
                          [&, rb](const PassFault&, const FlankLever::Change& change) {
                              return searched(
                                  [&]() -> std::optional<Mending> {
                                      const auto d = offsetsKeepingWithin(s, tip, rb, steps, offset, &firstTwist);
                                      if (!d) return std::nullopt;
                                      return mending(offset.input, *d);
                                  },
                                  [&](double x) { return x < offsetThickness(s, offset) && holdsWith(change, x); },
                                  0.0);
                          },
                          refuse(axis_app::reachCause("は大きすぎて、工具が", *worst))};
    };
    const FlankLever table[] = {
        {[](const PassFault& f) { return f.tilted && !f.cutterRows; },
         [](AxisAppFlankState& v, double x) { v.tiltAngle = x; },
         [&, rb = rb](const PassFault&, const FlankLever::Change&) {
             const auto holds = [&](double tilt) {
                 return holdsWithTilt(s, tip, rb, tilt, steps.n, steps.count, &firstTwist);
             };
             return searched(
                 [&]() -> std::optional<Mending> {
                     return mending(chamferZ::kTiltAngle, axis_app::tiltsHolding(tip, holds));
                 },
                 holds, 0.0);
         },
         refuse(axis_app::reachCause("は傾きすぎて、工具が", *worst))},
        // the cutter's rows, each changing the cutter the pass is made with
        {cutterRow, nullptr,
         [&](const PassFault&, const FlankLever::Change&) {
             return searched(
                 [&]() -> std::optional<Mending> {
                     const std::optional<double> radius = axis_app::largestTipRadiusWithin(tip, within, fault.tilted);
                     if (!radius) return std::nullopt;
                     return mending(chamferZ::kTipRadius, chamferZ::kTipRadius.domain.atMostComputed(*radius));
                 },
                 cutterWith([](geometry::ToolTipProfile& c, double r) { c.tipRadius = r; }),
                 nextTo(0.0, tip.tipRadius));
         },
         refuse(axis_app::reachCause("は大きすぎて、工具が", *worst))},
        {cutterRow, nullptr,
         [&](const PassFault&, const FlankLever::Change&) {
             const double fullRound = geometry::fullRoundWidth(tip.tipRadius, tip.flankAngle);
             return searched(
                 [&]() -> std::optional<Mending> {
                     const std::optional<wb::Domain> d = axis_app::tipWidthsWithin(tip, within, fault.tilted);
                     if (!d) return std::nullopt;
                     return mending(chamferZ::kVirtualTipWidth, *d);
                 },
                 cutterWith([](geometry::ToolTipProfile& c, double w) { c.setVirtualTipWidth(w); }),
                 tip.storedVirtualTipWidth() > fullRound ? std::optional(nextTo(fullRound, tip.storedVirtualTipWidth()))
                                                         : std::nullopt);
         },
         refuse(axis_app::reachCause("は広すぎて、工具が", *worst))},
        {cutterRow, nullptr,
         [&](const PassFault&, const FlankLever::Change&) {
             return searched(
                 [&]() -> std::optional<Mending> {
                     const std::optional<wb::Domain> d = axis_app::flankAnglesWithin(tip, within, fault.tilted);
                     if (!d) return std::nullopt;
                     return mending(chamferZ::kFlankAngle, *d);
                 },
                 cutterWith([](geometry::ToolTipProfile& c, double a) { c.flankAngle = a; }),
                 tip.storedVirtualTipWidth() == 0.0 ? std::optional(nextTo(0.0, tip.flankAngle)) : std::nullopt);
         },
         refuse(axis_app::reachCause("は大きすぎて、工具が", *worst))},
        depthLever(kDepthCells[0]),
        depthLever(kDepthCells[1]),
        offsetLever(kOffsetCells[1]),
        offsetLever(kOffsetCells[0]),
    };
    const auto cell = [column](int64_t row) { return wb::cellAddress(row, column); };
    const std::string together = axis_app::reachCause(
        fault.tilted ? "は、傾けた工具が歯溝に収まらず、" : "は、工具の断面が歯溝に収まらず、", *worst);
    const auto either = [&](const PassFault&, const std::vector<Mending>& cells) {
        in.refuseEither(cells, {}, together);
    };
    const auto all = [&](const PassFault& f) {
        std::vector<std::string> cells;
        if (f.tilted) cells.push_back(cell(chamferZ::kTiltAngleRow));
        for (const int64_t row : {chamferZ::kTipRadiusRow, chamferZ::kVirtualTipWidthRow, chamferZ::kFlankAngleRow,
                                  chamferZ::kStartAxialDepthRow, chamferZ::kEndAxialDepthRow, chamferZ::kStartOffsetRow,
                                  chamferZ::kEndOffsetRow})
            cells.push_back(cell(row));
        in.refuseTogether(cells, together);
    };
    levers::blameAndRefuse<PassFault, AxisAppFlankState, Mending>(
        fault, table,
        [&](const PassFault& f) {
            if (!f.tilted || f.cutterRows) all(f);
            PassFault rows = f;
            rows.cutterRows = true;
            levers::blameAndRefuse<PassFault, AxisAppFlankState, Mending>(rows, table, all, either);
        },
        either);
}

void requireOffsetsInsideTooth() {
    auto& s = moduleState.get();
    const axis_app::PathHead head = axis_app::pathHead(s);
    const wb::InputReader in = axis_app::inputs();
    const int16_t column = s.column == chamferZ::kRightColumn ? chamferZ::kRightColumn : chamferZ::kLeftColumn;
    const double tip = s.outsideDiameter - kOutsideMargin;
    for (const OffsetCell& cell : kOffsetCells) {
        const double value = s.*cell.offset;
        if (value < offsetThickness(s, cell)) continue;
        axis_app::requireCutInsideTooth(in, cell.input, column, value, head.gear, cell.atStart ? s.startDiameter : tip,
                                        tip, offsetsKeepingWithin(s, head.tip, head.rb, stepsOf(s, head.rb), cell));
    }
}

Points axisAppPathPoints() {
    auto& s = moduleState.get();
    // (named, not bound: the lambdas below take them)
    const axis_app::PathHead head = axis_app::pathHead(s);
    const geometry::ToolTipProfile& tip = head.tip;
    const double rb = head.rb, t = head.t;
    const double sStart = core::checkedSqrt(core::sq(s.startDiameter / 2.0) - core::sq(rb));
    const double sEnd = core::checkedSqrt(core::sq(s.outsideDiameter / 2.0) - core::sq(rb));
    const double span = core::checked(sEnd - sStart);
    // The pitch by its cell before any count is taken: one that the span does not hold once (no
    // step to interpolate over), or one that gives more than kMaxPathSteps points.
    const wb::InputReader in = axis_app::inputs();
    const int16_t column = s.column == chamferZ::kRightColumn ? chamferZ::kRightColumn : chamferZ::kLeftColumn;
    const axis_app::PitchBounds bounds = axis_app::pitchBounds(
        chamferZ::kCoordinatePitch, [span](double p) { return pointCount(span, p); }, span);
    if (bounds.domain.empty())
        in.refuseTogether({wb::cellAddress(chamferZ::kStartDiameterRow, column),
                           wb::cellAddress(chamferZ::kCoordinatePitchRow, column)},
                          "は、外径までの経路が短すぎて、座標点を置ける座標ピッチがありません。");
    axis_app::requirePitch(in, chamferZ::kCoordinatePitch, column, s.coordinatePitch, bounds);
    const auto [n, count] = stepsOf(s, rb);

    // the tilt against the cutter and the path, then the depths at the two ends, each where the
    // cutter has a section with the path's last point, by their cells
    // (the cutter's sections at the tilt as read, taken once for the checks that take them)
    const geometry::ToolTipProfile::TiltedSections sections(tip, t);
    std::optional<Points> laid = requireTiltWithPath(in, s, tip, rb, column, n, count, sections);
    axis_app::requireTiltBelowFlank(in, column, s.tiltAngle, tip.flankAngle);
    if (s.tiltAngle == 0.0) requireDepthsWithSection(in, s, tip, rb, column);
    requireFlankDepth(in, s, tip, rb, column, n, count, true, sections);
    requireFlankDepth(in, s, tip, rb, column, n, count, false, sections);
    // the cutter's height against the depths where it has a section at none of them
    const double last = axis_app::depthAtStep(s.startAxialDepth, s.endAxialDepth, count, n);
    {
        const auto cell = [column](int64_t row) { return wb::cellAddress(row, column); };
        const std::string tilt = cell(chamferZ::kTiltAngleRow), radius = cell(chamferZ::kTipRadiusRow),
                          width = cell(chamferZ::kVirtualTipWidthRow), flank = cell(chamferZ::kFlankAngleRow),
                          height = cell(chamferZ::kHeightRow), start = cell(chamferZ::kStartAxialDepthRow),
                          end = cell(chamferZ::kEndAxialDepthRow);
        axis_app::requireHeightForDepths(in, column, tip, s.tiltAngle, {s.startAxialDepth, s.endAxialDepth},
                                         std::max({s.startAxialDepth, s.endAxialDepth, last}),
                                         {tilt, radius, width, flank, height, start, end});
    }
    // (a tilted path laid where the tilt was held has its sections at both ends and every row)
    if (laid) return std::move(*laid);
    const double wStart = sections.at(s.startAxialDepth).halfWidth;
    const double wEnd = sections.at(s.endAxialDepth).halfWidth;
    const Points path = pathWithTilt(s, tip, rb, s.tiltAngle, n, count);

    // A depth at which the cutter has no section would put 999999 into the path, the machine
    // axes and the outlines.
    if (wStart == axis_app::kNoSolution || wEnd == axis_app::kNoSolution ||
        !axis_app::hasSectionAtEveryDepth(sections, path)) {
        wb::refuse(s.abortFlag, {axis_app::kMsgNoCutterSection, axis_app::kStopCalculation});
        return axis_app::refusedPath();
    }
    return path;
}

Points laidPath() {
    auto& s = moduleState.get();
    const axis_app::PathHead head = axis_app::pathHead(s);
    const auto [n, count] = stepsOf(s, head.rb);
    return pathWithTilt(s, head.tip, head.rb, s.tiltAngle, n, count);
}

Points toMachineAxes(std::optional<Side> side, const Points& path) {
    auto& s = moduleState.get();
    if (!s.tipProfile) core::raise(core::kErrObjectNotSet);
    const Points m = axis_app::machineAxes(path, s.axisMode, s.tiltAngle, *s.tipProfile);
    const int64_t lo = m.lower1(), hi = m.upper1();
    Points r(m.lower1(), m.upper1(), 0, 3);
    if (side == Side::Left) {
        for (int64_t i = lo; i <= hi; ++i)
            for (int32_t c = 0; c <= 3; ++c) r(i, c) = m(hi - (i - lo), c);
    } else if (side == Side::Right) {
        for (int64_t i = lo; i <= hi; ++i) {
            r(i, 0) = -m(i, 0);
            r(i, 1) = -m(i, 1);
            r(i, 2) = m(i, 2);
            r(i, 3) = m(i, 3);
        }
    }
    return r;
}

Points toPlanePoints(const Points& machine) { return axis_app::planePoints(machine); }

core::VariantArray cutterOutlines(const Points& machine) {
    auto& s = moduleState.get();
    if (!s.tipProfile) core::raise(core::kErrObjectNotSet);
    return axis_app::cutterOutlines(machine, s.tiltAngle, *s.tipProfile);
}

void clearAxisAppFlank(std::optional<Side> side) {
    const axis_app::Block& block = blockOf(side);
    wb::setScreenUpdating(false);
    axis_app::clearBlock(block);
    clearDoneMark(side);
    wb::setScreenUpdating(true);
    axis_app::showSavedListThenInput();
}

void writeAxisAppFlank(std::optional<Side> side, const Points& machine, const Points& plane,
                       const core::Variant& outlines) {
    axis_app::writeBlock(blockOf(side), moduleState->tiltAngle, machine, plane, outlines);
}

void markDone(std::optional<Side> side) { layout::make_program::markDone(doneMarkOf(side)); }

void clearDoneMark(std::optional<Side> side) { layout::make_program::clearDone(doneMarkOf(side)); }

}  // namespace zel::paths::AxisAppFlank
