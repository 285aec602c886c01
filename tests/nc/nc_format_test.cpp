// NC number texts: decimal rounding, a half away from zero, on the number's 15-digit text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "nc/nc_format.hpp"
#include "support/fixture.hpp"

namespace {

using namespace zel::nc::NcProgramCheck;

struct Row {
    double x;
    const char *nc, *ncSigned, *prefix, *sign;
};

TEST(NcNumberText, WorkedTableAndEdgeCases) {
    const Row rows[] = {
        {12, "12.0", "+12.0", "", "+"},
        {100, "100.0", "+100.0", "", "+"},
        {1.25, "1.25", "+1.25", "", "+"},
        {2.5, "2.5", "+2.5", "", "+"},
        {0.1236, "0.124", "+0.124", "", "+"},
        {0.0625, "0.063", "+0.063", "", "+"},
        {0, "0.0", "+0.0", "", "+"},
        {-3.1, "-3.1", "-3.1", "-", "-"},
        {-0.0625, "-0.063", "-0.063", "-", "-"},
        {40, "40.0", "+40.0", "", "+"},
        {360, "360.0", "+360.0", "", "+"},
        {0.005, "0.005", "+0.005", "", "+"},
        {-250.5, "-250.5", "-250.5", "-", "-"},
        {1.0005, "1.001", "+1.001", "", "+"},  // the 15-digit text is an exact half
        {2.675, "2.675", "+2.675", "", "+"},
        {2.6755, "2.676", "+2.676", "", "+"},  // binary 2.67549999... but the text is 2.6755
        {-2.6755, "-2.676", "-2.676", "-", "-"},
        {0.9995, "1.0", "+1.0", "", "+"},  // a carry into the units
        {999.9996, "1000.0", "+1000.0", "", "+"},
        {0.0004999, "0.0", "+0.0", "", "+"},
        {0.0005, "0.001", "+0.001", "", "+"},
        {1.5e-7, "0.0", "+0.0", "", "+"},  // exponent form of the text
        {1e15, "1000000000000000.0", "+1000000000000000.0", "", "+"},
        {-1.23456789012345e17, "-123456789012345000.0", "-123456789012345000.0", "-", "-"},
        {-0.0, "0.0", "+0.0", "", "+"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(formatNc(r.x), r.nc);
        EXPECT_EQ(formatNcSigned(r.x), r.ncSigned);
        EXPECT_EQ(signPrefix(r.x), r.prefix);
        EXPECT_EQ(signChar(r.x), r.sign);
    }
}

// Halves of the last kept decimal, their nearest doubles either side and −0, against the rule: the
// number's 15-digit text rounded a half away from zero. A double just below a half whose 15-digit
// text is the half itself rounds up; a text that keeps its nines does not.
TEST(NcNumberText, HalvesNearHalvesAndNegativeZeroFollowTheFifteenDigitText) {
    struct Case {
        double x;
        const char *nc, *ncSigned;
    };
    const double below = std::nextafter(0.0625, 0.0), above = std::nextafter(0.0625, 1.0);
    const Case cases[] = {
        {0.0625, "0.063", "+0.063"},
        {below, "0.063", "+0.063"},  // 0.06249999999999999, its text 0.0625
        {above, "0.063", "+0.063"},
        {-below, "-0.063", "-0.063"},
        {0.06249999999999, "0.062", "+0.062"},  // fourteen digits: the nines stay
        {-0.06249999999999, "-0.062", "-0.062"},
        {0.0005, "0.001", "+0.001"},
        {std::nextafter(0.0005, 0.0), "0.001", "+0.001"},
        {-0.0005, "-0.001", "-0.001"},
        {0.00049999999999999, "0.0", "+0.0"},
        {-0.00049999999999999, "0.0", "+0.0"},  // rounds to zero: no sign
        {1.0005, "1.001", "+1.001"},
        {std::nextafter(1.0005, 0.0), "1.001", "+1.001"},
        {1.0015, "1.002", "+1.002"},
        {2.0025, "2.003", "+2.003"},
        {-2.0025, "-2.003", "-2.003"},
        {1.0004999999999, "1.0", "+1.0"},
        {0.9995, "1.0", "+1.0"},
        {-0.9995, "-1.0", "-1.0"},
        {999.9995, "1000.0", "+1000.0"},
        {-999.9995, "-1000.0", "-1000.0"},
        {9999999.9995, "10000000.0", "+10000000.0"},
        {123456.7895, "123456.79", "+123456.79"},
        {12.0105, "12.011", "+12.011"},
        {12.0005, "12.001", "+12.001"},
        {4503599627370495.5, "4503599627370500.0", "+4503599627370500.0"},  // digits past the 15th dropped first
        {0.0, "0.0", "+0.0"},
        {-0.0, "0.0", "+0.0"},
        {std::numeric_limits<double>::denorm_min(), "0.0", "+0.0"},
        {-std::numeric_limits<double>::denorm_min(), "0.0", "+0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zel::core::formatNumber(c.x));
        EXPECT_EQ(formatNc(c.x), c.nc);
        EXPECT_EQ(formatNcSigned(c.x), c.ncSigned);
        EXPECT_EQ(ncText(c.x).view(), c.nc);
        EXPECT_EQ(ncSignedText(c.x).view(), c.ncSigned);
    }
    // the largest double: 309 digits before the point, within the text's own buffer
    const std::string largest = formatFixed(std::numeric_limits<double>::max(), kMaxDecimals);
    EXPECT_EQ(largest.size(), 309u + 1 + kMaxDecimals);
    EXPECT_EQ(largest.substr(0, 16), "1797693134862320");
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::max(), 0).size(), 310u);
    EXPECT_EQ(formatNc(std::numeric_limits<double>::lowest()).substr(0, 5), "-1797");
}

// A negative value that rounds to zero is written as zero, and a signed word still has its sign.
TEST(NcNumberText, NegativeRoundingToZeroIsWrittenAsZero) {
    EXPECT_EQ(formatNc(-0.0001), "0.0");
    EXPECT_EQ(formatNcSigned(-0.0001), "+0.0");
    EXPECT_EQ(signPrefix(-0.0001), "-");
    EXPECT_EQ(signChar(-0.0001), "-");
    EXPECT_EQ(formatFixed(-0.4, 0), "0");
    EXPECT_EQ(formatFixed(-0.04, 1), "0.0");
    EXPECT_EQ(formatNc(-0.0005), "-0.001");
}

TEST(NcNumberText, OneDecimalAndWholeFormatsRoundHalvesAwayFromZero) {
    struct Case {
        double x;
        int32_t decimals;
        const char* text;
    };
    const Case cases[] = {
        {30, 1, "30.0"},    {2.45, 1, "2.5"}, {-2.45, 1, "-2.5"},   {0.05, 1, "0.1"},  {12.34, 1, "12.3"},
        {2.5, 0, "3"},      {-2.5, 0, "-3"},  {3.5, 0, "4"},        {0.5, 0, "1"},     {200, 0, "200"},
        {149.49, 0, "149"}, {1e-9, 0, "0"},   {0.0625, 3, "0.063"}, {12, 3, "12.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFixed(c.x, c.decimals), c.text) << c.x << " " << c.decimals;
    EXPECT_EQ(zel::test::errorOf([] { formatFixed(std::nan(""), 3); }), zel::core::kErrOverflow);
    EXPECT_EQ(zel::test::errorOf([] { formatFixed(HUGE_VAL, 3); }), zel::core::kErrOverflow);
    EXPECT_EQ(zel::test::errorOf([] { formatFixed(1, 16); }), zel::core::kErrInvalidCall);
}

TEST(NcNumberText, DoesNotDependOnTheLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // A locale that writes a decimal comma, where the machine has one.
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    EXPECT_EQ(formatNc(1234.5625), "1234.563") << (chosen ? chosen : "C");
    EXPECT_EQ(formatFixed(-2.45, 1), "-2.5");
    std::setlocale(LC_ALL, before.c_str());
}

// The independent reckoning: the 15-digit text as an integer mantissa and a power of ten,
// rounded to thousandths with integer arithmetic.
std::string exactThousandths(double x) {
    const std::string text = zel::core::formatNumber(x);
    bool negative = false;
    int64_t mantissa = 0;
    int32_t exponent = 0;
    size_t i = 0;
    if (text[i] == '-') {
        negative = true;
        ++i;
    }
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        mantissa = mantissa * 10 + (text[i] - '0');
        if (afterPoint) --exponent;
    }
    if (i < text.size()) exponent += std::stoi(text.substr(i + 1));
    // value = mantissa * 10^exponent; in thousandths: mantissa * 10^(exponent + 3)
    int64_t units = mantissa;
    int32_t shift = exponent + 3;
    if (shift >= 0) {
        for (int32_t k = 0; k < shift; ++k) units *= 10;
    } else if (shift < -18) {
        units = 0;
    } else {
        int64_t divisor = 1;
        for (int32_t k = 0; k < -shift; ++k) divisor *= 10;
        units = mantissa / divisor;
        if ((mantissa % divisor) * 2 >= divisor) ++units;
    }
    std::string whole = std::to_string(units / 1000);
    std::string frac = std::to_string(units % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    for (int k = 0; k < 2 && frac.back() == '0'; ++k) frac.pop_back();
    return (negative && units != 0 ? "-" : "") + whole + "." + frac;
}

TEST(NcNumberText, AgreesWithExactDecimalRoundingOfTheFifteenDigitText) {
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-8, 11);
    std::uniform_int_distribution<int> thousandths(-2000000, 2000000);
    for (int k = 0; k < 60000; ++k) {
        double x;
        switch (k % 3) {
            case 0: x = unit(random) * std::pow(10.0, magnitude(random)); break;
            // exact halves of the third decimal and their neighbours
            case 1: x = (thousandths(random) + 0.5) / 1000.0; break;
            default: x = std::nextafter((thousandths(random) + 0.5) / 1000.0, k % 2 ? 1e9 : -1e9); break;
        }
        ASSERT_EQ(formatNc(x), exactThousandths(x)) << x << " text " << zel::core::formatNumber(x);
    }
}

// The value a controller reads from the text is the text read back, bit for bit, near a half of the
// last decimal (where the quick rounding gives way to the text), far from one, for whole numbers of
// thousandths, beyond the eight digits and for what rounds to zero (+0, no minus).
TEST(NcNumberText, TheWrittenValueIsTheTextReadBack) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-8, 9);
    std::uniform_int_distribution<int64_t> thousandths(-99999999, 99999999);
    for (int k = 0; k < 60000; ++k) {
        const int64_t t = thousandths(random);
        double x;
        switch (k % 4) {
            case 0: x = unit(random) * std::pow(10.0, magnitude(random)); break;
            case 1: x = (double(t) + 0.5) / 1000.0; break;
            case 2: x = std::nextafter((double(t) + 0.5) / 1000.0, k % 8 == 2 ? 1e9 : -1e9); break;
            default: x = double(t) / 1000.0; break;
        }
        const std::optional<double> read = zel::core::parseNumber(formatNc(x));
        ASSERT_TRUE(read.has_value()) << x;
        const double written = ncWrittenValue(x);
        ASSERT_EQ(written, *read) << x << " text " << formatNc(x);
        ASSERT_FALSE(std::signbit(written) && written == 0.0) << x;
    }
    EXPECT_EQ(ncWrittenValue(-0.0004), 0.0);
    EXPECT_FALSE(std::signbit(ncWrittenValue(-0.0004)));
    EXPECT_TRUE(std::isnan(ncWrittenValue(std::nan(""))));
}

TEST(NcNumberText, UnitsAreRemovedBeforeTheNumberIsRead) {
    using zel::core::Variant;
    EXPECT_EQ(spindleSpeedValue(Variant("3000rpm")), 3000.0);
    EXPECT_EQ(spindleSpeedValue(Variant("750.5rpm")), 750.5);
    EXPECT_EQ(spindleSpeedValue(Variant(1200.0)), 1200.0);
    EXPECT_EQ(feedValue(Variant("200mm/min")), 200.0);
    EXPECT_EQ(feedValue(Variant("1mm/min50mm/min")), 150.0);
    EXPECT_EQ(zel::test::errorOf([] { spindleSpeedValue(Variant("3000RPM")); }), zel::core::kErrTypeMismatch);
    EXPECT_EQ(zel::test::errorOf([] { feedValue(Variant("200mm/rev")); }), zel::core::kErrTypeMismatch);
    EXPECT_EQ(removeAll("rprpmm", "rpm"), "rpm");  // one pass, left to right
}

}  // namespace

namespace {

// The digits the controllers read: 99999.999 in the three-decimal format, not 100000 nor a value
// that rounds to it; as a whole number 99999999, not 100000000.
TEST(NcNumberText, KeepsWithinTheEightDigitsTheControllersRead) {
    using zel::nc::NcProgramCheck::fitsNcDigits;
    struct Case {
        double x;
        int decimals;
        bool fits;
    };
    const Case cases[] = {
        {99999.999, 3, true},
        {-99999.999, 3, true},
        {100000, 3, false},
        {-100000, 3, false},
        {99999.9995, 3, false},
        {99999.9994, 3, true},
        {0, 3, true},
        {0.0625, 3, true},
        {9999999.9, 1, true},
        {10000000, 1, false},
        {99999999, 0, true},
        {100000000, 0, false},
        {1e308, 3, false},
        {-1e308, 1, false},
        {std::numeric_limits<double>::infinity(), 3, false},
        {std::nan(""), 3, false},
    };
    for (const Case& c : cases) EXPECT_EQ(fitsNcDigits(c.x, c.decimals), c.fits) << c.x << " with " << c.decimals;
}

// Each form of word at the edge of its own range, as it writes the number: the largest number of
// the form is written, the next one (or one that rounds to it) is not; a whole-number word counts
// the digits it writes, decimals included. Each refusal quotes its form's range.
TEST(NcNumberText, EachFormKeepsItsOwnRangeAsItWritesIt) {
    using zel::nc::NcProgramCheck::NcForm;
    using zel::nc::NcProgramCheck::ncRangeText;
    using zel::nc::NcProgramCheck::ncWordText;
    struct Case {
        double x;
        NcForm form;
        int decimals;
        std::optional<std::string> text;
    };
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const std::optional<std::string> refused;
    const Case cases[] = {
        {99999.999, NcForm::Nc, 0, "99999.999"},
        {-99999.999, NcForm::Nc, 0, "-99999.999"},
        {99999.9994, NcForm::Nc, 0, "99999.999"},
        {99999.9995, NcForm::Nc, 0, refused},
        {100000, NcForm::Nc, 0, refused},
        {99999.5, NcForm::Nc, 0, "99999.5"},
        {12, NcForm::Nc, 0, "12.0"},
        {99999.999, NcForm::NcSigned, 0, "+99999.999"},
        {-99999.9995, NcForm::NcSigned, 0, refused},
        {-100000, NcForm::NcSigned, 0, refused},
        {-0.0001, NcForm::NcSigned, 0, "+0.0"},
        {9999999.9, NcForm::Fixed, 1, "9999999.9"},
        {-9999999.94, NcForm::Fixed, 1, "-9999999.9"},
        {9999999.95, NcForm::Fixed, 1, refused},
        {10000000, NcForm::Fixed, 1, refused},
        {99999999, NcForm::Fixed, 0, "99999999"},
        {99999999.4, NcForm::Fixed, 0, "99999999"},
        {99999999.5, NcForm::Fixed, 0, refused},
        {-100000000, NcForm::Fixed, 0, refused},
        {99999999, NcForm::Whole, 0, "99999999"},
        {-99999999, NcForm::Whole, 0, "-99999999"},
        {99999999.4, NcForm::Whole, 0, refused},
        {100000000, NcForm::Whole, 0, refused},
        {750.5, NcForm::Whole, 0, "750.5"},
        {1234567.5, NcForm::Whole, 0, "1234567.5"},
        {12345678.5, NcForm::Whole, 0, refused},
        // a whole number far beyond the form: the language writes 1e15 with an exponent ("1E+15",
        // three digits), 123456789012345 with its fifteen digits; neither is a word of the program
        {1e15, NcForm::Whole, 0, refused},
        {-1e15, NcForm::Whole, 0, refused},
        {123456789012345, NcForm::Whole, 0, refused},
        {inf, NcForm::Nc, 0, refused},
        {-inf, NcForm::NcSigned, 0, refused},
        {nan, NcForm::Fixed, 1, refused},
        {nan, NcForm::Whole, 0, refused},
    };
    // whether a word is written, asked without its text, says the same
    for (const Case& c : cases) {
        EXPECT_EQ(ncWordText(c.x, c.form, c.decimals), c.text)
            << c.x << " in form " << static_cast<int>(c.form) << " with " << c.decimals;
        EXPECT_EQ(zel::nc::NcProgramCheck::ncWordFits(c.x, c.form, c.decimals), c.text.has_value())
            << c.x << " in form " << static_cast<int>(c.form) << " with " << c.decimals;
    }

    EXPECT_EQ(ncRangeText(NcForm::Nc), "8桁（±99999.999）");
    EXPECT_EQ(ncRangeText(NcForm::NcSigned), "8桁（±99999.999）");
    EXPECT_EQ(ncRangeText(NcForm::Fixed, 1), "8桁（±9999999.9）");
    EXPECT_EQ(ncRangeText(NcForm::Fixed, 0), "8桁（±99999999）");
    EXPECT_EQ(ncRangeText(NcForm::Whole), "8桁（±99999999）");
}

// The bound decided from the size agrees with the digits of the text on every side of each edge.
TEST(NcNumberText, TheBoundFromTheSizeAgreesWithTheDigitsOfTheText) {
    using zel::nc::NcProgramCheck::fitsNcDigits;
    using zel::nc::NcProgramCheck::fixedText;
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const double first = std::pow(10.0, 8 - decimals);
        for (double step : {1e-9, 1e-6, 1e-4, 1e-3, 0.004, 0.005, 0.006, 0.04, 0.05, 0.06, 0.4, 0.5, 0.6, 1.0}) {
            for (double x : {first - step, first + step, -(first - step)}) {
                const auto text = fixedText(x, decimals);
                int digits = 0;
                for (const char ch : text.view()) digits += ch >= '0' && ch <= '9';
                EXPECT_EQ(fitsNcDigits(x, decimals), digits <= 8) << x << " with " << decimals;
            }
        }
    }
}

}  // namespace
