// The semitopping's end mill judged against the gear: what the chamfer does not machine by the one
// judgement of tool_reach, the chamfered corner by the chamfer's line.
#include "geometry/tip_chamfer_reach.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace zel::geometry::reach {

namespace {

constexpr double kDegree = kPi / 180.0;
// The points of the tip round taken into the end mill's profile, and the balls of a flat tip's
// ring per millimetre of its circumference (bounded).
constexpr int32_t kRoundPoints = 8;
constexpr double kRingBallsPerMm = 40.0;
constexpr int32_t kRingBallsMost = 2000;

// The chamfer's line in the face's section of the machined right flank: its start on the flank,
// its direction outward, the normal into the tooth and its length to the tip circle.
struct Line {
    double sx, sy, dx, dy, nx, ny, length;
};
Line lineOf(const GearSolid& g, const TipChamfer& c) {
    const double r = c.startRadius;
    const double rollAngle = r > g.baseRadius ? std::acos(g.baseRadius / r) : 0.0;
    const double phi = g.baseSpaceWidthAngle / 2.0 + (std::tan(rollAngle) - rollAngle);
    const double ux = std::sin(phi), uy = std::cos(phi);   // along the radius
    const double vx = std::cos(phi), vy = -std::sin(phi);  // across it, into the tooth
    const double ca = std::cos(c.pressureAngle), sa = std::sin(c.pressureAngle);
    Line l{r * ux, r * uy, ca * ux + sa * vx, ca * uy + sa * vy, -sa * ux + ca * vx, -sa * uy + ca * vy, 0.0};
    const double along = l.sx * l.dx + l.sy * l.dy;
    l.length = -along + std::sqrt(std::max(0.0, along * along - r * r + g.tipRadius * g.tipRadius));
    return l;
}

// How far past the line the tool at the position cuts the machined tooth: each ball's section
// within the gear's length (its radius less the distance beyond a face), where its centre lies
// off the line's stretch from the flank to the tip circle by no more than that radius.
double pastLine(const GearSolid& g, const Line& l, const Tool& tool, const MachinePosition& at) {
    const double gamma = at.c * kDegree;
    const double cg = std::cos(gamma), sg = std::sin(gamma);
    double deepest = kNoReach;
    for (const Ball& b : tool) {
        const double z = at.z + b.z;
        const double e = z > 0.0 ? z : (z < -g.width ? -g.width - z : 0.0);
        if (!(e < b.radius)) continue;
        const double rho = std::sqrt(b.radius * b.radius - e * e);
        const double mx = at.x + b.x, my = at.y + b.y;
        double x = mx * cg - my * sg, y = mx * sg + my * cg;
        double twist = g.twistPerDepth;
        if (g.leftFlank) {
            x = -x;
            twist = -twist;
        }
        const double a = -twist * std::clamp(-z, 0.0, g.width);
        const double px = x * std::cos(a) - y * std::sin(a), py = x * std::sin(a) + y * std::cos(a);
        const double t = (px - l.sx) * l.dx + (py - l.sy) * l.dy;
        if (t < -rho || t > l.length + rho) continue;
        deepest = std::max(deepest, rho + (px - l.sx) * l.nx + (py - l.sy) * l.ny);
    }
    return deepest;
}

// What the chamfer does not machine: everything below its start (the gear cut down to that
// radius) and, above it, every feature but the machined tooth's corner.
GearSolid belowStart(GearSolid g, const TipChamfer& c) {
    g.tipRadius = std::min(g.tipRadius, c.startRadius);
    return g;
}
Allowance beyondTheCorner() {
    Allowance a = untouched();
    at(a.atStart, Feature::MachinedFlank) = std::numeric_limits<double>::infinity();
    at(a.atEnd, Feature::MachinedFlank) = std::numeric_limits<double>::infinity();
    return a;
}
void foldUntouched(TipChamferReach& into, const FeatureReach& r, bool corner) {
    for (int32_t i = 0; i < kFeatureCount; ++i) {
        const Feature f = static_cast<Feature>(i);
        if (corner && f == Feature::MachinedFlank) continue;
        if (r[i] > into.untouched) {
            into.untouched = r[i];
            into.feature = f;
        }
    }
}

// The reach of what the chamfer does not machine on the solid `g` (the gear cut down to the
// chamfer's start, or the whole gear beyond `corner`), folded in by the balls nearest it first: a
// ball within the gear's length that lies wholly beyond the solid's tip cylinder reaches every
// feature by at most its radius less its centre's distance from that cylinder (below 0), so where
// that bound lies below the deepest reach already folded in it changes nothing and is passed over.
// The other balls are taken first, then these kNearestFirst at a time in the order of their
// bounds.
constexpr size_t kNearestFirst = 4;
void foldNearestFirst(TipChamferReach& into, const GearSolid& g, const Tool& tool, const MachinePosition& at,
                      bool corner) {
    std::vector<std::pair<double, size_t>> order;
    order.reserve(tool.size());
    for (size_t i = 0; i < tool.size(); ++i) {
        const Ball& b = tool[i];
        const double z = at.z + b.z;
        const bool within = z - b.radius >= -g.width && z + b.radius <= 0.0;
        const double bound = b.radius - (std::hypot(at.x + b.x, at.y + b.y) - g.tipRadius);
        order.emplace_back(within && bound < 0.0 ? bound : std::numeric_limits<double>::infinity(), i);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Tool taken;
    for (size_t i = 0; i < order.size(); i += kNearestFirst) {
        if (order[i].first < into.untouched) break;
        taken.clear();
        for (size_t j = i; j < std::min(order.size(), i + kNearestFirst); ++j) taken.push_back(tool[order[j].second]);
        foldUntouched(into, reachOfBalls(g, taken, at), corner);
    }
}

}  // namespace

Tool radialEndMill(double noseRadius, double virtualTipWidth, double flankAngleDeg, double height) {
    const double r = noseRadius, theta = flankAngleDeg * kDegree;
    const double centre = std::max(0.0, virtualTipWidth / 2.0 - r * std::tan(kPi / 4.0 - theta / 2.0));
    const double tangent = r - r * std::sin(theta);
    std::vector<std::pair<double, double>> profile{{0.0, 0.0}};  // the tip's plane from the axis
    for (int32_t i = 0; i <= kRoundPoints; ++i) {
        const double y = tangent * i / kRoundPoints;
        profile.emplace_back(y, centre + std::sqrt(std::max(0.0, r * r - (y - r) * (y - r))));
    }
    if (height > tangent) profile.emplace_back(height, virtualTipWidth / 2.0 + height * std::tan(theta));
    Tool tool = revolvedTool(profile, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, kCutterSpacing);
    const int32_t count = centre > 0.0
                              ? static_cast<int32_t>(std::clamp(std::ceil(2.0 * kPi * centre * kRingBallsPerMm), 1.0,
                                                                static_cast<double>(kRingBallsMost)))
                              : 1;
    for (int32_t k = 0; k < count; ++k) {
        const double phi = 2.0 * kPi * k / count;
        tool.push_back({centre * std::cos(phi), r, centre * std::sin(phi), r});
    }
    return tool;
}

Tool atLevels(const Tool& tool, double z, double width) { return slicesBetween(tool, -width - z, -z); }

Tool slicesBetween(const Tool& tool, double low, double high) {
    Tool slices;
    for (const Ball& b : tool) {
        const double from = std::max(b.z - b.radius, low), to = std::min(b.z + b.radius, high);
        if (!(to >= from)) continue;
        const int32_t n = static_cast<int32_t>(std::ceil((to - from) / kLevelSpacing));
        for (int32_t k = 0; k <= n; ++k) {
            const double level = n > 0 ? from + (to - from) * k / n : from;
            const double dz = level - b.z;
            slices.push_back({b.x, b.y, level, std::sqrt(std::max(0.0, b.radius * b.radius - dz * dz))});
        }
    }
    return slices;
}

TipChamferReach tipChamferReachAt(const GearSolid& gear, const TipChamfer& chamfer, const Tool& tool,
                                  const MachinePosition& at) {
    TipChamferReach r;
    foldNearestFirst(r, belowStart(gear, chamfer), tool, at, false);
    foldNearestFirst(r, gear, tool, at, true);
    r.pastChamfer = pastLine(gear, lineOf(gear, chamfer), tool, at);
    return r;
}

TipChamferReach tipChamferReachAlong(const GearSolid& gear, const TipChamfer& chamfer, const Tool& tool,
                                     const MachinePosition& from, const MachinePosition& to) {
    TipChamferReach r;
    const MoveReach below = reachAlong(belowStart(gear, chamfer), tool, from, to, untouched());
    const MoveReach corner = reachAlong(gear, tool, from, to, beyondTheCorner());
    foldUntouched(r, below.deepest, false);
    foldUntouched(r, corner.deepest, true);
    r.worstAt = !below.holds() ? below.worstAt : corner.worstAt;
    // the line's reach changes no faster than the tool's balls move in the gear's frame
    double reachOut = 0.0;
    for (const Ball& b : tool)
        reachOut = std::max(reachOut, std::hypot(std::fabs(b.x) + b.radius, std::fabs(b.y) + b.radius));
    const double radius = std::max(std::hypot(from.x, from.y), std::hypot(to.x, to.y)) + reachOut;
    const double travel = std::hypot(to.x - from.x, to.y - from.y) + std::fabs(to.c - from.c) * kDegree * radius +
                          std::fabs(to.z - from.z) * (1.0 + std::fabs(gear.twistPerDepth) * radius);
    const double pieces = std::ceil(travel / (2.0 * kMoveTolerance));
    const int32_t n =
        pieces > 1.0 ? static_cast<int32_t>(std::min(pieces, static_cast<double>(kMostPositionsPerMove))) : 1;
    const Line line = lineOf(gear, chamfer);
    for (int32_t i = 0; i <= n; ++i) {
        const double f = static_cast<double>(i) / n;
        const MachinePosition p{from.c + f * (to.c - from.c), from.x + f * (to.x - from.x),
                                from.y + f * (to.y - from.y), from.z + f * (to.z - from.z)};
        const double past = pastLine(gear, line, tool, p);
        if (past > r.pastChamfer) {
            r.pastChamfer = past;
            if (r.untouched <= kUntouchedAllowance) r.worstAt = f;
        }
    }
    return r;
}

TipChamferReach tipChamferStrokeReach(const GearSolid& gear, const TipChamfer& chamfer, const Tool& tool,
                                      const Tool* levels, const MachinePosition& from, const MachinePosition& to) {
    TipChamferReach r;
    // the levels the end mill spans (heights from its point) and how far out its balls reach
    double low = std::numeric_limits<double>::infinity(), high = -low, reachOut = 0.0;
    for (const Ball& b : tool) {
        low = std::min(low, b.z - b.radius);
        high = std::max(high, b.z + b.radius);
        reachOut = std::max(reachOut, std::hypot(std::fabs(b.x) + b.radius, std::fabs(b.y) + b.radius));
    }
    if (!(high >= low)) return r;
    // the part of the stroke on which it spans a level within the length, [-width, 0]
    const double dz = to.z - from.z;
    double f0 = 0.0, f1 = 1.0;
    if (dz != 0.0) {
        f0 = std::clamp((dz > 0.0 ? -gear.width - high - from.z : -low - from.z) / dz, 0.0, 1.0);
        f1 = std::clamp((dz > 0.0 ? -low - from.z : -gear.width - high - from.z) / dz, 0.0, 1.0);
    }
    if (!(f1 >= f0)) return r;
    const auto zAt = [&](double f) { return from.z + f * dz; };
    if (zAt(f0) + low > 0.0 || zAt(f0) + high < -gear.width) return r;
    // C less the helix's turn: the same all along where C follows the helix
    const double turnPerMm = gear.twistPerDepth / kDegree;
    const double departure = (to.c - from.c) + turnPerMm * dz;
    const double travel = std::fabs(departure) * kDegree * (std::hypot(from.x, from.y) + reachOut) * (f1 - f0);
    const double pieces = std::ceil(travel / (2.0 * kMoveTolerance));
    const int32_t n =
        pieces > 1.0 ? static_cast<int32_t>(std::min(pieces, static_cast<double>(kMostPositionsPerMove))) : 1;
    // each piece stands deep in the gear made endless, at C turned with the helix to that depth: the
    // levels taken stand in the sections they stand in on the piece
    GearSolid endless = gear;
    endless.width = kNoWidth;
    const double deep = -(std::max(high, 0.0) + 1.0);
    const bool helical = gear.twistPerDepth != 0.0;
    Tool wholeSpan, some;
    bool first = true;
    for (int32_t i = 0; i < n; ++i) {
        const double fa = f0 + (f1 - f0) * i / n, fb = f0 + (f1 - f0) * (i + 1) / n, fm = (fa + fb) / 2.0;
        const double za = std::min(zAt(fa), zAt(fb)), zb = std::max(zAt(fa), zAt(fb));
        // the slices whose levels lie within the length somewhere on the piece (all of them, or on
        // a spur gear the balls, where the piece passes every level the end mill spans)
        const double lowest = -gear.width - zb, highest = -za;
        const bool every = lowest <= low && highest >= high;
        if ((helical || !every) && levels == nullptr) {
            wholeSpan = slicesBetween(tool, low, high);
            levels = &wholeSpan;
        }
        const Tool* judged = helical ? levels : &tool;
        if (!every) {
            some.clear();
            for (const Ball& b : *levels)
                if (b.z >= lowest && b.z <= highest) some.push_back(b);
            judged = &some;
        }
        const double z = zAt(fm);
        const MachinePosition at{from.c + fm * (to.c - from.c) + turnPerMm * (z - deep), from.x, from.y, deep};
        const TipChamferReach piece = tipChamferReachAt(endless, chamfer, *judged, at);
        const bool deeper = std::max(piece.untouched - kUntouchedAllowance, piece.pastChamfer - kChamferTolerance) >
                            std::max(r.untouched - kUntouchedAllowance, r.pastChamfer - kChamferTolerance);
        if (first || deeper) r.worstAt = fm;
        first = false;
        if (piece.untouched > r.untouched) {
            r.untouched = piece.untouched;
            r.feature = piece.feature;
        }
        r.pastChamfer = std::max(r.pastChamfer, piece.pastChamfer);
    }
    return r;
}

TipChamferJudge::TipChamferJudge(const GearSolid& gear, const TipChamfer& chamfer, std::shared_ptr<const Tool> tool,
                                 std::shared_ptr<const Tool> levels)
    : gear_(gear), chamfer_(chamfer), tool_(std::move(tool)), levels_(std::move(levels)) {}

TipChamferReach TipChamferJudge::reach(const MachinePosition& from, const MachinePosition& to) const {
    const bool stands = from.c == to.c && from.x == to.x && from.y == to.y && from.z == to.z;
    if (stands) return tipChamferReachAt(gear_, chamfer_, *tool_, from);
    if (from.x == to.x && from.y == to.y && from.z != to.z)
        return tipChamferStrokeReach(gear_, chamfer_, *tool_, levels_.get(), from, to);
    return tipChamferReachAlong(gear_, chamfer_, *tool_, from, to);
}

MoveReach TipChamferJudge::along(const MachinePosition& from, const MachinePosition& to, const Allowance& allowance,
                                 const ReachAtPosition*, ReachAtPosition*, bool, bool) const {
    const TipChamferReach r = reach(from, to);
    double allowed = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < kFeatureCount; ++i) allowed = std::min({allowed, allowance.atStart[i], allowance.atEnd[i]});
    MoveReach m{};
    m.deepest.fill(kNoReach);
    m.at.fill(r.worstAt);
    m.deepest[static_cast<int32_t>(r.feature)] = r.untouched;
    at(m.deepest, Feature::MachinedFlank) = std::max(at(m.deepest, Feature::MachinedFlank), r.pastChamfer);
    const double untouchedOver = r.untouched - allowed, pastOver = r.pastChamfer - kChamferTolerance;
    m.worstAt = r.worstAt;
    if (untouchedOver > m.excess) {
        m.excess = untouchedOver;
        m.worst = r.feature;
    }
    if (pastOver > m.excess) {
        m.excess = pastOver;
        m.worst = Feature::MachinedFlank;
    }
    return m;
}

}  // namespace zel::geometry::reach
