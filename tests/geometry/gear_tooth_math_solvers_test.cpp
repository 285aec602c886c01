// Profile-shift solvers and the pressure-angle conversion of GearToothMath: worked values, the
// inverse pairs, the kind and selector texts, and the inputs that fail.
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"
#include "support/fixture.hpp"

namespace gtm = zel::geometry::gtm;
using zel::core::RuntimeError;
using zel::core::Variant;

namespace {

class ProfileShift : public ::testing::Test {
protected:
    void SetUp() override { zel::core::initProjectConstants(); }
};

constexpr double kQuoted = 1e-10;
// The over-ball inverse goes through the inverse involute, whose tolerance is on tan a - a.
constexpr double kRoundTrip = 1e-9;

double num(const Variant& v) {
    EXPECT_EQ(v.type(), zel::core::VarType::Double);
    return zel::core::toDouble(v);
}

TEST_F(ProfileShift, WorkedValues) {
    EXPECT_NEAR(gtm::profileShiftFromOverBall(20, 2, 20, 0, 45.8592221038, 3.5), 0.3, kQuoted);
    EXPECT_NEAR(gtm::profileShiftFromOverBall(21, 2, 20, 0, 47.7487347619, 3.5), 0.3, kQuoted);
    EXPECT_NEAR(gtm::profileShiftFromSpan(20, 2, 20, 0, 15.6628988953, 3), 0.25, kQuoted);
    EXPECT_NEAR(gtm::profileShiftFromSpan(20, 2, 20, 0, 15.6628988953, 3.5), -1.9078637192, kQuoted);
    EXPECT_NEAR(gtm::profileShiftFromArcThickness(20, 2, 20, 0, 3.4327688410), 0.2, kQuoted);
}

TEST_F(ProfileShift, InversePairsRoundTrip) {
    struct Gear {
        double z, mn, an, beta, xn;
    } gears[] = {{20, 2, 20, 0, 0.3},   {21, 2, 20, 0, 0.3},        {30, 3, 20, 15, 0.1},
                 {31, 3, 20, 15, -0.2}, {20.5, 2.5, 17.5, 25, 0.4}, {45, 1.5, 25, -20, 0.05}};
    for (const auto& g : gears) {
        SCOPED_TRACE(::testing::Message() << "z=" << g.z << " beta=" << g.beta << " xn=" << g.xn);
        double m = gtm::overBallDistance(g.z, g.mn, g.an, g.beta, 1.7 * g.mn, g.xn);
        EXPECT_NEAR(gtm::profileShiftFromOverBall(g.z, g.mn, g.an, g.beta, m, 1.7 * g.mn), g.xn, kRoundTrip);
        double w = gtm::spanMeasurement(g.z, g.mn, g.an, g.beta, 4, g.xn);
        EXPECT_NEAR(gtm::profileShiftFromSpan(g.z, g.mn, g.an, g.beta, w, 4), g.xn, 1e-12);
        double sn = gtm::normalArcToothThickness(g.z, g.mn, g.an, g.beta, g.xn);
        EXPECT_NEAR(gtm::profileShiftFromArcThickness(g.z, g.mn, g.an, g.beta, sn), g.xn, 1e-12);
    }
}

TEST_F(ProfileShift, MeasurementKinds) {
    // "歯直転位係数": v itself, whatever the gear
    EXPECT_EQ(num(gtm::profileShiftFromMeasurement(0, 0, 0, 0, 0.3, 99, "歯直転位係数")), 0.3);
    EXPECT_NEAR(num(gtm::profileShiftFromMeasurement(20, 2, 20, 15, 0.3, 0, "軸直転位係数")), 0.3105828541, kQuoted);
    EXPECT_NEAR(num(gtm::profileShiftFromMeasurement(20, 2, 20, 0, 45.8592221038, 3.5, "OBD")), 0.3, kQuoted);
    EXPECT_NEAR(num(gtm::profileShiftFromMeasurement(20, 2, 20, 0, 15.6628988953, 3, "ﾏﾀｷﾞ歯厚")), 0.25, kQuoted);
    // other texts, including other widths and cases, and the arc-thickness kind of GearData
    for (const char* kind : {"", "obd", "ＯＢＤ", "マタギ歯厚", "ﾏﾀｷﾞ歯厚 ", "ﾋﾟｯﾁ円上円弧歯厚"})
        EXPECT_TRUE(gtm::profileShiftFromMeasurement(20, 2, 20, 0, 0.3, 3, kind).isEmpty()) << kind;
    // the half-width voiced mark is a character of its own: the composed form is another text
    EXPECT_TRUE(gtm::profileShiftFromMeasurement(20, 2, 20, 0, 0.3, 3, "ﾏﾀギ歯厚").isEmpty());
}

TEST_F(ProfileShift, ConvertToPressureAngle) {
    struct Case {
        const char* what;
        double spur, helical;
    } cases[] = {{"mn", 2.0736721768, 3.1105082652}, {"beta", 0, 15.5662798525}, {"xn", -0.3231978078, -0.4621255951}};
    for (const auto& c : cases) {
        EXPECT_NEAR(num(gtm::convertToPressureAngle(2, 20, 0, 25, c.what, 0, 20)), c.spur, kQuoted) << c.what;
        EXPECT_NEAR(num(gtm::convertToPressureAngle(3, 20, 15, 25, c.what, 0.1, 30)), c.helical, kQuoted) << c.what;
    }
    // the same pressure angle gives the gear back
    EXPECT_NEAR(num(gtm::convertToPressureAngle(3, 20, 15, 20, "mn", 0.1, 30)), 3, 1e-12);
    EXPECT_NEAR(num(gtm::convertToPressureAngle(3, 20, 15, 20, "beta", 0.1, 30)), 15, 1e-12);
    EXPECT_NEAR(num(gtm::convertToPressureAngle(3, 20, 15, 20, "xn", 0.1, 30)), 0.1, 1e-12);
    for (const char* what : {"", "MN", "Beta", "alpha"})
        EXPECT_TRUE(gtm::convertToPressureAngle(3, 20, 15, 25, what, 0.1, 30).isEmpty()) << what;
}

TEST_F(ProfileShift, Failures) {
    EXPECT_THROW(gtm::profileShiftFromOverBall(20, 2, 0, 0, 45, 3.5), RuntimeError);    // alphaN = 0
    EXPECT_THROW(gtm::profileShiftFromOverBall(20, 0, 20, 0, 45, 3.5), RuntimeError);   // mn = 0
    EXPECT_THROW(gtm::profileShiftFromOverBall(20, 2, 20, 0, 40, 3.5), RuntimeError);   // inside the base circle
    EXPECT_THROW(gtm::profileShiftFromOverBall(20, 2, 20, 0, 3.5, 3.5), RuntimeError);  // Me = dp
    EXPECT_NO_THROW(gtm::profileShiftFromOverBall(0, 2, 20, 0, 45, 3.5));               // z = 0 does not fail
    EXPECT_THROW(gtm::profileShiftFromSpan(20, 2, 0, 0, 15, 3), RuntimeError);
    EXPECT_THROW(gtm::profileShiftFromSpan(20, 0, 20, 0, 15, 3), RuntimeError);
    EXPECT_THROW(gtm::profileShiftFromArcThickness(20, 2, 0, 0, 3.4), RuntimeError);
    EXPECT_THROW(gtm::profileShiftFromArcThickness(20, 0, 20, 0, 3.4), RuntimeError);
    EXPECT_THROW(gtm::profileShiftFromArcThickness(0, 2, 20, 0, 3.4), RuntimeError);
    // |sin(betaB) / cos(alphaN2)| >= 1 fails for every selector, also an unknown one
    EXPECT_THROW(gtm::convertToPressureAngle(3, 20, 80, 85, "mn", 0.1, 30), RuntimeError);
    EXPECT_THROW(gtm::convertToPressureAngle(3, 20, 80, 85, "other", 0.1, 30), RuntimeError);
    EXPECT_THROW(gtm::convertToPressureAngle(3, 20, 15, 0, "xn", 0.1, 30), RuntimeError);
    EXPECT_THROW(gtm::convertToPressureAngle(3, 20, 15, 25, "xn", 0.1, 0), RuntimeError);
    // the transverse kind never fails; the others fail where their solver does
    EXPECT_NO_THROW(gtm::profileShiftFromMeasurement(0, 0, 0, 0, 0.3, 0, "軸直転位係数"));
    EXPECT_THROW(gtm::profileShiftFromMeasurement(20, 2, 0, 0, 45, 3.5, "OBD"), RuntimeError);
}

}  // namespace
