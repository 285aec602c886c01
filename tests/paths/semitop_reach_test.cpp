// The semitopping's end mill where the coordinate row puts it, held against the gear.
#include <gtest/gtest.h>

#include <algorithm>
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
// 2.1097. Refused by the used length with the longest that keeps it clear and by the taper with the
// widest, either of which computes; the next shown digit of the length is refused with the same
// length's range, and nothing is written.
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
    const std::string request = "セルC20を0.0268以上1.3942以下の数値に";
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"歯先面取り（セミトップ）のセルC20「2.5」、C26「60」では、工具が面取り"
                                       "しない歯面に「2.1097」mm切り込みます。\r\n" +
                                       request +
                                       "、またはセルC26を0以上48.1262以下の数値に変更してください。\r\n計"
                                       "算を中止します。"});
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

namespace zel::test {
namespace {

// A helical gear of few teeth (putGear): module 4, 18 teeth, 17.5°, profile shift +0.3 (outside
// diameter 72 / cos 17.5° + 2 · 4 · 1.3), its standard hob, the chamfer from 6 mm below the tip.
class SemiTopHelicalReachTest : public SemiTopReachTest {
protected:
    std::vector<std::string> run(const SemiTopInputs& in, int16_t rotationAngle = 0) {
        sheet(kInput).unprotect();
        putInputs("C", in);
        sheet(kInput).protect({});
        dialogs().shown.clear();
        calc(3, 2, 2, rotationAngle);
        return prompts();
    }
};

// The stretch of used lengths a refusal quotes: (low, high) of "セルC20にはA以上B以下の…".
std::pair<double, double> quotedLengths(const std::string& box) {
    const std::string head = "セルC20には", from = "以上", to = "以下";
    const size_t a = box.find(head), b = box.find(from, a), e = box.find(to, b);
    EXPECT_NE(e, std::string::npos) << box;
    if (e == std::string::npos) return {0, 0};
    return {std::stod(box.substr(a + head.size(), b - a - head.size())),
            std::stod(box.substr(b + from.size(), e - b - from.size()))};
}

// The end mill where the computed row puts it, standing 10 mm into the gear with C turned by the
// helix of the hand to that depth, judged at every level it spans on the sections turned there, on
// the row's flank (the space's left one) and on the mirror's: the deepest reach of what the
// chamfer does not machine and past the chamfer's line.
reach::TipChamferReach strokeReach(bool rightHand) {
    const auto& s = state();
    const geometry::GearData& g = *s.semitopGear;
    const geometry::ToolShape& t = *s.semitopTool;
    const reach::Tool tool = reach::radialEndMill(t.tipRadius, t.virtualTipWidth(), t.flankAngle, t.usableLength);
    geometry::GearData chamferGear = g;
    chamferGear.thicknessValue = 0;
    chamferGear.normalPressureAngle = s.chamferPressureAngle;
    const reach::TipChamfer chamfer{s.chamferDiameter / 2, std::acos(chamferGear.baseDiameter() / s.chamferDiameter)};
    const double z = -10;
    reach::TipChamferReach worst;
    for (const bool left : {true, false}) {
        reach::GearSolid solid = reach::solidOf(g, s.outsideDiameter, s.rootCircleDiameter, left);
        solid.twistPerDepth = reach::twistPerDepth(std::fabs(g.lead()), rightHand);
        const double sign = left ? 1 : -1;
        const reach::MachinePosition at{
            sign * s.semitopCoordinates(0, 0) + reach::helixTurnDegrees(solid.twistPerDepth, z),
            sign * s.semitopCoordinates(0, 1), s.semitopCoordinates(0, 2), z};
        const reach::TipChamferReach r =
            reach::tipChamferReachAt(solid, chamfer, reach::atLevels(tool, z, solid.width), at);
        worst.untouched = std::max(worst.untouched, r.untouched);
        worst.pastChamfer = std::max(worst.pastChamfer, r.pastChamfer);
    }
    return worst;
}

// Module 4, 18 teeth, 17.5°, +0.3, the chamfer from 6 mm below the tip: a used length below the
// tip round and one beyond the flutes are refused by the used length with the stretch that holds;
// both quoted ends compute, the end mill there holding on the gear of either hand at every level
// it spans, and the next shown digit beyond each is refused.
TEST_F(SemiTopHelicalReachTest, TheUsedLengthsQuotedEndsHoldOnAHelicalGearOfFewTeeth) {
    putGear(17.5);
    for (const double shift : {0.3, 0.0}) {
        SCOPED_TRACE(shift);
        SemiTopInputs in{.finishedShift = shift, .chamferDiameter = tip - 6};
        for (const double typed : {0.1, 3.5}) {
            in.usedLength = typed;
            const std::vector<std::string> box = run(in);
            ASSERT_EQ(box.size(), 1u);
            const auto [low, high] = quotedLengths(box[0]);
            EXPECT_GE(low, 0.1316);
            EXPECT_LE(high, 3.0);
            for (const double end : {low, high}) {
                in.usedLength = end;
                EXPECT_TRUE(run(in).empty()) << end;
                for (const bool rightHand : {true, false}) {
                    const reach::TipChamferReach r = strokeReach(rightHand);
                    EXPECT_LE(r.untouched, reach::kUntouchedAllowance) << end;
                    EXPECT_LE(r.pastChamfer, reach::kChamferTolerance) << end;
                }
            }
            in.usedLength = low - 1e-4;
            EXPECT_EQ(run(in).size(), 1u);
            in.usedLength = high + 1e-4;
            EXPECT_EQ(run(in).size(), 1u);
        }
    }
}

// A 40° helical gear (module 2, 30 teeth) of each hand, a taper of 40° used 3 mm from its tip: on
// the face's section alone the end mill cuts nothing it should not, but its body spans 2.5 mm of
// the gear's length either side of its axis, where the helix turns the tooth under it: there it
// cuts 0.3564 mm into a flank the chamfer does not machine. Refused by the used length and the taper,
// each with the stretch that holds, whose quoted end computes and holds on both flanks at every level on the
// gear of either hand; the next shown digit is refused.
TEST_F(SemiTopHelicalReachTest, TheEndMillIsHeldAtEveryLevelItSpansOnAGearOfEachHand) {
    for (const double helix : {40.0, -40.0}) {
        SCOPED_TRACE(helix);
        putGear(helix, 2, 30, 0);
        SemiTopInputs in{.chamferDiameter = tip - 1, .usedLength = 3, .taperAngle = 40, .shankDiameter = 19};
        EXPECT_EQ(run(in), std::vector<std::string>{
                               "歯先面取り（セミトップ）のセルC20「3」、C26「40」では、工具が面取りしない歯面に「0."
                               "3564」mm切り込みます。\r\nセルC20を0.0715以上2.7716以下の数値に、またはセルC26を0以上"
                               "38.608以下の数値に変更してください。\r\n計算を中止します。"});
        in.usedLength = 2.7717;
        EXPECT_EQ(run(in).size(), 1u);
        in.usedLength = 2.7716;
        EXPECT_TRUE(run(in).empty());
        for (const bool rightHand : {true, false}) {
            const reach::TipChamferReach r = strokeReach(rightHand);
            EXPECT_LE(r.untouched, reach::kUntouchedAllowance);
            EXPECT_LE(r.pastChamfer, reach::kChamferTolerance);
        }
        // the face's section alone: the row at the used length 3 clears what the chamfer does not machine
        in.usedLength = 3;
        sheet(kInput).unprotect();
        putInputs("C", in);
        sheet(kInput).protect({});
        paths::SemiTopCalc::readSemiTopInput(3);
        auto& s = state();
        s.rootCircleDiameter = s.semitopHob->rootDiameter(30, helix, 0);
        s.semitopHob->chamferHeight = s.semitopHob->chamferHeightForDiameter(30, helix, 0, s.chamferDiameter);
        paths::SemiTopCalc::placeSemiTopTool(0);
        const geometry::ToolShape& t = *s.semitopTool;
        const reach::Tool tool = reach::radialEndMill(t.tipRadius, t.virtualTipWidth(), t.flankAngle, t.usableLength);
        geometry::GearData chamferGear = *s.semitopGear;
        chamferGear.thicknessValue = 0;
        chamferGear.normalPressureAngle = s.chamferPressureAngle;
        const reach::TipChamfer chamfer{s.chamferDiameter / 2,
                                        std::acos(chamferGear.baseDiameter() / s.chamferDiameter)};
        const reach::GearSolid face = reach::solidOf(*s.semitopGear, s.outsideDiameter, s.rootCircleDiameter, true);
        const auto& row = s.semitopCoordinates;
        EXPECT_LE(reach::tipChamferReachAt(face, chamfer, tool, {row(0, 0), row(0, 1), row(0, 2), -10}).untouched,
                  reach::kUntouchedAllowance);
        EXPECT_GT(strokeReach(helix > 0).untouched, 0.3);
    }
}

// The coordinate row the run writes is the table its judgement took, bit for bit: one move a
// flank, the end mill standing where the written row and its mirror put it (C turned by the helix
// to the depth it stands at, below the face by its widest ball's radius and 1 mm), on the sample
// spur gear (its mirror the row's mirrored) and on a 17.5° helical gear of few teeth, the row
// unturned and turned by 90° (the row written turned is the row judged, not the unturned one of
// the same reach); the table holds.
TEST_F(SemiTopHelicalReachTest, TheWrittenRowIsTheTableTheJudgementTook) {
    const std::pair<double, int16_t> cases[] = {{0.0, 0}, {0.0, 90}, {17.5, 0}, {17.5, 90}};
    for (const auto& [helix, rotation] : cases) {
        SCOPED_TRACE(::testing::Message() << "helix " << helix << ", rotation " << rotation);
        SemiTopInputs in;
        if (helix != 0) {
            putGear(helix);
            in.chamferDiameter = tip - 6;
        }
        const std::vector<std::string> refused = run(in, rotation);
        ASSERT_TRUE(refused.empty()) << ::testing::PrintToString(refused);
        const auto& s = state();
        ASSERT_TRUE(s.judgedTable);
        const std::vector<reach::TableMove>& moves = s.judgedTable->moves;
        ASSERT_EQ(moves.size(), helix != 0 ? 2u : 1u);
        const double twist = reach::twistPerDepth(std::fabs(s.semitopGear->lead()), true);
        for (size_t k = 0; k < moves.size(); ++k) {
            SCOPED_TRACE(k);
            const reach::TableMove& m = moves[k];
            const int32_t mirror = static_cast<int32_t>(k);
            EXPECT_EQ(m.part, mirror);
            EXPECT_EQ(m.row, 0);
            const int64_t column = 2 + 3 * mirror;
            const double z = -(s.judgedEndMill->widest + 1);
            const double turn = helix != 0 ? reach::helixTurnDegrees(twist, z) : 0;
            for (const reach::MachinePosition& at : {m.from, m.to}) {
                EXPECT_EQ(at.c, helix != 0 ? coordNumber(8, column) + turn : coordNumber(8, column));
                EXPECT_EQ(at.x, coordNumber(8, column + 1));
                EXPECT_EQ(at.y, coordNumber(8, column + 2));
                EXPECT_EQ(at.z, z);
            }
        }
        EXPECT_FALSE(reach::judgeTable(moves));
    }
}

}  // namespace
}  // namespace zel::test
