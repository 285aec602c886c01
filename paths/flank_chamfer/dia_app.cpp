// DiaApp: the pipeline, the gear and input reading with their checks, the cutter, the done marks.
#include "paths/flank_chamfer/dia_app.hpp"

#include "formulas/gear_cells.hpp"
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/end_mill.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "paths/flank_chamfer/end_mill_tool.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::DiaApp {

namespace {

namespace chamferX = layout::chamfer_x;
using layout::make_program::DoneMark;

// The done mark of a side on wsMakeProgram (none for a side that has none).
std::optional<DoneMark> doneMarkOf(std::optional<Side> side) {
    if (side == Side::Left) return DoneMark::RadialLeftFlank;
    if (side == Side::Right) return DoneMark::RadialRightFlank;
    return std::nullopt;
}

// The engagement depths against the ball: a depth beyond the ball's diameter, twice the nose
// radius, would cut with the neck of the tool.
void requireDepthsWithinBall(const wb::InputReader& in, int16_t column) {
    const auto& s = state();
    const double most = 2.0 * s.ballRadius;
    const std::string radius = "刃先R（" + wb::cellAddress(chamferX::kNoseRadiusRow, column) + "）「" +
                               core::toText(core::Variant(s.ballRadius)) + "」";
    for (const auto& [input, depth] :
         {std::pair{chamferX::kEndDepth, s.endDepth}, {chamferX::kStartDepth, s.startDepth}})
        in.require(input, column, depth, input.domain.atMostComputed(most), "は" + radius + "の2倍を超えます。");
}

// The start diameter lies on the flank: not inside the base circle, where no involute is (less
// the snap that lifts a start just inside it onto it), nor below the root circle the hob cuts,
// nor beyond the outside diameter.
void requireStartOnTheFlank(const wb::InputReader& in, int16_t column, double startDiameter) {
    const auto& s = state();
    const double base = detail::need(s.gear).baseDiameter() - geometry::kBaseCircleSnap;
    const double least = std::max(base, s.rootDiameter);
    if (startDiameter >= least && startDiameter <= s.outsideDiameter) return;
    const wb::Domain narrowed =
        chamferX::kStartDiameter.domain.atLeastComputed(least).atMostComputed(s.outsideDiameter);
    std::string cause = "は外径より大きく、歯面の上にありません。";
    if (startDiameter < least)
        cause = s.rootDiameter > base ? "は歯底円径より小さく、歯底より下を削ります。"
                                      : "は基礎円径より小さく、インボリュート歯面の上にありません。";
    in.refuse(chamferX::kStartDiameter, column, narrowed, cause);
}

// The most a move between two involute points may cut deeper than the depth set at them: the
// chord of the path, a hundredth of a millimetre, below what a chamfer's size is measured to.
constexpr double kOvercutAllowance = 0.01;

// A pitch (degrees as typed) whose moves cut no deeper than the depths set, within the allowance,
// with every point's pressure angle below 90°.
bool pitchCutsAsSet(const detail::InvoluteMoves& moves, double pitchDeg) {
    const double pitch = (pitchDeg * core::PI) / 180.0;
    const double steps = detail::involuteStepCount(moves.alpha0, moves.alpha1, pitch);
    if (!(moves.alpha0 + steps * pitch < core::PI / 2.0)) return false;
    return detail::deepestOvercut(moves, pitch) <= kOvercutAllowance;
}

// Pitches as a refusal shows them: whole steps of a ten-thousandth of a degree.
constexpr double kShownPitchSteps = 1e4;
double shownPitch(int64_t k) { return static_cast<double>(k) / kShownPitchSteps; }

// The pitches of a range that the search tries before it takes the next: one per kStepsPerProbe
// shown pitches of the range, at least its largest, at most kRangeProbes.
constexpr int64_t kRangeProbes = 8;
constexpr int64_t kStepsPerProbe = 100;

// The largest shown pitch up to which every pitch from `leastK` cuts as set (one that does, with
// the next shown pitch one that does not), below `typedK`, the typed pitch (which does not) rounded
// up to a shown pitch; none where `leastK` does not. The count of steps is constant over a range of pitches, within which a
// larger pitch mostly cuts deeper: the ranges are taken from the finest, each tried at a few pitches
// up to its largest, and the first pitch that fails is searched down to the last that did not.
std::optional<double> pitchCuttingAsSet(const detail::InvoluteMoves& moves, int64_t leastK, int64_t typedK) {
    const auto stepsOf = [&](int64_t k) {
        return detail::involuteStepCount(moves.alpha0, moves.alpha1, (shownPitch(k) * core::PI) / 180.0);
    };
    const auto passes = [&](int64_t k) { return pitchCutsAsSet(moves, shownPitch(k)); };
    if (!passes(leastK)) return std::nullopt;
    const double span = (moves.alpha1 - moves.alpha0) * 180.0 / core::PI;  // degrees
    int64_t good = leastK;
    // each range has one step less than the one before: at most kMaxPathSteps ranges
    for (int32_t range = 0; range <= detail::kMaxPathSteps; ++range) {
        const double steps = stepsOf(good);
        int64_t top = typedK - 1;
        if (steps > 1.0) {
            top = std::min(typedK - 1, static_cast<int64_t>(std::floor(span / (steps - 1.0) * kShownPitchSteps)));
            for (int32_t i = 0; i < 4 && top > good && stepsOf(top) != steps; ++i) --top;
            for (int32_t i = 0; i + 1 < 4 && top + 1 < typedK && stepsOf(top + 1) == steps; ++i) ++top;
        }
        // the range's pitches at kRangeProbes points up to its largest: the first that fails
        // ends the search between it and the one before
        int64_t bad = 0;
        const int64_t first = good;
        const int64_t probes = std::clamp<int64_t>((top - first) / kStepsPerProbe, 1, kRangeProbes);
        for (int64_t i = 1; i <= probes && top > first && bad == 0; ++i) {
            const int64_t k = first + (top - first) * i / probes;
            if (k == good) continue;
            if (passes(k))
                good = k;
            else
                bad = k;
        }
        if (bad != 0) {
            while (bad - good > 1) {  // bounded by the bits of the range
                const int64_t mid = good + (bad - good) / 2;
                (passes(mid) ? good : bad) = mid;
            }
            return shownPitch(good);
        }
        good = std::max(good, top);
        if (good + 1 >= typedK || !passes(good + 1)) return shownPitch(good);
        ++good;
    }
    return shownPitch(good);
}

// The pitch of the involute part, once the start diameter lies on the flank:
// - the path holds at most detail::kMaxPathSteps points with its approach, so the pitch is no finer
//   than the span of pressure angles from the start to the outside diameter over the steps left
//   by the approach (compared before any division by the pitch);
// - a move between two points, C and X, Y straight as the machine runs them, cuts no deeper than
//   the depth set there, nor into the tip corner (kOvercutAllowance); the last point lies past the
//   tip by up to one pitch, where the ball clears the tooth or cuts it as set.
void requirePitch(const wb::InputReader& in, int16_t column, double pitchDeg) {
    const auto& s = state();
    const geometry::GearData& gear = detail::need(s.gear);
    const double rb = gear.baseDiameter() / 2.0;
    const double alpha0 = geometry::gtm::arcCos(core::div(rb, s.startRadius));
    const double alpha1 = geometry::gtm::arcCos(core::div(rb, s.outsideDiameter / 2.0));

    const double approach = detail::approachPointCount(s.approachStartC, s.startC);
    if (approach >= detail::kMaxPathSteps) {
        const std::string first = wb::cellAddress(chamferX::kApproachStartCRow, column);
        const std::string last = wb::cellAddress(chamferX::kStartCRow, column);
        in.refuseTogether({first, last}, "は、アプローチのC角度の差が大きすぎて、座標数が200を超えます。");
    }
    const double span = (alpha1 - alpha0) * 180.0 / core::PI;
    const double finest = span / (detail::kMaxPathSteps - approach);
    const wb::Domain counted = chamferX::kPitchAngle.domain.atLeastComputed(finest, wb::Domain::Computed::Open);
    if (!(pitchDeg > finest))
        in.refuse(chamferX::kPitchAngle, column, counted, "は小さすぎて、経路の座標数が200を超えます。");

    detail::InvoluteMoves moves{};
    moves.rb = rb;
    moves.sw = gear.baseSpaceWidthAngle();
    moves.teeth = gear.teeth;
    moves.tipRadius = s.outsideDiameter / 2.0;
    moves.rootRadius = s.rootDiameter / 2.0;
    moves.alpha0 = alpha0;
    moves.alpha1 = alpha1;
    moves.ballRadius = s.ballRadius;
    moves.startDepth = s.startDepth;
    moves.endDepth = s.endDepth;
    moves.startC = s.startC;
    moves.endC = s.endC;
    if (pitchCutsAsSet(moves, pitchDeg)) return;
    int64_t leastK = static_cast<int64_t>(std::ceil(finest * kShownPitchSteps));
    if (!(shownPitch(leastK) > finest)) ++leastK;
    const int64_t typedK = static_cast<int64_t>(std::ceil(pitchDeg * kShownPitchSteps));
    const std::optional<double> largest = pitchCuttingAsSet(moves, leastK, typedK);
    if (!largest) {
        const std::string cells[] = {wb::cellAddress(chamferX::kEndDepthRow, column),
                                     wb::cellAddress(chamferX::kStartDepthRow, column),
                                     wb::cellAddress(chamferX::kNoseRadiusRow, column)};
        in.refuseTogether(
            {cells[0], cells[1], cells[2]},
            "は、座標数が200以内のどのピッチでも、経路の点の間の移動が設定した深さより深く歯に切り込みます。");
    }
    in.refuse(chamferX::kPitchAngle, column, counted.atMostComputed(*largest),
              "は大きすぎて、経路の点の間の移動が設定した深さより深く歯に切り込みます。");
}

// The approach runs on the circle through the first involute point, from X offset by the
// approach offset: that start must lie on the circle.
void requireApproachOnTheCircle(const wb::InputReader& in, int16_t column) {
    const auto& s = state();
    const geometry::GearData& gear = detail::need(s.gear);
    const double rb = gear.baseDiameter() / 2.0;
    const double alpha0 = geometry::gtm::arcCos(core::div(rb, s.startRadius));
    const detail::BallCentre first =
        detail::ballCentre(rb, gear.baseSpaceWidthAngle(), alpha0, s.ballRadius - s.startDepth);
    const double rm = core::checkedSqrt(core::checked(first.x * first.x + first.y * first.y));
    const double x0 = first.x + s.approachXOffset;
    const wb::Domain narrowed =
        chamferX::kApproachXOffset.domain.atLeastComputed(-rm - first.x).atMostComputed(rm - first.x);
    if (core::checked(rm * rm - x0 * x0) >= 0.0) return;
    in.refuse(chamferX::kApproachXOffset, column, narrowed,
              "は、アプローチの始点を最初の経路点を通る半径 " + wb::shownUpperBound(rm) + " の円の外に置きます。");
}

}  // namespace

// ---- pipeline -----------------------------------------------------------------------------------

void calcDiaApp(std::optional<Side> side, int16_t sectionMode, double axialValue) {
    auto& s = state();
    s.abortFlag = 0;
    int16_t column = 0;  // no side: column 0, which the first cell read refuses
    if (side == Side::Left)
        column = chamferX::kLeftColumn;
    else if (side == Side::Right)
        column = chamferX::kRightColumn;

    readGearData();
    readDiaAppInput(column);
    if (s.abortFlag == -1) return;
    readDiaAppTool(column);
    if (s.abortFlag == -1) return;
    diaAppPathPoints();
    if (s.abortFlag == -1) return;
    if (side == Side::Left) mirrorLeftPath();
    diaAppBallCircles();
    diaAppToolSections(axialValue);
    if (s.abortFlag == -1) return;
    diaAppTableAndOutlines();

    // The section at an axial position writes no coordinate table: the side's done mark comes
    // back only if its table was calculated from the inputs as they stand (a changed input has
    // emptied it), with the record of the inputs that table was made from.
    const std::optional<DoneMark> mark = doneMarkOf(side);
    const bool keepsTable = sectionMode != 0;
    const bool wasDone = keepsTable && mark && layout::make_program::isMarked(*mark);

    wb::setScreenUpdating(false);
    clearDiaApp(side, sectionMode);
    writeDiaApp(side, sectionMode);
    wb::setScreenUpdating(true);
    if (!keepsTable)
        markDone(side);
    else if (wasDone)
        layout::make_program::restoreDone(mark);
    wb::sheet(chamferX::kCodeName).select();
}

void readGearData() {
    auto& s = state();
    // the gear that the check passed, and its tip diameter C13
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear();
    s.gear = read.gear;
    s.outsideDiameter = read.tipDiameter;
    s.rootDiameter = geometry::rootDiameter(*read.gear, read.rack);
}

void markDone(std::optional<Side> side) { layout::make_program::markDone(doneMarkOf(side)); }

void clearDoneMark(std::optional<Side> side) { layout::make_program::clearDone(doneMarkOf(side)); }

// ---- inputs and cutter --------------------------------------------------------------------------

void readDiaAppInput(int16_t column) {
    auto& s = state();
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    const double pi = core::PI;

    s.ballRadius = in.number(chamferX::kEndMill.noseRadius, column);
    s.machiningFlag = in.sheet().text(chamferX::kMachiningRow, column);
    s.toolAngle = in.number(chamferX::kToolAngle, column);
    const double pitchDeg = in.number(chamferX::kPitchAngle, column);
    s.pitchAngle = (pitchDeg * pi) / 180.0;
    const double startDiameter = in.number(chamferX::kStartDiameter, column);
    s.startRadius = startDiameter / 2.0;
    s.approachStartZ = in.number(chamferX::kApproachStartZ, column);
    s.approachXOffset = in.number(chamferX::kApproachXOffset, column);
    s.approachStartC = -in.number(chamferX::kApproachStartC, column);
    s.endZ = in.number(chamferX::kEndZ, column);
    s.startZ = in.number(chamferX::kStartZ, column);
    s.endDepth = in.number(chamferX::kEndDepth, column);
    s.startDepth = in.number(chamferX::kStartDepth, column);
    s.endC = -in.number(chamferX::kEndC, column);
    s.startC = -in.number(chamferX::kStartC, column);
    s.approachSectionStep = in.number(chamferX::kApproachSectionStep, chamferX::kApproachSectionStepColumn);
    requireDepthsWithinBall(in, column);
    requireStartOnTheFlank(in, column, startDiameter);

    // A start just inside the base circle raised by the snap (geometry::kBaseCircleSnap, on the
    // diameter: half of it on the radius), onto the circle where the rounding of the snap leaves
    // it inside.
    const double db = detail::need(s.gear).baseDiameter();
    const double below = 2.0 * s.startRadius - db;
    if (geometry::withinBaseCircleSnap(below)) s.startRadius = s.startRadius + geometry::kBaseCircleSnap / 2.0;
    s.startRadius = std::max(s.startRadius, db / 2.0);

    requirePitch(in, column, pitchDeg);
    requireApproachOnTheCircle(in, column);
}

void readDiaAppTool(int16_t column) {
    auto& s = state();
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    const layout::EndMillCells cells = layout::readEndMill(in, chamferX::kEndMill, column);
    buildEndMillTool(cells.noseRadius, cells.tipDiameter, cells.taperAngle, cells.fluteLength, cells.toolLength,
                     cells.shoulderAngle, cells.shankDiameter, cells.holderDiameter);

    // Built whatever the cutter check said; the pipeline looks at the abort flag afterwards.
    auto tip = geometry::newToolTipProfile();
    s.tipProfile = tip;
    tip->tipRadius = cells.noseRadius;
    tip->setVirtualTipWidth(cells.tipDiameter);
    tip->flankAngle = cells.taperAngle;
    tip->height = cells.fluteLength;
}

}  // namespace zel::paths::DiaApp
