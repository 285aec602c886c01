// Number <-> text conversions do not follow the process locale: under a locale whose decimal
// separator is a comma (de_DE, compiled into the build tree at configure time) every conversion
// still reads and writes a point, exactly as under the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/convert.hpp"
#include "core/variant.hpp"
#include "formulas/calc_util.hpp"

namespace zel::core {
namespace {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("LOCPATH", ZEL_COMMA_LOCALE_DIR, 1);
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        ASSERT_TRUE(active_) << "the comma locale was not built into " << ZEL_COMMA_LOCALE_DIR
                             << " (localedef and the locale sources of the package 'locales' are needed)";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        ASSERT_EQ(std::string(buf), "1,5") << "the locale does not write a decimal comma";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    bool active_ = false;
};

TEST_F(CommaLocale, NumbersBecomeTextWithAPoint) {
    struct Case {
        double x;
        const char* text;
    };
    for (Case c : {Case{0.1, "0.1"},
                   {-2.5, "-2.5"},
                   {3.14159265358979, "3.14159265358979"},
                   {1e15, "1E+15"},
                   {1.5e-7, "1.5E-07"},
                   {123456.75, "123456.75"},
                   {1.0 / 3.0, "0.333333333333333"}}) {
        EXPECT_EQ(formatNumber(c.x), c.text) << c.x;
        EXPECT_EQ(toText(Variant(c.x)), c.text) << c.x;
    }
    EXPECT_EQ(formatGeneral15(0.1), "0.1");
    EXPECT_EQ(formatGeneral15(2.5e-7), "2.5e-07");
}

TEST_F(CommaLocale, TextsBecomeNumbersWithAPoint) {
    struct Case {
        const char* text;
        double x;
    };
    for (Case c : {Case{"1.5", 1.5}, {" -0.25 ", -0.25}, {"2.5E3", 2500.0}, {"+.5", 0.5}, {"7.", 7.0}}) {
        ASSERT_TRUE(parseNumber(c.text).has_value()) << c.text;
        EXPECT_EQ(*parseNumber(c.text), c.x) << c.text;
        EXPECT_EQ(toDouble(Variant(c.text)), c.x) << c.text;
    }
    // a decimal comma is not a number here, as under the C locale
    EXPECT_FALSE(parseNumber("1,5").has_value());
    EXPECT_THROW(toDouble(Variant("1,5")), RuntimeError);
}

TEST_F(CommaLocale, ValAndRoundUpReadThePoint) {
    EXPECT_EQ(formulas::CalcUtil::leadingNumber("1.5E3X"), 1500.0);
    EXPECT_EQ(formulas::CalcUtil::leadingNumber(" 12.25 mm"), 12.25);
    EXPECT_EQ(formulas::CalcUtil::leadingNumber("1,5"), 1.0);
    EXPECT_EQ(roundUp(2.341, 2), 2.35);
    EXPECT_EQ(roundUp(0.1 * 30, 0), 3.0);
}

}  // namespace
}  // namespace zel::core
