// Where the radial approach's ball goes along its path (the approach, the involute part, the
// retract), by feature: the reaches the issue measured by replaying the demo's program against its
// gear (z 20, m 2, αn 20°, tip 44, root 35; start 38, pitch 1°, depths 0.2 / 0.1, approach from
// Z 3 with X 1.5 over the tooth and C 3°), to the digits it quotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/constants.hpp"
#include "geometry/tool_reach.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"

namespace zel::paths::DiaApp::detail {
namespace {

using geometry::reach::Feature;

// A spur gear of αn 20° without profile shift: its base circle, space angle, teeth, tip and root,
// and the path's pressure angles from the start radius to the tip.
void putSpurGear(InvoluteMoves& g, double teeth, double module, double tipRadius, double rootRadius,
                 double startRadius) {
    const double alpha = 20.0 * core::PI / 180.0;
    g.rb = teeth * module * std::cos(alpha) / 2.0;
    g.sw = core::PI / teeth - 2.0 * (std::tan(alpha) - alpha);
    g.teeth = teeth;
    g.tipRadius = tipRadius;
    g.rootRadius = rootRadius;
    g.alpha0 = std::acos(g.rb / startRadius);
    g.alpha1 = std::acos(g.rb / tipRadius);
}

InvoluteMoves demoPath() {
    core::initProjectConstants();
    InvoluteMoves g{};
    putSpurGear(g, 20, 2, 22, 17.5, 19);
    g.ballRadius = 0.5;
    g.startDepth = 0.2;
    g.endDepth = 0.1;
    g.startC = -0.5;
    g.endC = -1;
    g.startZ = 0;
    g.endZ = -1;
    g.approachStartZ = 3;
    g.approachXOffset = 1.5;
    g.approachStartC = -3;
    return g;
}

TEST(DiaAppMoves, TheBallReachesTheGearAsTheReplayedProgramMeasuredIt) {
    struct Case {
        const char* name;
        void (*change)(InvoluteMoves&);
        Feature feature;
        double reach;  // mm, to the digits quoted
        double digits;
        bool holds;
    };
    const Case cases[] = {
        // the demo's own approach descends 0.057 past its start depth of 0.2: within the tolerance
        {"the demo", [](InvoluteMoves&) {}, Feature::MachinedFlank, 0.257, 1e-3, true},
        // a ball wider than the space: R − depth off the machined flank, into the opposite one
        {"R 2", [](InvoluteMoves& g) { g.ballRadius = 2; }, Feature::OppositeFlank, 1.23, 1e-2, false},
        {"R 1.4", [](InvoluteMoves& g) { g.ballRadius = 1.4; }, Feature::OppositeFlank, 0.09, 1e-2, false},
        {"R 1.2 clears it by 0.29", [](InvoluteMoves& g) { g.ballRadius = 1.2; }, Feature::OppositeFlank, -0.29, 1e-2,
         false},  // (its approach descends 0.137 past the start depth)
        // the approach's start over the tooth: the ball 1.19 inside the outline plus its radius
        {"C19 0", [](InvoluteMoves& g) { g.approachStartZ = 0; }, Feature::MachinedFlank, 1.69, 1e-2, false},
        {"C19 0.5", [](InvoluteMoves& g) { g.approachStartZ = 0.5; }, Feature::MachinedFlank, 1.27, 1e-2, false},
        {"C19 1", [](InvoluteMoves& g) { g.approachStartZ = 1; }, Feature::MachinedFlank, 0.6, 1e-1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoluteMoves g = demoPath();
        c.change(g);
        const double pitch = core::PI / 180.0;
        const geometry::reach::FeatureReach r = pathReach(g, pitch);
        EXPECT_NEAR(geometry::reach::at(r, c.feature), c.reach, c.digits / 2.0 + geometry::reach::kMoveTolerance);
        EXPECT_EQ(!firstFault(g, pitch).has_value(), c.holds);
    }
}

// Module 6 with 320 teeth (tip 1932, root 1905, start 1914) and the demo's path scaled by three in
// millimetres (R 1.5, depths 0.6 / 0.3, Z to −3, the approach from Z 12 and X 4.5), its C offsets by
// their arc at the start radius (the path moves as far across the space), about 120 steps.
InvoluteMoves largeGearPath() {
    InvoluteMoves g = demoPath();
    putSpurGear(g, 320, 6, 966, 952.5, 957);
    for (double* mm : {&g.ballRadius, &g.startDepth, &g.endDepth, &g.endZ, &g.approachXOffset}) *mm *= 3.0;
    g.approachStartZ = 12;
    // the demo's degrees at radius 19 as the same arcs at 957
    for (double* c : {&g.startC, &g.endC, &g.approachStartC}) *c *= 19.0 / 957.0 * 3.0;
    return g;
}

// The judgement of each move of the laid path against dense sampling, on the demo and on the large
// gear, where the path turns its C by degrees over the radius of 957 mm: every move holds as laid,
// a reach that 512 positions a move find beyond an allowance just above the reach at the move's
// ends by more than the tolerance is never held (the bounds between positions are sound), and the judgement takes a few positions a move on either gear (its cost stays that of the
// path it judges: the bound clears the spans between the rows on a gear of 320 teeth as on 20).
TEST(DiaAppMoves, EachMoveIsJudgedSoundlyWithFewPositionsOnASmallAndALargeGear) {
    namespace reach = geometry::reach;
    struct Case {
        const char* name;
        InvoluteMoves path;
        double pitch;
        double positionsPerMove;  // the most the judgement takes on average
    };
    const InvoluteMoves large = largeGearPath();
    const Case cases[] = {
        {"the demo", demoPath(), core::PI / 180.0, 3.0},
        {"module 6, 320 teeth", large, (large.alpha1 - large.alpha0) / 120.0, 3.0},
    };
    constexpr int kSamples = 512;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaidPath path = layPath(c.path, c.pitch);
        reach::GearSolid solid;
        solid.baseRadius = c.path.rb;
        solid.baseSpaceWidthAngle = c.path.sw;
        solid.teeth = c.path.teeth;
        solid.tipRadius = c.path.tipRadius;
        solid.rootRadius = c.path.rootRadius;
        solid.machinedFlankByCentre = true;
        const reach::Judge judge(solid, reach::ballTool(c.path.ballRadius));
        EXPECT_FALSE(firstFault(c.path, c.pitch).has_value());
        int64_t positions = 0, moves = 0, passedBetween = 0;
        for (size_t i = 0; i + 1 < path.rows.size(); ++i) {
            const LaidRow& a = path.rows[i];
            const LaidRow& b = path.rows[i + 1];
            const bool involute = b.part == PathPart::Involute && a.part == PathPart::Involute;
            const reach::Allowance asSet = reach::machining(a.depth, b.depth);
            positions += judge.along(a.at, b.at, asSet, nullptr, nullptr, involute).positions;
            ++moves;
            // each feature's deepest reach by dense sampling, against an allowance just above its
            // reach at the move's ends: where the sampling finds it passed between them by more than
            // the tolerance, the judgement must not hold the move
            reach::FeatureReach deepest;
            deepest.fill(reach::kNoReach);
            for (int j = 0; j <= kSamples; ++j) {
                const double f = static_cast<double>(j) / kSamples;
                const reach::MachinePosition q{a.at.c + f * (b.at.c - a.at.c), a.at.x + f * (b.at.x - a.at.x),
                                               a.at.y + f * (b.at.y - a.at.y), a.at.z + f * (b.at.z - a.at.z)};
                const reach::FeatureReach r = judge.at(q);
                for (int32_t k = 0; k < reach::kFeatureCount; ++k) deepest[k] = std::max(deepest[k], r[k]);
            }
            const reach::FeatureReach atA = judge.at(a.at), atB = judge.at(b.at);
            for (int32_t k = 0; k < reach::kFeatureCount; ++k) {
                if (atA[k] == reach::kNoReach || atB[k] == reach::kNoReach) continue;
                const double ends = std::max(atA[k], atB[k]) + reach::kMoveTolerance / 2.0;
                reach::Allowance tight;
                tight.atStart.fill(std::numeric_limits<double>::infinity());
                tight.atEnd.fill(std::numeric_limits<double>::infinity());
                tight.atStart[k] = tight.atEnd[k] = ends;
                if (!(deepest[k] > ends + reach::kMoveTolerance)) continue;
                ++passedBetween;
                EXPECT_FALSE(judge.along(a.at, b.at, tight, nullptr, nullptr, involute).holds())
                    << "move " << i << " feature " << k;
            }
        }
        EXPECT_LE(static_cast<double>(positions), c.positionsPerMove * static_cast<double>(moves));
        EXPECT_GT(passedBetween, 0);  // (moves whose reach between the rows the bounds must find)
    }
}

}  // namespace
}  // namespace zel::paths::DiaApp::detail
