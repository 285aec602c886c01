#include "paths/flank_chamfer/axis_app_flank.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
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

    if (db > s.startDiameter) return wb::refuse(s.abortFlag, {kMsgStartBelowBase, axis_app::kStopCalculation});
    if (s.startDiameter > s.outsideDiameter)
        return wb::refuse(s.abortFlag, {kMsgStartBeyondOutside, axis_app::kStopCalculation});
    if (s.tiltAngle != 0.0 && s.axisMode != layout::AxisMode::CYX)
        return wb::refuse(s.abortFlag, {axis_app::kMsgTiltNeedsCYX, axis_app::kStopCalculation});
    // Without tilt every mode text passes the check above; a text that names no mode would give
    // machine coordinates of zeros.
    if (!s.axisMode) in.choice(chamferZ::kAxisModeInput, column);

    // Where the base circle lies inside the root circle, the flank starts at the root circle: a
    // start below it would chamfer the gear's body beneath the tooth space.
    if (s.startDiameter < s.rootDiameter)
        in.refuse(chamferZ::kStartDiameter, column,
                  chamferZ::kStartDiameter.domain.atLeastComputed(s.rootDiameter)
                      .atMostComputed(s.outsideDiameter, wb::Domain::Computed::Open),
                  "は歯底円径 " + wb::shownLowerBound(s.rootDiameter) + " より小さく、歯底より下を削ります。");

    // (the offsets against the tooth: requireOffsetsInsideTooth, once the path computes)
    // A start at the outside diameter leaves no span to chamfer.
    if (!(s.startDiameter < s.outsideDiameter))
        in.refuse(chamferZ::kStartDiameter, column,
                  chamferZ::kStartDiameter.domain.atLeastComputed(db).atMostComputed(s.outsideDiameter,
                                                                                     wb::Domain::Computed::Open),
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
    if (sections.at(s.startAxialDepth).halfWidth == axis_app::kNoSolution ||
        sections.at(s.endAxialDepth).halfWidth == axis_app::kNoSolution)
        return std::nullopt;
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
    const std::optional<Points> path = pathComputingWithTilt(s, tip, rb, tilt, n, count);
    if (!path) return false;
    const std::optional<axis_app::UntouchedReach> w = untouchedReach(s, tip, *path, tilt, true, firstTwist);
    return w && w->holds();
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

// The depths of a pass (each a cell of the side's column, the start depth before the end depth).
struct DepthCell {
    const wb::RowInput& input;
    double AxisAppFlankState::*depth;
};
constexpr DepthCell kDepthCells[] = {{chamferZ::kStartAxialDepth, &AxisAppFlankState::startAxialDepth},
                                     {chamferZ::kEndAxialDepth, &AxisAppFlankState::endAxialDepth}};

// The depths of one cell, the others as they stand, with which the upright cutter's whole pass
// keeps within (keepsWithin), about the one nearest to the depth read towards `toward`; none where
// no depth tried keeps it within.
std::optional<axis_app::HeldRange> depthsKeepingWithin(const AxisAppFlankState& s, const geometry::ToolTipProfile& tip,
                                                       double rb, const DepthCell& cell, double toward) {
    const Steps steps = stepsOf(s, rb);
    AxisAppFlankState v = s;
    return axis_app::heldRangeTowards(s.*cell.depth, toward, [&](double depth) {
        v.*cell.depth = depth;
        return keepsWithin(v, tip, rb, steps);
    });
}

// A depth's cell narrowed to a range of depths.
wb::Domain depthDomain(const DepthCell& cell, const axis_app::HeldRange& range) {
    return cell.input.domain.atLeastComputed(range.low).atMostComputed(range.high);
}

// Whether the pass with the settings `v` keeps within with its cutter `tip` at the tilt read: the
// upright cutter's checks (keepsWithin), a tilted one's (holdsWithTilt, `firstTwist` as its own).
bool passHolds(const AxisAppFlankState& v, const geometry::ToolTipProfile& tip, double rb, Steps steps,
               size_t* firstTwist = nullptr) {
    if (v.tiltAngle == 0.0) return keepsWithin(v, tip, rb, steps);
    return holdsWithTilt(v, tip, rb, v.tiltAngle, steps.n, steps.count, firstTwist);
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
                                               double rb, Steps steps, const OffsetCell& cell) {
    const double thickness = offsetThickness(s, cell);
    AxisAppFlankState v = s;
    size_t firstTwist = 0;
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
    in.refuse(input, column, d,
              (atEnd ? "は、開始深さ（" + otherCell + "）からの" : "は、終わりの深さ（" + otherCell + "）への") +
                  "割合のまま外径の先へ延びる経路の最後の点で深さ " + axis_app::shownLength(last) + " になり、" +
                  (last > value ? "工具の側面がそこまで届かず" : "工具が端面から離れて") +
                  "、工具の断面が求まりません。");
}

}  // namespace

// The upright cutter whose pass reaches beyond what it may (untouchedReach) is refused by the first
// cell whose change alone keeps the whole pass within (keepsWithin): the tip radius with the radii
// below it, else the start depth, else the end depth, each with the depths about the shallower
// ones (the section narrows towards the cutter's tip); where no one cell does, the cutter and the
// pass's settings together.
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
    const auto cell = [column](int64_t row) { return wb::cellAddress(row, column); };
    if (s.tiltAngle != 0.0) {
        // the tilt alone, where the path computes and keeps within at a tilt of 0: the tilts on
        // either side of 0 up to the edges where it still does
        size_t firstTwist = 0;
        const auto holds = [&, rb = rb, n = steps.n, count = steps.count](double tilt) {
            return holdsWithTilt(s, tip, rb, tilt, n, count, &firstTwist);
        };
        if (holds(0.0))
            in.refuse(chamferZ::kTiltAngle, column, axis_app::tiltsHolding(tip, holds),
                      axis_app::reachCause("は傾きすぎて、工具が", *worst));
        in.refuseTogether(
            {cell(chamferZ::kTiltAngleRow), cell(chamferZ::kTipRadiusRow), cell(chamferZ::kVirtualTipWidthRow),
             cell(chamferZ::kFlankAngleRow), cell(chamferZ::kStartAxialDepthRow), cell(chamferZ::kEndAxialDepthRow),
             cell(chamferZ::kStartOffsetRow), cell(chamferZ::kEndOffsetRow)},
            axis_app::reachCause("は、傾けた工具が歯溝に収まらず、", *worst));
    }
    // every cell whose change alone keeps the pass within, with its values that do: the cell typed
    // is among them wherever the pass held before it
    std::vector<wb::InputReader::Mending> mending;
    std::string alone;
    const auto mends = [&](const wb::RowInput& input, const wb::Domain& d, std::string_view what) {
        if (mending.empty()) alone = axis_app::reachCause(what, *worst);
        mending.push_back({&input, column, d});
    };
    const auto within = [&, rb = rb](const geometry::ToolTipProfile& c) { return keepsWithin(s, c, rb, steps); };
    if (const std::optional<double> radius = axis_app::largestTipRadiusWithin(tip, within))
        mends(chamferZ::kTipRadius, chamferZ::kTipRadius.domain.atMostComputed(*radius), "は大きすぎて、工具が");
    if (const auto d = axis_app::tipWidthsWithin(tip, within))
        mends(chamferZ::kVirtualTipWidth, *d, "は広すぎて、工具が");
    if (const auto d = axis_app::flankAnglesWithin(tip, within))
        mends(chamferZ::kFlankAngle, *d, "は大きすぎて、工具が");
    for (const DepthCell& depth : kDepthCells)
        if (const auto range = depthsKeepingWithin(s, tip, rb, depth, tip.rotatedRightFlankEndX(90.0)))
            mends(depth.input, depthDomain(depth, *range), "は深すぎて、工具が");
    for (const OffsetCell& offset : {kOffsetCells[1], kOffsetCells[0]})
        if (const auto d = offsetsKeepingWithin(s, tip, rb, steps, offset))
            mends(offset.input, *d, "は大きすぎて、工具が");
    if (!mending.empty())
        in.refuseEither(mending, alone, axis_app::reachCause("は、工具の断面が歯溝に収まらず、", *worst));
    in.refuseTogether(
        {cell(chamferZ::kTipRadiusRow), cell(chamferZ::kVirtualTipWidthRow), cell(chamferZ::kFlankAngleRow),
         cell(chamferZ::kStartAxialDepthRow), cell(chamferZ::kEndAxialDepthRow), cell(chamferZ::kStartOffsetRow),
         cell(chamferZ::kEndOffsetRow)},
        axis_app::reachCause("は、工具の断面が歯溝に収まらず、", *worst));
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
        chamferZ::kCoordinatePitch,
        [span](double p) {
            // beyond this the count is far over the limit (and the quotients may not be numbers)
            if (!(p * axis_app::kLargestStepCount > span + 1.0)) return std::numeric_limits<double>::infinity();
            return std::floor(span / p) + std::floor(1.0 / p) + 1.0;
        },
        span);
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
