// Where the radial approach's ball goes along its path (the approach, the involute part, the
// retract), by feature: the reaches the issue measured by replaying the demo's program against its
// gear (z 20, m 2, αn 20°, tip 44, root 35; start 38, pitch 1°, depths 0.2 / 0.1, approach from
// Z 3 with X 1.5 over the tooth and C 3°), to the digits it quotes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.hpp"
#include "geometry/tool_reach.hpp"
#include "paths/flank_chamfer/dia_app_detail.hpp"

namespace zel::paths::DiaApp::detail {
namespace {

using geometry::reach::Feature;

InvoluteMoves demoPath() {
    core::initProjectConstants();
    const double alpha = 20.0 * core::PI / 180.0;
    InvoluteMoves g{};
    g.rb = 20.0 * 2.0 * std::cos(alpha) / 2.0;
    g.sw = core::PI / 20.0 - 2.0 * (std::tan(alpha) - alpha);
    g.teeth = 20;
    g.tipRadius = 22;
    g.rootRadius = 17.5;
    g.alpha0 = std::acos(g.rb / 19.0);
    g.alpha1 = std::acos(g.rb / 22.0);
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

}  // namespace
}  // namespace zel::paths::DiaApp::detail
