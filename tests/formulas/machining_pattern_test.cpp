// The machining-pattern formula function of the radial approach.
#include <gtest/gtest.h>

#include "formulas/entry_call.hpp"
#include "paths/flank_chamfer/machining_pattern.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_FORMULA(DiaApp, machiningPatternValue);

namespace zel::test {
namespace {

using paths::DiaApp::machiningPatternValue;

// Both あり gives the larger of a and b, only the left the value a, only the right b, and both なし
// gives 1. Any other text, whether empty, half-width or a kanji spelling, gives 0.
TEST(MachiningPattern, Patterns) {
    struct Case {
        const char *left, *right;
        double a, b, expected;
    } cases[] = {
        {"あり", "あり", 2, 5, 5}, {"あり", "あり", 5, 2, 5},
        {"あり", "あり", 5, 5, 5}, {"あり", "あり", -0.0, 0.0, -0.0},  // equal: a
        {"あり", "なし", 2, 5, 2}, {"なし", "あり", 2, 5, 5},
        {"なし", "なし", 2, 5, 1}, {"", "あり", 2, 5, 0},
        {"あり", "", 2, 5, 0},     {"ｱﾘ", "なし", 2, 5, 0},
        {"有り", "無し", 2, 5, 0},
    };
    for (const auto& c : cases) {
        double r = machiningPatternValue(c.left, c.right, c.a, c.b);
        EXPECT_EQ(r, c.expected) << c.left << "/" << c.right;
        // EXPECT_EQ counts -0.0 equal to 0.0, so the sign is checked separately: with equal
        // inputs, a itself comes back.
        EXPECT_EQ(std::signbit(r), std::signbit(c.expected)) << c.left << "/" << c.right;
    }
}

class MachiningPatternEntry : public WorkbookTest {};

TEST_F(MachiningPatternEntry, ReturnsANumber) {
    Result r = callFormula(zel_DiaApp_machiningPatternValue, {txt("あり"), txt("あり"), num(2), num(5)});
    ASSERT_EQ(r.kind, ZEL_DOUBLE);
    EXPECT_EQ(r.number, 5);
    // An empty first argument yields 0 like any unrecognised text, while a text where a number
    // belongs makes #VALUE!.
    r = callFormula(zel_DiaApp_machiningPatternValue, {emptyValue(), txt("なし"), num(2), num(5)});
    ASSERT_EQ(r.kind, ZEL_DOUBLE);
    EXPECT_EQ(r.number, 0);
    EXPECT_TRUE(
        callFormula(zel_DiaApp_machiningPatternValue, {txt("あり"), txt("なし"), txt("x"), num(5)}).isValueError());
}

}  // namespace
}  // namespace zel::test
