// DiaApp: where the ball goes along the path as the machine runs it (the approach, the involute
// part and the retract): the rows the path's builder lays (layPath), judged against the gear by
// geometry::reach::judgeTable.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"

namespace zel::paths::DiaApp::detail {

namespace reach = geometry::reach;

namespace {

// The program's section leaves the tooth by bringing X to the outside radius plus this much
// (the outside diameter plus 10 on a diameter axis).
constexpr double kRetractClearance = 5.0;  // mm, on the radius

bool samePlace(const reach::MachinePosition& a, const reach::MachinePosition& b) {
    return a.c == b.c && a.x == b.x && a.y == b.y && a.z == b.z;
}

// The machined flank's allowance where only what the path does not machine is judged.
constexpr double kAnyDepth = std::numeric_limits<double>::infinity();

reach::GearSolid solidOf(const InvoluteMoves& g) {
    reach::GearSolid solid;
    solid.baseRadius = g.rb;
    solid.baseSpaceWidthAngle = g.sw;
    solid.teeth = g.teeth;
    solid.tipRadius = g.tipRadius;
    solid.rootRadius = g.rootRadius;
    solid.twistPerDepth = g.twist;
    solid.machinedFlankByCentre = true;
    return solid;
}

// The moves of the parts of a laid path as the judgement takes them (geometry::reach::judgeTable),
// in the machine's order: each with the depths set at its ends, and `judge` as the judge of each
// (an approach whose start lies off its circle is one move without a judge: it fails at once).
struct JudgedTable {
    std::vector<reach::TableMove> moves;
    std::vector<std::pair<double, double>> depths;  // at each move's start and end
};

JudgedTable tableOf(const LaidPath& path, const InvoluteMoves& g, const JudgedParts& parts, const reach::Judge* judge) {
    JudgedTable t;
    t.moves.reserve(2 * path.rows.size() + 1);
    t.depths.reserve(2 * path.rows.size() + 1);
    // (without a bound every position is within it but one whose radius is NaN)
    const bool bounded = parts.within != std::numeric_limits<double>::infinity();
    const auto inside = [&](const reach::MachinePosition& p) {
        if (bounded) return std::hypot(p.x, p.y) <= parts.within;
        return !((std::isnan(p.x) || std::isnan(p.y)) && !std::isinf(p.x) && !std::isinf(p.y));
    };
    const auto within = [&](const reach::MachinePosition& a, const reach::MachinePosition& b) {
        return inside(a) || inside(b);
    };
    const auto add = [&](PathPart part, int64_t move, const LaidRow& a, const reach::MachinePosition& to,
                         double depthAtEnd) {
        if (!within(a.at, to)) return;
        reach::Allowance allowance = reach::machining(a.depth, depthAtEnd);
        if (parts.untouchedOnly) {
            reach::at(allowance.atStart, reach::Feature::MachinedFlank) = kAnyDepth;
            reach::at(allowance.atEnd, reach::Feature::MachinedFlank) = kAnyDepth;
        }
        const auto push = [&](const reach::MachinePosition& from, const reach::MachinePosition& at) {
            // a move of the involute part passes the stretches that the flank's curvature shows to
            // hold; a fault is the one the judgement finds on the whole move
            t.moves.push_back(reach::TableMove{judge, from, at, allowance, static_cast<int32_t>(part), move,
                                               part == PathPart::Involute && !samePlace(from, at)});
            t.depths.emplace_back(a.depth, depthAtEnd);
        };
        // the retract is no pitch's chord: judged whole among the points
        if (!parts.pointsOnly || part == PathPart::Retract) {
            push(a.at, to);
        } else {
            push(a.at, a.at);
            push(to, to);
        }
    };
    const size_t m = static_cast<size_t>(path.approachCount);
    if (parts.approach && m > 0) {
        if (!path.rows[0].onCircle) {
            t.moves.push_back(reach::TableMove{
                nullptr, path.rows[0].at, path.rows[0].at, {}, static_cast<int32_t>(PathPart::Approach), 0, false});
            t.depths.emplace_back(path.rows[0].depth, path.rows[0].depth);
            return t;
        }
        for (size_t j = 0; j < m; ++j)
            add(PathPart::Approach, static_cast<int64_t>(j), path.rows[j], path.rows[j + 1].at, path.rows[j + 1].depth);
    }
    if (parts.involute)
        for (size_t k = m + 1; k < path.rows.size(); ++k)
            add(PathPart::Involute, static_cast<int64_t>(k - m - 1), path.rows[k - 1], path.rows[k].at,
                path.rows[k].depth);
    if (parts.retract) {
        const LaidRow& last = path.rows.back();
        reach::MachinePosition out = last.at;
        out.y = g.tipRadius + kRetractClearance;
        if (out.y > last.at.y) add(PathPart::Retract, 0, last, out, last.depth);
    }
    return t;
}

// The first fault of the table, as a fault of the path.
std::optional<PathFault> faultOf(const JudgedTable& t, const std::optional<reach::TableFault>& f) {
    if (!f) return std::nullopt;
    const auto [depthA, depthB] = t.depths[f->index];
    const bool unlaid = t.moves[f->index].judge == nullptr;
    return PathFault{static_cast<PathPart>(f->part), f->row, unlaid ? reach::Feature::MachinedFlank : f->reach.worst,
                     unlaid ? 0.0 : f->reach.excess, depthA, depthB};
}

// The path laid for the parts judged (the approach only where it is judged).
LaidPath laidFor(const InvoluteMoves& g, double pitch, const JudgedParts& parts) {
    return layPath(g, pitch, parts.approach);
}

}  // namespace

std::optional<PathFault> firstFault(const InvoluteMoves& g, double pitch, const JudgedParts& parts) {
    const reach::Judge judge(solidOf(g), reach::ballTool(g.ballRadius));
    const JudgedTable t = tableOf(laidFor(g, pitch, parts), g, parts, &judge);
    return faultOf(t, reach::judgeTable(t.moves));
}

bool MovesHold::operator()(const InvoluteMoves& g, double pitch, const JudgedParts& parts) {
    const reach::Judge judge(solidOf(g), reach::ballTool(g.ballRadius));
    LaidPath path = laidFor(g, pitch, parts);
    const JudgedTable t = tableOf(path, g, parts, &judge);
    // the move that failed last, where this table has it
    std::optional<size_t> first;
    if (failed)
        for (size_t i = 0; i < t.moves.size() && !first; ++i)
            if (t.moves[i].part == static_cast<int32_t>(failed->part) && t.moves[i].row == failed->move) first = i;
    const std::optional<PathFault> fault = faultOf(t, reach::judgeTable(t.moves, reach::TableJudgement::Search, first));
    if (fault) failed = MoveAt{fault->part, fault->move};
    laid.reset();
    if (!fault && parts.approach) laid = std::make_shared<JudgedPath>(JudgedPath{g, pitch, std::move(path)});
    return !fault;
}

reach::FeatureReach pointExcess(const InvoluteMoves& g, double pitch) {
    const reach::Judge judge(solidOf(g), reach::ballTool(g.ballRadius));
    JudgedParts points{false, true, true};
    points.pointsOnly = true;
    points.untouchedOnly = true;
    const JudgedTable t = tableOf(layPath(g, pitch, false), g, points, &judge);
    reach::ReachAtPosition last{{kAnyDepth, kAnyDepth, kAnyDepth, kAnyDepth}, {}};
    reach::FeatureReach excess;
    excess.fill(reach::kNoReach);
    for (const reach::TableMove& move : t.moves) {
        const reach::MoveReach r = judge.along(move.from, move.to, move.allowance, &last, &last);
        for (int32_t i = 0; i < reach::kFeatureCount; ++i)
            excess[i] = std::max(excess[i], r.deepest[i] - move.allowance.atStart[i]);
    }
    return excess;
}

reach::FeatureReach pathReach(const InvoluteMoves& g, double pitch) {
    const reach::GearSolid solid = solidOf(g);
    const reach::Tool ball = reach::ballTool(g.ballRadius);
    reach::FeatureReach deepest;
    deepest.fill(reach::kNoReach);
    const reach::Judge judge(solid, ball);
    for (const reach::TableMove& move : tableOf(layPath(g, pitch), g, JudgedParts{}, &judge).moves) {
        if (move.judge == nullptr) break;
        const reach::MoveReach r = reach::reachAlong(solid, ball, move.from, move.to, reach::measuring());
        for (int32_t i = 0; i < reach::kFeatureCount; ++i) deepest[i] = std::max(deepest[i], r.deepest[i]);
    }
    return deepest;
}

}  // namespace zel::paths::DiaApp::detail
