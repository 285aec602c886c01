#include "nc/nc_format.hpp"

#include <charconv>
#include <cmath>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "layout/make_program.hpp"

namespace zel::nc::NcProgramCheck {

namespace {

constexpr std::string_view kSpeedUnit = layout::make_program::kSpeed.form.unit;
constexpr std::string_view kFeedUnit = layout::make_program::kFeed.form.unit;

// The digits of a number's 15-significant-digit text (the host's number-to-text conversion,
// core::formatNumber, reads the same): value = 0.d1d2...dn x 10^pointPosition, no leading or
// trailing zeros, n = 0 for zero.
struct Digits {
    bool negative = false;
    char digits[15];
    int32_t count = 0;
    int32_t pointPosition = 0;
};

Digits digitsOf(double x) {
    Digits d;
    if (x == 0.0) return d;  // -0 too: the text of zero has no sign
    // d.dddddddddddddde±XXX: 15 significant digits
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    int32_t exponent = 0;
    if (p < res.ptr) {
        ++p;
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    d.pointPosition = exponent + 1;
    return d;
}

// Writes the fixed text of x into out (decimals 0 to kMaxDecimals); returns its length.
size_t writeFixed(double x, int32_t decimals, char* out, size_t capacity) {
    if (!std::isfinite(x)) core::raise(core::kErrOverflow);
    if (decimals < 0 || decimals > kMaxDecimals) core::raise(core::kErrInvalidCall);
    const Digits d = digitsOf(x);

    // The value in units of 10^-decimals: the digits that stay, rounded on the first one dropped
    // (a half away from zero). A carry past the first digit gives one more digit in front.
    char units[NumberText::kCapacity];
    size_t n = 0;
    const int64_t keep = int64_t(d.pointPosition) + decimals;
    if (d.count > 0 && keep >= 0) {
        if (keep + 1 > int64_t(sizeof units)) core::raise(core::kErrOverflow);
        const int64_t kept = keep;
        const int64_t fromDigits = kept < d.count ? kept : d.count;
        units[0] = '0';  // room for the carry
        n = 1;
        for (int64_t k = 0; k < fromDigits; ++k) units[n++] = d.digits[k];
        for (int64_t k = fromDigits; k < kept; ++k) units[n++] = '0';
        if (kept < d.count && d.digits[kept] >= '5') {
            size_t k = n;
            while (k-- > 0) {
                if (units[k] != '9') {
                    ++units[k];
                    break;
                }
                units[k] = '0';
            }
        }
    }
    size_t first = 0;
    while (first < n && units[first] == '0') ++first;
    const size_t significant = n - first;
    const bool zero = significant == 0;

    // at least one digit before the point
    const size_t width = static_cast<size_t>(decimals) + 1;
    const size_t shown = significant < width ? width : significant;
    const size_t length = (d.negative && !zero ? 1 : 0) + shown + (decimals > 0 ? 1 : 0);
    if (length > capacity) core::raise(core::kErrOverflow);
    size_t at = 0;
    if (d.negative && !zero) out[at++] = '-';
    const size_t beforePoint = shown - static_cast<size_t>(decimals);
    for (size_t k = 0; k < shown; ++k) {
        if (k == beforePoint) out[at++] = '.';
        out[at++] = k + significant < shown ? '0' : units[first + k - (shown - significant)];
    }
    return at;
}

// Up to two trailing zeros dropped.
size_t withoutTwoTrailingZeros(const char* text, size_t length) {
    for (int32_t k = 0; k < 2; ++k)
        if (length > 0 && text[length - 1] == '0') --length;
    return length;
}

// The texts of formatNc and formatNcSigned written into out (NumberText::kCapacity); their lengths.
size_t writeNc(double x, char* out) {
    return withoutTwoTrailingZeros(out, writeFixed(x, 3, out, NumberText::kCapacity));
}

size_t writeNcSigned(double x, char* out) {
    // the text after a place kept for the "+"
    const size_t length = withoutTwoTrailingZeros(out + 1, writeFixed(x, 3, out + 1, NumberText::kCapacity - 1));
    if (out[1] == '-') {
        for (size_t k = 0; k < length; ++k) out[k] = out[k + 1];
        return length;
    }
    out[0] = '+';
    return length + 1;
}

}  // namespace

NumberText fixedText(double x, int32_t decimals) {
    NumberText t;
    t.size_ = writeFixed(x, decimals, t.text_, NumberText::kCapacity);
    return t;
}

NumberText ncText(double x) {
    NumberText t;
    t.size_ = writeNc(x, t.text_);
    return t;
}

NumberText ncSignedText(double x) {
    NumberText t;
    t.size_ = writeNcSigned(x, t.text_);
    return t;
}

namespace {

// 10^k for k from 0 to kMaxNcDigits, exact in a double.
constexpr double kPowersOfTen[kMaxNcDigits + 1] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// What the size of x says of its bound with `decimals` decimals (0 to kMaxNcDigits): a value of
// at most the largest number of kMaxNcDigits digits (99999.999 with three decimals) keeps within
// them however it rounds; one of 10^(8 - decimals) or more (or not finite) does not; between the
// two, the rounding decides.
enum class SizeBound { Fits, Exceeds, Rounding };
SizeBound sizeBound(double x, int32_t decimals) {
    const double ax = std::fabs(x);
    const double first = kPowersOfTen[kMaxNcDigits - decimals];  // the first number of nine digits
    const double largest = first - 1.0 / kPowersOfTen[decimals];
    if (ax <= largest) return SizeBound::Fits;
    if (!(ax < first)) return SizeBound::Exceeds;  // a NaN too
    return SizeBound::Rounding;
}

int32_t digitCount(std::string_view text) {
    int32_t digits = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') ++digits;
    return digits;
}

// The digits before the point of a number's text.
int32_t wholeDigitCount(std::string_view text) {
    const size_t point = text.find('.');
    return digitCount(point == std::string_view::npos ? text : text.substr(0, point));
}

}  // namespace

bool fitsNcDigits(double x, int32_t decimals) {
    if (decimals < 0 || decimals > kMaxNcDigits)
        return std::isfinite(x) && digitCount(fixedText(x, decimals).view()) <= kMaxNcDigits;
    switch (sizeBound(x, decimals)) {
        case SizeBound::Fits: return true;
        case SizeBound::Exceeds: return false;
        case SizeBound::Rounding: break;
    }
    return digitCount(fixedText(x, decimals).view()) <= kMaxNcDigits;
}

int32_t formDecimals(NcForm form, int32_t fixedDecimals) {
    switch (form) {
        case NcForm::Nc:
        case NcForm::NcSigned: return 3;
        case NcForm::Fixed: return fixedDecimals;
        case NcForm::Whole: return 0;
    }
    return 0;
}

std::optional<std::string> ncWordText(double x, NcForm form, int32_t fixedDecimals) {
    if (form == NcForm::Whole) {
        // a whole number of at most kMaxNcDigits digits is written as its digits; any other is
        // counted as the language writes it (an exponent is no word of the program)
        if (std::floor(x) == x && sizeBound(x, 0) == SizeBound::Fits) return core::formatNumber(x);
        if (!std::isfinite(x)) return std::nullopt;
        std::string text = core::formatNumber(x);
        if (text.find_first_of("Ee") != std::string::npos || digitCount(text) > kMaxNcDigits) return std::nullopt;
        return text;
    }
    NumberText text;
    if (!ncWordNumber(x, form, text, fixedDecimals)) return std::nullopt;
    return text.str();
}

bool ncWordFits(double x, NcForm form, int32_t fixedDecimals) {
    if (form == NcForm::Whole) return ncWordText(x, form, fixedDecimals).has_value();
    const int32_t decimals = formDecimals(form, fixedDecimals);
    if (decimals < 0 || decimals > kMaxNcDigits) core::raise(core::kErrInvalidCall);
    switch (sizeBound(x, decimals)) {
        case SizeBound::Fits: return true;
        case SizeBound::Exceeds: return false;
        case SizeBound::Rounding: break;
    }
    NumberText text;
    return ncWordNumber(x, form, text, fixedDecimals);
}

bool ncWordNumber(double x, NcForm form, NumberText& text, int32_t fixedDecimals) {
    if (form == NcForm::Whole) core::raise(core::kErrInvalidCall);
    const int32_t decimals = formDecimals(form, fixedDecimals);
    if (decimals < 0 || decimals > kMaxNcDigits) core::raise(core::kErrInvalidCall);
    const SizeBound bound = sizeBound(x, decimals);
    if (bound == SizeBound::Exceeds) return false;
    text.size_ = form == NcForm::Nc         ? writeNc(x, text.text_)
                 : form == NcForm::NcSigned ? writeNcSigned(x, text.text_)
                                            : writeFixed(x, decimals, text.text_, NumberText::kCapacity);
    // the digits before the point are those of the fixed text whatever decimals are dropped
    return bound != SizeBound::Rounding || wholeDigitCount(text.view()) <= kMaxNcDigits - decimals;
}

std::string ncRangeText(NcForm form, int32_t fixedDecimals) {
    const int32_t decimals = formDecimals(form, fixedDecimals);
    std::string largest(static_cast<size_t>(kMaxNcDigits - decimals), '9');
    if (decimals > 0) largest += "." + std::string(static_cast<size_t>(decimals), '9');
    return std::to_string(kMaxNcDigits) + "桁（±" + largest + "）";
}

std::string formatFixed(double x, int32_t decimals) { return fixedText(x, decimals).str(); }
std::string formatNc(double x) { return ncText(x).str(); }
std::string formatNcSigned(double x) { return ncSignedText(x).str(); }

double ncWrittenValue(double x) {
    if (!std::isfinite(x)) return x;
    // Below 10^5 the thousandths of |x| differ from those of its 15-digit text by less than 10^-6
    // (a product's rounding and the text's digits): away from a half they round the same, and the
    // text is made only near one. A whole number of thousandths divided by 1000 is the double the
    // text reads as.
    const double a = std::fabs(x);
    constexpr double kUnits = 1000.0, kNearHalf = 1e-6;
    if (a < 1e5) {
        const double units = a * kUnits, whole = std::floor(units), fraction = units - whole;
        if (std::fabs(fraction - 0.5) > kNearHalf)
            return std::copysign((fraction > 0.5 ? whole + 1.0 : whole) / kUnits, x) + 0.0;
    }
    const NumberText text = ncText(x);
    double value = 0.0;
    const std::string_view v = text.view();
    std::from_chars(v.data(), v.data() + v.size(), value);
    return value + 0.0;
}

std::string signPrefix(double x) { return x < 0.0 ? "-" : ""; }
std::string signChar(double x) { return x < 0.0 ? "-" : "+"; }

std::string removeAll(std::string text, std::string_view what) {
    if (what.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, what.size(), what) == 0) {
            i += what.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

double spindleSpeedValue(const core::Variant& cell) {
    return core::toDouble(core::Variant(removeAll(core::toText(cell), kSpeedUnit)));
}

double feedValue(const core::Variant& cell) {
    return core::toDouble(core::Variant(removeAll(core::toText(cell), kFeedUnit)));
}

}  // namespace zel::nc::NcProgramCheck
