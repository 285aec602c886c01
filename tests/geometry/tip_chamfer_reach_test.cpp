// The semitopping's end mill held against the gear: its flank on the chamfer's line, shifted into
// the tooth or away from it, on either flank, and along a stroke through the gear's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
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
        const TipChamferReach written =
            tipChamferStrokeReach(right, chamfer, tool, nullptr, {at.c, at.x, at.y, 3.0}, {at.c, at.x, at.y, -25.0});
        EXPECT_NEAR(written.pastChamfer, shift, 1e-9);
        EXPECT_NEAR(written.untouched, r.untouched, 1e-9);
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
// stands), tipChamferStrokeReach (a stroke) or tipChamferReachAlong (another move), bit for bit;
// the last move of a table is judged (the table without it holds), and what the chamfer does not
// machine is held to the move's allowance.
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
    // a stroke down through the gear: tipChamferStrokeReach's figures; a move that also moves X,
    // tipChamferReachAlong's
    MachinePosition from = line.at(0.05), to = from;
    from.z = 3.0;
    to.z = -25.0;
    const TipChamferReach stroke = tipChamferStrokeReach(right, line.chamfer, line.tool, nullptr, from, to);
    const std::vector<TableMove> strokes{{&judge, from, to, untouched(), 2, 3, false}};
    const std::optional<TableFault> along = judgeTable(strokes);
    ASSERT_TRUE(along);
    EXPECT_EQ(along->reach.excess, stroke.untouched - kUntouchedAllowance);
    EXPECT_EQ(along->reach.worstAt, stroke.worstAt);
    to.x += 0.01;
    const TipChamferReach turning = tipChamferReachAlong(right, line.chamfer, line.tool, from, to);
    const std::optional<TableFault> turned =
        judgeTable(std::vector<TableMove>{{&judge, from, to, untouched(), 2, 3, false}});
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->reach.excess, turning.untouched - kUntouchedAllowance);
    EXPECT_EQ(turned->reach.worstAt, turning.worstAt);
}

// A stroke through a helical gear 40° at the pitch circle (a right hand: its sections turn by
// -tan 40° / 20 per mm into the gear) as the machine runs it, C and Z straight from its start to its
// end, the end mill on the chamfer's line at the face. The reference: the end mill standing every
// 0.4 mm along the stroke, each of its slices (slicesBetween over its whole span) taken where its
// level lies within the gear's length, on the section of that level. A stroke whose C follows the
// helix reaches exactly that: through the gear, on a gear 0.5 wide (which the end mill's flank
// spans), from above the face down to 0.5 into the gear (what the part within reaches); above the
// face and below the back face, nothing. One whose C turns 0.2° off the helix by its end reaches
// it within the move's tolerance, deepest near the back face where C stands furthest off (turned
// into the tooth; near the face, where above it C is off the other way, turned away). Standing at
// one depth within the length the end mill reaches what the stroke along the helix does through
// the gear, but 0.05 less than the stroke turned into the tooth, and on the narrow gear 0.08 less
// past the chamfer's line than the levels its stroke passes.
TEST(TipChamferReach, AStrokeIsJudgedFromItsStartToItsEndAtEveryLevelItSpans) {
    const OnTheLine line;
    const double twist = -std::tan(40 * kDeg) / 20.0;
    const double turnPerMm = twist / kDeg;  // C's turn with the helix, degrees per mm of Z
    const Tool levels = slicesBetween(line.tool, -kNoWidth, kNoWidth);
    const auto reference = [&](const GearSolid& g, const MachinePosition& from, const MachinePosition& to) {
        TipChamferReach most;
        const int32_t n = static_cast<int32_t>(std::ceil(std::fabs(to.z - from.z) / 0.4));
        for (int32_t i = 0; i <= n; ++i) {
            const double f = static_cast<double>(i) / n;
            const MachinePosition p{from.c + f * (to.c - from.c), from.x, from.y, from.z + f * (to.z - from.z)};
            Tool within;
            for (const Ball& s : levels)
                if (p.z + s.z <= 0.0 && p.z + s.z >= -g.width) within.push_back(s);
            if (within.empty()) continue;
            const TipChamferReach r = tipChamferReachAt(g, line.chamfer, within, p);
            if (r.untouched > most.untouched) {
                most.untouched = r.untouched;
                most.worstAt = f;
            }
            most.pastChamfer = std::max(most.pastChamfer, r.pastChamfer);
        }
        return most;
    };
    struct Case {
        const char* name;
        double width, z0, z1, offHelix;  // offHelix: C's turn off the helix at the end (degrees)
    };
    const Case cases[] = {
        {"through the gear", 20, 3, -23, 0},        {"a narrow gear", 0.5, 3, -3.5, 0},
        {"into the gear", 20, 3, -0.5, 0},          {"above the face", 20, 8, 1.4, 0},
        {"below the back face", 20, -21.4, -30, 0}, {"turned into the tooth", 20, 3, -23, -0.2},
        {"turned away", 20, 3, -23, 0.2},
    };
    for (const bool left : {false, true}) {
        GearSolid g = demoGear(left);
        g.twistPerDepth = twist;
        // the end mill at the depth z with C following the helix from its place at the face (the
        // left flank's, the mirror image there, turns the same way along Z)
        MachinePosition face = line.at(0.0);
        if (left) face = {-face.c, -face.x, face.y, face.z};
        const auto onTheHelix = [&](double z) { return MachinePosition{face.c - turnPerMm * z, face.x, face.y, z}; };
        const double intoTheTooth = left ? -1.0 : 1.0;
        std::vector<TipChamferReach> judged;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(left ? "left: " : "right: ") + c.name);
            g.width = c.width;
            const MachinePosition from = onTheHelix(c.z0);
            MachinePosition to = onTheHelix(c.z1);
            to.c += intoTheTooth * c.offHelix;
            const TipChamferReach r = tipChamferStrokeReach(g, line.chamfer, line.tool, &levels, from, to);
            const TipChamferReach expected = reference(g, from, to);
            const double tolerance = c.offHelix == 0.0 ? 1e-12 : kMoveTolerance;
            if (c.z1 > 1.3 || c.z0 < -21.3) {
                EXPECT_EQ(r.untouched, kNoReach);
                EXPECT_EQ(r.pastChamfer, kNoReach);
            } else {
                EXPECT_NEAR(r.untouched, expected.untouched, tolerance);
                EXPECT_NEAR(r.pastChamfer, expected.pastChamfer, tolerance);
            }
            // the slices shared or the stroke's own, the same
            const TipChamferReach own = tipChamferStrokeReach(g, line.chamfer, line.tool, nullptr, from, to);
            EXPECT_EQ(own.untouched, r.untouched);
            EXPECT_EQ(own.pastChamfer, r.pastChamfer);
            judged.push_back(r);
        }
        // where the stroke turned off the helix reaches deepest
        EXPECT_GT(judged[5].worstAt, 0.8);
        EXPECT_LT(judged[6].worstAt, 0.2);
        // standing at one depth within the length
        const auto oneDepth = [&](double width, double z) {
            g.width = width;
            return tipChamferReachAt(g, line.chamfer, atLevels(line.tool, z, width), onTheHelix(z));
        };
        const TipChamferReach middle = oneDepth(20, -10);
        EXPECT_NEAR(middle.untouched, judged[0].untouched, 1e-12);
        EXPECT_NEAR(middle.pastChamfer, judged[0].pastChamfer, 1e-12);
        EXPECT_GT(judged[5].untouched, middle.untouched + 0.04);
        EXPECT_GT(judged[5].pastChamfer, middle.pastChamfer + 0.04);
        const TipChamferReach narrowMiddle = oneDepth(0.5, -0.25);
        EXPECT_GT(judged[1].pastChamfer, narrowMiddle.pastChamfer + 0.05);
    }
}

}  // namespace
}  // namespace zel::geometry::reach
