// The worksheet's RoundDown and the host language's Round, both decided on the value as the
// worksheet shows it (15 significant digits).
#include <gtest/gtest.h>

#include "core/convert.hpp"
#include "core/errors.hpp"

namespace zel::core {
namespace {

TEST(RoundDown, TruncatesTheFifteenDigitValue) {
    struct Case {
        double x;
        int32_t digits;
        double expected;
    } cases[] = {
        {0.3 * 3, 4, 0.9},  // 0.8999999999999999 shows as 0.9
        {0.123456, 4, 0.1234}, {0.75, 4, 0.75}, {-0.56789, 4, -0.5678}, {1234.5, -2, 1200}, {2.0 / 3.0, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(roundDown(c.x, c.digits), c.expected) << c.x;
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        double x;
        int32_t digits;
        double expected;
    } cases[] = {
        {3.14159265358979, 3, 3.142},
        {0.01875, 3, 0.019},
        {0.5985, 3, 0.598},
        {0.5995, 3, 0.6},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-0.0875, 3, -0.088},
        {0.8026025, 3, 0.803},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.x, c.digits), c.expected) << c.x;
}

TEST(RoundDown, AValueBeyondTheRangeFails) {
    EXPECT_THROW(roundDown(1e308, 15), RuntimeError);
    EXPECT_THROW(roundHalfEven(1e308, 15), RuntimeError);
}

}  // namespace
}  // namespace zel::core
