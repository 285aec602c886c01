// DiaApp: the pipeline, the gear and input reading with their checks, the cutter, the done marks.
#include "paths/flank_chamfer/dia_app.hpp"

#include "formulas/gear_cells.hpp"
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "core/edge_search.hpp"
#include "core/messages.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "geometry/tool_reach.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/end_mill.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/selectors.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"
#include "paths/flank_chamfer/dia_app_state.hpp"
#include "paths/flank_chamfer/end_mill_cells.hpp"
#include "paths/flank_chamfer/levers.hpp"
#include "zelcore/a1.hpp"

namespace zel::paths::DiaApp {

namespace detail {

// The path as the moves' judgement takes it, from the module state, the start radius and the gear.
InvoluteMoves movesOf(const geometry::GearData& gear) {
    const auto& s = state();
    const double rb = gear.baseDiameter() / 2.0;
    InvoluteMoves moves{};
    moves.rb = rb;
    moves.sw = gear.baseSpaceWidthAngle();
    moves.teeth = gear.teeth;
    moves.tipRadius = s.outsideDiameter / 2.0;
    moves.rootRadius = s.rootDiameter / 2.0;
    // (a start inside the base circle, which the start's check refuses, from the base circle)
    moves.alpha0 = s.startRadius > rb ? geometry::gtm::arcCos(core::div(rb, s.startRadius)) : 0.0;
    moves.alpha1 = geometry::gtm::arcCos(core::div(rb, s.outsideDiameter / 2.0));
    moves.ballRadius = s.ballRadius;
    moves.startDepth = s.startDepth;
    moves.endDepth = s.endDepth;
    moves.startC = s.startC;
    moves.endC = s.endC;
    moves.startZ = s.startZ;
    moves.endZ = s.endZ;
    moves.approachStartZ = s.approachStartZ;
    moves.approachXOffset = s.approachXOffset;
    moves.approachStartC = s.approachStartC;
    moves.twist = s.twistPerDepth;
    return moves;
}

}  // namespace detail

namespace {

namespace chamferX = layout::chamfer_x;
using layout::make_program::DoneMark;

// The done mark of a side on wsMakeProgram (none for a side that has none).
std::optional<DoneMark> doneMarkOf(std::optional<Side> side) {
    if (side == Side::Left) return DoneMark::RadialLeftFlank;
    if (side == Side::Right) return DoneMark::RadialRightFlank;
    return std::nullopt;
}

// The parts of the path a pitch changes: the involute part and the retract after it.
constexpr detail::JudgedParts kInvoluteParts{false, true, true};

// The whole judgement of the path as the calculation makes it, with a pitch (degrees as typed):
// the depths within the ball's diameter, the path's points within its count (detail::kMaxPathSteps
// with the approach) and below 90°, and every move (the approach, the involute part, the retract)
// reaching the gear no farther than it may. A radial refusal takes the cell it names from that
// cell's own rule and searches the cell's edge with this judgement, so that the value it quotes
// computes with the other cells as they stand; where none does, it names the cells together.
class WholePath {
public:
    explicit WholePath(double pitchDeg) : pitchDeg_(pitchDeg) {}
    bool operator()(const detail::InvoluteMoves& m) {
        if (!(m.startDepth <= 2.0 * m.ballRadius && m.endDepth <= 2.0 * m.ballRadius)) return false;
        const double approach = detail::approachPointCount(m.approachStartC, m.startC);
        const double span = (m.alpha1 - m.alpha0) * 180.0 / core::PI;
        if (!(approach < detail::kMaxPathSteps && pitchDeg_ > span / (detail::kMaxPathSteps - approach))) return false;
        const double pitch = (pitchDeg_ * core::PI) / 180.0;
        if (!(m.alpha0 + detail::involuteStepCount(m.alpha0, m.alpha1, pitch) * pitch < core::PI / 2.0)) return false;
        return movesHold_(m, pitch);
    }

private:
    double pitchDeg_;
    detail::MovesHold movesHold_;
};

// Whether the path's points reach what the path does not machine elsewhere than at the root (the
// space's other flank, the other teeth, the tip, the faces): then the root is not what to mend first.
bool pointsReachBesidesTheRoot(const detail::InvoluteMoves& moves, double pitch) {
    using geometry::reach::Feature;
    const geometry::reach::FeatureReach excess = detail::pointExcess(moves, pitch);
    for (Feature f : {Feature::OppositeFlank, Feature::OtherTeeth, Feature::Tip, Feature::FrontFace, Feature::BackFace})
        if (geometry::reach::at(excess, f) > 0.0) return true;
    return false;
}

// The edge a radial refusal quotes, found by the whole judgement (WholePath): none where the cell's
// own rule leaves the search to another cell's refusal, and `noneComputes` where no value of the
// cell computes with the others as they stand (the cells are then named together).
struct WholeEdge {
    std::optional<double> value;
    bool noneComputes = false;
    detail::InvoluteMoves nearest{};  // where none computes: the path at the cell's value nearest to computing
};

// What the whole path does wrong, in the order it is blamed: a point (or the retract from the last)
// reaching the root alone (`RootOnly`) or reaching what the path does not machine (`Points`, with the
// fault), the approach (`Approach`, whatever the pitch: no pitch moves it), a move between the points
// (`Between`: the turn of the C offsets or the pitch's chord; also a pitch that puts a point at 90° or
// beyond). So a fault blamed between the points comes with the approach holding, and the levers of the
// moves between the points (which do not move it) judge the rest of the path.
struct RadialFault {
    enum class Blame { RootOnly, Points, Approach, Between } blame = Blame::Between;
    detail::PathFault at{};
    bool laidOut = true;
    // across the tooth's tip to its far side (the tip, the other teeth) in the outer half of the path
    // (or on the retract): the end depth's; else the start depth's
    bool acrossTheTip = false, atEnd = false;
};
// The judged parts' points (the involute part's and the retract's, what the path does not machine).
constexpr detail::JudgedParts kPointsAlone{false, true, true, std::numeric_limits<double>::infinity(), true, true};
constexpr detail::JudgedParts kApproachAlone{true, false, false};

// What the whole path with `m` does wrong, with a pitch (radians), as it is blamed; none where every
// move holds.
std::optional<RadialFault> radialFaultOf(const detail::InvoluteMoves& m, double pitch) {
    using Blame = RadialFault::Blame;
    using geometry::reach::Feature;
    RadialFault fault;
    fault.laidOut = m.alpha0 + detail::involuteStepCount(m.alpha0, m.alpha1, pitch) * pitch < core::PI / 2.0;
    if (const std::optional<detail::PathFault> atPoints =
            fault.laidOut ? detail::firstFault(m, pitch, kPointsAlone) : std::nullopt) {
        fault.at = *atPoints;
        fault.blame = atPoints->feature == Feature::Root && !pointsReachBesidesTheRoot(m, pitch) ? Blame::RootOnly
                                                                                                 : Blame::Points;
        fault.acrossTheTip = atPoints->feature == Feature::Tip || atPoints->feature == Feature::OtherTeeth;
        const double steps = detail::involuteStepCount(m.alpha0, m.alpha1, pitch);
        fault.atEnd = atPoints->part == detail::PathPart::Retract || 2.0 * static_cast<double>(atPoints->move) >= steps;
        return fault;
    }
    // (the approach runs to the first point, laid whatever the pitch)
    if (!detail::MovesHold{}(m, pitch, kApproachAlone)) {
        fault.blame = Blame::Approach;
        return fault;
    }
    if (!fault.laidOut || !detail::MovesHold{}(m, pitch, kInvoluteParts)) return fault;  // (between the points)
    return std::nullopt;
}

// The rows of the cells that drive what the whole path (WholePath) still does wrong with `m`, the
// first in its order: a depth beyond the ball's diameter (that depth, the ball), approach C offsets
// 200 whole degrees apart (both), more points than the path holds (the pitch, the start), a point at
// 90° or beyond (the pitch), a point reaching what the path does not machine (at the root: the
// start, the start depth, the ball; else the ball, the depths, the end C offset), the approach (its
// start Z and X offset), a move between the points (the end C offset where the path turns, the
// pitch); none where it holds.
std::vector<int64_t> rowsAtFault(const detail::InvoluteMoves& m, double pitchDeg) {
    if (!(m.startDepth <= 2.0 * m.ballRadius)) return {chamferX::kStartDepthRow, chamferX::kNoseRadiusRow};
    if (!(m.endDepth <= 2.0 * m.ballRadius)) return {chamferX::kEndDepthRow, chamferX::kNoseRadiusRow};
    const double approach = detail::approachPointCount(m.approachStartC, m.startC);
    if (!(approach < detail::kMaxPathSteps)) return {chamferX::kApproachStartCRow, chamferX::kStartCRow};
    const double span = (m.alpha1 - m.alpha0) * 180.0 / core::PI;
    if (!(pitchDeg > span / (detail::kMaxPathSteps - approach)))
        return {chamferX::kPitchAngleRow, chamferX::kStartDiameterRow};
    const double pitch = (pitchDeg * core::PI) / 180.0;
    const std::optional<RadialFault> fault = radialFaultOf(m, pitch);
    if (!fault) return {};
    switch (fault->blame) {
        case RadialFault::Blame::RootOnly:
            return {chamferX::kStartDiameterRow, chamferX::kStartDepthRow, chamferX::kNoseRadiusRow};
        case RadialFault::Blame::Points:
            if (fault->at.feature == geometry::reach::Feature::Root)
                return {chamferX::kStartDiameterRow, chamferX::kStartDepthRow, chamferX::kNoseRadiusRow};
            return {chamferX::kNoseRadiusRow, chamferX::kEndDepthRow, chamferX::kStartDepthRow, chamferX::kEndCRow};
        case RadialFault::Blame::Approach: return {chamferX::kApproachStartZRow, chamferX::kApproachXOffsetRow};
        case RadialFault::Blame::Between: break;
    }
    if (fault->laidOut && m.endC != m.startC) return {chamferX::kEndCRow, chamferX::kPitchAngleRow};
    return {chamferX::kPitchAngleRow};
}

// The cells named together where no value of the one a refusal names computes with the others as
// they stand: that cell's conflict (`rows`), then the cells that drive what the whole path still
// does wrong at the value of that cell nearest to computing (`nearest`, rowsAtFault).
[[noreturn]] void refuseWithWhatStillFails(const wb::InputReader& in, int16_t column,
                                           std::initializer_list<int64_t> rows, const detail::InvoluteMoves& nearest,
                                           double pitchDeg, std::string_view cause) {
    std::vector<std::string> cells;
    const auto name = [&](int64_t row) {
        const std::string a1 = wb::cellAddress(row, column);
        if (std::find(cells.begin(), cells.end(), a1) == cells.end()) cells.push_back(a1);
    };
    for (const int64_t row : rows) name(row);
    for (const int64_t row : rowsAtFault(nearest, pitchDeg)) name(row);
    in.refuseTogether(cells, cause);
}

// The start diameter whose ball's points near the root circle reach no deeper than they may
// (requireMovesHold): the typed start itself where they do (or the lowest start where they do from
// there), else the least start, searched from the outside diameter down to the lowest start, from
// which the whole path holds (WholePath); none where the pitch makes more points than the path holds
// or no start keeps the points near the root (their own refusals come first), or the points reach
// more than the root.
WholeEdge leastStartClearingRoot(const detail::InvoluteMoves& moves, double lowest, double typed, double pitchDeg) {
    const auto& s = state();
    const double pitch = (pitchDeg * core::PI) / 180.0;
    const double rb = moves.rb;
    const auto alphaOf = [rb](double diameter) { return geometry::gtm::arcCos(std::min(1.0, rb / (diameter / 2.0))); };
    // compared before any division by the pitch
    if (!(pitch > (moves.alpha1 - alphaOf(lowest)) / detail::kMaxPathSteps)) return {};
    detail::JudgedParts nearRoot = kInvoluteParts;
    nearRoot.pointsOnly = true;
    nearRoot.untouchedOnly = true;
    nearRoot.within = moves.rootRadius + s.ballRadius + geometry::reach::kMoveTolerance;
    detail::MovesHold movesHold;
    const auto holds = [&](double diameter) {
        detail::InvoluteMoves m = moves;
        m.alpha0 = alphaOf(diameter);
        if (!(m.alpha0 + detail::involuteStepCount(m.alpha0, m.alpha1, pitch) * pitch < core::PI / 2.0)) return false;
        return movesHold(m, pitch, nearRoot);
    };
    // a start that clears the root is its own answer: no search
    if (typed >= lowest && typed <= s.outsideDiameter && holds(typed)) return {typed};
    {
        // the typed start, on the root circle at least and within the tip
        detail::InvoluteMoves typed = moves;
        typed.alpha0 = std::clamp(typed.alpha0, alphaOf(std::max(lowest, s.rootDiameter)), moves.alpha1);
        if (pointsReachBesidesTheRoot(typed, pitch)) return {};
    }
    if (holds(lowest)) return {lowest};
    if (!holds(s.outsideDiameter)) return {};
    WholePath whole(pitchDeg);
    const auto computes = [&](double diameter) {
        detail::InvoluteMoves m = moves;
        m.alpha0 = alphaOf(diameter);
        return whole(m);
    };
    if (!computes(s.outsideDiameter)) {
        detail::InvoluteMoves nearest = moves;
        nearest.alpha0 = alphaOf(s.outsideDiameter);
        return {std::nullopt, true, nearest};
    }
    return {core::lastHolding(s.outsideDiameter, lowest, computes)};
}

// The helix's turn of the gear's sections in the frame the path is judged in (DiaAppState::
// twistPerDepth). A helical gear turns by its hand (C3): one that is neither "RH" nor "LH" is
// refused before any path is judged.
double judgedTwist(const wb::Sheet& sheet, int16_t column) {
    const double lead = std::fabs(detail::need(state().gear).lead());
    if (lead == 0.0) return 0.0;
    const std::string hand = sheet.text(chamferX::kHand);
    const std::optional<layout::Hand> turn = layout::parseHand(hand);
    if (!turn)
        wb::refuseAndStop({layout::unknownHandCause(chamferX::kSheetLabel, chamferX::kHand, hand), layout::kHandRequest,
                           core::kStopCalculation});
    const double twist = geometry::reach::twistPerDepth(lead, *turn == layout::Hand::Right);
    return column == chamferX::kLeftColumn ? -twist : twist;
}

// The start diameter lies on the flank: not inside the base circle, where no involute is (less
// the snap that lifts a start just inside it onto it), nor so low that the ball reaches below the
// root circle the hob cuts (the moves' judgement, leastStartClearingRoot; the root circle itself
// where the pitch is refused first), nor beyond the outside diameter.
void requireStartOnTheFlank(const wb::InputReader& in, int16_t column, double startDiameter, double pitchDeg) {
    const auto& s = state();
    const double base = detail::need(s.gear).baseDiameter() - geometry::kBaseCircleSnap;
    const WholeEdge edge = leastStartClearingRoot(detail::movesOf(detail::need(s.gear)), base, startDiameter, pitchDeg);
    if (edge.noneComputes && startDiameter <= s.outsideDiameter)
        refuseWithWhatStillFails(in, column,
                                 {chamferX::kStartDiameterRow, chamferX::kStartDepthRow, chamferX::kNoseRadiusRow},
                                 edge.nearest, pitchDeg, "は、工具が歯底円より下を削ります。");
    const std::optional<double> clearing = edge.value;
    const double least = clearing ? std::max(base, *clearing) : std::max(base, s.rootDiameter);
    if (startDiameter >= least && startDiameter <= s.outsideDiameter) return;
    const wb::Domain narrowed =
        chamferX::kStartDiameter.domain.atLeastComputed(least).atMostComputed(s.outsideDiameter);
    std::string cause = "は外径より大きく、歯面の上にありません。";
    if (startDiameter < least)
        cause = least > base ? "は小さすぎて、工具が歯底円より下を削ります。"
                             : "は基礎円径より小さく、インボリュート歯面の上にありません。";
    in.refuse(chamferX::kStartDiameter, column, narrowed, cause);
}

// The end (or start) depth, up to the ball's diameter, at which the path's points reach no farther
// than they may (requireMovesHold): a ball deeper than its radius reaches past the tooth's tip. The
// typed depth itself where they do, else the largest depth with which the whole path holds
// (WholePath). None where the start or the pitch is refused by its own cell, or where the points
// reach too far at any depth (the moves' refusal names the cell).
WholeEdge largestHoldingDepth(bool atEnd, double typed, double pitchDeg) {
    const auto& s = state();
    const detail::InvoluteMoves moves = detail::movesOf(detail::need(s.gear));
    const double pitch = (pitchDeg * core::PI) / 180.0;
    if (!(s.startRadius >= moves.rb && s.startRadius <= moves.tipRadius)) return {};
    if (!(pitch > (moves.alpha1 - moves.alpha0) / detail::kMaxPathSteps)) return {};
    if (!(moves.alpha0 + detail::involuteStepCount(moves.alpha0, moves.alpha1, pitch) * pitch < core::PI / 2.0))
        return {};
    detail::JudgedParts points = kInvoluteParts;
    points.pointsOnly = true;
    points.untouchedOnly = true;
    detail::MovesHold movesHold;
    const auto holds = [&](double d) {
        detail::InvoluteMoves m = moves;
        (atEnd ? m.endDepth : m.startDepth) = d;
        return movesHold(m, pitch, points);
    };
    const double most = 2.0 * s.ballRadius;
    if (typed <= most && holds(typed)) return {typed};
    if (!holds(0.0)) return {};
    WholePath whole(pitchDeg);
    const auto computes = [&](double d) {
        detail::InvoluteMoves m = moves;
        (atEnd ? m.endDepth : m.startDepth) = d;
        return whole(m);
    };
    if (computes(most)) return {most};
    if (!computes(0.0)) {
        detail::InvoluteMoves nearest = moves;
        (atEnd ? nearest.endDepth : nearest.startDepth) = 0.0;
        return {std::nullopt, true, nearest};
    }
    return {core::lastHolding(0.0, most, computes)};
}

// The engagement depths against the ball: a depth beyond the ball's diameter, twice the nose
// radius, would cut with the neck of the tool; one beyond its radius may reach past the tooth's tip
// (largestHoldingDepth).
void requireDepthsWithinBall(const wb::InputReader& in, int16_t column, double pitchDeg) {
    const auto& s = state();
    const double twice = 2.0 * s.ballRadius;
    const std::string radius = "刃先R（" + wb::cellAddress(chamferX::kNoseRadiusRow, column) + "）「" +
                               core::toText(core::Variant(s.ballRadius)) + "」";
    for (const auto& [input, depth, atEnd] :
         {std::tuple{chamferX::kEndDepth, s.endDepth, true}, std::tuple{chamferX::kStartDepth, s.startDepth, false}}) {
        if (!(depth > s.ballRadius)) continue;
        const WholeEdge edge = largestHoldingDepth(atEnd, depth, pitchDeg);
        if (edge.noneComputes)
            refuseWithWhatStillFails(
                in, column,
                {chamferX::kNoseRadiusRow, chamferX::kEndDepthRow, chamferX::kStartDepthRow, chamferX::kEndCRow},
                edge.nearest, pitchDeg, "は、工具が加工しない歯の部分に切り込みます。");
        const double most = std::min(twice, edge.value.value_or(twice));
        const std::string cause = most < twice ? "は深すぎて、工具が歯先を越えて歯の反対側まで削ります。"
                                               : "は" + radius + "の2倍を超えます。";
        in.require(input, column, depth, input.domain.atMostComputed(most), cause);
    }
}

// A pitch (degrees as typed) whose moves reach the gear no farther than they may, with every
// point's pressure angle below 90°.
bool pitchCutsAsSet(const detail::InvoluteMoves& moves, double pitchDeg, detail::MovesHold& movesHold) {
    const double pitch = (pitchDeg * core::PI) / 180.0;
    const double steps = detail::involuteStepCount(moves.alpha0, moves.alpha1, pitch);
    if (!(moves.alpha0 + steps * pitch < core::PI / 2.0)) return false;
    return movesHold(moves, pitch, kInvoluteParts);
}

// Pitches as a refusal shows them: whole steps of a ten-thousandth of a degree.
constexpr double kShownPitchSteps = 1e4;
double shownPitch(int64_t k) { return static_cast<double>(k) / kShownPitchSteps; }

// The pitches of a range that the search tries before it takes the next: one per kStepsPerProbe
// shown pitches of the range, at least its largest, at most kRangeProbes.
constexpr int64_t kRangeProbes = 8;
constexpr int64_t kStepsPerProbe = 100;
// The ranges (of one count of steps each) the search walks through one by one from the finest; past
// them it halves between the last pitch that held and the typed one.
constexpr int32_t kWalkedRanges = 6;

// The largest shown pitch up to which every pitch from `leastK` cuts as set (one that does, with
// the next shown pitch one that does not), below `typedK`, the typed pitch (which does not) rounded
// up to a shown pitch; none where `leastK` does not. The count of steps is constant over a range of
// pitches, within which a larger pitch mostly cuts deeper: the first few ranges from the finest are
// each tried at a few pitches up to their largest; a pitch that fails ends the search between it and
// the one before. Past them (a coarse pitch on a large gear spans many ranges) the search halves
// between the last pitch that held and the typed one.
std::optional<double> pitchCuttingAsSet(const detail::InvoluteMoves& moves, int64_t leastK, int64_t typedK) {
    const auto stepsOf = [&](int64_t k) {
        return detail::involuteStepCount(moves.alpha0, moves.alpha1, (shownPitch(k) * core::PI) / 180.0);
    };
    detail::MovesHold movesHold;
    const auto passes = [&](int64_t k) { return pitchCutsAsSet(moves, shownPitch(k), movesHold); };
    if (!passes(leastK)) return std::nullopt;
    const double span = (moves.alpha1 - moves.alpha0) * 180.0 / core::PI;  // degrees
    int64_t good = leastK;
    const auto halve = [&](int64_t bad) {
        while (bad - good > 1) {  // bounded by the bits of the range
            const int64_t mid = good + (bad - good) / 2;
            (passes(mid) ? good : bad) = mid;
        }
        return shownPitch(good);
    };
    for (int32_t range = 0; range < kWalkedRanges; ++range) {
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
        if (bad != 0) return halve(bad);
        good = std::max(good, top);
        if (good + 1 >= typedK) return shownPitch(good);
        if (!passes(good + 1)) return shownPitch(good);
        ++good;
    }
    return halve(typedK);
}

// The finest pitch (degrees) whose points the path holds with its approach (detail::kMaxPathSteps).
double finestPitch(const detail::InvoluteMoves& moves) {
    const auto& s = state();
    const double approach = detail::approachPointCount(s.approachStartC, s.startC);
    const double span = (moves.alpha1 - moves.alpha0) * 180.0 / core::PI;
    return span / (detail::kMaxPathSteps - approach);
}

// The pitch of the involute part, once the start diameter lies on the flank: the path holds at
// most detail::kMaxPathSteps points with its approach, so the pitch is no finer than the span of
// pressure angles from the start to the outside diameter over the steps left by the approach
// (compared before any division by the pitch). A pitch that fine is refused with both of its
// edges: the finest the count takes and the coarsest whose moves hold (requireMovesHold).
void requirePitch(const wb::InputReader& in, int16_t column, double pitchDeg) {
    const auto& s = state();
    const geometry::GearData& gear = detail::need(s.gear);
    const detail::InvoluteMoves moves = detail::movesOf(gear);

    const double approach = detail::approachPointCount(s.approachStartC, s.startC);
    if (approach >= detail::kMaxPathSteps) {
        const std::string first = wb::cellAddress(chamferX::kApproachStartCRow, column);
        const std::string last = wb::cellAddress(chamferX::kStartCRow, column);
        in.refuseTogether({first, last}, "は、アプローチのC角度の差が大きすぎて、座標数が200を超えます。");
    }
    const double span = (moves.alpha1 - moves.alpha0) * 180.0 / core::PI;
    const double finest = span / (detail::kMaxPathSteps - approach);
    const wb::Domain counted = chamferX::kPitchAngle.domain.atLeastComputed(finest, wb::Domain::Computed::Open);
    if (pitchDeg > finest) return;
    int64_t leastK = static_cast<int64_t>(std::ceil(finest * kShownPitchSteps));
    if (!(shownPitch(leastK) > finest)) ++leastK;
    const std::optional<double> largest =
        pitchCuttingAsSet(moves, leastK, static_cast<int64_t>(std::floor(90.0 * kShownPitchSteps)));
    in.refuse(chamferX::kPitchAngle, column, largest ? counted.atMostComputed(*largest) : counted,
              "は小さすぎて、経路の座標数が200を超えます。");
}

// The halvings of the typed turn of the C offsets tried from the start outward.
constexpr int32_t kTurnScans = 40;

// A radial lever finds the cell it names with the values of it that mend the fault (its domain
// narrowed to them), so that several that do are named as one refusal (wb::InputReader::refuseEither).
using Mending = wb::InputReader::Mending;
using RadialLever = levers::Lever<RadialFault, detail::InvoluteMoves, Mending>;

// What several cells that each mend a fault alone do wrong together, after their values (refuseEither).
std::string_view togetherCause(RadialFault::Blame blame) {
    switch (blame) {
        case RadialFault::Blame::RootOnly: return "は、工具が歯底円より下を削ります。";
        case RadialFault::Blame::Points: return "は、工具が加工しない歯の部分に切り込みます。";
        case RadialFault::Blame::Approach: return "は、アプローチで工具が歯に切り込みます。";
        case RadialFault::Blame::Between: break;
    }
    return "は、経路の点の間の移動が設定した深さより深く歯に切り込みます。";
}

// The moves of the path, as the machine runs them (the approach, the involute part, the retract),
// reach the gear no farther than they may (geometry::reach: the machined flank by the depth set,
// within the chamfer tolerance; nothing else touched). What reaches too far is blamed on the radial
// lever table, each lever a cell with the faults it mends and its search, in this order:
// - a point reaching the root alone: the start diameter (row 18), the least that clears it (halved
//   from the outside diameter);
// - a point reaching across the tooth's tip: the depth there (row 24 or 25), the largest (halved
//   from 0); then any point's fault: the nose radius (row 31), the largest (halved from the deepest
//   depth);
// - the approach: its start Z (row 19), raised until the approach holds, then halved: the least;
//   then the path's start Z (row 23), which the approach comes down to, raised until the whole path
//   holds, then halved: the least;
// - a move between the points: the end C offset (row 26), where the path turns (its halvings from
//   the start outward, then halved), then the pitch (row 17, walked range by range of equal step
//   counts from the finest, then halved), the largest.
// Every lever whose search finds a value with which the whole path holds is named with its values
// from that edge, one alone or several together in the table's order (whichever of them was typed is
// named); where none does, the cells of the fault are named together (levers::blameAndRefuse).
void requireMovesHold(const wb::InputReader& in, int16_t column, double pitchDeg) {
    const auto& s = state();
    const geometry::GearData& gear = detail::need(s.gear);
    const detail::InvoluteMoves moves = detail::movesOf(gear);
    const double pitch = (pitchDeg * core::PI) / 180.0;
    // a pitch that puts a point at 90° or beyond is the pitch's alone
    const bool laidOut =
        moves.alpha0 + detail::involuteStepCount(moves.alpha0, moves.alpha1, pitch) * pitch < core::PI / 2.0;
    // (whether the path holds: a search's judgement, which ends each move at its first excess; the
    // path it laid is the coordinate table's while these inputs stand)
    detail::MovesHold whole;
    if (laidOut && whole(moves, pitch)) {
        state().judgedPath = std::move(whole.laid);
        return;
    }
    using Blame = RadialFault::Blame;
    using geometry::reach::Feature;
    const auto cell = [&](int64_t row) { return wb::cellAddress(row, column); };
    const auto movesWith = [&](const RadialLever::Change& change, double v) {
        detail::InvoluteMoves m = moves;
        change(m, v);
        return m;
    };
    // the edge of the cell a refusal names: where the whole path holds with that cell changed
    const auto holdsWith = [&](const RadialLever::Change& change) {
        return [&, change, whole = std::make_shared<WholePath>(pitchDeg)](double v) {
            return (*whole)(movesWith(change, v));
        };
    };
    // the same where the parts left out hold whatever the cell's value (the approach, which neither
    // its start Z nor the end C offset changes, against the rest of the path): only `parts` judged
    const auto partsHoldWith = [&](const detail::JudgedParts& parts, const RadialLever::Change& change) {
        return [&, parts, change, movesHold = std::make_shared<detail::MovesHold>()](double v) {
            return (*movesHold)(movesWith(change, v), pitch, parts);
        };
    };
    // a cell of the column with its values that mend the fault; none where the cell's own domain
    // takes none of them
    const auto mending = [&](const wb::RowInput& input, const wb::Domain& narrowed) -> std::optional<Mending> {
        if (narrowed.empty()) return std::nullopt;
        return Mending{&input, column, narrowed};
    };
    const auto refuse = [&](std::string_view cause) {
        return [&in, cause](const RadialFault&, const Mending& m) { in.refuse(*m.input, m.column, m.narrowed, cause); };
    };

    // the fault (where the parts hold apart and only the whole fails: between the points)
    const RadialFault fault = radialFaultOf(moves, pitch).value_or(RadialFault{});
    constexpr detail::JudgedParts kApproach = kApproachAlone;

    const double rb = moves.rb;
    const auto start = [rb](detail::InvoluteMoves& m, double diameter) {
        m.alpha0 = geometry::gtm::arcCos(std::min(1.0, rb / (diameter / 2.0)));
    };
    const auto ball = [](detail::InvoluteMoves& m, double r) { m.ballRadius = r; };
    const double deepest = std::max(s.startDepth, s.endDepth);
    // the approach's start Z raised until the approach holds, no higher than the reader takes
    // (wb::kLargestInput); the highest tried
    double approachHigh = std::max(s.approachStartZ, s.startZ);
    const RadialLever table[] = {
        {[](const RadialFault& f) { return f.blame == Blame::RootOnly; }, start,
         [&](const RadialFault&, const RadialLever::Change& change) -> std::optional<Mending> {
             const std::optional<double> least =
                 levers::halve(s.outsideDiameter, 2.0 * s.startRadius, holdsWith(change));
             if (!least) return std::nullopt;
             return mending(chamferX::kStartDiameter,
                            chamferX::kStartDiameter.domain.atLeastComputed(*least).atMostComputed(s.outsideDiameter));
         },
         refuse("は小さすぎて、工具が歯底円より下を削ります。")},
        {[](const RadialFault& f) { return f.blame == Blame::Points && f.acrossTheTip && f.atEnd; },
         [](detail::InvoluteMoves& m, double d) { m.endDepth = d; },
         [&](const RadialFault&, const RadialLever::Change& change) -> std::optional<Mending> {
             const std::optional<double> largest = levers::halve(0.0, s.endDepth, holdsWith(change));
             if (!largest) return std::nullopt;
             return mending(chamferX::kEndDepth, chamferX::kEndDepth.domain.atMostComputed(*largest));
         },
         refuse("は深すぎて、工具が歯先を越えて歯の反対側まで削ります。")},
        {[](const RadialFault& f) { return f.blame == Blame::Points && f.acrossTheTip && !f.atEnd; },
         [](detail::InvoluteMoves& m, double d) { m.startDepth = d; },
         [&](const RadialFault&, const RadialLever::Change& change) -> std::optional<Mending> {
             const std::optional<double> largest = levers::halve(0.0, s.startDepth, holdsWith(change));
             if (!largest) return std::nullopt;
             return mending(chamferX::kStartDepth, chamferX::kStartDepth.domain.atMostComputed(*largest));
         },
         refuse("は深すぎて、工具が歯先を越えて歯の反対側まで削ります。")},
        {[](const RadialFault& f) { return f.blame == Blame::Points; }, ball,
         [&](const RadialFault&, const RadialLever::Change& change) -> std::optional<Mending> {
             if (!(deepest > 0.0)) return std::nullopt;
             const std::optional<double> largest = levers::halve(deepest, s.ballRadius, holdsWith(change));
             if (!largest) return std::nullopt;
             return mending(chamferX::kEndMill.noseRadius,
                            chamferX::kEndMill.noseRadius.domain.atMostComputed(*largest));
         },
         refuse("は大きすぎて、工具が歯溝の反対側の歯面か隣の歯に切り込みます。")},
        // the approach's start Z moves the approach alone: raised until the approach holds, the whole
        // path judged there once (what else fails, fails at every height), then the edge by the
        // approach
        {[](const RadialFault& f) { return f.blame == Blame::Approach; },
         [](detail::InvoluteMoves& m, double z) { m.approachStartZ = z; },
         [&](const RadialFault&, const RadialLever::Change& change) -> std::optional<Mending> {
             const auto holds = partsHoldWith(kApproach, change);
             const std::optional<double> high =
                 levers::raise(approachHigh, s.ballRadius, wb::kLargestInput, holds, &approachHigh);
             if (!high || !holdsWith(change)(*high)) return std::nullopt;
             return mending(chamferX::kApproachStartZ, chamferX::kApproachStartZ.domain.atLeastComputed(
                                                           core::lastHolding(*high, s.approachStartZ, holds)));
         },
         refuse("は低すぎて、アプローチで工具が歯に切り込みます。")},
        // the path's start Z, which the approach comes down to and the path runs from: raised until the
        // approach holds (no higher than the reader takes), then the edge by the whole path
        {[](const RadialFault& f) { return f.blame == Blame::Approach; },
         [](detail::InvoluteMoves& m, double z) { m.startZ = z; },
         [&](const RadialFault&, const RadialLever::Change& change) -> std::optional<Mending> {
             const auto computes = holdsWith(change);
             const std::optional<double> high =
                 levers::raise(s.startZ, s.ballRadius, wb::kLargestInput, partsHoldWith(kApproach, change));
             if (!high || !computes(*high)) return std::nullopt;
             return mending(chamferX::kStartZ,
                            chamferX::kStartZ.domain.atLeastComputed(core::lastHolding(*high, s.startZ, computes)));
         },
         refuse("は低すぎて、アプローチで工具が歯に切り込みます。")},
        // the turn of the C offsets between the first and the last point, which the moves between the
        // points run (the points themselves lie where the table turns them back; the approach holds
        // here and no turn moves it: the involute part and the retract judged)
        {[&](const RadialFault& f) { return f.blame == Blame::Between && f.laidOut && moves.endC != moves.startC; },
         [](detail::InvoluteMoves& m, double c) { m.endC = c; },
         [&](const RadialFault&, const RadialLever::Change& change) -> std::optional<Mending> {
             const auto holds = partsHoldWith(kInvoluteParts, change);
             if (!holds(moves.startC)) return std::nullopt;
             // the turn that first fails, from the start outward by halvings of the typed one (a turn
             // by whole tooth pitches may hold again beyond it), then the edge between it and the one
             // before
             double held = moves.startC, refused = moves.endC;
             for (int32_t k = kTurnScans; k >= 0; --k) {
                 const double c = moves.startC + std::ldexp(moves.endC - moves.startC, -k);
                 if (!holds(c)) {
                     refused = c;
                     break;
                 }
                 held = c;
             }
             const double edge = core::lastHolding(held, refused, holds);
             return mending(chamferX::kEndC, moves.endC > moves.startC ? chamferX::kEndC.domain.atLeastComputed(-edge)
                                                                       : chamferX::kEndC.domain.atMostComputed(-edge));
         },
         refuse("は、経路の始点からのC角度の差が大きすぎて、点の間の移動で工具が歯に切り込みます。")},
        // between the points: the pitch's chord (the points themselves hold)
        {[](const RadialFault& f) { return f.blame == Blame::Between; }, nullptr,
         [&](const RadialFault&, const RadialLever::Change&) -> std::optional<Mending> {
             const double finest = finestPitch(moves);
             int64_t leastK = static_cast<int64_t>(std::ceil(finest * kShownPitchSteps));
             if (!(shownPitch(leastK) > finest)) ++leastK;
             const int64_t typedK = static_cast<int64_t>(std::ceil(pitchDeg * kShownPitchSteps));
             const std::optional<double> largest =
                 typedK > leastK ? pitchCuttingAsSet(moves, leastK, typedK) : std::nullopt;
             if (!largest) return std::nullopt;
             const wb::Domain counted =
                 chamferX::kPitchAngle.domain.atLeastComputed(finest, wb::Domain::Computed::Open);
             return mending(chamferX::kPitchAngle, counted.atMostComputed(*largest));
         },
         refuse("は大きすぎて、経路の点の間の移動が設定した深さより深く歯に切り込みます。")},
    };
    const auto either = [&](const RadialFault& f, const std::vector<Mending>& cells) {
        in.refuseEither(cells, {}, togetherCause(f.blame));
    };
    levers::blameAndRefuse<RadialFault, detail::InvoluteMoves, Mending>(
        fault, table,
        [&](const RadialFault& f) {
            switch (f.blame) {
                case Blame::RootOnly:
                    refuseWithWhatStillFails(
                        in, column, {chamferX::kStartDiameterRow, chamferX::kStartDepthRow, chamferX::kNoseRadiusRow},
                        movesWith(start, s.outsideDiameter), pitchDeg, "は、工具が歯底円より下を削ります。");
                case Blame::Points:
                    refuseWithWhatStillFails(in, column,
                                             {chamferX::kNoseRadiusRow, chamferX::kEndDepthRow,
                                              chamferX::kStartDepthRow, chamferX::kEndCRow},
                                             movesWith(ball, deepest > 0.0 ? deepest : s.ballRadius), pitchDeg,
                                             "は、工具が加工しない歯の部分に切り込みます。");
                case Blame::Approach: {
                    const auto approachZ = [](detail::InvoluteMoves& m, double z) { m.approachStartZ = z; };
                    // (at the highest the cell takes: the approach's Z runs down to the start Z, named with it)
                    if (!(approachHigh < wb::kLargestInput))
                        refuseWithWhatStillFails(
                            in, column,
                            {chamferX::kApproachStartZRow, chamferX::kApproachXOffsetRow, chamferX::kStartZRow},
                            movesWith(approachZ, approachHigh), pitchDeg, "は、アプローチで工具が歯に切り込みます。");
                    refuseWithWhatStillFails(in, column, {chamferX::kApproachStartZRow, chamferX::kApproachXOffsetRow},
                                             movesWith(approachZ, approachHigh), pitchDeg,
                                             "は、アプローチで工具が歯に切り込みます。");
                }
                case Blame::Between: break;
            }
            in.refuseTogether(
                {cell(chamferX::kEndDepthRow), cell(chamferX::kStartDepthRow), cell(chamferX::kNoseRadiusRow),
                 cell(chamferX::kEndCRow)},
                "は、座標数が200以内のどのピッチでも、経路の点の間の移動が設定した深さより深く歯に切り込みます。");
        },
        either);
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

// The path's coordinates (C, the turned X and Y, Z) within what a controller takes
// (geometry::kLargestGearDiameter: eight digits in the program's three-decimal format); otherwise
// refused by the column's cells that place the path along the gear's axis and around it (rows 19
// to 23, 26 and 27) together, with the largest coordinate, before anything is written.
void requirePathWithinController(int16_t column) {
    const auto& path = state().diaAppPath;
    double largest = 0.0;
    bool within = true;
    for (int64_t i = path.lower1(); i <= path.upper1(); ++i)
        for (int32_t c = 3; c <= 6; ++c) {
            const double v = std::fabs(path(i, c));
            within = within && v <= geometry::kLargestGearDiameter;  // a NaN is not within
            if (v > largest) largest = v;
        }
    if (within) return;
    std::vector<std::string> cells;
    for (const int64_t row : {chamferX::kApproachStartZRow, chamferX::kApproachXOffsetRow, chamferX::kApproachStartCRow,
                              chamferX::kEndZRow, chamferX::kStartZRow, chamferX::kEndCRow, chamferX::kStartCRow})
        cells.push_back(wb::cellAddress(row, column));
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    in.refuseTogether(cells, "では、工具経路の座標 " + core::formatNumber(std::round(largest * 1e4) / 1e4) +
                                 " がNCの上限 " + core::formatNumber(geometry::kLargestGearDiameter) + " を超えます。");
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
    requirePathWithinController(column);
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
    s.rootDiameter = layout::hob_generation::shownRootDiameter(geometry::rootDiameter(*read.gear, read.rack));
}

void markDone(std::optional<Side> side) { layout::make_program::markDone(doneMarkOf(side)); }

void clearDoneMark(std::optional<Side> side) { layout::make_program::clearDone(doneMarkOf(side)); }

// ---- inputs and cutter --------------------------------------------------------------------------

void readDiaAppInput(int16_t column) {
    auto& s = state();
    s.judgedPath.reset();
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
    s.twistPerDepth = judgedTwist(in.sheet(), column);
    requireDepthsWithinBall(in, column, pitchDeg);
    requireStartOnTheFlank(in, column, startDiameter, pitchDeg);

    // A start just inside the base circle raised by the snap (geometry::kBaseCircleSnap, on the
    // diameter: half of it on the radius), onto the circle where the rounding of the snap leaves
    // it inside.
    const double db = detail::need(s.gear).baseDiameter();
    const double below = 2.0 * s.startRadius - db;
    if (geometry::withinBaseCircleSnap(below)) s.startRadius = s.startRadius + geometry::kBaseCircleSnap / 2.0;
    s.startRadius = std::max(s.startRadius, db / 2.0);

    requirePitch(in, column, pitchDeg);
    requireApproachOnTheCircle(in, column);
    requireMovesHold(in, column, pitchDeg);
}

void readDiaAppTool(int16_t column) {
    auto& s = state();
    const wb::InputReader in(wb::sheet(chamferX::kCodeName), chamferX::kSheetLabel);
    const layout::EndMillCells cells = layout::readEndMill(in, chamferX::kEndMill, column);
    // a refused end mill stops the drawing; the taper-end check only warns
    const wb::InputReader drawing(in.sheet(), chamferX::kSheetLabel, core::kStopDrawing);
    s.endMillTool = requireEndMill(drawing, chamferX::kEndMill, column,
                                   {cells.noseRadius, cells.tipDiameter, cells.taperAngle, cells.fluteLength,
                                    cells.toolLength, cells.shoulderAngle, cells.shankDiameter, cells.holderDiameter},
                                   geometry::TaperEndRule::Warn);

    auto tip = geometry::newToolTipProfile();
    s.tipProfile = tip;
    tip->tipRadius = cells.noseRadius;
    tip->setVirtualTipWidth(cells.tipDiameter);
    tip->flankAngle = cells.taperAngle;
    tip->height = cells.fluteLength;
}

}  // namespace zel::paths::DiaApp
