// DiaApp: where the ball goes along the path as the machine runs it (the approach, the involute
// part and the retract), judged against the gear by geometry::reach.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/constants.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"

namespace zel::paths::DiaApp::detail {

namespace reach = geometry::reach;

namespace {

// The program's section leaves the tooth by bringing X to the outside radius plus this much
// (the outside diameter plus 10 on a diameter axis).
constexpr double kRetractClearance = 5.0;  // mm, on the radius

// The X of an approach start that does not lie on its circle: no position to judge.
constexpr double kUnlaid = std::numeric_limits<double>::infinity();
bool laid(const reach::MachinePosition& p) { return p.x != kUnlaid; }

bool samePlace(const reach::MachinePosition& a, const reach::MachinePosition& b) {
    return a.c == b.c && a.x == b.x && a.y == b.y && a.z == b.z;
}

// The machined flank's allowance where only what the path does not machine is judged.
constexpr double kAnyDepth = std::numeric_limits<double>::infinity();

// A row of the coordinate table with the depth set there: C (degrees), the turned X and Y, Z.
struct Row {
    reach::MachinePosition at;
    double depth;
};

// The point (x, y) of the face's section turned by C into the table's X and Y, its C turned on by
// the helix at z as the path turns it (setRow).
reach::MachinePosition turned(double x, double y, double cDeg, double z, double twist) {
    const double gamma = cDeg * core::PI / 180.0;
    const double c = std::cos(gamma), s = std::sin(gamma);
    return {twist == 0.0 ? cDeg : cDeg + reach::helixTurnDegrees(twist, z), x * c + y * s, -x * s + y * c, z};
}

// The involute point k of n, as the path computes it.
Row involuteRow(const InvoluteMoves& g, double pitch, int64_t k, int64_t n) {
    const double share = static_cast<double>(k) / static_cast<double>(n);
    const double depth = g.startDepth + share * (g.endDepth - g.startDepth);
    const BallCentre ball = ballCentre(g.rb, g.sw, g.alpha0 + static_cast<double>(k) * pitch, g.ballRadius - depth);
    const double c = g.startC + share * (g.endC - g.startC) - ball.beta * 180.0 / core::PI;
    return {turned(ball.x, ball.y, c, g.startZ + share * (g.endZ - g.startZ), g.twist), depth};
}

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

// Runs `judge`(part, move, from, to, depth at from, depth at to) over the moves of the parts, in
// the machine's order, until it returns true; false when no move did (or a part cannot be laid:
// the approach's start off its circle is true at once).
template <class Judge>
bool forEachMove(const InvoluteMoves& g, double pitch, const JudgedParts& parts, const Judge& judge) {
    const int64_t n = static_cast<int64_t>(involuteStepCount(g.alpha0, g.alpha1, pitch));
    const Row first = involuteRow(g, pitch, 0, n);
    const auto within = [&](const reach::MachinePosition& a, const reach::MachinePosition& b) {
        return std::hypot(a.x, a.y) <= parts.within || std::hypot(b.x, b.y) <= parts.within;
    };
    if (parts.approach) {
        // the approach on the circle through the first involute point, as the path lays it
        const int64_t m = static_cast<int64_t>(approachPointCount(g.approachStartC, g.startC));
        const BallCentre ball = ballCentre(g.rb, g.sw, g.alpha0, g.ballRadius - g.startDepth);
        const double rm = std::hypot(ball.x, ball.y);
        const double c0 = -ball.beta * 180.0 / core::PI + g.approachStartC;
        const auto approachRow = [&](int64_t j) {
            const double f = static_cast<double>(j) / static_cast<double>(m);
            const double x = ball.x + g.approachXOffset * (1.0 - f);
            const double y2 = rm * rm - x * x;
            const double y = std::sqrt(std::max(0.0, y2));
            return std::pair{turned(x, y, c0 + f * (g.startC - g.approachStartC),
                                    g.approachStartZ + f * (g.startZ - g.approachStartZ), g.twist),
                             y2 >= 0.0};
        };
        auto [a, onCircle] = approachRow(0);
        if (!onCircle) {
            a.x = kUnlaid;
            return judge(PathPart::Approach, 0, a, a, g.startDepth, g.startDepth);
        }
        for (int64_t j = 0; j < m; ++j) {
            const reach::MachinePosition b = j + 1 == m ? first.at : approachRow(j + 1).first;
            if (within(a, b) && judge(PathPart::Approach, j, a, b, g.startDepth, g.startDepth)) return true;
            a = b;
        }
    }
    Row a = first;
    if (parts.involute) {
        for (int64_t k = 1; k <= n; ++k) {
            const Row b = involuteRow(g, pitch, k, n);
            if (within(a.at, b.at) && judge(PathPart::Involute, k - 1, a.at, b.at, a.depth, b.depth)) return true;
            a = b;
        }
    } else {
        a = involuteRow(g, pitch, n, n);
    }
    if (parts.retract) {
        reach::MachinePosition out = a.at;
        out.y = g.tipRadius + kRetractClearance;
        if (out.y > a.at.y && within(a.at, out) && judge(PathPart::Retract, 0, a.at, out, a.depth, a.depth))
            return true;
    }
    return false;
}

}  // namespace

namespace {

// The first fault among the moves of the parts that `only` lets through, in the machine's order.
// For a search (`search`), which asks only whether the parts hold and which move failed: each move's
// judgement ends at its first position beyond the allowance, and the fault's feature and excess
// are those of the positions taken.
template <class Only>
std::optional<PathFault> faultAmong(const InvoluteMoves& g, double pitch, const JudgedParts& parts, const Only& only,
                                    bool search = false) {
    const reach::Judge judge(solidOf(g), reach::ballTool(g.ballRadius));
    // the reach where the last move ended, where the next one starts
    reach::ReachAtPosition last{{kUnlaid, kUnlaid, kUnlaid, kUnlaid}, {}};
    std::optional<PathFault> fault;
    forEachMove(g, pitch, parts,
                [&](PathPart part, int64_t move, const reach::MachinePosition& a, const reach::MachinePosition& b,
                    double depthA, double depthB) {
                    if (!only(part, move)) return false;
                    if (!laid(a)) {
                        fault = PathFault{part, move, reach::Feature::MachinedFlank, 0.0, depthA, depthB};
                        return true;
                    }
                    const auto judged = [&](const reach::MachinePosition& from, const reach::MachinePosition& to) {
                        reach::Allowance allowance = reach::machining(depthA, depthB);
                        if (parts.untouchedOnly) {
                            reach::at(allowance.atStart, reach::Feature::MachinedFlank) = kAnyDepth;
                            reach::at(allowance.atEnd, reach::Feature::MachinedFlank) = kAnyDepth;
                        }
                        // a move of the involute part passes the stretches that the flank's curvature shows
                        // to hold; a fault is the one the judgement finds on the whole move
                        const reach::ReachAtPosition atFrom = last;
                        reach::MoveReach r = judge.along(from, to, allowance, &atFrom, &last,
                                                         part == PathPart::Involute && !samePlace(from, to), search);
                        if (r.holds()) return false;
                        if (r.curvedStretches > 0 && !search) r = judge.along(from, to, allowance, &atFrom, &last);
                        fault = PathFault{part, move, r.worst, r.excess, depthA, depthB};
                        return true;
                    };
                    // the retract is no pitch's chord: judged whole among the points
                    if (!parts.pointsOnly || part == PathPart::Retract) return judged(a, b);
                    return judged(a, a) || judged(b, b);
                });
    return fault;
}

}  // namespace

std::optional<PathFault> firstFault(const InvoluteMoves& g, double pitch, const JudgedParts& parts) {
    return faultAmong(g, pitch, parts, [](PathPart, int64_t) { return true; });
}

bool MovesHold::operator()(const InvoluteMoves& g, double pitch, const JudgedParts& parts) {
    if (failed) {
        const MoveAt again = *failed;
        const auto isAgain = [&again](PathPart part, int64_t move) { return part == again.part && move == again.move; };
        if (faultAmong(g, pitch, parts, isAgain, true)) return false;
        // the others (that one holds)
        const std::optional<PathFault> fault = faultAmong(
            g, pitch, parts, [&isAgain](PathPart part, int64_t move) { return !isAgain(part, move); }, true);
        if (fault) failed = MoveAt{fault->part, fault->move};
        return !fault;
    }
    const std::optional<PathFault> fault = faultAmong(
        g, pitch, parts, [](PathPart, int64_t) { return true; }, true);
    if (fault) failed = MoveAt{fault->part, fault->move};
    return !fault;
}

reach::FeatureReach pointExcess(const InvoluteMoves& g, double pitch) {
    const reach::Judge judge(solidOf(g), reach::ballTool(g.ballRadius));
    reach::ReachAtPosition last{{kUnlaid, kUnlaid, kUnlaid, kUnlaid}, {}};
    reach::FeatureReach excess;
    excess.fill(reach::kNoReach);
    const auto take = [&](const reach::MachinePosition& from, const reach::MachinePosition& to) {
        reach::Allowance allowance = reach::untouched();
        reach::at(allowance.atStart, reach::Feature::MachinedFlank) = kAnyDepth;
        reach::at(allowance.atEnd, reach::Feature::MachinedFlank) = kAnyDepth;
        const reach::MoveReach r = judge.along(from, to, allowance, &last, &last);
        for (int32_t i = 0; i < reach::kFeatureCount; ++i)
            excess[i] = std::max(excess[i], r.deepest[i] - allowance.atStart[i]);
    };
    forEachMove(
        g, pitch, JudgedParts{false, true, true},
        [&](PathPart part, int64_t, const reach::MachinePosition& a, const reach::MachinePosition& b, double, double) {
            if (part == PathPart::Retract) {
                take(a, b);
            } else {
                take(a, a);
                take(b, b);
            }
            return false;
        });
    return excess;
}

reach::FeatureReach pathReach(const InvoluteMoves& g, double pitch) {
    const reach::GearSolid solid = solidOf(g);
    const reach::Tool ball = reach::ballTool(g.ballRadius);
    reach::FeatureReach deepest;
    deepest.fill(reach::kNoReach);
    forEachMove(
        g, pitch, JudgedParts{},
        [&](PathPart, int64_t, const reach::MachinePosition& a, const reach::MachinePosition& b, double, double) {
            const reach::MoveReach r = reach::reachAlong(solid, ball, a, b, reach::measuring());
            for (int32_t i = 0; i < reach::kFeatureCount; ++i) deepest[i] = std::max(deepest[i], r.deepest[i]);
            return false;
        });
    return deepest;
}

}  // namespace zel::paths::DiaApp::detail
