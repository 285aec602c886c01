/*
 * Shared machinery of the axial-approach chamfer paths: it reads a wsChamferZ column's cutter
 * cells, refuses cell values that leave the cutter without a section, cut through the tooth, need
 * too many path steps or push coordinates past the controller's limit, and turns path points into
 * machine axes, plane points and cutter section outlines. readChamferCutter fills
 * PathState::tipProfile, which pathHead and the geometry after it need together with the gear. A
 * path row holds C in degrees, two lengths in the flank's plane and Z, and every section is taken
 * at depth -Z. clearBlock and writeBlock each unprotect the three sheets, rewrite one side's cells
 * and chart series, and protect the sheets again.
 */
#include "paths/flank_chamfer/axis_app_frame.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/errors.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/tool_shape.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/saved_data_list.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::axis_app {

using core::Variant;
using core::VariantArray;
using geometry::ToolTipProfile;

namespace {

namespace chamferZ = layout::chamfer_z;
namespace coordinates = layout::chamfer_z_coordinates;
namespace plotData = layout::chamfer_z_plot_data;

// The input sheet holds the cells and their chart, the coordinate sheet holds the machine table,
// and the plot sheet holds the plane and outline columns.
constexpr std::string_view kInputSheet = chamferZ::kCodeName;
constexpr std::string_view kCoordinateSheet = coordinates::kCodeName;
constexpr std::string_view kPlotSheet = plotData::kCodeName;

// First row of the coordinate table and of the plot data.
constexpr int64_t kTableRow = layout::kTableFirstRow;
// clearBlock empties every plot row from kPlotRow to kLastClearedRow, however short or long the
// last write was.
constexpr int64_t kPlotRow = plotData::kFirstRow;
constexpr int64_t kLastClearedRow = plotData::kLastClearedRow;

// Takes both rows first and then both columns, and hands them on in cellRange's (row1, column1,
// row2, column2) order.
host::CellRange columns(int64_t row1, int64_t row2, int64_t column1, int64_t column2) {
    return wb::cellRange(row1, column1, row2, column2);
}
host::CellRange column(int64_t row1, int64_t row2, int64_t c) { return columns(row1, row2, c, c); }

}  // namespace

// ---- input cells --------------------------------------------------------------------------------

wb::InputReader inputs() { return wb::InputReader(wb::sheet(kInputSheet), chamferZ::kSheetLabel); }

// An axis mode that does not parse comes back empty; requireTiltWithMode then sends that empty
// mode to the cell's choice check.
std::optional<layout::AxisMode> readAxisMode(int64_t column) {
    return layout::parseAxisMode(wb::sheet(kInputSheet).text(chamferZ::kAxisModeRow, column));
}

// A virtual tip width of 0 skips the check. Any other width below the full-round width for this
// tip radius and flank angle is refused, and the refusal quotes the domain from that width upward.
std::shared_ptr<ToolTipProfile> readCutterCells(int16_t column) {
    const wb::InputReader in = inputs();
    const double tipRadius = in.number(chamferZ::kTipRadius, column);
    const double virtualTipWidth = in.number(chamferZ::kVirtualTipWidth, column);
    const double flankAngle = in.number(chamferZ::kFlankAngle, column);
    const double height = in.number(chamferZ::kHeight, column);
    // the same full-round width as the tip profile's own check, to the last bit
    const double fullRound = geometry::fullRoundWidth(tipRadius, flankAngle);
    // under the check's own words, the width named with the widths from the full-round one
    if (virtualTipWidth != 0.0 && core::checked(virtualTipWidth - fullRound) < 0.0)
        wb::InputReader(wb::sheet(kInputSheet), chamferZ::kSheetLabel, kStopDrawing)
            .headed(kMsgTipWidth)
            .refuse(chamferZ::kVirtualTipWidth, column, chamferZ::kVirtualTipWidth.domain.atLeastComputed(fullRound));
    // The profile is built only after the width check, and the tilt is still unchecked here.
    auto tip = geometry::newToolTipProfile();
    tip->tipRadius = tipRadius;
    tip->setVirtualTipWidth(virtualTipWidth);
    tip->flankAngle = flankAngle;
    tip->height = height;
    return tip;
}

// A missing profile sets abortFlag to -1 and leaves tipProfile as it was. Otherwise the tilt must
// pass requireTiltBelowFlank before the new profile replaces the old one.
void readChamferCutter(PathState& state, int16_t column) {
    auto tip = readCutterCells(column);
    if (!tip) {
        state.abortFlag = -1;
        return;
    }
    requireTiltBelowFlank(inputs(), column, state.tiltAngle, tip->flankAngle);
    state.tipProfile = std::move(tip);
}

// Raises "object not set" until both gear and tipProfile are filled. The last value is the
// cutter's axis angle, for example 75 for a tilt of 15.
PathHead pathHead(const PathState& state) {
    if (!state.gear || !state.tipProfile) core::raise(core::kErrObjectNotSet);
    return {*state.gear, *state.tipProfile, state.gear->baseDiameter() / 2.0, 90.0 - state.tiltAngle};
}

// Builds the tilted sections once and then tests every path row with the overload below.
bool hasSectionAtEveryDepth(const ToolTipProfile& tip, double tiltAngle, const Points& path) {
    return hasSectionAtEveryDepth(ToolTipProfile::TiltedSections(tip, 90.0 - tiltAngle), path);
}

bool hasSectionAtEveryDepth(const ToolTipProfile::TiltedSections& sections, const Points& path) {
    for (int64_t i = path.lower1(); i <= path.upper1(); ++i)
        if (!sections.has(-path(i, 3))) return false;
    return true;
}

// Linear step between two depths, for example from 0.2 to 1.0 at i = 2 of n = 4: 0.2 + 0.8·2/4 =
// 0.6.
double depthAtStep(double from, double to, int32_t i, int32_t n) {
    return core::checked(from + core::div((to - from) * i, n));
}
double depthAtFraction(double from, double to, double f) { return core::checked(from + (to - from) * f); }
// Counts the steps of a unit length at this pitch plus one, for example pitch 0.3: floor(3.33) + 1
// = 4.
double runOnSteps(double pitch) { return core::intFloor(core::div(1.0, pitch)) + 1.0; }
double lowestBelowPoint(const ToolTipProfile& tip, double tiltAngle) {
    // the cutter's outline is the same on both sides of its axis: tilted the other way, the other
    // corner is the lowest, as far below (the leftmost point of the outline turned beyond 90 would
    // take the corner that rises)
    return std::min(0.0, tip.rotatedLeftmostX(90.0 - std::fabs(tiltAngle)));
}

// The refused path's shape: a single row 0 with kNoSolution in all four columns.
Points refusedPath() {
    Points p(0, 0, 0, 3);
    for (int32_t c = 0; c <= 3; ++c) p(0, c) = kNoSolution;
    return p;
}

// ---- checks of the inputs against the gear and each other ---------------------------------------

namespace {

// Four decimals, as the other refusals show a computed length.
constexpr double kShownDecimals = 1e4;

std::string shownRounded(double x) {
    if (x == 0.0) x = 0.0;  // no "-0"
    return core::formatGeneral15(x);
}

}  // namespace

// Rounds to four decimals before formatting, so 1.23456 shows as 1.2346, and -0.00004 rounds to -0
// and then shows as 0.
std::string shownLength(double x) { return shownRounded(std::round(x * kShownDecimals) / kShownDecimals); }

void requireTiltWithMode(const wb::InputReader& in, int16_t column, double tiltAngle,
                         std::optional<layout::AxisMode> axisMode) {
    // Any nonzero tilt with a mode other than CYX is refused naming both cells, and so is a mode
    // that did not parse. Only after that does an unparsed mode go to the cell's choice check.
    if (tiltAngle != 0.0 && axisMode != layout::AxisMode::CYX)
        in.headed(kMsgTiltNeedsCYX)
            .refuseTogether(
                {wb::cellAddress(chamferZ::kTiltAngleRow, column), wb::cellAddress(chamferZ::kAxisModeRow, column)},
                "は、傾けた工具と「C-Y-(X)」以外のNC制御軸の組み合わせです。");
    if (!axisMode) in.choice(chamferZ::kAxisModeInput, column);
}

// The diameter is capped at the tip diameter and turned into a distance along the line of action,
// sqrt(r² − rb²), which is 0 inside the base circle. For example d = 50 and rb = 20 give sqrt(625
// − 400) = 15.
double toothThicknessAt(const geometry::GearData& gear, double d, double tipDiameter) {
    const double at = std::min(d, tipDiameter);
    const double rb = gear.baseDiameter() / 2.0;
    const double s = std::sqrt(std::max(0.0, (at / 2.0) * (at / 2.0) - rb * rb));
    return geometry::toothThicknessAlongNormal(gear, s);
}

void requireCutInsideTooth(const wb::InputReader& in, const wb::RowInput& offset, int64_t column, double value,
                           const geometry::GearData& gear, double d, double tipDiameter,
                           const std::optional<wb::Domain>& holding) {
    const double at = std::min(d, tipDiameter);
    const double thickness = toothThicknessAt(gear, d, tipDiameter);
    // A value equal to the thickness is refused too; only a value strictly thinner passes.
    if (value < thickness) return;
    // A holding domain, when given, replaces the default domain, which is open just below the
    // thickness.
    in.refuse(offset, column, holding ? *holding : offset.domain.atMostComputed(thickness, wb::Domain::Computed::Open),
              "は直径 " + shownRounded(std::round(at * kShownDecimals) / kShownDecimals) +
                  " での歯厚（歯面の法線方向）" + wb::shownUpperBound(thickness) + " 以上で、工具が歯を突き抜けます。");
}

PitchBounds pitchBounds(const wb::RowInput& pitch, const PathCount& count, double longest) {
    // A pitch fits when the step count it gives stays within kMaxPathSteps.
    const auto fits = [&](double p) { return count(p) <= kMaxPathSteps; };
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // A path length that is not positive, including NaN, or a longest pitch that already needs too
    // many steps, gives a domain below 0 and an infinite least pitch. Every pitch then fails
    // requirePitch.
    if (!(longest > 0.0) || !fits(longest))
        return {pitch.domain.atMostComputed(0.0, wb::Domain::Computed::Open), kNone, longest};
    // the longest fits, no pitch of 0 does
    const double hi = core::lastHolding(longest, 0.0, fits);
    // The pitch core::lastHolding finds between the longest pitch and 0 becomes the least pitch,
    // and the domain runs from it up to the path length.
    return {pitch.domain.atLeastComputed(hi).atMostComputed(longest), hi, longest};
}

void requirePitch(const wb::InputReader& in, const wb::RowInput& pitch, int64_t column, double value,
                  const PitchBounds& bounds) {
    // Passes within [least, longest]. A NaN fails both comparisons and reaches the too-small
    // message.
    if (value >= bounds.least && value <= bounds.longest) return;
    if (value > bounds.longest)
        in.refuse(pitch, column, bounds.domain,
                  "は経路の長さ " + wb::shownUpperBound(bounds.longest) + " より大きく、座標点を置けません。");
    in.refuse(pitch, column, bounds.domain,
              "は小さすぎて座標数が上限" + std::to_string(kMaxPathSteps) + "を超えます。");
}

void requireTiltBelowFlank(const wb::InputReader& in, int64_t column, double tiltAngle, double flankAngle) {
    // At 90 minus the flank angle the section of the tilted cone has no end and its centre lies at
    // infinity; beyond it the cutter has no section at all.
    const double limit = 90.0 - flankAngle;
    // For example, a flank angle of 30 gives a limit of 60: a tilt of 60 is refused and 59.9
    // passes, since the domain is open at the limit.
    if (tiltAngle < limit) return;
    in.refuse(chamferZ::kTiltAngle, column,
              chamferZ::kTiltAngle.domain.atMostComputed(limit, wb::Domain::Computed::Open),
              "は90から工具の側面角を引いた " + wb::shownUpperBound(limit) +
                  " 以上で、工具の側面が端面に平行かそれより傾き、断面が求まりません。");
}

void requireDepthWithSection(const wb::InputReader& in, const wb::RowInput& depth, int64_t column, double value,
                             const ToolTipProfile& tip, double tiltAngle) {
    const double t = 90.0 - tiltAngle;
    const double low = tip.rotatedRightFlankEndX(t), high = tip.rotatedRightFlankTopX(t);
    // The depth must lie in (low, high], above the turned right flank's end and at most its top.
    if (value > low && value <= high) return;
    const wb::Domain d = depth.domain.atLeastComputed(low, wb::Domain::Computed::Open).atMostComputed(high);
    if (d.empty()) return;  // no depth has a section: the path's own message
    in.refuse(depth, column, d, "は工具の断面が求まらない深さです。");
}

bool hasSectionAt(const ToolTipProfile& tip, double tiltAngle, double depth) {
    // kNoSolution from sectionHalfHeight marks a depth where the tilted cutter has no section.
    return tip.sectionHalfHeight(90.0 - tiltAngle, depth) != kNoSolution;
}

namespace {
// The doublings of the height tried for one that gives every depth a section: from the height as
// it stands past kLargestInput, the largest the cell takes.
constexpr int32_t kHeightDoublings = 40;
}  // namespace

void requireHeightForDepths(const wb::InputReader& in, int64_t column, const ToolTipProfile& tip, double tiltAngle,
                            std::initializer_list<double> depths, double deepest,
                            std::initializer_list<std::string_view> together) {
    // Tests a copy of the cutter with another height against every depth cell and the path's
    // deepest point, and leaves the real profile untouched.
    const auto holds = [&](double height) {
        ToolTipProfile taller = tip;
        taller.height = height;
        const ToolTipProfile::TiltedSections sections(taller, 90.0 - tiltAngle);
        if (!sections.has(deepest)) return false;
        for (const double depth : depths)
            if (!sections.has(depth)) return false;
        return true;
    };
    if (holds(tip.height)) return;
    // where every depth cell has its section, only the path's deepest point lacks one: the path's
    // own check
    if (std::all_of(depths.begin(), depths.end(), [&](double d) { return hasSectionAt(tip, tiltAngle, d); })) return;
    // a taller cutter: the height doubled until one holds, within the cell's domain
    double held = std::max(tip.height, 1.0);
    for (int32_t k = 0; k < kHeightDoublings && held <= wb::kLargestInput && !holds(held); ++k) held *= 2.0;
    if (held <= wb::kLargestInput && holds(held))
        in.refuse(
            chamferZ::kHeight, column,
            chamferZ::kHeight.domain.atLeastComputed(core::lastHolding(held, tip.height, holds)),
            "は低すぎて、工具の側面が面取り深さ " + shownLength(deepest) + " まで届かず、工具の断面が求まりません。");
    // When no height within the cell's range gives a section, the cells passed in are named
    // together.
    in.refuseTogether(together, "は、工具の側面が面取り深さまで届く高さがなく、工具の断面が求まりません。");
}

bool readsAsOneAxisMode(const Points& machine) {
    // A table of one row or none passes at once.
    if (machine.upper1() <= machine.lower1()) return true;
    const int64_t second = machine.lower1() + 1;
    const auto keeps = [&](int32_t axis) {
        // An axis that is nonzero at the second row passes. An axis that is zero there must be
        // zero, within tolerance, in every row.
        if (!(std::fabs(machine(second, axis)) < layout::kTableAxisTolerance)) return true;
        for (int64_t i = machine.lower1(); i <= machine.upper1(); ++i)
            if (!(std::fabs(machine(i, axis)) < layout::kTableAxisTolerance)) return false;
        return true;
    };
    return keeps(0) && keeps(1);
}

bool withinController(const Points& machine) {
    for (int64_t i = machine.lower1(); i <= machine.upper1(); ++i)
        for (int32_t c = 0; c <= 3; ++c)
            if (!(std::fabs(machine(i, c)) <= geometry::kLargestGearDiameter)) return false;  // a NaN is not within
    return true;
}

void requireWithinController(const Points& machine, int64_t column) {
    double largest = 0.0;
    bool within = true;
    for (int64_t i = machine.lower1(); i <= machine.upper1(); ++i)
        for (int32_t c = 0; c <= 3; ++c) {
            const double v = std::fabs(machine(i, c));
            within = within && v <= geometry::kLargestGearDiameter;  // a NaN is not within
            // A NaN never raises largest, because the comparison fails, but it does clear within.
            if (v > largest) largest = v;
        }
    if (within) return;
    std::vector<std::string> cells;
    // The five cutter cells that shape the section are refused together, and the message quotes
    // the largest coordinate to four decimals.
    for (const int64_t row : {chamferZ::kTiltAngleRow, chamferZ::kTipRadiusRow, chamferZ::kVirtualTipWidthRow,
                              chamferZ::kFlankAngleRow, chamferZ::kHeightRow})
        cells.push_back(wb::cellAddress(row, column));
    inputs().refuseTogether(cells, "では、工具経路の座標 " +
                                       shownRounded(std::round(largest * kShownDecimals) / kShownDecimals) +
                                       " がNCの上限 " + shownRounded(geometry::kLargestGearDiameter) + " を超えます。");
}

// ---- machine axes, plane points, outlines ------------------------------------------------------

namespace {

// The machine axes of a path, the section's centre at each row's depth from `centreAt`.
template <class CentreAt>
Points machineAxesWith(const Points& path, std::optional<layout::AxisMode> axisMode, const CentreAt& centreAt) {
    const double pi = core::PI;
    Points m(path.lower1(), path.upper1(), 0, 3);
    for (int64_t i = path.lower1(); i <= path.upper1(); ++i) {
        const double p0 = path(i, 0), p1 = path(i, 1), p2 = path(i, 2), p3 = path(i, 3);
        // CX mode turns (p1, p2) about the axis by q = atan(p1/p2) and takes q off C. For example
        // (3, 4) gives q ≈ 36.87°, Y 0 and X 5.
        if (axisMode == layout::AxisMode::CX) {
            const double q = core::checkedAtan(core::div(p1, p2));
            m(i, 0) = core::checked(p0 - q * 180.0 / pi);
            m(i, 1) = core::checked(p1 * core::checkedCos(q) - p2 * core::checkedSin(q));
            m(i, 2) = core::checked(p1 * core::checkedSin(q) + p2 * core::checkedCos(q));
            m(i, 3) = p3;
        } else if (axisMode == layout::AxisMode::CYX) {
            m(i, 0) = p0;
            m(i, 1) = p1;
            m(i, 2) = core::checked(p2 - centreAt(-p3));
            m(i, 3) = p3;
        } else if (axisMode == layout::AxisMode::XY) {
            const double g = p0 * pi / 180.0;
            m(i, 0) = 0.0;
            m(i, 1) = core::checked(p1 * core::checkedCos(g) - p2 * core::checkedSin(g));
            m(i, 2) = core::checked(p1 * core::checkedSin(g) + p2 * core::checkedCos(g));
            m(i, 3) = p3;
        }
    }
    return m;
}

}  // namespace

Points machineAxes(const Points& path, std::optional<layout::AxisMode> axisMode, double tiltAngle,
                   const ToolTipProfile& tip) {
    // Computes the section centre from the profile at each row.
    return machineAxesWith(path, axisMode,
                           [&tip, t = 90.0 - tiltAngle](double depth) { return tip.sectionCentreY(t, depth); });
}

bool machineAxesWithinController(const Points& path, std::optional<layout::AxisMode> axisMode, double tiltAngle,
                                 const ToolTipProfile& tip) {
    // Builds the sections once, and the overload below reuses them for every row.
    return machineAxesWithinController(path, axisMode, ToolTipProfile::TiltedSections(tip, 90.0 - tiltAngle));
}

bool machineAxesWithinController(const Points& path, std::optional<layout::AxisMode> axisMode,
                                 const ToolTipProfile::TiltedSections& sections) {
    return withinController(
        machineAxesWith(path, axisMode, [&sections](double depth) { return sections.centreYAt(depth); }));
}

// Turns each row's (Y, X) by its C angle. For example C = 90, Y = 0 and X = 5 give (-5, 0).
Points planePoints(const Points& machine) {
    const double pi = core::PI;
    Points out(machine.lower1(), machine.upper1(), 0, 1);
    for (int64_t i = machine.lower1(); i <= machine.upper1(); ++i) {
        const double g = core::checked(machine(i, 0) * pi / 180.0);
        const double m1 = machine(i, 1), m2 = machine(i, 2);
        out(i, 0) = core::checked(m1 * core::checkedCos(g) - m2 * core::checkedSin(g));
        out(i, 1) = core::checked(m1 * core::checkedSin(g) + m2 * core::checkedCos(g));
    }
    return out;
}

VariantArray cutterOutlines(const Points& machine, double tiltAngle, const ToolTipProfile& tip) {
    const double pi = core::PI;
    // The section ellipse at every path point first; then the rows, one empty row between two
    // points and none after the last (the working buffer cut before its last separator).
    std::vector<VariantArray> ellipses;
    int64_t k = 0;
    for (int64_t i = machine.lower1(); i <= machine.upper1(); ++i) {
        ellipses.push_back(tip.sectionEllipsePoints(90.0 - tiltAngle, -machine(i, 3)));
        // k counts each ellipse's rows plus one separator. Two ellipses of 10 rows give k = 22 and
        // count 21: rows 1–10, an empty row 11, then rows 12–21.
        k += ellipses.back().rows() + 1;
        // the rows written so far (the separator just counted is not) must fit the buffer
        if (k - 1 > kOutlineCapacity) core::raise(core::kErrSubscript);
    }
    VariantArray out;
    const int64_t count = k - 1;
    // No path row, or no ellipse rows at all, returns an unallocated array, which writeBlock
    // writes nothing for.
    if (count < 1) return out;
    out.redim(1, static_cast<int32_t>(count), 1, 4);
    int64_t row = 1;
    for (int64_t i = machine.lower1(); i <= machine.upper1(); ++i) {
        const double g = core::checked(machine(i, 0) * pi / 180.0);
        const double cg = core::checkedCos(g), sg = core::checkedSin(g);
        const VariantArray& e = ellipses[static_cast<size_t>(i - machine.lower1())];
        for (int64_t j = e.lower1(); j <= e.upper1(); ++j, ++row) {
            // Columns 1 and 2 are the machine Y and X plus the ellipse offset. Columns 3 and 4 are
            // the same point turned by C, as planePoints does.
            const double u = core::checked(machine(i, 1) + core::toDouble(e(j, e.lower2())));
            const double v = core::checked(machine(i, 2) + core::toDouble(e(j, e.lower2() + 1)));
            out(row, 1) = u;
            out(row, 2) = v;
            out(row, 3) = core::checked(u * cg - v * sg);
            out(row, 4) = core::checked(u * sg + v * cg);
        }
        ++row;  // the separator stays empty
    }
    return out;
}

// ---- result blocks --------------------------------------------------------------------------------

void clearBlock(const Block& b) {
    // The series ranges here are the ones writeBlock sets with n = 0 and k = 0, so the charts
    // point at the emptied first rows.
    wb::Sheet input = wb::sheet(kInputSheet);
    wb::Sheet table = wb::sheet(kCoordinateSheet);
    wb::Sheet plot = wb::sheet(kPlotSheet);
    wb::Chart tableChart = table.chart(coordinates::kChartName);
    wb::Chart inputChart = input.chart(chamferZ::kChartName);
    input.unprotect();
    table.unprotect();
    plot.unprotect();

    layout::clearCoordinateTable(table, b.table);
    tableChart.setSeriesXValues(b.tableSeries.table, table, layout::coordinateTableColumn(b.table, 1, kTableRow + 2));
    tableChart.setSeriesValues(b.tableSeries.table, table, layout::coordinateTableColumn(b.table, 2, kTableRow + 2));

    const int64_t p = b.plot.plane, o = b.plot.outline;
    // Clears the two plane columns and the four outline columns down to kLastClearedRow.
    plot.clearContents(columns(kPlotRow, kLastClearedRow, p, p + 1));
    plot.clearContents(columns(kPlotRow, kLastClearedRow, o, o + 3));
    tableChart.setSeriesXValues(b.tableSeries.outline, plot, column(kPlotRow, kPlotRow + 3, o));
    tableChart.setSeriesValues(b.tableSeries.outline, plot, column(kPlotRow, kPlotRow + 3, o + 1));
    inputChart.setSeriesXValues(b.inputSeries.plane, plot, column(kPlotRow, kPlotRow + 3, p));
    inputChart.setSeriesValues(b.inputSeries.plane, plot, column(kPlotRow, kPlotRow + 3, p + 1));
    inputChart.setSeriesXValues(b.inputSeries.outline, plot, column(kPlotRow, kPlotRow + 3, o + 2));
    inputChart.setSeriesValues(b.inputSeries.outline, plot, column(kPlotRow, kPlotRow + 3, o + 3));

    input.protect();
    table.protect();
    plot.protect();
}

// Machine rows start at 0, so n + 1 rows are written. The chart series reach three rows past the
// data.
void writeBlock(const Block& b, double tiltAngle, const Points& machine, const Points& plane, const Variant& outlines) {
    wb::setScreenUpdating(false);
    wb::Sheet input = wb::sheet(kInputSheet);
    wb::Sheet table = wb::sheet(kCoordinateSheet);
    wb::Sheet plot = wb::sheet(kPlotSheet);
    wb::Chart tableChart = table.chart(coordinates::kChartName);
    wb::Chart inputChart = input.chart(chamferZ::kChartName);
    input.unprotect();
    table.unprotect();
    plot.unprotect();

    const int64_t n = machine.upper1();
    // A value that is neither empty nor an array raises a type mismatch before the table is
    // written.
    checkedOutlines(outlines);
    const int64_t k = outlines.isArray() && outlines.array().isAllocated() ? outlines.array().rows() : 0;
    // The table receives the cutter's axis angle, 90 minus the tilt, not the tilt itself.
    layout::writeCoordinateTable(table, b.table, machine, core::checked(90.0 - tiltAngle));
    tableChart.setSeriesXValues(b.tableSeries.table, table,
                                layout::coordinateTableColumn(b.table, 1, n + kTableRow + 2));
    tableChart.setSeriesValues(b.tableSeries.table, table,
                               layout::coordinateTableColumn(b.table, 2, n + kTableRow + 2));

    const int64_t p = b.plot.plane, o = b.plot.outline;
    // Plane points take rows kPlotRow to kPlotRow + n of the plane column pair.
    plot.setRange(columns(kPlotRow, n + kPlotRow, p, p + 1), plane);
    // An empty outline array (no path point) writes nothing: the host's write needs a value.
    if (k > 0) plot.setRange(columns(kPlotRow, k + kPlotRow - 1, o, o + 3), outlines);

    tableChart.setSeriesXValues(b.tableSeries.outline, plot, column(kPlotRow, k + kPlotRow + 3, o));
    tableChart.setSeriesValues(b.tableSeries.outline, plot, column(kPlotRow, k + kPlotRow + 3, o + 1));
    inputChart.setSeriesXValues(b.inputSeries.plane, plot, column(kPlotRow, n + kPlotRow + 3, p));
    inputChart.setSeriesValues(b.inputSeries.plane, plot, column(kPlotRow, n + kPlotRow + 3, p + 1));
    inputChart.setSeriesXValues(b.inputSeries.outline, plot, column(kPlotRow, k + kPlotRow + 3, o + 2));
    inputChart.setSeriesValues(b.inputSeries.outline, plot, column(kPlotRow, k + kPlotRow + 3, o + 3));

    input.protect();
    table.protect();
    plot.protect();

    // Screen updating comes back on before the sheets are shown again.
    wb::setScreenUpdating(true);
    showSavedListThenInput();
}

// The saved-data list is made visible and selected first; the input sheet is then selected again.
void showSavedListThenInput() {
    wb::Sheet saved = wb::sheet(layout::saved_data_list::kCodeName);
    saved.setVisible(true);
    saved.select();
    wb::sheet(kInputSheet).select();
}

// ---- conversions -------------------------------------------------------------------------------------

VariantArray toVariantArray(const Points& points) {
    VariantArray out;
    // An unallocated table gives an unallocated array, and any other table keeps its bounds.
    if (!points.isAllocated()) return out;
    out.redim(points.lower1(), points.upper1(), points.lower2(), points.upper2());
    for (int64_t r = points.lower1(); r <= points.upper1(); ++r)
        for (int64_t c = points.lower2(); c <= points.upper2(); ++c) out(r, c) = points(r, c);
    return out;
}

Points toPoints(const Variant& value) {
    if (!value.isArray()) core::raise(core::kErrTypeMismatch);
    const VariantArray& a = value.array();
    Points out;
    if (!a.isAllocated()) return out;
    out.redim(a.lower1(), a.upper1(), a.lower2(), a.upper2());
    for (int64_t r = a.lower1(); r <= a.upper1(); ++r)
        for (int64_t c = a.lower2(); c <= a.upper2(); ++c) out(r, c) = core::toDouble(a(r, c));
    return out;
}

const Variant& checkedOutlines(const Variant& value) {
    // Passes an empty value or an array through unchanged, and raises a type mismatch on anything
    // else.
    if (!value.isEmpty() && !value.isArray()) core::raise(core::kErrTypeMismatch);
    return value;
}

}  // namespace zel::paths::axis_app
