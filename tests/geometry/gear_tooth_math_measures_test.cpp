// Gear measures of GearToothMath: worked values for a spur and a helical gear, the odd-tooth
// branch of the over-ball formulas, and the inputs that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "support/fixture.hpp"

namespace gtm = zel::geometry::gtm;
using zel::core::RuntimeError;

namespace {

class GearMeasures : public ::testing::Test {
protected:
    void SetUp() override { zel::core::initProjectConstants(); }
};

// Values quoted to ten decimals.
constexpr double kQuoted = 1e-10;

TEST_F(GearMeasures, SpurGearWorkedValues) {
    // z = 20, mn = 2, alphaN = 20, beta = 0, xn = 0
    EXPECT_NEAR(gtm::toothThicknessAt(20, 2, 20, 0, 0, 40), 3.14159265358979, 1e-13);
    EXPECT_NEAR(gtm::spanMeasurement(20, 2, 20, 0, 3, 0), 15.3208787520, kQuoted);
    EXPECT_NEAR(gtm::spanToothCount(20, 20, 0, 0), 2.7222222222, kQuoted);
    EXPECT_NEAR(gtm::overBallDistance(20, 2, 20, 0, 3.5, 0), 44.9292900174, kQuoted);
}

TEST_F(GearMeasures, OddToothCountTakesTheOddBranch) {
    EXPECT_NEAR(gtm::overBallDistance(21, 2, 20, 0, 3.5, 0), 46.8139322970, kQuoted);
    // The odd value is the diametral one times cos(90 / z) about the ball.
    double diametral = gtm::evenOverBallDistance(21, gtm::overBallDistance(21, 2, 20, 0, 3.5, 0), 3.5);
    EXPECT_GT(diametral, gtm::overBallDistance(21, 2, 20, 0, 3.5, 0));

    EXPECT_NEAR(gtm::oddToothBallDistance(21, 50, 3.5), 49.8699765689, kQuoted);
    EXPECT_NEAR(gtm::evenOverBallDistance(21, 49.8699765689, 3.5), 50.0, kQuoted);
    // An even count leaves M unchanged, also z = 0.
    for (double z : {20.0, 0.0, -4.0}) {
        EXPECT_EQ(gtm::oddToothBallDistance(z, 50, 3.5), 50.0) << z;
        EXPECT_EQ(gtm::evenOverBallDistance(z, 50, 3.5), 50.0) << z;
    }
    // A fractional count is odd.
    EXPECT_FALSE(gtm::isEvenToothCount(20.5));
    EXPECT_LT(gtm::oddToothBallDistance(20.5, 50, 3.5), 50.0);
    EXPECT_REL(gtm::evenOverBallDistance(20.5, gtm::oddToothBallDistance(20.5, 50, 3.5), 3.5), 50.0);
}

TEST_F(GearMeasures, HelicalGearWorkedValues) {
    // z = 30, mn = 3, alphaN = 20, beta = 15, xn = 0.1
    EXPECT_NEAR(gtm::baseHelixAngleDeg(20, 15), 14.0760954217, kQuoted);
    EXPECT_NEAR(gtm::baseHelixAngle(30, 3, 20, 15), 0.2456742109, kQuoted);
    EXPECT_NEAR(gtm::baseDiameterFromNormal(90, 20, 15), 87.1903508039, kQuoted);
    EXPECT_REL(gtm::baseDiameterFromNormal(90, 20, 15), gtm::baseDiameter(30, 3, 20, 15));
    EXPECT_NEAR(gtm::spanMeasurement(30, 3, 20, 15, 4, 0.1), 32.5940937605, kQuoted);
    EXPECT_NEAR(gtm::spanToothCount(30, 20, 15, 0.1), 4.3380098960, kQuoted);
    double m = gtm::overBallDistance(30, 3, 20, 15, 5, 0.1);
    EXPECT_NEAR(m, 100.2891833017, kQuoted);
    EXPECT_NEAR(gtm::ballContactDiameter(30, 3, 20, 15, m, 5), 93.4380107788, kQuoted);
}

TEST_F(GearMeasures, BaseHelixAngleAgreesInDegreesAndRadians) {
    EXPECT_REL(gtm::baseHelixAngle(30, 3, 20, 15) * 180.0 / zel::core::PI, gtm::baseHelixAngleDeg(20, 15));
}

TEST_F(GearMeasures, ToothThicknessAtPitchDiameterIsTheTransverseArcThickness) {
    // helical, with profile shift: mt * (pi / 2 + 2 xt tan alphaT)
    double beta = 15, xn = 0.1, mn = 3, z = 30;
    double cb = std::cos(gtm::radians(beta));
    double mt = mn / cb, xt = xn * cb;
    double at = gtm::transversePressureAngle(20, beta);
    EXPECT_NEAR(gtm::toothThicknessAt(z, mn, 20, beta, xn, z * mt), mt * (zel::core::PI / 2 + 2 * xt * std::tan(at)),
                1e-12);
}

TEST_F(GearMeasures, CorrectedLeadAndHand) {
    EXPECT_NEAR(gtm::correctedLead(20, 2, 30, 30, 0.01, "LH"), 251.1823920655, kQuoted);
    EXPECT_NEAR(gtm::correctedLead(20, 2, 30, 30, 0.01, ""), 251.1823920655, kQuoted);
    EXPECT_NEAR(gtm::correctedLead(20, 2, 30, 30, 0.01, "RH"), -251.1823920655, kQuoted);
    // only "RH" exactly negates
    EXPECT_GT(gtm::correctedLead(20, 2, 30, 30, 0.01, "rh"), 0.0);
    EXPECT_GT(gtm::correctedLead(20, 2, 30, 30, 0.01, "ＲＨ"), 0.0);
    EXPECT_NEAR(gtm::lead(20, 2, 30), 251.3274122872, kQuoted);
    // spur: below 0.0001 (negative included) gives 0, above it the lead of the slope e over b
    EXPECT_EQ(gtm::correctedLead(20, 2, 0, 30, 0.00005, "RH"), 0.0);
    EXPECT_EQ(gtm::correctedLead(20, 2, 0, 30, -0.01, ""), 0.0);
    double r = 20.0 * 2.0 / 2.0;
    EXPECT_REL(gtm::correctedLead(20, 2, 0, 30, 0.01, ""), 2 * zel::core::PI * r * 30 / 0.01);
}

TEST_F(GearMeasures, LeadTwistHalfDifferenceCases) {
    struct Case {
        double l1, l2, w, expected;
    } cases[] = {{1000, 1100, 30, 0.4909090909}, {0, 1100, 30, -4.9090909091}, {1000, 0, 30, 5.4}, {0, 0, 30, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(gtm::leadTwistHalfDifference(c.l1, c.l2, c.w), c.expected, kQuoted) << c.l1 << " " << c.l2;
}

TEST_F(GearMeasures, FlankOffsetsAndTheirInverse) {
    double t = gtm::flankOffsetFromShift(3, 20, 15, 0.2);
    EXPECT_REL(gtm::shiftFromFlankOffset(3, 20, 15, t), 0.2);
    EXPECT_REL(gtm::normalFlankOffsetFromShift(3, 20, 0.2), 3 * 0.2 * std::sin(gtm::radians(20)));
    // for a spur gear the two offsets agree
    EXPECT_REL(gtm::flankOffsetFromShift(3, 20, 0, 0.2), gtm::normalFlankOffsetFromShift(3, 20, 0.2));
}

TEST_F(GearMeasures, NormalArcThicknessDependsOnlyOnModuleAngleAndShift) {
    double expected = 2 * (zel::core::PI / 2 + 2 * 0.2 * std::tan(gtm::radians(20)));
    for (double z : {7.0, 20.0, 31.5})
        for (double beta : {0.0, 15.0, -30.0}) EXPECT_REL(gtm::normalArcToothThickness(z, 2, 20, beta, 0.2), expected);
}

TEST_F(GearMeasures, BaseSpaceWidthAngleClosesTheToothThickness) {
    // at the base circle the tooth and the space fill one angular pitch 2 pi / z
    double z = 30, psi = gtm::baseSpaceWidthAngle(z, 20, 15, 0.1);
    double db = gtm::baseDiameter(z, 3, 20, 15);
    double sb = gtm::toothThicknessAt(z, 3, 20, 15, 0.1, db);
    EXPECT_NEAR(sb / db * 2.0 + psi, 2.0 * zel::core::PI / z, 1e-12);
}

TEST_F(GearMeasures, FailuresAreRunTimeErrors) {
    // below the base circle (db = 37.5877...)
    EXPECT_THROW(gtm::toothThicknessAt(20, 2, 20, 0, 0, 37), RuntimeError);
    // z = 0
    EXPECT_THROW(gtm::normalArcToothThickness(0, 2, 20, 0, 0), RuntimeError);
    EXPECT_THROW(gtm::toothThicknessAt(0, 2, 20, 0, 0, 40), RuntimeError);
    EXPECT_THROW(gtm::baseSpaceWidthAngle(0, 20, 0, 0), RuntimeError);
    EXPECT_THROW(gtm::spanToothCount(0, 20, 0, 0), RuntimeError);
    EXPECT_THROW(gtm::overBallDistance(0, 2, 20, 0, 3.5, 0), RuntimeError);
    EXPECT_THROW(gtm::ballContactDiameter(0, 2, 20, 0, 45, 3.5), RuntimeError);
    // mn = 0 as a divisor
    EXPECT_THROW(gtm::shiftFromFlankOffset(0, 20, 0, 0.1), RuntimeError);
    EXPECT_THROW(gtm::overBallDistance(20, 0, 20, 0, 3.5, 0), RuntimeError);
    EXPECT_THROW(gtm::ballContactDiameter(20, 0, 20, 0, 45, 3.5), RuntimeError);
    // alphaN = 0: sin(alphaT) = 0
    EXPECT_THROW(gtm::shiftFromFlankOffset(2, 0, 0, 0.1), RuntimeError);
    // ball centre circle inside the base circle
    EXPECT_THROW(gtm::ballContactDiameter(20, 2, 20, 0, 40, 3.5), RuntimeError);
    // b tan(beta) + e = 0 with beta != 0
    EXPECT_THROW(gtm::correctedLead(20, 2, 45, 1, -std::tan(gtm::radians(45)), ""), RuntimeError);
    // a negative radicand in the span tooth count
    EXPECT_THROW(gtm::spanToothCount(20, 20, 0, -1), RuntimeError);
}

TEST_F(GearMeasures, HugeBallsEndTheIteration) {
    // The Newton iteration is bounded: a ball so large that the involute at its centre lies near
    // pi / 2 either converges or ends with an error, never in an endless loop.
    for (double dp : {1e3, 1e5, 1e7, 1e9, 1e12, 1e300}) {
        try {
            double m = gtm::overBallDistance(20, 2, 20, 0, dp, 0);
            EXPECT_TRUE(std::isfinite(m)) << dp;
        } catch (const RuntimeError&) {}
    }
}

TEST_F(GearMeasures, LeadTwistNeverFails) {
    EXPECT_EQ(gtm::leadTwistHalfDifference(0, 0, 0), 0.0);
    EXPECT_NO_THROW(gtm::leadTwistHalfDifference(-1, 1, 1e6));
}

}  // namespace
