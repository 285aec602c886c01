// The semitopping's end mill where the coordinate row puts it, held against the gear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/tip_chamfer_reach.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/semitop_fixture.hpp"

namespace zel::test {
namespace {

using paths::SemiTopCalc::state;
namespace reach = geometry::reach;

class SemiTopReachTest : public SemiTopTest {};

// The chamfer the semitopping is asked for, worked out from the involute: the line from the flank's
// point on the chamfer diameter at the chamfer involute's angle there, arccos(db2 / dc) with db2
// the base diameter of the chamfer's pressure angle. The coordinate row puts the end mill's flank
// on that line on the row's flank (the space's left one) and its mirror on the right one: nothing
// past the line, and the flank under the chamfer touched by at most the balls' scallop, for
// chamfer diameters from the root's side to the tip and used lengths along the flutes.
TEST_F(SemiTopReachTest, TheRowPutsTheEndMillsFlankOnTheChamfersLine) {
    for (const double dc : {41.0, 42.0, 43.0, 43.9}) {
        for (const double length : {0.5, 1.0, 2.0, 3.0}) {
            SCOPED_TRACE(std::to_string(dc) + " " + std::to_string(length));
            SemiTopInputs in;
            in.chamferDiameter = dc;
            in.usedLength = length;
            putInputs("C", in);
            calc();
            const auto& s = state();
            const geometry::GearData& g = *s.semitopGear;
            reach::GearSolid solid;
            solid.baseRadius = g.baseDiameter() / 2;
            solid.baseSpaceWidthAngle = g.baseSpaceWidthAngle();
            solid.teeth = g.teeth;
            solid.tipRadius = s.outsideDiameter / 2;
            solid.rootRadius = s.rootCircleDiameter / 2;
            const geometry::ToolShape& t = *s.semitopTool;
            const reach::Tool tool =
                reach::radialEndMill(t.tipRadius, t.virtualTipWidth(), t.flankAngle, t.usableLength);
            const double db2 = 20 * 2 * std::cos(30 * kPi / 180);
            const reach::TipChamfer chamfer{dc / 2, std::acos(db2 / dc)};
            for (const bool left : {true, false}) {
                solid.leftFlank = left;
                const double sign = left ? 1 : -1;
                const reach::MachinePosition at{sign * s.semitopCoordinates(0, 0), sign * s.semitopCoordinates(0, 1),
                                                s.semitopCoordinates(0, 2), -10};
                const reach::TipChamferReach r = reach::tipChamferReachAt(solid, chamfer, tool, at);
                EXPECT_NEAR(r.pastChamfer, 0.0, 1e-6);  // the calculation's π has 15 digits
                EXPECT_LE(r.untouched, reach::kCutterSpacing * reach::kCutterSpacing / (8 * t.tipRadius));
                EXPECT_TRUE(r.holds());
                // the opposite flank is far: the space is wider than the end mill where it cuts
                EXPECT_LT(reach::at(reach::reachAt(solid, tool, at), reach::Feature::OppositeFlank), -1.5);
            }
        }
    }
}

}  // namespace
}  // namespace zel::test
namespace zel::test {
namespace {
TEST_F(SemiTopReachTest, ProbeWide) {
    struct C { double D, theta, L, dc, R, Lf; };
    for (const C c : {C{0, 20, 1, 42, 0.2, 3}, C{2, 20, 1, 42, 0.2, 3}, C{3, 20, 1, 42, 0.2, 3}, C{8, 20, 1, 42, 0.2, 3}, C{0, 70, 2.5, 42, 0.2, 3}, C{0, 20, 1, 36, 0.2, 3}, C{0, 20, 4, 36, 0.2, 5}, C{0, 45, 4, 36, 0.2, 5}, C{4, 20, 1, 42, 0.2, 3}, C{6, 20, 1, 42, 0.2, 3},
                      C{0, 40, 2.5, 42, 0.2, 3}, C{0, 60, 2.5, 42, 0.2, 3}, C{0, 20, 1, 42, 1.0, 3}, C{0, 20, 1, 40, 0.2, 3},C{0, 20, 1, 39, 0.2, 3}, C{0, 45, 1, 42, 0.2, 10}, C{0, 20, 1, 42, 2, 10}}) {
        SemiTopInputs in;
        in.tipDiameter = c.D; in.taperAngle = c.theta; in.usedLength = c.L; in.chamferDiameter = c.dc; in.noseRadius = c.R; in.fluteLength = c.Lf; in.shankDiameter = 30; in.holderDiameter = 40;
        putInputs("C", in);
        dialogs().shown.clear();
        calc();
        if (!dialogs().shown.empty()) { std::printf("D %g th %g L %g dc %g R %g: refused %s\n", c.D, c.theta, c.L, c.dc, c.R, dialogs().shown.back().prompt.c_str()); continue; }
        const auto& s = state();
        const geometry::GearData& g = *s.semitopGear;
        reach::GearSolid solid;
        solid.baseRadius = g.baseDiameter() / 2;
        solid.baseSpaceWidthAngle = g.baseSpaceWidthAngle();
        solid.teeth = g.teeth;
        solid.tipRadius = s.outsideDiameter / 2;
        solid.rootRadius = s.rootCircleDiameter / 2;
        solid.leftFlank = true;
        const geometry::ToolShape& t = *s.semitopTool;
        const reach::Tool tool = reach::radialEndMill(t.tipRadius, t.virtualTipWidth(), t.flankAngle, t.usableLength);
        const double db2 = 20 * 2 * std::cos(30 * kPi / 180);
        const reach::TipChamfer chamfer{c.dc / 2, std::acos(db2 / c.dc)};
        const reach::MachinePosition at{s.semitopCoordinates(0, 0), s.semitopCoordinates(0, 1), s.semitopCoordinates(0, 2), -10};
        const reach::TipChamferReach r = reach::tipChamferReachAt(solid, chamfer, tool, at);
        std::printf("D %g th %g L %g dc %g R %g: untouched %.4f f%d past %.4f balls %zu\n", c.D, c.theta, c.L, c.dc, c.R, r.untouched, int(r.feature), r.pastChamfer, tool.size());
    }
}
}
}
