// HobData without a workbook: derived dimensions, the generated gear, the rack outline, the
// rack positions and the generated profile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/hob_data.hpp"
#include "support/fixture.hpp"

namespace zel::geometry {
namespace {

using test::nearRel;

class HobDataTest : public ::testing::Test {
protected:
    void SetUp() override { core::initProjectConstants(); }

    // The standard basic rack for module m: hk = 1.25 m, s = PI m / 2, h = 2.25 m, r = 0.38 m,
    // pressure angle 20 degrees, neither chamfer nor protuberance.
    static HobData standardHob(double m = 2) {
        HobData h;
        h.module = m;
        h.addendum = 1.25 * m;
        h.toothThickness = core::PI * m / 2;
        h.wholeDepth = 2.25 * m;
        h.tipRadius = 0.38 * m;
        h.pressureAngle = 20;
        h.chamferFlag = "なし";
        h.protuberanceFlag = "なし";
        return h;
    }
    // The standard hob with a tip chamfer of height hc and angle ac.
    static HobData chamferedHob(double hc, double ac) {
        HobData h = standardHob();
        h.chamferFlag = "あり";
        h.chamferHeight = hc;
        h.chamferAngle = ac;
        return h;
    }
};

TEST_F(HobDataTest, NewObjectHoldsZerosAndEmptyFlags) {
    auto h = newHobData();
    auto other = newHobData();
    EXPECT_NE(h.get(), other.get());
    for (double v :
         {h->addendum, h->wholeDepth, h->pressureAngle, h->chamferAngle, h->chamferHeight, h->module, h->tipRadius,
          h->protuberanceAmount, h->protuberanceAngle, h->protuberanceHeight, h->toothThickness})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(h->chamferFlag, "");
    EXPECT_EQ(h->protuberanceFlag, "");
    EXPECT_EQ(h->tipWidth(), 0.0);
    EXPECT_EQ(h->maxTipRadius(), 0.0);
    EXPECT_EQ(h->minProtuberanceHeight(), 0.0);
}

// The same quantities as the hob-tooth formula functions, to the digits quoted for those.
TEST_F(HobDataTest, DerivedDimensionsAgreeWithTheHobToothFormulas) {
    struct Case {
        const char* flag;
        double expected;
    };
    for (Case c : {Case{"なし", 0.9438193368}, Case{"あり", 1.0957996733}, Case{"", 0.0}, Case{"ｱﾘ", 0.0}}) {
        HobData h;
        h.addendum = 2.5;
        h.toothThickness = 3.14159;
        h.pressureAngle = 20;
        h.protuberanceAmount = 0.1;
        h.protuberanceFlag = c.flag;
        EXPECT_NEAR(h.maxTipRadius(), c.expected, 1e-10) << c.flag;
    }

    HobData p;
    p.pressureAngle = 20;
    p.tipRadius = 0.5;
    p.protuberanceAmount = 0.1;
    p.protuberanceAngle = 5;
    EXPECT_NEAR(p.tipRoundHeight(), 0.3289899283, 1e-10);
    EXPECT_EQ(p.minProtuberanceHeight(), 0.0);  // the flag decides
    p.protuberanceFlag = "あり";
    EXPECT_NEAR(p.minProtuberanceHeight(), 1.1082755947, 1e-10);
    p.protuberanceFlag = "なし";
    EXPECT_EQ(p.minProtuberanceHeight(), 0.0);

    // The depths at which the space between two hob teeth closes.
    HobData w;
    w.module = 2;
    w.pressureAngle = 20;
    w.addendum = 2.5;
    w.toothThickness = 3.14159;
    w.chamferHeight = 1;
    w.chamferAngle = 30;
    w.wholeDepth = 4.6663237517;
    EXPECT_NEAR(w.rootWidth(), 0.0, 1e-9);
    w.chamferHeight = w.wholeDepth = 6.8157310838;
    w.chamferAngle = 0;
    EXPECT_NEAR(w.rootWidth(), 0.0, 1e-9);
}

TEST_F(HobDataTest, StandardHobOnTwentyTeeth) {
    HobData h = standardHob();
    EXPECT_EQ(h.halfPitch(), core::PI);
    EXPECT_EQ(h.referenceAddendum(), 2.5);
    EXPECT_EQ(h.rootDiameter(20, 0, 0), 35.0);
    // Profile shift moves the root circle out by 2 m xn; a helix widens the pitch circle.
    EXPECT_REL(h.rootDiameter(20, 0, 0.5), 37.0);
    EXPECT_REL(h.rootDiameter(20, 30, 0), 40 / std::cos(core::PI / 6) - 5);

    // The flank line at the pitch circle: the left flank of the space, 4.5 degrees off the axis.
    double a = h.pressureAngleRad();
    double w = h.halfPitch() + 2 * (h.wholeDepth - h.referenceAddendum()) * std::tan(a);
    h.chamferHeight = h.wholeDepth;
    EXPECT_REL(h.generatedFlankX(40, a, 40 * std::cos(a), 40, 35, w), -20 * std::sin(core::PI / 40));
    EXPECT_NEAR(h.generatedFlankX(40, a, 40 * std::cos(a), 40, 35, w), -1.5692, 5e-5);
}

TEST_F(HobDataTest, UndercutOfFewTeeth) {
    HobData h = standardHob();
    EXPECT_EQ(h.undercut(10, 0, 0), "あり");
    EXPECT_EQ(h.undercut(20, 0, 0), "なし");
    EXPECT_EQ(h.undercut(10, 0, 0.6), "なし");  // a positive shift lifts the root out of the undercut
}

TEST_F(HobDataTest, FormDiameterTakesTheProtuberanceHeightOnlyWithItsFlag) {
    HobData h = standardHob();
    double hr = h.tipRoundHeight();
    // The line of action at the height of the tip arc's end above the root circle.
    double y = 17.5 + hr;
    double x = (20 - y) / std::tan(h.pressureAngleRad());
    double expected = 2 * std::sqrt(x * x + y * y);
    h.protuberanceHeight = 1.0;
    for (const char* flag : {"なし", "", "ｱﾘ"}) {
        h.protuberanceFlag = flag;
        EXPECT_REL(h.formDiameter(20, 0, 0), expected) << flag;
    }
    h.protuberanceFlag = "あり";
    double y1 = 18.5, x1 = 1.5 / std::tan(h.pressureAngleRad());
    EXPECT_REL(h.formDiameter(20, 0, 0), 2 * std::sqrt(x1 * x1 + y1 * y1));
    h.protuberanceHeight = hr;
    EXPECT_REL(h.formDiameter(20, 0, 0), expected);
}

TEST_F(HobDataTest, ChamferStartDiameterAndItsInverse) {
    HobData h = chamferedHob(3.8, 35);
    double start = h.chamferStartDiameter(20, 0, 0);
    EXPECT_NEAR(start, 42.902, 5e-4);
    double height = h.chamferHeightForDiameter(20, 0, 0, start);
    EXPECT_NEAR(height, 3.8000002, 1e-7);
    // The object itself is left as it was.
    EXPECT_EQ(h.chamferHeight, 3.8);
    EXPECT_EQ(h.wholeDepth, 4.5);

    // A chamfer that begins further from the hob tip reaches less far down the gear tooth, and
    // the inverse follows.
    HobData deeper = chamferedHob(4.0, 35);
    double higher = deeper.chamferStartDiameter(20, 0, 0);
    EXPECT_GT(higher, start);
    EXPECT_NEAR(h.chamferHeightForDiameter(20, 0, 0, higher), 4.0, 1e-6);
}

TEST_F(HobDataTest, ChamferStartSearchEndsWhereItsToleranceIsBelowTheResolution) {
    // On a hob a million times larger the two curves cannot come closer than 1e-10 in double
    // precision; the search still ends, at the same crossing scaled up.
    const double k = 1e6;
    HobData h = chamferedHob(3.8 * k, 35);
    h.module *= k;
    h.addendum *= k;
    h.toothThickness *= k;
    h.wholeDepth *= k;
    h.tipRadius *= k;
    double start = h.chamferStartDiameter(20, 0, 0);
    EXPECT_TRUE(nearRel(start, chamferedHob(3.8, 35).chamferStartDiameter(20, 0, 0) * k, 1e-9));
    EXPECT_TRUE(nearRel(h.chamferHeightForDiameter(20, 0, 0, start), 3.8 * k, 1e-6));
}

TEST_F(HobDataTest, ChamferThatMeetsNoFlankGivesTheNoSolutionMark) {
    // A chamfer angle below the pressure angle never crosses the flank's involute.
    HobData below = chamferedHob(3.8, 15);
    EXPECT_EQ(below.chamferStartDiameter(20, 0, 0), 999999.0);
    // Every trial height then gives 999999: the search collapses and ends with the same mark.
    for (double ac : {15.0, 20.0}) {
        HobData h = chamferedHob(3.8, ac);
        EXPECT_EQ(h.chamferHeightForDiameter(20, 0, 0, 42.9), 999999.0) << ac;
    }
}

TEST_F(HobDataTest, ChamferHeightForThePitchDiameterEnds) {
    // Both lines of action reach the pitch circle at the same height: an empty bracket.
    HobData h = chamferedHob(3.8, 35);
    EXPECT_EQ(h.chamferHeightForDiameter(20, 0, 0, 40), 999999.0);
}

TEST_F(HobDataTest, ChamferAtThePressureAngleIsHalfAPitchThickAtThePitchCircle) {
    HobData h = chamferedHob(3.8, 20);
    EXPECT_REL(h.chamferToothThicknessAt(20, 0, 0, 40), core::PI);
}

TEST_F(HobDataTest, GearMembersFailOnImpossibleInputs) {
    HobData h = chamferedHob(3.8, 35);
    HobData upright = h;
    upright.pressureAngle = 0;
    EXPECT_THROW(upright.rootDiameter(20, 0, 0), core::RuntimeError);             // tan 0
    EXPECT_THROW(h.generatedFlankX(10, 0.3, 20, 40, 35, 3), core::RuntimeError);  // below the base
    HobData flat = chamferedHob(3.8, 0);
    EXPECT_THROW(flat.chamferStartDiameter(20, 0, 0), core::RuntimeError);       // tan 0
    EXPECT_THROW(h.chamferHeightForDiameter(20, 0, 0, 30), core::RuntimeError);  // below the base
}

// ---- rack outline ----------------------------------------------------------------------------

TEST_F(HobDataTest, RackOutlineOfTheStandardHob) {
    HobData h = standardHob();
    core::Array2D<double> o = h.rackOutlinePoints(5);
    ASSERT_EQ(o.lower1(), 0);
    ASSERT_EQ(o.upper1(), 39);
    ASSERT_EQ(o.lower2(), 0);
    ASSERT_EQ(o.upper2(), 1);
    struct Row {
        int row;
        double x, y;
    };
    for (Row r : {Row{0, 3.98445, 2.0}, Row{1, 2.29874, 2.0}, Row{5, 0.84288, -1.99994}, Row{19, 0.12871, -2.5},
                  Row{20, -0.12871, -2.5}, Row{39, -3.98445, 2.0}}) {
        EXPECT_NEAR(o(r.row, 0), r.x, 5e-6) << r.row;
        EXPECT_NEAR(o(r.row, 1), r.y, 5e-6) << r.row;
    }
    // Without chamfer and protuberance rows 1 and 2, and rows 3 and 4, coincide.
    EXPECT_EQ(o(1, 0), o(2, 0));
    EXPECT_EQ(o(1, 1), o(2, 1));
    EXPECT_EQ(o(3, 0), o(4, 0));
    EXPECT_EQ(o(3, 1), o(4, 1));
    // The left half mirrors the right one.
    for (int i = 0; i <= 19; ++i) {
        EXPECT_EQ(o(20 + i, 0), -o(19 - i, 0)) << i;
        EXPECT_EQ(o(20 + i, 1), o(19 - i, 1)) << i;
    }

    // The variant form holds the same numbers in the same rows.
    core::VariantArray v = h.rackOutline(5);
    ASSERT_EQ(v.upper1(), 39);
    EXPECT_EQ(v(5, 1).asDouble(), o(5, 1));
}

TEST_F(HobDataTest, RackOutlineRowsFollowTheArcStep) {
    struct Case {
        double pressureAngle, step;
        int n;
    };
    for (Case c :
         {Case{20, 5, 13}, Case{20, 7, 9}, Case{20, 6, 11}, Case{14.5, 5, 15}, Case{20, 70, 0}, Case{20, 90, 0}}) {
        HobData h = standardHob();
        h.pressureAngle = c.pressureAngle;
        core::Array2D<double> o = h.rackOutlinePoints(c.step);
        EXPECT_EQ(o.upper1(), 2 * c.n + 13) << c.pressureAngle << " / " << c.step;
        // The tip point stands twice, on the tip line.
        EXPECT_REL(o(c.n + 6, 1), -h.referenceAddendum());
        EXPECT_EQ(o(c.n + 7, 0), -o(c.n + 6, 0));
    }
    HobData h = standardHob();
    EXPECT_THROW(h.rackOutlinePoints(0), core::RuntimeError);
    EXPECT_THROW(h.rackOutlinePoints(1e-5), core::RuntimeError);  // too many arc points for 16 bits
}

TEST_F(HobDataTest, RackOutlineWithChamferAndProtuberance) {
    HobData h = standardHob();
    h.chamferFlag = "あり";
    h.chamferHeight = 3.8;
    h.chamferAngle = 35;
    h.protuberanceFlag = "あり";
    h.protuberanceAmount = 0.1;
    h.protuberanceAngle = 10;
    h.protuberanceHeight = 1.5;
    core::Array2D<double> o = h.rackOutlinePoints(5);
    double mp = h.minProtuberanceHeight();
    double delta = h.pressureAngleRad() - h.protuberanceAngleRad();
    // The chamfer from the bottom down to the chamfer height, at the chamfer angle.
    EXPECT_REL(o(1, 1) - o(2, 1), 4.5 - 3.8);
    EXPECT_REL((o(1, 0) - o(2, 0)) / (o(1, 1) - o(2, 1)), std::tan(h.chamferAngleRad()));
    // The transition flank of the protuberance.
    EXPECT_REL(o(3, 1) - o(4, 1), mp);
    EXPECT_REL(o(3, 0) - o(4, 0), mp * std::tan(delta));
    // Whatever lies between, the tip reaches the tip line.
    EXPECT_NEAR(o(19, 1), -h.referenceAddendum(), 1e-12);
    // The fields are kept.
    EXPECT_EQ(h.chamferHeight, 3.8);
    EXPECT_EQ(h.protuberanceHeight, 1.5);
}

TEST_F(HobDataTest, RackOutlineNormalisesAHobWithoutChamferOrProtuberance) {
    HobData h = standardHob();
    h.chamferHeight = 1;
    h.chamferAngle = 30;
    h.protuberanceAmount = 0.1;
    h.protuberanceAngle = 5;
    h.protuberanceHeight = 1.2;
    h.rackOutlinePoints(5);
    EXPECT_EQ(h.chamferHeight, 4.5);
    EXPECT_EQ(h.chamferAngle, 0.0);
    EXPECT_EQ(h.protuberanceAmount, 0.0);
    EXPECT_EQ(h.protuberanceAngle, 0.0);
    EXPECT_EQ(h.protuberanceHeight, h.tipRoundHeight());
}

TEST_F(HobDataTest, TransverseRackOutline) {
    HobData h = standardHob();
    core::Array2D<double> o = h.rackOutlinePoints(5);
    core::VariantArray t = h.transverseRackOutline(5, 30, 0.5);
    ASSERT_EQ(t.lower1(), 0);
    ASSERT_EQ(t.upper1(), 39);
    for (int i = 0; i <= 39; ++i) {
        EXPECT_REL(t(i, 0).asDouble(), o(i, 0) / std::cos(core::PI / 6)) << i;
        EXPECT_REL(t(i, 1).asDouble(), o(i, 1) + 1.0) << i;
    }
}

// ---- rack positions and generated profile ----------------------------------------------------

TEST_F(HobDataTest, RackPositionsRollTheRackAboutTheGear) {
    HobData h = standardHob();
    core::VariantArray p = h.rackPositions(5, 20, 0, 0, 1, 10);
    const int n = 27, m = 39;
    ASSERT_EQ(p.lower1(), 0);
    ASSERT_EQ(p.upper1(), 2253);
    for (int i = -n; i < n; ++i) {
        int sep = (n + i) * (m + 2) + m + 1;
        EXPECT_TRUE(p(sep, 0).isEmpty() && p(sep, 1).isEmpty()) << i;
        EXPECT_FALSE(p(sep - 1, 0).isEmpty()) << i;
    }
    // The middle position is the outline raised by the pitch radius.
    core::Array2D<double> o = h.rackOutlinePoints(5);
    for (int j = 0; j <= m; ++j) {
        EXPECT_REL(p(n * (m + 2) + j, 0).asDouble(), o(j, 0)) << j;
        EXPECT_REL(p(n * (m + 2) + j, 1).asDouble(), 20 + o(j, 1)) << j;
    }
    // Positions on either side mirror each other.
    for (int i : {1, 13, 27})
        for (int j : {0, 5, 19, 33}) {
            int r = (n + i) * (m + 2) + j, mirror = (n - i) * (m + 2) + (m - j);
            EXPECT_REL(p(mirror, 0).asDouble(), -p(r, 0).asDouble());
            EXPECT_REL(p(mirror, 1).asDouble(), p(r, 1).asDouble());
        }
    EXPECT_THROW(h.rackPositions(5, 20, 0, 0, 1, 0), core::RuntimeError);
    EXPECT_THROW(h.rackPositions(5, 20, 0, 0, 1, 1e9), core::RuntimeError);  // too many positions
}

TEST_F(HobDataTest, GeneratedProfileOfTheStandardHob) {
    HobData h = standardHob();
    core::VariantArray g = h.generatedProfile(5, 20, 0, 0, 1, 10);
    ASSERT_EQ(g.lower1(), 1);
    ASSERT_EQ(g.upper1(), 347);
    ASSERT_EQ(g.lower2(), 1);
    ASSERT_EQ(g.upper2(), 2);
    EXPECT_REL(g(1, 1).asDouble(), 22 * std::sin(core::PI / 20));
    EXPECT_REL(g(1, 2).asDouble(), 22 * std::cos(core::PI / 20));
    EXPECT_NEAR(g(1, 1).asDouble(), 3.44156, 5e-6);
    EXPECT_NEAR(g(1, 2).asDouble(), 21.72914, 5e-6);
    EXPECT_NEAR(g(1, 1).asDouble() - g(2, 1).asDouble(), 0.02, 1e-12);
    // The last scanned point, on the root circle, then the empty row and the mirror half.
    EXPECT_NEAR(g(173, 1).asDouble(), 0.00156, 5e-6);
    EXPECT_REL(g(173, 2).asDouble(), 17.5);
    EXPECT_TRUE(g(174, 1).isEmpty() && g(174, 2).isEmpty());
    for (int i = 1; i <= 173; ++i) {
        EXPECT_EQ(g(174 + i, 1).asDouble(), -g(i, 1).asDouble()) << i;
        EXPECT_EQ(g(174 + i, 2).asDouble(), g(i, 2).asDouble()) << i;
    }
    // The whole scan runs in x-steps.
    for (int i = 2; i <= 173; ++i) EXPECT_NEAR(g(i - 1, 1).asDouble() - g(i, 1).asDouble(), 0.02, 1e-12) << i;
}

TEST_F(HobDataTest, GeneratedProfileScanStepFollowsTheModule) {
    struct Case {
        double m, step;
    };
    for (Case c : {Case{2, 0.02}, Case{0.5, 0.005}, Case{0.15, 0.001}, Case{0.1, 0.001}, Case{0.05, 0.0005}}) {
        HobData h = standardHob(c.m);
        core::VariantArray g = h.generatedProfile(5, 20, 0, 0, 1, 10);
        EXPECT_NEAR(g(1, 1).asDouble() - g(2, 1).asDouble(), c.step, 1e-12) << c.m;
    }
}

// ---- the envelope scan on small rack fixtures ------------------------------------------------

// Positions of four rows each: the given rows, then a copy far away from the scan.
core::VariantArray twoPositions(std::initializer_list<std::pair<double, double>> rows) {
    int k0 = static_cast<int>(rows.size());
    core::VariantArray p(0, 2 * k0, 0, 1);
    int i = 0;
    for (auto [x, y] : rows) {
        p(i, 0) = x;
        p(i, 1) = y;
        p(k0 + 1 + i, 0) = x + 100;
        p(k0 + 1 + i, 1) = y + 100;
        ++i;
    }
    return p;
}

void expectPoints(const core::VariantArray& g, std::initializer_list<std::pair<double, double>> points) {
    ASSERT_EQ(g.upper1(), static_cast<int>(points.size()));
    int row = 1;
    for (auto [x, y] : points) {
        if (std::isnan(x)) {
            EXPECT_TRUE(g(row, 1).isEmpty() && g(row, 2).isEmpty()) << row;
        } else {
            EXPECT_DOUBLE_EQ(g(row, 1).asDouble(), x) << row;
            EXPECT_DOUBLE_EQ(g(row, 2).asDouble(), y) << row;
        }
        ++row;
    }
}

TEST_F(HobDataTest, ScanTakesTheEndOfASegmentWithoutWidth) {
    // Rows 1 and 2 coincide at x = 2; the segment before them runs the other way, so an x-step
    // onto x = 2 meets the empty segment first. The next x-step meets nothing (y stays at rTip),
    // which rises by more than a step and turns to y-steps; a y-step that meets nothing ends the
    // scan at x = -999.999.
    auto p = twoPositions({{1, 5}, {2, 6}, {2, 6}, {3, 7}});
    auto g = HobData::envelopeScan(p, 3, 6.5, 10, 1);
    const double none = std::nan("");
    expectPoints(g,
                 {{3, 6.5}, {2, 6}, {1, 10}, {-999.999, 9}, {none, none}, {-3, 6.5}, {-2, 6}, {-1, 10}, {999.999, 9}});
}

TEST_F(HobDataTest, ScanTakesTheEndOfASegmentWithoutHeight) {
    // Rows 1 and 2 share y = 8; a y-step onto y = 8 meets that segment first and takes x of row 2.
    auto p = twoPositions({{0, 6}, {1, 8}, {3, 8}, {4, 6}});
    auto g = HobData::envelopeScan(p, 5, 7.5, 8.5, 0.5);
    ASSERT_EQ(g.upper1(), 19);
    EXPECT_DOUBLE_EQ(g(2, 1).asDouble(), 4.5);
    EXPECT_DOUBLE_EQ(g(2, 2).asDouble(), 8.5);
    EXPECT_DOUBLE_EQ(g(3, 1).asDouble(), 3);
    EXPECT_DOUBLE_EQ(g(3, 2).asDouble(), 8);
    EXPECT_DOUBLE_EQ(g(4, 1).asDouble(), 2.5);  // back to x-steps
    EXPECT_DOUBLE_EQ(g(9, 1).asDouble(), 0);    // the first point below one step ends the scan
}

TEST_F(HobDataTest, ScanThatNeverMovesRunsIntoTheEndOfItsPointList) {
    auto p = twoPositions({{4, 10}, {3, 9}, {2, 8}, {1, 7}});
    try {
        HobData::envelopeScan(p, 2.5, 8.5, 20, 0);
        FAIL() << "no error";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), core::kErrSubscript);
    }
    // Positions without a separating empty row are out of bounds as well.
    core::VariantArray one(0, 3, 0, 1);
    for (int i = 0; i <= 3; ++i) one(i, 0) = one(i, 1) = double(i);
    EXPECT_THROW(HobData::envelopeScan(one, 2.5, 8.5, 20, 0.5), core::RuntimeError);
}

}  // namespace
}  // namespace zel::geometry
