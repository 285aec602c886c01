#include "nc/nc_format.hpp"

#include <charconv>
#include <cmath>

#include "core/convert.hpp"
#include "core/errors.hpp"

namespace zel::nc::NcProgramCheck {

namespace {

constexpr std::string_view kSpeedUnit = "rpm";
constexpr std::string_view kFeedUnit = "mm/min";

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

}  // namespace

NumberText fixedText(double x, int32_t decimals) {
    NumberText t;
    t.size_ = writeFixed(x, decimals, t.text_, NumberText::kCapacity);
    return t;
}

NumberText ncText(double x) {
    NumberText t;
    t.size_ = withoutTwoTrailingZeros(t.text_, writeFixed(x, 3, t.text_, NumberText::kCapacity));
    return t;
}

NumberText ncSignedText(double x) {
    NumberText t;
    // the text after a place kept for the "+"
    const size_t length =
        withoutTwoTrailingZeros(t.text_ + 1, writeFixed(x, 3, t.text_ + 1, NumberText::kCapacity - 1));
    if (t.text_[1] == '-') {
        for (size_t k = 0; k < length; ++k) t.text_[k] = t.text_[k + 1];
        t.size_ = length;
    } else {
        t.text_[0] = '+';
        t.size_ = length + 1;
    }
    return t;
}

bool fitsNcDigits(double x, int32_t decimals) {
    if (!std::isfinite(x)) return false;
    const NumberText t = fixedText(x, decimals);
    int32_t digits = 0;
    for (const char c : t.view())
        if (c >= '0' && c <= '9') ++digits;
    return digits <= kMaxNcDigits;
}

std::string formatFixed(double x, int32_t decimals) { return fixedText(x, decimals).str(); }
std::string formatNc(double x) { return ncText(x).str(); }
std::string formatNcSigned(double x) { return ncSignedText(x).str(); }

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

namespace {
// The cell's text without its unit, read as a number; an error value reads as none.
std::optional<double> numberWithout(const core::Variant& cell, std::string_view unit) {
    if (cell.isError() || cell.isArray()) return std::nullopt;
    return core::parseNumber(removeAll(core::toText(cell), unit));
}
}  // namespace

std::optional<double> readSpindleSpeed(const core::Variant& cell) { return numberWithout(cell, kSpeedUnit); }
std::optional<double> readFeed(const core::Variant& cell) { return numberWithout(cell, kFeedUnit); }

double spindleSpeedValue(const core::Variant& cell) {
    return core::toDouble(core::Variant(removeAll(core::toText(cell), kSpeedUnit)));
}

double feedValue(const core::Variant& cell) {
    return core::toDouble(core::Variant(removeAll(core::toText(cell), kFeedUnit)));
}

}  // namespace zel::nc::NcProgramCheck
