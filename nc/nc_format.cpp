#include "nc/nc_format.hpp"

#include <cmath>

#include "core/convert.hpp"
#include "core/errors.hpp"

namespace zel::nc::NcProgramCheck {

namespace {

constexpr std::string_view kSpeedUnit = "rpm";
constexpr std::string_view kFeedUnit = "mm/min";

// A decimal number as its significant digits: value = 0.d1d2d3... x 10^pointPosition.
struct DecimalText {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int32_t pointPosition = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the host's number text ("-12.5", "0.0001", "1.5E-07", "1E+15").
DecimalText readNumberText(std::string_view s) {
    DecimalText d;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.negative = s[i++] == '-';
    int32_t beforePoint = 0;
    bool afterPoint = false;
    for (; i < s.size() && (isDigit(s[i]) || s[i] == '.'); ++i) {
        if (s[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint) ++beforePoint;
        if (d.digits.empty() && s[i] == '0') {
            // a leading zero carries no significant place: the point moves one place left of
            // the first significant digit
            --beforePoint;
            continue;
        }
        d.digits += s[i];
    }
    int32_t exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativeExponent = s[i++] == '-';
        for (; i < s.size() && isDigit(s[i]) && exponent < 1000; ++i) exponent = exponent * 10 + (s[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    d.pointPosition = beforePoint + exponent;
    if (d.digits.empty()) d.negative = false;
    return d;
}

// Adds one to a string of decimal digits.
void increment(std::string& units) {
    for (size_t k = units.size(); k-- > 0;) {
        if (units[k] != '9') {
            ++units[k];
            return;
        }
        units[k] = '0';
    }
    units.insert(units.begin(), '1');
}

}  // namespace

std::string formatFixed(double x, int32_t decimals) {
    if (!std::isfinite(x)) core::raise(core::kErrOverflow);
    if (decimals < 0 || decimals > kMaxDecimals) core::raise(core::kErrInvalidCall);
    const DecimalText d = readNumberText(core::formatNumber(x));

    // The value in units of 10^-decimals: the digits that stay, rounded on the first one dropped.
    std::string units;
    const int64_t keep = int64_t(d.pointPosition) + decimals;
    if (!d.digits.empty() && keep >= 0) {
        const size_t kept = static_cast<size_t>(keep);
        if (kept >= d.digits.size()) {
            units = d.digits + std::string(kept - d.digits.size(), '0');
        } else {
            units = d.digits.substr(0, kept);
            if (d.digits[kept] >= '5') increment(units);
        }
    }
    size_t first = 0;
    while (first < units.size() && units[first] == '0') ++first;
    units.erase(0, first);
    const bool zero = units.empty();

    const size_t width = static_cast<size_t>(decimals) + 1;
    if (units.size() < width) units.insert(0, width - units.size(), '0');
    if (decimals > 0) units.insert(units.size() - static_cast<size_t>(decimals), 1, '.');
    return d.negative && !zero ? "-" + units : units;
}

namespace {
std::string dropTwoTrailingZeros(std::string s) {
    for (int32_t k = 0; k < 2; ++k)
        if (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}
}  // namespace

std::string formatNc(double x) { return dropTwoTrailingZeros(formatFixed(x, 3)); }

std::string formatNcSigned(double x) {
    std::string s = formatNc(x);
    return s.front() == '-' ? s : "+" + s;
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
