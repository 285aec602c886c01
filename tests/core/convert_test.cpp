/*
 * Numeric and text conversions are checked against the host language's rules: rounding to 16- and
 * 32-bit integers, floor against truncation, rounding away from zero, Variant to number and to
 * text, checked arithmetic and bounds-checked arrays. Every failure arrives as a RuntimeError
 * exception. The local errorOf turns each one into its error number, so each case can compare it
 * with a kErr constant.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/array2d.hpp"
#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/variant.hpp"

namespace zel::core {
namespace {

// Runs f and returns the number of the RuntimeError it throws, or 0 when it returns normally.
// Other exception types pass through.
int32_t errorOf(auto&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(Rounding, IntegerConversionRoundsHalvesToEven) {
    struct Case {
        double x;
        int16_t expected;
    };
    // Halves go to the even neighbour: 4.5 gives 4, 5.5 gives 6, -2.5 gives -2 and -0.5 gives 0. A
    // value just below the half, such as 2.4999, rounds down.
    for (Case c : {Case{4.5, 4},
                   {5.5, 6},
                   {-2.5, -2},
                   {-3.5, -4},
                   {2.4999, 2},
                   {-0.5, 0},
                   {32767.4, 32767},
                   {-32768.0, -32768},
                   {0.5, 0},
                   {1.5, 2}}) {
        EXPECT_EQ(toInteger(c.x), c.expected) << c.x;
    }
}

TEST(Rounding, IntegerConversionOverflowsOutsideTheRange) {
    // 32767.5 would round to 32768, one past the 16-bit maximum, so it overflows. NaN overflows
    // too.
    EXPECT_EQ(errorOf([] { toInteger(32767.5); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { toInteger(-32768.6); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { toInteger(std::numeric_limits<double>::quiet_NaN()); }), kErrOverflow);
    EXPECT_EQ(toLong(2147483647.4), 2147483647);
    // Long conversion rounds halves to even in the same way, over the 32-bit range.
    EXPECT_EQ(toLong(-2.5), -2);
    EXPECT_EQ(errorOf([] { toLong(2147483647.5); }), kErrOverflow);
}

TEST(Rounding, IntIsFloorAndFixIsTowardZero) {
    // intFloor rounds down and fix truncates. They differ only on negative non-integers, so
    // -0.0001 gives -1 and 0 respectively.
    EXPECT_EQ(intFloor(-2.5), -3.0);
    EXPECT_EQ(fix(-2.5), -2.0);
    EXPECT_EQ(intFloor(2.5), 2.0);
    EXPECT_EQ(fix(2.5), 2.0);
    EXPECT_EQ(intFloor(-0.0001), -1.0);
    EXPECT_EQ(fix(-0.0001), 0.0);
}

TEST(Rounding, RoundUpGoesAwayFromZero) {
    EXPECT_EQ(roundUp(2.1, 0), 3.0);
    EXPECT_EQ(roundUp(-2.1, 0), -3.0);
    EXPECT_EQ(roundUp(3.0, 0), 3.0);
    EXPECT_EQ(roundUp(0.1 * 30, 0), 3.0);  // the shown value is 3, not 3.0000000000000004
    // Any remainder moves the value away from zero at the given number of decimals, so 1.231
    // becomes 1.24.
    EXPECT_DOUBLE_EQ(roundUp(1.231, 2), 1.24);
}

TEST(VariantConversion, NumbersFromVariants) {
    EXPECT_EQ(toDouble(Variant()), 0.0);
    // Spaces around a number are accepted. Empty text, hexadecimal, "inf" and error values are
    // type mismatches, and True converts to -1.
    EXPECT_EQ(toDouble(Variant(" 12.5 ")), 12.5);
    EXPECT_EQ(toDouble(Variant("-1e3")), -1000.0);
    EXPECT_EQ(toDouble(Variant::boolean(true)), -1.0);
    EXPECT_EQ(toDouble(Variant::integer(7)), 7.0);
    EXPECT_EQ(errorOf([] { toDouble(Variant("abc")); }), kErrTypeMismatch);
    EXPECT_EQ(errorOf([] { toDouble(Variant("")); }), kErrTypeMismatch);
    EXPECT_EQ(errorOf([] { toDouble(Variant("0x10")); }), kErrTypeMismatch);
    EXPECT_EQ(errorOf([] { toDouble(Variant("inf")); }), kErrTypeMismatch);
    EXPECT_EQ(errorOf([] { toDouble(Variant::valueError()); }), kErrTypeMismatch);
}

TEST(VariantConversion, TextsFromVariants) {
    struct Case {
        Variant v;
        const char* text;
    };
    // Texts carry at most 15 significant digits, so 1/3 shows fifteen threes. A 15-digit whole
    // number stays plain, while 1e15 switches to exponent form with a sign and a two-digit
    // exponent.
    for (const Case& c : {Case{Variant(), ""},
                          {Variant(12.0), "12"},
                          {Variant(0.1), "0.1"},
                          {Variant(1.0 / 3.0), "0.333333333333333"},
                          {Variant(-2.5), "-2.5"},
                          {Variant(1e15), "1E+15"},
                          {Variant(123456789012345.0), "123456789012345"},
                          {Variant(0.0001), "0.0001"},
                          {Variant(1.5e-7), "1.5E-07"},
                          {Variant::boolean(false), "False"},
                          {Variant("ＯＢＤ"), "ＯＢＤ"}}) {
        EXPECT_EQ(toText(c.v), c.text);
    }
}

TEST(CheckedArithmetic, RaisesTheLanguagesErrors) {
    // Even 0/0 reports division by zero. A quotient beyond the double range is an overflow.
    EXPECT_EQ(errorOf([] { div(1.0, 0.0); }), kErrDivisionByZero);
    EXPECT_EQ(errorOf([] { div(0.0, 0.0); }), kErrDivisionByZero);
    // Even a tiny negative argument is an invalid call, while exactly 0 is accepted.
    EXPECT_EQ(errorOf([] { checkedSqrt(-1e-300); }), kErrInvalidCall);
    EXPECT_EQ(errorOf([] { div(1e308, 1e-308); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { checkedLog(0.0); }), kErrInvalidCall);
    EXPECT_EQ(checkedSqrt(0.0), 0.0);
}

TEST(Arrays, AccessOutsideTheBoundsIsError9) {
    // Rows run from 0 to 2 and columns from 1 to 2, so (0, 0) is out of range on the column bound
    // alone.
    Array2D<double> a(0, 2, 1, 2);
    a(2, 2) = 5.0;
    EXPECT_EQ(a(2, 2), 5.0);
    EXPECT_EQ(errorOf([&] { a(3, 1); }), kErrSubscript);
    EXPECT_EQ(errorOf([&] { a(0, 0); }), kErrSubscript);
    // Growing keeps the existing elements and gives the new rows 3 to 5 zero values.
    a.growRows(5);
    EXPECT_EQ(a(2, 2), 5.0);
    EXPECT_EQ(a(5, 1), 0.0);
    // 100000001 rows × 101 columns is about 1.01e10 elements, and that size is refused with the
    // out-of-memory error.
    EXPECT_EQ(errorOf([] { Array2D<double> huge(0, 100000000, 0, 100); }), kErrOutOfMemory);
}

}  // namespace
}  // namespace zel::core
