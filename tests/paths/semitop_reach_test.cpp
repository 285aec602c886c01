// The semitopping's end mill where the coordinate row puts it, held against the gear.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
            reach::GearSolid solid = reach::solidOf(g, s.outsideDiameter, s.rootCircleDiameter, false);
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

// A taper of 60° used 2.5 from its tip: 8.7 mm across there (2 · 2.5 tan 60°), where the space is
// 5.5 mm wide at the tip circle: the end mill's other side reaches into the space's other flank by
// 2.1097. Refused by the used length with
// the longest that keeps it clear, which computes; the next shown digit is refused with the same
// request, and nothing is written.
TEST_F(SemiTopReachTest, AnEndMillThatReachesTheOtherFlankIsRefusedByItsUsedLength) {
    SemiTopInputs in;
    in.taperAngle = 60;
    in.usedLength = 2.5;
    in.shankDiameter = 30;
    in.holderDiameter = 40;
    calc();
    const Snapshot before = snapshot();
    putInputs("C", in);
    dialogs().shown.clear();
    calc();
    const std::string request = "セルC20には0.0268以上1.3942以下の数値を入力してください。";
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"歯先面取り（セミトップ）のセルC20「2.5」では、工具が面取りしない歯面に"
                                       "「2.1097」mm切り込みます。\r\n" +
                                       request + "\r\n計算を中止します。"});
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(semitopSheetsProtected());
    in.usedLength = 1.3942;
    putInputs("C", in);
    dialogs().shown.clear();
    calc();
    EXPECT_TRUE(prompts().empty()) << (prompts().empty() ? "" : prompts()[0]);
    EXPECT_EQ(doneMark(), CellValue::ofText("済"));
    in.usedLength = 1.3943;
    putInputs("C", in);
    calc();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find(request), std::string::npos) << prompts()[0];
}

}  // namespace
}  // namespace zel::test
