// The semitopping's end mill held against the gear: its flank on the chamfer's line, shifted into
// the tooth or away from it, on either flank, and along a stroke through the gear's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "geometry/tip_chamfer_reach.hpp"

namespace zel::geometry::reach {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

double inv(double a) { return std::tan(a) - a; }

// The demo's gear: 20 teeth of module 2, 20°, no shift; tip 44, root 35.
GearSolid demoGear(bool leftFlank) {
    GearSolid g;
    g.teeth = 20;
    g.baseRadius = 20.0 * std::cos(20 * kDeg);
    g.baseSpaceWidthAngle = kPi / 20 - 2.0 * inv(20 * kDeg);
    g.tipRadius = 22;
    g.rootRadius = 17.5;
    g.leftFlank = leftFlank;
    return g;
}

struct V {
    double x, y;
};

// Where the table puts an end mill (axis along the machine's +y, turned by C into the gear's frame)
// whose tooth-side flank, at the height h0 above its tip, lies on the point `on` of a line of
// direction `dir` (the right flank's frame), shifted by `shift` along `normal` (into the tooth).
MachinePosition placeOn(V on, V dir, V normal, double shift, double halfTip, double thetaDeg, double h0) {
    const double psi = std::atan2(dir.x, dir.y);  // the line from the gear's +y towards +x
    const double gamma = thetaDeg * kDeg - psi;
    const V target{on.x + shift * normal.x, on.y + shift * normal.y};
    // the machine's point of the flank, turned back by C
    const V m{target.x * std::cos(gamma) + target.y * std::sin(gamma),
              -target.x * std::sin(gamma) + target.y * std::cos(gamma)};
    return {gamma / kDeg, m.x - (halfTip + h0 * std::tan(thetaDeg * kDeg)), m.y - h0, -5};
}

// The chamfer from the flank's point on diameter 42 at the chamfer involute's angle there (30° at
// the pitch circle: arccos(db2 / dc)), worked out here from the involute, and the demo's end mill
// (R 0.2, a full round, 20°) whose flank, 1 mm above its tip, lies on the line's point halfway to
// the tip circle, shifted by `shift` into the tooth (away from it where negative).
struct OnTheLine {
    const double rs = 21.0;
    const double alphaC = std::acos(20.0 * std::cos(30 * kDeg) / rs);
    const double radius = 0.2, theta = 20, height = 3;
    const double halfTip = radius * std::tan(kPi / 4 - theta * kDeg / 2);  // a full round
    const Tool tool = radialEndMill(radius, 2 * halfTip, theta, height);
    const TipChamfer chamfer{rs, alphaC};
    V mid{}, dir{}, normal{};
    OnTheLine() {
        const GearSolid right = demoGear(false);
        const double phi = right.baseSpaceWidthAngle / 2 + inv(std::acos(right.baseRadius / rs));
        const V s{rs * std::sin(phi), rs * std::cos(phi)};
        const V ur{std::sin(phi), std::cos(phi)}, uphi{std::cos(phi), -std::sin(phi)};
        dir = {std::cos(alphaC) * ur.x + std::sin(alphaC) * uphi.x,
               std::cos(alphaC) * ur.y + std::sin(alphaC) * uphi.y};
        normal = {-std::sin(alphaC) * ur.x + std::cos(alphaC) * uphi.x,
                  -std::sin(alphaC) * ur.y + std::cos(alphaC) * uphi.y};
        const double along = s.x * dir.x + s.y * dir.y;
        const double length = -along + std::sqrt(along * along - rs * rs + 22.0 * 22.0);
        mid = {s.x + dir.x * length / 2, s.y + dir.y * length / 2};
    }
    // (the flank's point at mid-line, 1 mm above the tip: its straight part spans the start)
    MachinePosition at(double shift) const { return placeOn(mid, dir, normal, shift, halfTip, theta, 1.0); }
};

// On the line the tool's flank cuts past it by its shift into the tooth and into the flank's corner
// at the start by the shift; away, it clears both by it. The mirrored table (C, Y negated) on the
// left flank gives the same.
TEST(TipChamferReach, TheFlankOnTheChamfersLineCutsPastItByItsShift) {
    const OnTheLine line;
    const GearSolid right = demoGear(false);
    const Tool& tool = line.tool;
    const TipChamfer& chamfer = line.chamfer;
    const double radius = line.radius;
    for (const double shift : {0.0, 0.05, 0.2, -0.1}) {
        SCOPED_TRACE(shift);
        const MachinePosition at = line.at(shift);
        const TipChamferReach r = tipChamferReachAt(right, chamfer, tool, at);
        EXPECT_NEAR(r.pastChamfer, shift, 1e-9);
        // away from the tooth the start's corner is the nearest of what stays, or lies nearer
        // (within the scallop of the balls that hold the flank: kCutterSpacing² / (8 R), 0.0016)
        if (shift >= 0)
            EXPECT_NEAR(r.untouched, shift, kCutterSpacing * kCutterSpacing / (8 * radius));
        else
            EXPECT_LE(r.untouched, shift + 1e-9);
        EXPECT_EQ(r.feature, Feature::MachinedFlank);
        EXPECT_EQ(r.holds(), shift <= kUntouchedAllowance);
        const MachinePosition mirrored{-at.c, -at.x, at.y, at.z};
        const TipChamferReach l = tipChamferReachAt(demoGear(true), chamfer, tool, mirrored);
        EXPECT_NEAR(l.pastChamfer, r.pastChamfer, 1e-9);
        EXPECT_NEAR(l.untouched, r.untouched, 1e-9);
        // a stroke from above the face down through the gear reaches what the point does
        const TipChamferReach stroke =
            tipChamferReachAlong(right, chamfer, tool, {at.c, at.x, at.y, 3.0}, {at.c, at.x, at.y, -25.0});
        EXPECT_NEAR(stroke.pastChamfer, shift, 1e-9);
        EXPECT_NEAR(stroke.untouched, r.untouched, 1e-9);
    }
}

// The distance of (x, y) from the space's right flank as the judgement's solid has it: the involute
// from the base circle out to the tip and below it the base circle's radial line down to the root,
// both sampled finely.
double fromRightFlank(const GearSolid& g, double x, double y) {
    const double top = std::sqrt(g.tipRadius * g.tipRadius - g.baseRadius * g.baseRadius);
    double best = 1e9;
    constexpr int kSamples = 200000;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = top * i / kSamples;
        const double r = std::hypot(g.baseRadius, t);
        const double phi = g.baseSpaceWidthAngle / 2 + inv(std::atan(t / g.baseRadius));
        best = std::min(best, std::hypot(r * std::sin(phi) - x, r * std::cos(phi) - y));
        const double below = g.rootRadius + (g.baseRadius - g.rootRadius) * i / kSamples;
        const double half = g.baseSpaceWidthAngle / 2;
        best = std::min(best, std::hypot(below * std::sin(half) - x, below * std::cos(half) - y));
    }
    return best;
}

// An end mill's tip round (its full round alone) wider than the space, standing on the space's
// centre line with its centre on radius 19.5 (below the chamfer's start): it reaches both flanks by
// its radius less its distance from them, which is what the chamfer does not machine (the largest
// stays 0.08 above the root circle). The distance is taken from the flank here.
TEST(TipChamferReach, ATipRoundWiderThanTheSpaceReachesBothFlanks) {
    const GearSolid right = demoGear(false);
    const double centre = 19.5;
    const double d = fromRightFlank(right, 0.0, centre);
    const TipChamfer chamfer{21.0, std::acos(20.0 * std::cos(30 * kDeg) / 21.0)};
    for (const double radius : {d - 0.05, d + 0.3, d + 0.6}) {
        SCOPED_TRACE(radius);
        const double full = 2 * radius * std::tan(kPi / 4 - 10 * kDeg);  // a full round at 20°
        const Tool tool = radialEndMill(radius, full, 20, radius * (1 - std::sin(20 * kDeg)));
        const TipChamferReach r = tipChamferReachAt(right, chamfer, tool, {0, 0, centre - radius, -5});
        EXPECT_NEAR(r.untouched, radius - d, 1e-6);
        EXPECT_EQ(r.holds(), radius - d <= kUntouchedAllowance);
    }
}

}  // namespace
}  // namespace zel::geometry::reach

namespace zel::geometry::reach {
namespace {

// The deepest reach of what the chamfer does not machine, taken of every ball on the two solids
// as the header states it: the gear cut down to the chamfer's start (every feature), and the whole
// gear (every feature but the machined flank).
double untouchedOfEveryBall(const GearSolid& g, const TipChamfer& chamfer, const Tool& tool,
                            const MachinePosition& at) {
    GearSolid below = g;
    below.tipRadius = std::min(g.tipRadius, chamfer.startRadius);
    const FeatureReach low = reachAt(below, tool, at), whole = reachAt(g, tool, at);
    double deepest = *std::max_element(low.begin(), low.end());
    for (int32_t i = 1; i < kFeatureCount; ++i) deepest = std::max(deepest, whole[i]);
    return deepest;
}

// The balls beyond the tip cylinders are passed over only where they cannot change the deepest
// reach: the end mill over a grid of places about the chamfer (on it, into the tooth, into the
// space, above the tip circle, beyond the back face), on a spur gear and on a helical one at every
// level it spans, reaches what every ball taken reaches, bit for bit.
TEST(TipChamferReach, TheBallsPassedOverChangeNoReach) {
    const double radius = 0.2, theta = 20;
    const Tool tool = radialEndMill(radius, 2 * radius * std::tan(kPi / 4 - theta * kDeg / 2), theta, 3);
    const TipChamfer chamfer{21.0, std::acos(20.0 * std::cos(30 * kDeg) / 21.0)};
    for (const double twist : {0.0, -0.01}) {
        GearSolid g = demoGear(false);
        g.width = 20;
        g.twistPerDepth = twist;
        for (const double z : {-5.0, -19.5, 0.5}) {
            const Tool judged = twist == 0.0 ? tool : atLevels(tool, z, g.width);
            for (const double c : {-12.0, -4.0, 0.0, 4.0})
                for (const double x : {-2.0, -0.5, 0.0, 1.0})
                    for (const double y : {17.0, 19.5, 20.5, 21.2, 22.5}) {
                        SCOPED_TRACE(testing::Message() << twist << " " << z << " " << c << " " << x << " " << y);
                        const MachinePosition at{c, x, y, z};
                        EXPECT_EQ(tipChamferReachAt(g, chamfer, judged, at).untouched,
                                  untouchedOfEveryBall(g, chamfer, judged, at));
                    }
        }
    }
}

// The tip chamfer judged as a table (judgeTable with its TipChamferJudge): the first move that
// fails is the answer with its part and row, its figures those of tipChamferReachAt (a move that
// stands) or tipChamferReachAlong (a stroke), bit for bit; the last move of a table is judged (the
// table without it holds), and what the chamfer does not machine is held to the move's allowance.
TEST(TipChamferReach, ATableOfTheEndMillsPositionsAnswersItsFirstFault) {
    const OnTheLine line;
    const GearSolid right = demoGear(false);
    const TipChamferJudge judge(right, line.chamfer, std::make_shared<const Tool>(line.tool));
    const auto standing = [&](double shift, int32_t part, int64_t row) {
        const MachinePosition p = line.at(shift);
        return TableMove{&judge, p, p, untouched(), part, row, false};
    };
    std::vector<TableMove> moves{standing(0.0, 0, 0), standing(-0.1, 0, 1), standing(0.005, 1, 0)};
    EXPECT_FALSE(judgeTable(moves));
    moves.push_back(standing(0.05, 1, 7));
    const std::optional<TableFault> fault = judgeTable(moves);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->index, 3u);
    EXPECT_EQ(fault->part, 1);
    EXPECT_EQ(fault->row, 7);
    const TipChamferReach r = tipChamferReachAt(right, line.chamfer, line.tool, moves[3].from);
    EXPECT_EQ(fault->reach.excess, r.untouched - kUntouchedAllowance);
    EXPECT_EQ(fault->reach.worst, r.feature);
    const TipChamferReach again = judge.reach(moves[3].from, moves[3].to);
    EXPECT_EQ(again.untouched, r.untouched);
    EXPECT_EQ(again.pastChamfer, r.pastChamfer);
    EXPECT_EQ(judgeTable(moves, TableJudgement::Worst)->index, 3u);
    // a shift of 0.005 holds within untouched() and not where nothing may be touched
    moves.pop_back();
    moves.back().allowance = measuring();
    ASSERT_TRUE(judgeTable(moves));
    EXPECT_EQ(judgeTable(moves)->index, 2u);
    // a stroke down through the gear: tipChamferReachAlong's figures
    MachinePosition from = line.at(0.05), to = from;
    from.z = 3.0;
    to.z = -25.0;
    const TipChamferReach stroke = tipChamferReachAlong(right, line.chamfer, line.tool, from, to);
    const std::vector<TableMove> strokes{{&judge, from, to, untouched(), 2, 3, false}};
    const std::optional<TableFault> along = judgeTable(strokes);
    ASSERT_TRUE(along);
    EXPECT_EQ(along->reach.excess, stroke.untouched - kUntouchedAllowance);
    EXPECT_EQ(along->reach.worstAt, stroke.worstAt);
}

}  // namespace
}  // namespace zel::geometry::reach
