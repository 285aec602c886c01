/*
 * Checks that the library's bounded inverse-involute iteration returns exactly the same angles as
 * an unbounded Newton loop wherever that loop ends. It also checks that the bounded iteration
 * throws RuntimeError where the loop would not end, and that the degree conversion and the
 * transverse pressure angle multiply before dividing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.hpp"
#include "core/errors.hpp"
#include "geometry/gear_tooth_math.hpp"

namespace zel::geometry::gtm {
namespace {

// The unbounded iteration as the workbook describes it.
double referenceInverseInvolute(double v) {
    double a = core::PI / 2.00001;
    double f = std::tan(a) - a - v;
    while (std::fabs(f) > 1e-11) {
        double c = std::cos(a);
        double d = 1 / (c * c) - 1;
        // Newton step a − f/f′, with f′ = 1/cos²a − 1 = tan²a, written as (d·a − f)/d.
        a = (d * a - f) / d;
        f = std::tan(a) - a - v;
    }
    return a;
}

TEST(InverseInvolute, BoundedIterationKeepsTheResultsOfTheUnboundedOne) {
    core::initProjectConstants();
    for (double v : {0.0, 1e-6, 0.0149, 0.05, 0.3, 1.0, 10.0, -0.01, -0.03, -0.1}) {
        EXPECT_EQ(inverseInvolute(v), referenceInverseInvolute(v)) << v;
    }
}

TEST(InverseInvolute, NonConvergingArgumentsAreARuntimeError) {
    core::initProjectConstants();
    for (double v : {300.0, -0.5, -0.2, -0.05, double(NAN), double(INFINITY)}) {
        EXPECT_THROW(inverseInvolute(v), core::RuntimeError) << v;
    }
}

TEST(GearMathDegrees, ConversionMultipliesFirst) {
    core::initProjectConstants();
    EXPECT_EQ(radians(20), (20 * core::PI) / 180);
    EXPECT_EQ(transversePressureAngle(20, 0), std::atan(std::tan((20 * core::PI) / 180) / std::cos(0.0)));
}

}  // namespace
}  // namespace zel::geometry::gtm
