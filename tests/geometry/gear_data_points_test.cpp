// GearData: the point arrays of the gear charts: bounds, separator rows and the points that pin
// each outline down.
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "core/point_break.hpp"
#include "geometry/gear_data.hpp"
#include "support/fixture.hpp"

namespace zel::geometry {
namespace {

using core::PI;
using core::VariantArray;
using core::VarType;

class GearDataPoints : public ::testing::Test {
protected:
    void SetUp() override { core::initProjectConstants(); }

    static GearData gear(double z, double mn, double alphaN, double beta, double xn = 0) {
        GearData g;
        g.teeth = z;
        g.normalModule = mn;
        g.normalPressureAngle = alphaN;
        g.helixAngle = beta;
        g.thicknessKind = GearData::kKindNormalShift;
        g.thicknessValue = xn;
        return g;
    }
};

template <class Array>
void expectBounds(const Array& a, int l1, int u1, int l2, int u2) {
    EXPECT_EQ(a.lower1(), l1);
    EXPECT_EQ(a.upper1(), u1);
    EXPECT_EQ(a.lower2(), l2);
    EXPECT_EQ(a.upper2(), u2);
}

double num(const VariantArray& a, int r, int c) {
    EXPECT_EQ(a(r, c).type(), VarType::Double) << "row " << r << " column " << c;
    return a(r, c).asDouble();
}

bool emptyRow(const VariantArray& a, int r) {
    for (int c = a.lower2(); c <= a.upper2(); ++c)
        if (!a(r, c).isEmpty()) return false;
    return true;
}

// The numeric arrays: a point is a number, a break row holds core::kPointBreak in each column.
using Points = core::Array2D<double>;
double num(const Points& a, int r, int c) {
    EXPECT_FALSE(std::isnan(a(r, c))) << "row " << r << " column " << c;
    return a(r, c);
}
bool emptyRow(const Points& a, int r) {
    for (int c = a.lower2(); c <= a.upper2(); ++c)
        if (!core::isPointBreak(a(r, c))) return false;
    return true;
}

TEST_F(GearDataPoints, CircleIsThreeQuartersFromThePositiveXAxis) {
    const Points p = gear(20, 2, 20, 0).circlePoints(40);
    expectBounds(p, 0, 270, 0, 1);
    EXPECT_EQ(num(p, 0, 0), 20.0);
    EXPECT_EQ(num(p, 0, 1), 0.0);
    EXPECT_NEAR(num(p, 90, 0), 0.0, 1e-12);
    EXPECT_REL(num(p, 90, 1), 20.0);
    EXPECT_REL(num(p, 180, 0), -20.0);
    EXPECT_NEAR(num(p, 180, 1), 0.0, 1e-12);
    EXPECT_NEAR(num(p, 270, 0), 0.0, 1e-12);
    EXPECT_REL(num(p, 270, 1), -20.0);
    for (int i = 0; i <= 270; ++i) EXPECT_REL(std::hypot(num(p, i, 0), num(p, i, 1)), 20.0);
}

TEST_F(GearDataPoints, PitchSectorHasTwoRadiiSeparatedByAnEmptyRow) {
    VariantArray p = gear(4, 2, 20, 0).pitchSectorPoints(40);
    expectBounds(p, 0, 4, 0, 1);
    for (int r : {0, 3})
        for (int c : {0, 1}) {
            EXPECT_EQ(p(r, c).type(), VarType::Integer);
            EXPECT_EQ(p(r, c).asInteger(), 0);
        }
    EXPECT_TRUE(emptyRow(p, 2));
    EXPECT_NEAR(num(p, 1, 0), 14.1421, 5e-5);
    EXPECT_NEAR(num(p, 1, 1), 14.1421, 5e-5);
    EXPECT_EQ(num(p, 4, 0), -num(p, 1, 0));
    EXPECT_EQ(num(p, 4, 1), num(p, 1, 1));
}

TEST_F(GearDataPoints, ToothSpaceAtTheBaseCircleIsOnePointPerFlank) {
    GearData g = gear(20, 2, 20, 0);
    const double db = g.baseDiameter();
    const double a = 7.0;
    const Points p = g.involuteSpacePoints(db, a);
    expectBounds(p, 1, 3, 1, 2);
    const double h = ((a * PI) / 180) / 2;
    EXPECT_REL(num(p, 1, 1), db / 2 * std::sin(h));
    EXPECT_REL(num(p, 1, 2), db / 2 * std::cos(h));
    EXPECT_TRUE(emptyRow(p, 2));
    EXPECT_REL(num(p, 3, 1), -db / 2 * std::sin(h));
    EXPECT_REL(num(p, 3, 2), db / 2 * std::cos(h));
}

TEST_F(GearDataPoints, ToothSpaceToTheTipHasTwoMirroredFlanks) {
    GearData g = gear(20, 2, 20, 0);
    const double rb = g.baseDiameter() / 2;
    const Points p = g.involuteSpacePoints(44, g.baseSpaceWidthAngleDeg());
    // 175 points a flank: rows 1..175 right flank, 176 empty, 177..351 left flank.
    expectBounds(p, 1, 351, 1, 2);
    EXPECT_TRUE(emptyRow(p, 176));
    for (int j = 0; j < 175; ++j) {
        EXPECT_EQ(num(p, 177 + j, 1), -num(p, 1 + j, 1));
        EXPECT_EQ(num(p, 177 + j, 2), num(p, 1 + j, 2));
    }
    // The flank runs from the base circle outward and stays inside diameter 44.
    EXPECT_REL(std::hypot(num(p, 1, 1), num(p, 1, 2)), rb);
    double outer = std::hypot(num(p, 175, 1), num(p, 175, 2));
    EXPECT_LE(outer, 22.0);
    EXPECT_GT(outer, 21.9);
    for (int j = 2; j <= 175; ++j)
        EXPECT_GT(std::hypot(num(p, j, 1), num(p, j, 2)), std::hypot(num(p, j - 1, 1), num(p, j - 1, 2)));
    // At the base circle the flanks lie the space angle apart.
    double half = std::atan2(num(p, 1, 1), num(p, 1, 2));
    EXPECT_REL(2 * half, g.baseSpaceWidthAngle());
}

TEST_F(GearDataPoints, ToothSpaceWithZeroAngleStartsBothFlanksOnTheYAxis) {
    GearData g = gear(20, 2, 20, 0);
    const double rb = g.baseDiameter() / 2;
    const Points p = g.involuteSpacePoints(44, 0);
    const int n = (p.upper1() - 1) / 2;  // points per flank
    EXPECT_EQ(p.upper1(), 2 * n + 1);
    EXPECT_EQ(num(p, 1, 1), 0.0);
    EXPECT_EQ(num(p, 1, 2), rb);
    EXPECT_EQ(num(p, n + 2, 2), rb);
    EXPECT_GT(num(p, 2, 1), 0.0);      // the right flank opens to the right
    EXPECT_LT(num(p, n + 3, 1), 0.0);  // the left one to the left
}

TEST_F(GearDataPoints, ToothSpaceBeyondTheWorkingArrayIsErrorNine) {
    GearData g = gear(20, 2, 20, 0);
    // About 45700 points a flank still fit (2n + 2 within the 100000 columns) ...
    const Points p = g.involuteSpacePoints(6000, 7);
    EXPECT_EQ(p.upper1() % 2, 1);
    EXPECT_LE(p.upper1(), GearData::kSpacePointsCapacity + 1);
    EXPECT_TRUE(emptyRow(p, (p.upper1() + 1) / 2));
    // ... about 53000 do not: the mirrored flank would overrun the working array.
    int error = 0;
    try {
        g.involuteSpacePoints(7000, 7);
    } catch (const core::RuntimeError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, core::kErrSubscript);
    // A diameter far beyond any gear ends at the cap as well, without a long run.
    error = 0;
    try {
        g.involuteSpacePoints(1e12, 7);
    } catch (const core::RuntimeError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, core::kErrSubscript);
}

TEST_F(GearDataPoints, FlankWithoutPointsGivesOneEmptyRow) {
    // A negative module gives a negative base radius: the roll angle to any diameter is negative
    // and the flank loop writes no point. The result is a single Empty row, not a failure.
    GearData g = gear(20, -2, 20, 0);
    ASSERT_LT(g.baseDiameter(), 0.0);
    const Points p = g.involuteSpacePoints(44, 7);
    expectBounds(p, 1, 1, 1, 2);
    EXPECT_TRUE(emptyRow(p, 1));
}

TEST_F(GearDataPoints, BallOutlinesSitAtTheDiametralOverBallPosition) {
    GearData g = gear(21, 2, 20, 15, 0.2);
    const double dp = 3.5;
    const double m = g.evenOverBallDistance(dp);
    const double centre = m / 2 - dp / 2;
    VariantArray ball = g.ballOutline(dp);
    expectBounds(ball, 0, 120, 0, 1);
    EXPECT_REL(num(ball, 0, 0), dp / 2);
    EXPECT_REL(num(ball, 0, 1), centre);
    EXPECT_NEAR(num(ball, 30, 0), 0.0, 1e-12);
    EXPECT_REL(num(ball, 30, 1), m / 2);  // the top of the ball
    EXPECT_REL(num(ball, 120, 0), num(ball, 0, 0));
    EXPECT_REL(num(ball, 120, 1), num(ball, 0, 1));

    VariantArray transverse = g.ballTransverseOutline(dp);
    expectBounds(transverse, 0, 120, 0, 1);
    const double rho = dp * std::cos(g.baseHelixAngle()) / 2;
    EXPECT_LT(rho, dp / 2);
    for (int i = 0; i <= 120; ++i) EXPECT_REL(std::hypot(num(transverse, i, 0), num(transverse, i, 1) - centre), rho);

    // A spur gear draws the same circle twice.
    GearData spur = gear(21, 2, 20, 0, 0.2);
    EXPECT_EQ(spur.ballOutline(dp), spur.ballTransverseOutline(dp));
}

}  // namespace
}  // namespace zel::geometry
