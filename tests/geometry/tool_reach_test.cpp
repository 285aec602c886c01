// Where the tool goes: the reach of a ball into the gear's solid, at a position and along a move,
// against reaches found independently (the involute sampled densely, the tip arc and the faces by
// hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <numbers>
#include "geometry/tool_reach.hpp"

namespace zel::geometry::reach {
namespace {

constexpr double kPi = std::numbers::pi;

double inv(double a) { return std::tan(a) - a; }

// A spur gear without profile shift: the space half angle at the pitch circle is π/(2z), at the
// base circle less inv αt; the root 1.25 modules below the pitch circle, the tip one above.
GearSolid spurGear(double teeth, double module, double alphaDeg, double width = kNoWidth) {
    const double alpha = alphaDeg * kPi / 180.0;
    GearSolid g;
    g.teeth = teeth;
    g.baseRadius = teeth * module * std::cos(alpha) / 2.0;
    g.baseSpaceWidthAngle = kPi / teeth - 2.0 * inv(alpha);
    g.tipRadius = teeth * module / 2.0 + module;
    g.rootRadius = teeth * module / 2.0 - 1.25 * module;
    g.width = width;
    return g;
}

struct P {
    double x, y;
};

// The point of the space's right flank at roll length t (the involute from the base circle).
P rightFlank(const GearSolid& g, double t) {
    const double rb = g.baseRadius;
    const double r = std::hypot(rb, t);
    const double a = std::atan(t / rb);
    const double phi = g.baseSpaceWidthAngle / 2.0 + inv(a);
    return {r * std::sin(phi), r * std::cos(phi)};
}

// The least distance of (x, y) from the right flank (mirrored: the left), sampled finely from the
// base circle to the tip and then narrowed around the best sample.
double fromFlankSampled(const GearSolid& g, double x, double y, bool left) {
    if (left) x = -x;
    const double top = std::sqrt(g.tipRadius * g.tipRadius - g.baseRadius * g.baseRadius);
    const auto d = [&](double t) {
        const P p = rightFlank(g, t);
        return std::hypot(p.x - x, p.y - y);
    };
    constexpr int kSamples = 20000;
    double bestT = 0, best = d(0);
    for (int i = 1; i <= kSamples; ++i) {
        const double t = top * i / kSamples;
        if (d(t) < best) best = d(bestT = t);
    }
    double lo = std::max(0.0, bestT - top / kSamples), hi = std::min(top, bestT + top / kSamples);
    for (int i = 0; i < 200; ++i) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        (d(m1) < d(m2) ? hi : lo) = (d(m1) < d(m2) ? m2 : m1);
    }
    return d((lo + hi) / 2);
}

// The centre of a ball `offset` off the right flank along its normal at roll length t.
P offFlank(const GearSolid& g, double t, double offset) {
    const P on = rightFlank(g, t);
    const P ahead = rightFlank(g, t + 1e-6), behind = rightFlank(g, t - 1e-6);
    double tx = ahead.x - behind.x, ty = ahead.y - behind.y;
    const double l = std::hypot(tx, ty);
    tx /= l;
    ty /= l;
    // the normal into the space (towards −X at the flank)
    double nx = ty, ny = -tx;
    if (nx > 0) nx = -nx, ny = -ny;
    return {on.x + offset * nx, on.y + offset * ny};
}

MachinePosition at(P p, double z = 0, double c = 0) { return {c, p.x, p.y, z}; }

// A ball on the machined flank's normal, R − depth off it, at the face: it reaches the machined
// flank by the depth, and the opposite flank by R less its distance from that flank (the space's
// width across, less the offset).
TEST(ToolReach, ABallInTheSpaceReachesTheFlanksByItsOffset) {
    struct Case {
        const char* name;
        GearSolid gear;
        double radius, depth, rollShare;  // the flank point's roll from the root's to the tip's, as a share
    };
    const Case cases[] = {
        {"demo, R 0.5 at the start", spurGear(20, 2, 20), 0.5, 0.2, 0.2},
        {"demo, R 2: wider than the space", spurGear(20, 2, 20), 2.0, 0.2, 0.2},
        {"demo, R 1.4", spurGear(20, 2, 20), 1.4, 0.2, 0.2},
        {"30° pressure angle, R 2", spurGear(30, 3, 30), 2.0, 0.2, 0.4},
        {"module 6, 320 teeth, R 5.8", spurGear(320, 6, 20), 5.8, 0.3, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double rb2 = c.gear.baseRadius * c.gear.baseRadius;
        const double top = std::sqrt(c.gear.tipRadius * c.gear.tipRadius - rb2);
        const double low = std::sqrt(std::max(0.0, c.gear.rootRadius * c.gear.rootRadius - rb2));
        const P centre = offFlank(c.gear, low + c.rollShare * (top - low), c.radius - c.depth);
        const FeatureReach r = reachAt(c.gear, ballTool(c.radius), at(centre));
        EXPECT_NEAR(at(r, Feature::MachinedFlank), c.depth, 1e-9);
        const double opposite = c.radius - fromFlankSampled(c.gear, centre.x, centre.y, true);
        EXPECT_NEAR(at(r, Feature::OppositeFlank), opposite, 1e-9);
        EXPECT_EQ(at(r, Feature::FrontFace), kNoReach);  // the edge belongs to the flanks
    }
    // the demo's R 2 reaches across the space, R 1.2 clears it
    const GearSolid demo = spurGear(20, 2, 20);
    const double top = std::sqrt(22.0 * 22.0 - demo.baseRadius * demo.baseRadius);
    EXPECT_GT(at(reachAt(demo, ballTool(2.0), at(offFlank(demo, 0.2 * top, 1.8))), Feature::OppositeFlank), 1.0);
    EXPECT_LT(at(reachAt(demo, ballTool(1.2), at(offFlank(demo, 0.2 * top, 1.0))), Feature::OppositeFlank), 0.0);
}

// The section of a ball above or below the face is narrower: a centre e above the face reaches
// the flank by √(R² − e²) − offset; above the ball's radius it reaches nothing.
TEST(ToolReach, ABallAboveTheFaceReachesByItsSectionAtTheFace) {
    const GearSolid g = spurGear(20, 2, 20);
    const P centre = offFlank(g, 3.0, 0.3);
    for (double e : {0.0, 0.2, 0.4, 0.49}) {
        SCOPED_TRACE(e);
        const FeatureReach r = reachAt(g, ballTool(0.5), at(centre, e));
        EXPECT_NEAR(at(r, Feature::MachinedFlank), std::sqrt(0.25 - e * e) - 0.3, 1e-9);
    }
    EXPECT_LT(at(reachAt(g, ballTool(0.5), at(centre, 0.6)), Feature::MachinedFlank), 0.0);
    // inside the gear's length the whole radius
    EXPECT_NEAR(at(reachAt(g, ballTool(0.5), at(centre, -3)), Feature::MachinedFlank), 0.2, 1e-9);
}

// A centre inside the tooth, at the face: the machined flank by the radius plus its depth inside
// (the approach over the tooth); over the tooth's middle, the face by a plunge.
TEST(ToolReach, ACentreInsideTheToothReachesByRadiusPlusDepth) {
    const GearSolid g = spurGear(20, 2, 20);
    const P centre = offFlank(g, 3.0, -1.19);
    EXPECT_NEAR(at(reachAt(g, ballTool(0.5), at(centre)), Feature::MachinedFlank), 1.69, 1e-9);
    // the opposite tooth's middle line, 0.3 above the face: a plunge of R − 0.3 into the face
    const double mid = -kPi / 20.0;
    const P over{20.0 * std::sin(mid), 20.0 * std::cos(mid)};
    EXPECT_NEAR(at(reachAt(g, ballTool(0.5), at(over, 0.3)), Feature::FrontFace), 0.2, 1e-12);
    Feature nearest{};
    EXPECT_NEAR(signedDistance(g, over.x, over.y, 0.3, &nearest), 0.3, 1e-12);
    EXPECT_EQ(nearest, Feature::FrontFace);
}

// Two positions that clear the opposite tooth's tip by 0.02, over its middle (a gear of module 10
// with 10 teeth, whose tip spans ±0.049 rad): the straight move between them dips to ρ·cos δ from
// the axis and cuts the tip by R − (ρ cos δ − ra); the same two points joined by a turn of C alone
// keep their radius and clear it all along.
TEST(ToolReach, AMoveBetweenTwoSafePointsThatCutsTheTipIsCaught) {
    const GearSolid g = spurGear(10, 10, 20);
    const double radius = 0.5, rho = 60.0 + radius + 0.02;
    const double mid = -kPi / 10.0, delta = 0.04;
    const P a{rho * std::sin(mid - delta), rho * std::cos(mid - delta)};
    const P b{rho * std::sin(mid + delta), rho * std::cos(mid + delta)};
    const Tool ball = ballTool(radius);
    EXPECT_NEAR(at(reachAt(g, ball, at(a)), Feature::Tip), -0.02, 1e-12);
    EXPECT_NEAR(at(reachAt(g, ball, at(b)), Feature::Tip), -0.02, 1e-12);

    const MoveReach straight = reachAlong(g, ball, at(a), at(b), untouched());
    const double expected = radius - (rho * std::cos(delta) - 60.0);  // 0.0284
    EXPECT_FALSE(straight.holds());
    EXPECT_EQ(straight.worst, Feature::Tip);
    EXPECT_LE(at(straight.deepest, Feature::Tip), expected + 1e-12);
    EXPECT_GE(at(straight.deepest, Feature::Tip), expected - straight.tolerance);
    EXPECT_LE(straight.tolerance, kMoveTolerance);
    EXPECT_NEAR(straight.at[static_cast<int>(Feature::Tip)], 0.5, 0.01);

    // the machine's point stands at (0, ρ) and C turns the gear under it: an arc, not a chord
    const P still{0.0, rho};
    const double c0 = -(mid - delta) * 180.0 / kPi, c1 = -(mid + delta) * 180.0 / kPi;
    const MoveReach turned = reachAlong(g, ball, at(still, 0, c0), at(still, 0, c1), untouched());
    EXPECT_TRUE(turned.holds());
    EXPECT_NEAR(at(turned.deepest, Feature::Tip), -0.02, 1e-9);
}

// On a helical gear the section at a depth a is the face's turned by the twist of a: the ball set
// off the flank turned by that twist reaches it by the depth set, for either hand; the other
// hand's turn misses it. A right hand turns from Y towards X.
TEST(ToolReach, AHelicalGearOfEachHandTurnsItsSectionsByTheLead) {
    EXPECT_LT(twistPerDepth(300.0, true), 0.0);
    EXPECT_NEAR(twistPerDepth(300.0, false), 2.0 * kPi / 300.0, 1e-15);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right hand" : "left hand");
        GearSolid g = spurGear(20, 2, 20, 20.0);
        g.twistPerDepth = twistPerDepth(300.0, right);
        const P face = offFlank(g, 3.0, 0.3);
        const double depth = 8.0, turn = g.twistPerDepth * depth;
        const P turnedPoint{face.x * std::cos(turn) - face.y * std::sin(turn),
                            face.x * std::sin(turn) + face.y * std::cos(turn)};
        EXPECT_NEAR(at(reachAt(g, ballTool(0.5), at(turnedPoint, -depth)), Feature::MachinedFlank), 0.2, 1e-9);
        const P wrong{face.x * std::cos(-turn) - face.y * std::sin(-turn),
                      face.x * std::sin(-turn) + face.y * std::cos(-turn)};
        const FeatureReach missed = reachAt(g, ballTool(0.5), at(wrong, -depth));
        EXPECT_GT(std::fabs(at(missed, Feature::MachinedFlank) - 0.2), 0.5);
        // the left flank is the mirror image, with the turn mirrored too
        // (the gear whose mirror image is g has the other hand)
        GearSolid left = g;
        left.leftFlank = true;
        left.twistPerDepth = -g.twistPerDepth;
        const P mirrored{-turnedPoint.x, turnedPoint.y};
        EXPECT_NEAR(at(reachAt(left, ballTool(0.5), at(mirrored, -depth)), Feature::MachinedFlank), 0.2, 1e-9);
    }
}

// The helix's turn of each hand from its definition, by nothing of the code: in the gear's frame
// (X, Y, Z right-handed, Z out of the face) a right-hand helix climbs as a right-hand screw, whose
// turn about its axis by the right-hand rule carries it along the axis: the rotation vector of a
// point of a tooth rising along +Z points along +Z (a left hand: along −Z). A point of the tooth's
// flank at the face, carried down 2 mm along its helix (Rodrigues' rotation about that vector by
// −2π·2 / lead), is on the flank of the section there (signedDistance 0), and so is a point inside
// the tooth (0.5 inside it); the other hand's point is not. The table's C turned by
// helixTurnDegrees at that depth puts a ball on that section where the face's C put it on the face:
// the same reaches.
TEST(ToolReach, TheHelixTurnOfEachHandIsTheRightHandScrewsAndItsMirror) {
    const double lead = 300.0, depth = 2.0;
    // Rodrigues: the point p turned by the angle a about the unit vector k, by the right-hand rule
    const auto rodrigues = [](std::array<double, 3> p, std::array<double, 3> k, double a) {
        const std::array<double, 3> kxp{k[1] * p[2] - k[2] * p[1], k[2] * p[0] - k[0] * p[2],
                                        k[0] * p[1] - k[1] * p[0]};
        const double kp = k[0] * p[0] + k[1] * p[1] + k[2] * p[2];
        std::array<double, 3> q{};
        for (int i = 0; i < 3; ++i)
            q[size_t(i)] =
                p[size_t(i)] * std::cos(a) + kxp[size_t(i)] * std::sin(a) + k[size_t(i)] * kp * (1 - std::cos(a));
        return q;
    };
    EXPECT_NEAR(twistPerDepth(lead, true), -2.0 * kPi / lead, 1e-15);
    EXPECT_NEAR(twistPerDepth(lead, false), 2.0 * kPi / lead, 1e-15);
    EXPECT_EQ(twistPerDepth(0.0, true), 0.0);
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right hand" : "left hand");
        GearSolid g = spurGear(20, 2, 20, 20.0);
        g.twistPerDepth = twistPerDepth(lead, right);
        const std::array<double, 3> axis{0.0, 0.0, right ? 1.0 : -1.0};  // the turn that rises along +Z
        // carried down by `depth`: the turn of rising by −depth
        const auto down = [&](P p, const std::array<double, 3>& k) {
            return rodrigues({p.x, p.y, 0.0}, k, -2.0 * kPi * depth / lead);
        };
        const P onFlank = rightFlank(g, 4.0);
        const P inside = offFlank(g, 4.0, -0.5);
        const auto q = down(onFlank, axis), qi = down(inside, axis);
        EXPECT_NEAR(signedDistance(g, q[0], q[1], -depth), 0.0, 1e-9);
        EXPECT_NEAR(signedDistance(g, qi[0], qi[1], -depth), -0.5, 1e-9);
        const auto wrong = down(onFlank, {0.0, 0.0, -axis[2]});
        EXPECT_GT(std::fabs(signedDistance(g, wrong[0], wrong[1], -depth)), 0.5);
        // a ball set 0.3 off the flank at the face: its table point (C 5°) at the face, and the same
        // table point 2 mm down with C turned by the helix, reach alike
        const P centre = offFlank(g, 4.0, 0.3);
        const double c = 5.0, gamma = c * kPi / 180.0;
        const MachinePosition face{c, centre.x * std::cos(gamma) + centre.y * std::sin(gamma),
                                   -centre.x * std::sin(gamma) + centre.y * std::cos(gamma), 0.0};
        MachinePosition below = face;
        below.z = -depth;
        below.c += helixTurnDegrees(g.twistPerDepth, below.z);
        const FeatureReach a = reachAt(g, ballTool(0.5), face), b = reachAt(g, ballTool(0.5), below);
        EXPECT_NEAR(at(a, Feature::MachinedFlank), 0.2, 1e-9);
        for (Feature f :
             {Feature::MachinedFlank, Feature::OppositeFlank, Feature::OtherTeeth, Feature::Tip, Feature::Root})
            if (at(a, f) == kNoReach)
                EXPECT_EQ(at(b, f), kNoReach) << static_cast<int>(f);
            else
                EXPECT_NEAR(at(b, f), at(a, f), 1e-9) << static_cast<int>(f);
        // without the turn the ball stands off its depth by the helix's turn at the flank
        below.c = c;
        EXPECT_GT(std::fabs(at(reachAt(g, ballTool(0.5), below), Feature::MachinedFlank) - 0.2), 0.5);
    }
}

// The back face at Z −width: a ball below it touches only the back face (its section there less
// its offset), a ball inside the tooth near it pokes through by R less its height above it.
TEST(ToolReach, TheBackFaceIsJudgedAtTheWidth) {
    const GearSolid g = spurGear(20, 2, 20, 20.0);
    const P space = offFlank(g, 3.0, 0.3);
    const FeatureReach below = reachAt(g, ballTool(0.5), at(space, -20.3));
    EXPECT_NEAR(at(below, Feature::BackFace), 0.4 - 0.3, 1e-9);
    EXPECT_EQ(at(below, Feature::MachinedFlank), kNoReach);
    const double mid = -kPi / 20.0;
    const P tooth{20.0 * std::sin(mid), 20.0 * std::cos(mid)};
    EXPECT_NEAR(at(reachAt(g, ballTool(0.5), at(tooth, -19.8)), Feature::BackFace), 0.3, 1e-12);
    EXPECT_NEAR(at(reachAt(g, ballTool(0.5), at(tooth, -19.4)), Feature::BackFace), -0.1, 1e-12);
    // without a width nothing lies beyond
    EXPECT_EQ(at(reachAt(spurGear(20, 2, 20), ballTool(0.5), at(tooth, -19.8)), Feature::BackFace), kNoReach);
}

// A move along the machined flank at a constant offset is judged against the depth it sets, with
// the chamfer tolerance: 0.2 set holds, a depth set 0.15 shallower than cut does not.
TEST(ToolReach, AMoveAlongTheFlankIsHeldToItsDepthWithTheChamferTolerance) {
    const GearSolid g = spurGear(20, 2, 20);
    const P a = offFlank(g, 2.0, 0.3), b = offFlank(g, 2.2, 0.3);
    const MoveReach asSet = reachAlong(g, ballTool(0.5), at(a), at(b), machining(0.2, 0.2));
    EXPECT_TRUE(asSet.holds());
    EXPECT_NEAR(at(asSet.deepest, Feature::MachinedFlank), 0.2, 1e-3);  // the chord bulges slightly
    const MoveReach shallow = reachAlong(g, ballTool(0.5), at(a), at(b), machining(0.05, 0.05));
    EXPECT_FALSE(shallow.holds());
    EXPECT_EQ(shallow.worst, Feature::MachinedFlank);
}

// An end mill's surface of revolution as inscribed balls: a cylinder of radius 1 over heights
// 0..2 is balls of radius 1 on its axis (the ends' balls shrink to touch the end discs).
TEST(ToolReach, ARevolvedToolIsTheBallsInscribedInItsProfile) {
    const Tool t = revolvedTool({{0, 0}, {0, 1}, {2, 1}, {2, 0}}, {0, 0, 0}, {0, 0, 1}, 0.5);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_DOUBLE_EQ(t[0].radius, 0.0);
    EXPECT_DOUBLE_EQ(t[1].radius, 0.5);
    EXPECT_DOUBLE_EQ(t[2].radius, 1.0);
    EXPECT_DOUBLE_EQ(t[2].z, 1.0);
    EXPECT_DOUBLE_EQ(t[4].radius, 0.0);
}

// The axial approach's end mill stands upright in the space, its axis R − depth off the machined
// flank along the flank's normal and its lower end R + 1 below the face: below the face it is a
// cylinder of radius R, so it reaches the machined flank by the depth and the opposite flank by R
// less the axis's distance from that flank (sampled independently), whatever the spacing of its
// balls; it does not reach the back face.
TEST(ToolReach, AnUprightEndMillInTheSpaceReachesTheFlanksByItsRadius) {
    struct Case {
        const char* name;
        GearSolid gear;
        double radius, depth, rollShare;
    };
    const Case cases[] = {
        {"demo, R 0.5 at the start", spurGear(20, 2, 20, 20.0), 0.5, 0.2, 0.2},
        {"demo, R 1.5: wider than the space", spurGear(20, 2, 20, 20.0), 1.5, 0.2, 0.3},
        {"30° pressure angle, R 1", spurGear(30, 3, 30, 20.0), 1.0, 0.1, 0.5},
        {"module 6, 320 teeth, R 3", spurGear(320, 6, 20, 60.0), 3.0, 0.3, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double rb2 = c.gear.baseRadius * c.gear.baseRadius;
        const double top = std::sqrt(c.gear.tipRadius * c.gear.tipRadius - rb2);
        const double low = std::sqrt(std::max(0.0, c.gear.rootRadius * c.gear.rootRadius - rb2));
        const P axis = offFlank(c.gear, low + c.rollShare * (top - low), c.radius - c.depth);
        const double height = 2.0 * c.radius + 2.0;
        for (const double spacing : {0.05, 0.5}) {
            SCOPED_TRACE(spacing);
            const Tool mill =
                revolvedTool({{0, 0}, {0, c.radius}, {height, c.radius}, {height, 0}}, {0, 0, 0}, {0, 0, 1}, spacing);
            const FeatureReach r = reachAt(c.gear, mill, at(axis, -(c.radius + 1.0)));
            EXPECT_NEAR(at(r, Feature::MachinedFlank), c.depth, 1e-9);
            EXPECT_NEAR(at(r, Feature::OppositeFlank), c.radius - fromFlankSampled(c.gear, axis.x, axis.y, true), 1e-9);
            EXPECT_LT(at(r, Feature::BackFace), 0.0);
        }
    }
}

// The demo's gear with a fillet of known shape: from the space's centre line along the root circle
// to the arc of radius ρ about (x0, rf + ρ), a quarter turn up to its point level with the centre,
// and straight up to the involute's start on the base circle's radial line (x0 + ρ its X there).
// The arc is a polygon of 4000 sides: its sides lie within ρ (1 − cos(π/16000)) of the circle.
struct ArcFillet {
    GearSolid gear;
    double rho, cx, cy;
};
ArcFillet arcFillet(double rho) {
    ArcFillet f{spurGear(20, 2, 20), rho, 0, 0};
    const GearSolid& g = f.gear;
    const double footX = g.baseRadius * std::sin(g.baseSpaceWidthAngle / 2.0);
    f.cx = footX - rho;
    f.cy = g.rootRadius + rho;
    f.gear.fillet.push_back({0.0, g.rootRadius});
    constexpr int kSides = 4000;
    for (int i = 0; i <= kSides; ++i) {
        const double a = -kPi / 2.0 + kPi / 2.0 * i / kSides;
        f.gear.fillet.push_back({f.cx + rho * std::cos(a), f.cy + rho * std::sin(a)});
    }
    return f;
}

// A fillet polyline whose nearest segment to a point is a long one while another vertex lies nearer
// than either of its ends (a fold of the outline): the point's distance is the long segment's, found
// independently as the distance from a segment, not the distance of the segments beside the nearest
// vertex. A segment may be passed over only where its start lies farther than the nearest distance
// found plus the segment's whole length.
TEST(ToolReach, AFilletSegmentIsPassedOverOnlyWhereItsWholeLengthLiesBeyondTheNearest) {
    GearSolid g = spurGear(20, 2, 20);
    const double h = g.baseSpaceWidthAngle / 2.0;
    const P a{0.2, 17.6}, b{1.1, 18.5};
    // 0.05 off the middle of a–b on the space's side, and a vertex of the fold 0.1513 from it
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const P n{-(b.y - a.y) / len, (b.x - a.x) / len};
    const P p{(a.x + b.x) / 2.0 + 0.05 * n.x, (a.y + b.y) / 2.0 + 0.05 * n.y};
    const P v{p.x - 0.15, p.y + 0.02};
    g.fillet = {{0.0, g.rootRadius},
                {a.x, a.y},
                {b.x, b.y},
                {v.x, v.y},
                {g.baseRadius * std::sin(h), g.baseRadius * std::cos(h)}};
    // the distance from the segment a–b, found independently
    const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (len * len);
    const double expected = std::hypot(p.x - (a.x + t * (b.x - a.x)), p.y - (a.y + t * (b.y - a.y)));
    ASSERT_NEAR(expected, 0.05, 1e-12);
    ASSERT_GT(std::hypot(p.x - a.x, p.y - a.y), 4.0 * std::hypot(p.x - v.x, p.y - v.y));
    Feature nearest{};
    EXPECT_NEAR(signedDistance(g, p.x, p.y, 0.0, &nearest), expected, 1e-12);
    EXPECT_EQ(nearest, Feature::MachinedFlank);
    // a ball of 0.3 there reaches the fillet by 0.25; so does its mirror image on the left
    EXPECT_NEAR(at(reachAt(g, ballTool(0.3), at(p)), Feature::MachinedFlank), 0.3 - expected, 1e-12);
    EXPECT_NEAR(at(reachAt(g, ballTool(0.3), at({-p.x, p.y})), Feature::MachinedFlank), 0.3 - expected, 1e-12);
}

// Where the hob's fillet is given, the flank's foot is that fillet: a ball in the space at a known
// distance from the arc reaches it by its radius less that distance, on either flank and in either
// space of the machined flank's side; a point below the arc lies inside the tooth by its distance
// beyond the circle. The same balls judged without the fillet see the radial line instead.
TEST(ToolReach, TheHobsFilletIsTheFlanksFootWhereItIsGiven) {
    const double rho = 0.6, R = 0.4;
    const ArcFillet f = arcFillet(rho);
    struct Case {
        const char* name;
        double angleDeg, depth;
    };
    const Case cases[] = {{"near the root", -80, 0.15},
                          {"mid arc", -45, 0.15},
                          {"near the top", -10, 0.15},
                          {"mid arc, deep", -45, 0.35},
                          {"mid arc, clear", -45, -0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double a = c.angleDeg * kPi / 180.0, off = rho - (R - c.depth);
        const P centre{f.cx + off * std::cos(a), f.cy + off * std::sin(a)};
        const FeatureReach r = reachAt(f.gear, ballTool(R), at(centre));
        EXPECT_NEAR(at(r, Feature::MachinedFlank), c.depth, 1e-6);
        EXPECT_EQ(at(r, Feature::Root), kNoReach);
        Feature nearest{};
        EXPECT_NEAR(signedDistance(f.gear, centre.x, centre.y, 0.0, &nearest), R - c.depth, 1e-6);
        EXPECT_EQ(nearest, Feature::MachinedFlank);
        // the mirror image: the left flank's fillet of the machined space belongs to the machined
        // flank too (the space's bottom), and a left flank judged in the mirror sees the same
        EXPECT_NEAR(at(reachAt(f.gear, ballTool(R), at({-centre.x, centre.y})), Feature::MachinedFlank), c.depth, 1e-6);
        GearSolid left = f.gear;
        left.leftFlank = true;
        EXPECT_NEAR(at(reachAt(left, ballTool(R), at({-centre.x, centre.y})), Feature::MachinedFlank), c.depth, 1e-6);
        // the next space towards +X (turned by a pitch): the other teeth's
        const double pitch = 2.0 * kPi / 20.0;
        const P next{centre.x * std::cos(-pitch) - centre.y * std::sin(-pitch),
                     centre.x * std::sin(-pitch) + centre.y * std::cos(-pitch)};
        const FeatureReach there = reachAt(f.gear, ballTool(R), at(next));
        EXPECT_NEAR(at(there, Feature::OtherTeeth), c.depth, 1e-6);
        EXPECT_LT(at(there, Feature::MachinedFlank), 0.0);
        // below the arc, inside the tooth by 0.1 (and at the face: the chamfer's side)
        const P inTooth{f.cx + (rho + 0.1) * std::cos(a), f.cy + (rho + 0.1) * std::sin(a)};
        EXPECT_NEAR(signedDistance(f.gear, inTooth.x, inTooth.y, -1.0, &nearest), -0.1, 1e-6);
        EXPECT_EQ(nearest, Feature::MachinedFlank);
    }
    // mid arc, 0.25 off the circle (a depth of 0.15): without its fillet the solid's flank is the
    // base circle's radial line, its root the root circle, both further off
    const double a = -45 * kPi / 180.0;
    const P centre{f.cx + 0.35 * std::cos(a), f.cy + 0.35 * std::sin(a)};
    EXPECT_NEAR(at(reachAt(f.gear, ballTool(R), at(centre)), Feature::MachinedFlank), 0.15, 1e-6);
    const GearSolid bare = spurGear(20, 2, 20);
    const double h = bare.baseSpaceWidthAngle / 2.0;
    const double toLine = centre.y * std::sin(h) - centre.x * std::cos(h);
    const double toRoot = std::hypot(centre.x, centre.y) - bare.rootRadius;
    const FeatureReach without = reachAt(bare, ballTool(R), at(centre));
    EXPECT_NEAR(at(without, Feature::MachinedFlank), R - toLine, 1e-12);
    EXPECT_NEAR(at(without, Feature::Root), R - toRoot, 1e-12);
    EXPECT_LT(std::max(R - toLine, R - toRoot), 0.11);
    // deep in the gear body and at the bottom of the root, the points are inside
    EXPECT_NEAR(signedDistance(f.gear, 0.0, 10.0, -20.0), 10.0 - f.gear.rootRadius, 1e-12);
    EXPECT_NEAR(signedDistance(f.gear, 0.0, f.gear.rootRadius + 0.2, -1.0), 0.2, 1e-12);
    EXPECT_NEAR(signedDistance(f.gear, 0.0, f.gear.rootRadius - 0.2, -1.0), -0.2, 1e-12);
    // above the fillet the involute is unchanged
    const P up = offFlank(f.gear, 3.0, 0.3);
    EXPECT_NEAR(at(reachAt(f.gear, ballTool(0.5), at(up)), Feature::MachinedFlank), 0.2, 1e-9);
}

// A move of the ball along the arc at its depth holds with the chamfer tolerance, its deepest reach
// at its ends (the chord runs further from a concave fillet); the same move 0.15 deeper does not.
TEST(ToolReach, AMoveAlongTheFilletIsHeldToItsDepth) {
    const double rho = 0.6, R = 0.4;
    const ArcFillet f = arcFillet(rho);
    const auto centreAt = [&](double deg, double depth) {
        const double a = deg * kPi / 180.0, off = rho - (R - depth);
        return P{f.cx + off * std::cos(a), f.cy + off * std::sin(a)};
    };
    const MoveReach along =
        reachAlong(f.gear, ballTool(R), at(centreAt(-70, 0.1)), at(centreAt(-40, 0.1)), machining(0.1, 0.1));
    EXPECT_TRUE(along.holds());
    EXPECT_NEAR(at(along.deepest, Feature::MachinedFlank), 0.1, 1e-6);
    const MoveReach deeper =
        reachAlong(f.gear, ballTool(R), at(centreAt(-70, 0.1)), at(centreAt(-40, 0.25)), machining(0.1, 0.1));
    EXPECT_FALSE(deeper.holds());
    EXPECT_EQ(deeper.worst, Feature::MachinedFlank);
    EXPECT_NEAR(deeper.excess, 0.05, 1e-6);
    EXPECT_NEAR(deeper.worstAt, 1.0, 1e-12);
}

// A ball whose centre lies above the face of a helical gear reaches below it into sections turned
// under its cap: each feature by the deepest of its slices, found here by sampling the depths finely
// against the involute sampled densely in each turned section. On a spur gear it is the section at
// the face alone.
TEST(ToolReach, ABallAboveTheFaceOfAHelicalGearReachesBelowItIntoTheTurnedSections) {
    const double R = 0.5, e = 0.2;
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right hand" : "left hand");
        GearSolid g = spurGear(20, 2, 20);
        g.twistPerDepth = twistPerDepth(100.0, right);
        const P centre = offFlank(g, 3.0, 0.3);
        double expected = kNoReach;
        for (int i = 0; i <= 60; ++i) {
            const double depth = (R - e) * i / 60;
            const double a = -g.twistPerDepth * depth;
            const double x = centre.x * std::cos(a) - centre.y * std::sin(a);
            const double y = centre.x * std::sin(a) + centre.y * std::cos(a);
            const double radius = std::sqrt(R * R - (e + depth) * (e + depth));
            expected = std::max(expected, radius - fromFlankSampled(g, x, y, false));
        }
        const double faceOnly = std::sqrt(R * R - e * e) - 0.3;
        const double got = at(reachAt(g, ballTool(R), at(centre, e)), Feature::MachinedFlank);
        EXPECT_NEAR(got, expected, 1e-3);
        EXPECT_GE(got, faceOnly - 1e-9);
        // the left hand turns the flank towards the ball below the face: 0.2375 against 0.1583
        EXPECT_GT(expected, right ? faceOnly - 1e-9 : faceOnly + 0.07);
        g.twistPerDepth = 0.0;
        EXPECT_NEAR(at(reachAt(g, ballTool(R), at(centre, e)), Feature::MachinedFlank), faceOnly, 1e-9);
    }
}

// A fillet given without its root's points, its first point off the space's centre line, is joined
// to the centre line at that point's radius; its last point, below the involute's start, is joined
// to it: points in the space beside each joining segment lie their distance from it.
TEST(ToolReach, AFilletsEndsAreJoinedToTheCentreLineAndToTheInvolute) {
    const double rho = 0.6;
    ArcFillet f = arcFillet(rho);
    f.gear.fillet.erase(f.gear.fillet.begin());  // the root's point on the centre line
    const SectionPoint first = f.gear.fillet.front(), last = f.gear.fillet.back();
    // across: from (0, |first|) to the first point; above it in the space, below it in the gear
    const P a{0.0, std::hypot(first.x, first.y)}, b{first.x, first.y};
    const auto fromAcross = [&](P q) {
        const double t = ((q.x - a.x) * (b.x - a.x) + (q.y - a.y) * (b.y - a.y)) /
                         ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        return std::hypot(q.x - (a.x + t * (b.x - a.x)), q.y - (a.y + t * (b.y - a.y)));
    };
    const P above{0.2, f.gear.rootRadius + 0.3}, below{0.2, f.gear.rootRadius - 0.3};
    Feature nearest{};
    EXPECT_NEAR(signedDistance(f.gear, above.x, above.y, -1.0, &nearest), fromAcross(above), 1e-12);
    EXPECT_EQ(nearest, Feature::MachinedFlank);
    EXPECT_NEAR(signedDistance(f.gear, below.x, below.y, -1.0), -fromAcross(below), 1e-12);
    // up: the arc's top lies straight below the involute's start on the base circle's radial line
    const double y = (last.y + f.gear.baseRadius * std::cos(f.gear.baseSpaceWidthAngle / 2.0)) / 2.0;
    EXPECT_NEAR(signedDistance(f.gear, last.x - 0.2, y, -1.0), 0.2, 1e-9);
    EXPECT_NEAR(signedDistance(f.gear, last.x + 0.05, y, -1.0), -0.05, 1e-9);
}

// The judge of many moves takes the gear's section once and a reach it already took at the same
// position: its reaches are reachAlong's to the bit. Passing the stretches on which the involute's
// curvature keeps a ball within its allowance answers as reachAlong does on every move of a table
// (gears of modules 0.5 to 100, spur and helical of each hand; moves along the machined flank at
// depths about the allowance, short and long, with C turning by a little or by much), with fewer
// positions where a move slides along the flank; a chord that cuts deeper than set still fails.
TEST(ToolReach, AJudgeOfManyMovesAnswersAsReachAlong) {
    struct Gear {
        double teeth, module, lead;
        bool right;
    };
    const Gear gears[] = {{40, 0.5, 0, true}, {20, 2, 0, true},  {20, 2, 367.4, true}, {20, 2, 367.4, false},
                          {50, 6, 0, true},   {20, 50, 0, true}, {100, 50, 0, true},   {20, 100, 9000, false}};
    int32_t moves = 0, passed = 0, fewer = 0;
    for (const Gear& gc : gears) {
        GearSolid g = spurGear(gc.teeth, gc.module, 20);
        g.twistPerDepth = twistPerDepth(gc.lead, gc.right);
        const double m = gc.module, radius = 0.25 * m;
        const Tool ball = ballTool(radius);
        const Judge judge(g, ball);
        const double top = std::sqrt(g.tipRadius * g.tipRadius - g.baseRadius * g.baseRadius);
        for (double t0 : {0.3 * top, 0.6 * top, 0.85 * top})
            for (double step : {0.01 * top, 0.08 * top, 0.3 * top})
                for (double turn : {0.0, 0.5, -3.0})
                    for (double set : {0.1, 0.04 * m, 0.2 * m}) {
                        SCOPED_TRACE("module " + std::to_string(m) + " roll " + std::to_string(t0) + " step " +
                                     std::to_string(step) + " turn " + std::to_string(turn) + " set " +
                                     std::to_string(set));
                        const double t1 = std::min(t0 + step, top);
                        // the ball R − set off the flank at both ends, the second point turned by C
                        const P a = offFlank(g, t0, radius - set), b = offFlank(g, t1, radius - set);
                        const double gamma = turn * kPi / 180.0;
                        const MachinePosition from = at(a, -0.5),
                                              to{turn, b.x * std::cos(gamma) + b.y * std::sin(gamma),
                                                 -b.x * std::sin(gamma) + b.y * std::cos(gamma), -1.0};
                        const Allowance allowance = machining(set, set);
                        const MoveReach exact = reachAlong(g, ball, from, to, allowance);
                        ReachAtPosition end{};
                        const MoveReach same = judge.along(from, to, allowance, nullptr, &end);
                        EXPECT_EQ(same.excess, exact.excess);
                        EXPECT_EQ(same.worst, exact.worst);
                        EXPECT_EQ(same.positions, exact.positions);
                        EXPECT_EQ(same.deepest, exact.deepest);
                        // the next move from where this one ended takes that reach again
                        const MoveReach back = judge.along(to, from, allowance, &end);
                        EXPECT_EQ(back.deepest, reachAlong(g, ball, to, from, allowance).deepest);
                        // and its radius (the curvature's stretches need it), but not from a reach
                        // taken at another position
                        ReachAtPosition stray = end;
                        stray.at.x += 1.0;
                        stray.radius = 1e6;
                        const MoveReach own = judge.along(to, from, allowance, nullptr, nullptr, true);
                        for (const ReachAtPosition* known : {&end, &stray}) {
                            const MoveReach taken = judge.along(to, from, allowance, known, nullptr, true);
                            EXPECT_EQ(taken.positions, own.positions);
                            EXPECT_EQ(taken.curvedStretches, own.curvedStretches);
                            EXPECT_EQ(taken.deepest, own.deepest);
                        }
                        const MoveReach curved = judge.along(from, to, allowance, nullptr, nullptr, true);
                        EXPECT_EQ(curved.holds(), exact.holds());
                        EXPECT_LE(curved.positions, exact.positions);
                        ++moves;
                        passed += curved.curvedStretches > 0;
                        fewer += curved.positions < exact.positions;
                    }
    }
    EXPECT_EQ(moves, 648);
    EXPECT_GT(passed, moves / 4);
    EXPECT_GT(fewer, moves / 4);

    // a chord across a curved stretch of the flank cuts deeper than its ends: 0.3 mm at the ends of
    // a step from 5 to 30 mm in roll on a module 6 gear of 20 teeth (the involute's radius of
    // curvature is the roll length: the chord's middle lies far inside the curve)
    const GearSolid g = spurGear(20, 6, 20);
    const P a = offFlank(g, 5.0, 0.2), b = offFlank(g, 30.0, 0.2);
    const Judge judge(g, ballTool(0.5));
    const MoveReach chord = judge.along(at(a), at(b), machining(0.3, 0.3), nullptr, nullptr, true);
    EXPECT_FALSE(chord.holds());
    EXPECT_EQ(chord.worst, Feature::MachinedFlank);
    EXPECT_FALSE(reachAlong(g, ballTool(0.5), at(a), at(b), machining(0.3, 0.3)).holds());
}

// A table judged move by move answers, for every move, as reachAlong does: the first move that
// passes its allowance is the fault, with its part and row, whole or as a search, with the move
// that failed a search judged first, and with two tools in one table.
TEST(ToolReach, ATableIsJudgedMoveByMoveUpToItsFirstFault) {
    const GearSolid g = spurGear(20, 6, 20);
    const Tool small = ballTool(0.5), large = ballTool(1.0);
    const Judge bySmall(g, small), byLarge(g, large);
    // along the flank at 0.1 (holds), then a chord across its curve (cuts), then back along it
    const double top = std::sqrt(g.tipRadius * g.tipRadius - g.baseRadius * g.baseRadius);
    const auto on = [&](double t) { return at(offFlank(g, t, 0.4)); };
    const Allowance set = machining(0.1, 0.1);
    std::vector<TableMove> moves;
    for (int k = 0; k < 4; ++k)
        moves.push_back({&bySmall, on(top * (0.3 + 0.05 * k)), on(top * (0.35 + 0.05 * k)), set, 1, k, true});
    moves.push_back({&bySmall, on(top * 0.5), on(top * 0.95), set, 2, 0, false});
    moves.push_back({&bySmall, on(top * 0.95), on(top * 0.9), set, 3, 0, false});
    for (size_t i = 0; i < moves.size(); ++i)
        EXPECT_EQ(reachAlong(g, small, moves[i].from, moves[i].to, set).holds(), i != 4) << i;

    for (const TableJudgement how : {TableJudgement::Whole, TableJudgement::Search}) {
        const std::optional<TableFault> f = judgeTable(moves, how);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->index, 4u);
        EXPECT_EQ(f->part, 2);
        EXPECT_EQ(f->row, 0);
        EXPECT_FALSE(f->reach.holds());
    }
    // the whole judgement's fault is reachAlong's own
    const MoveReach exact = reachAlong(g, small, moves[4].from, moves[4].to, set);
    EXPECT_EQ(judgeTable(moves)->reach.excess, exact.excess);
    EXPECT_EQ(judgeTable(moves)->reach.worst, exact.worst);
    // a move judged first that holds changes nothing; one that fails is the answer before the others
    EXPECT_EQ(judgeTable(moves, TableJudgement::Search, 1)->index, 4u);
    moves[1].to = on(top * 0.95);
    EXPECT_EQ(judgeTable(moves, TableJudgement::Search, 4)->index, 4u);
    EXPECT_EQ(judgeTable(moves, TableJudgement::Search)->index, 1u);
    moves[1].to = on(top * 0.4);

    // without the chord the table holds; the larger ball on a move of the same offset cuts 0.6 deep
    // (and the chord's sagitta)
    moves.erase(moves.begin() + 4);
    EXPECT_FALSE(judgeTable(moves));
    moves.push_back({&byLarge, on(top * 0.5), on(top * 0.55), set, 4, 7, false});
    const std::optional<TableFault> byBoth = judgeTable(moves);
    ASSERT_TRUE(byBoth);
    EXPECT_EQ(byBoth->index, 5u);
    EXPECT_EQ(byBoth->row, 7);
    EXPECT_EQ(byBoth->reach.excess, reachAlong(g, large, moves[5].from, moves[5].to, set).excess);
    EXPECT_GE(byBoth->reach.excess, 0.5 - kChamferTolerance);
    // a move without a judge is a fault
    moves.back().judge = nullptr;
    EXPECT_EQ(judgeTable(moves)->part, 4);
}

// The worst move of a table is the one that passes its allowance the most, each move judged whole
// as reachAlong judges it (also where every move holds, and on stretches the curvature would
// pass); a table's points alone are judged as moves that stand at them, with their moves'
// allowance at that end, up to the first that passes it.
TEST(ToolReach, ATablesWorstMoveAndItsPointsAreJudgedAsItsMovesAre) {
    const GearSolid g = spurGear(20, 6, 20);
    const Tool small = ballTool(0.5);
    const Judge judge(g, small);
    const double top = std::sqrt(g.tipRadius * g.tipRadius - g.baseRadius * g.baseRadius);
    const auto on = [&](double t, double off) { return at(offFlank(g, t, off)); };
    const Allowance set = machining(0.1, 0.1);
    // along the flank at 0.1 deep, a chord across its curve (0.13 past), then a point 0.4 deep and back
    std::vector<TableMove> moves;
    for (int k = 0; k < 4; ++k)
        moves.push_back({&judge, on(top * (0.3 + 0.05 * k), 0.4), on(top * (0.35 + 0.05 * k), 0.4), set, 1, k, true});
    moves.push_back({&judge, on(top * 0.5, 0.4), on(top * 0.95, 0.4), set, 2, 0, true});
    moves.push_back({&judge, on(top * 0.95, 0.4), on(top * 0.9, 0.1), set, 3, 0, true});
    moves.push_back({&judge, on(top * 0.9, 0.1), on(top * 0.85, 0.4), set, 3, 1, true});
    std::vector<MoveReach> exact;
    for (const TableMove& m : moves) exact.push_back(reachAlong(g, small, m.from, m.to, set));
    const auto worstExact = std::max_element(
        exact.begin(), exact.end(), [](const MoveReach& a, const MoveReach& b) { return a.excess < b.excess; });
    const std::optional<TableFault> worst = judgeTable(moves, TableJudgement::Worst);
    ASSERT_TRUE(worst);
    EXPECT_EQ(worst->index, static_cast<size_t>(worstExact - exact.begin()));
    EXPECT_EQ(worst->reach.excess, worstExact->excess);
    EXPECT_EQ(worst->reach.deepest, worstExact->deepest);
    EXPECT_EQ(worst->reach.positions, worstExact->positions);
    // the point 0.4 deep passes its allowance by 0.2, more than the chord's sagitta: the worst is a
    // move to or from it, while the first fault is the chord, earlier in the table
    EXPECT_TRUE(worst->index == 5 || worst->index == 6) << worst->index;
    EXPECT_NEAR(worst->reach.excess, (0.5 - 0.1) - (0.1 + kChamferTolerance), 1e-3);
    EXPECT_EQ(judgeTable(moves)->index, 4u);

    // the points: the chord's ends lie 0.1 deep (they hold); the point 0.4 deep is the end of move 5,
    // judged as the start of move 6
    const std::optional<TableFault> point = judgeTable(moves, TableJudgement::Points);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->index, 6u);
    EXPECT_EQ(point->reach.worstAt, 0.0);
    EXPECT_EQ(point->reach.excess, reachAlong(g, small, moves[6].from, moves[6].from, set).excess);
    EXPECT_EQ(point->reach.deepest, judge.at(moves[6].from));
    // a table whose last row is the one that cuts is judged at that end too
    moves.pop_back();
    const std::optional<TableFault> last = judgeTable(moves, TableJudgement::Points);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->index, 5u);
    EXPECT_EQ(last->reach.worstAt, 1.0);
    // with a table that holds, the worst move is still told, and nothing fails
    moves.resize(4);
    EXPECT_FALSE(judgeTable(moves, TableJudgement::Points));
    EXPECT_FALSE(judgeTable(moves));
    const std::optional<TableFault> held = judgeTable(moves, TableJudgement::Worst);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->reach.holds());
    EXPECT_NEAR(at(held->reach.deepest, Feature::MachinedFlank), 0.1, 0.005);  // (the chords bulge a little)
    EXPECT_FALSE(judgeTable(std::span<const TableMove>{}, TableJudgement::Worst));
}

// A left flank is judged as the right one of the mirror image: the moves of the table above,
// mirrored (C and X negated) onto a gear whose machined flank is the space's left (and whose helix
// is of the other hand), reach as the right flank's do, and passing the involute's curved stretches
// answers as reachAlong does there, passing the same stretches as on the right flank.
TEST(ToolReach, ALeftFlanksCurvedStretchesAreJudgedAsTheRightOnesMirrored) {
    struct Gear {
        double teeth, module, lead;
        bool right;
    };
    const Gear gears[] = {{40, 0.5, 0, true}, {20, 2, 367.4, true}, {20, 2, 367.4, false}, {50, 6, 0, true}};
    int32_t moves = 0, passed = 0, fewer = 0;
    for (const Gear& gc : gears) {
        GearSolid g = spurGear(gc.teeth, gc.module, 20);
        g.twistPerDepth = twistPerDepth(gc.lead, gc.right);
        // the mirror image of a helical gear is of the other hand
        GearSolid left = g;
        left.leftFlank = true;
        left.twistPerDepth = -g.twistPerDepth;
        const double m = gc.module, radius = 0.25 * m;
        const Tool ball = ballTool(radius);
        const Judge judge(left, ball), rightJudge(g, ball);
        const double top = std::sqrt(g.tipRadius * g.tipRadius - g.baseRadius * g.baseRadius);
        for (double t0 : {0.3 * top, 0.85 * top})
            for (double step : {0.01 * top, 0.3 * top})
                for (double turn : {0.0, 0.5, -3.0})
                    for (double set : {0.1, 0.2 * m}) {
                        SCOPED_TRACE("module " + std::to_string(m) + " roll " + std::to_string(t0) + " step " +
                                     std::to_string(step) + " turn " + std::to_string(turn) + " set " +
                                     std::to_string(set));
                        const double t1 = std::min(t0 + step, top);
                        const P a = offFlank(g, t0, radius - set), b = offFlank(g, t1, radius - set);
                        const double gamma = turn * kPi / 180.0;
                        const MachinePosition from = at(a, -0.5),
                                              to{turn, b.x * std::cos(gamma) + b.y * std::sin(gamma),
                                                 -b.x * std::sin(gamma) + b.y * std::cos(gamma), -1.0};
                        const MachinePosition mirroredFrom{-from.c, -from.x, from.y, from.z},
                            mirroredTo{-to.c, -to.x, to.y, to.z};
                        const Allowance allowance = machining(set, set);
                        const MoveReach rightOnes = reachAlong(g, ball, from, to, allowance);
                        const MoveReach exact = reachAlong(left, ball, mirroredFrom, mirroredTo, allowance);
                        for (int32_t i = 0; i < kFeatureCount; ++i) {
                            if (rightOnes.deepest[i] == kNoReach)
                                EXPECT_EQ(exact.deepest[i], kNoReach);
                            else
                                EXPECT_NEAR(exact.deepest[i], rightOnes.deepest[i], 1e-12);
                        }
                        EXPECT_EQ(exact.holds(), rightOnes.holds());
                        const MoveReach curved =
                            judge.along(mirroredFrom, mirroredTo, allowance, nullptr, nullptr, true);
                        EXPECT_EQ(curved.holds(), exact.holds());
                        EXPECT_LE(curved.positions, exact.positions);
                        const MoveReach rightCurved = rightJudge.along(from, to, allowance, nullptr, nullptr, true);
                        EXPECT_EQ(curved.curvedStretches, rightCurved.curvedStretches);
                        EXPECT_EQ(curved.positions, rightCurved.positions);
                        ++moves;
                        passed += curved.curvedStretches > 0;
                        fewer += curved.positions < exact.positions;
                    }
    }
    EXPECT_EQ(moves, 96);
    // (on the helical gears the turns of C and of the helix bound together clear some stretches
    // outright that the curvature passed otherwise)
    EXPECT_EQ(passed, 14);
    EXPECT_EQ(fewer, 14);
}

// The least and greatest radius of a point set, hypot taken of the few points nearest the extreme,
// are the ones hypot gives over every point, to the bit: points a rounding apart, points on one
// circle, far apart in size, NaN passed over, and none.
TEST(ToolReach, ExtremeRadiusIsHypotsOwnOverEveryPoint) {
    using Pts = std::vector<std::pair<double, double>>;
    const auto naive = [](const Pts& pts, bool most) {
        double e = most ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        for (const auto& [x, y] : pts) e = most ? std::max(e, std::hypot(x, y)) : std::min(e, std::hypot(x, y));
        return e;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Pts> cases = {
        {},
        {{3.0, 4.0}},
        {{1.0, 0.0}, {std::nextafter(1.0, 2.0), 0.0}, {0.0, std::nextafter(1.0, 0.0)}},
        {{nan, 1.0}, {2.0, 2.0}, {0.5, nan}},
        {{1e-150, 1e-150}, {1e150, 3.0}, {-2.0, 7.0}},
    };
    Pts circle, random;
    for (int i = 0; i < 360; ++i)
        circle.push_back({17.5 * std::sin(i * kPi / 180.0), 17.5 * std::cos(i * kPi / 180.0)});
    uint64_t seed = 20261214;
    const auto next = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 500; ++i) random.push_back({20.0 * next() - 10.0, 20.0 + next() * 1e-9});
    cases.push_back(circle);
    cases.push_back(random);
    for (size_t k = 0; k < cases.size(); ++k)
        for (const bool most : {false, true}) {
            const Pts& pts = cases[k];
            const double got = extremeRadius(
                pts.size(), [&](size_t i) { return pts[i]; }, most);
            const double want = naive(pts, most);
            EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << "case " << k << " most " << most;
        }
}

}  // namespace
}  // namespace zel::geometry::reach
