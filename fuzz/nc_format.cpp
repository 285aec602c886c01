// Fuzz target: the NC number text of any double. formatNc must agree with exact decimal
// rounding (a half away from zero, to thousandths) of the number's 15-digit text, reckoned here
// with integers; a value too large for that reckoning must still give a well-formed text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/convert.hpp"
#include "fuzz_host.hpp"
#include "nc/nc_format.hpp"

namespace {

// value = mantissa * 10^exponent, read from the 15-digit text.
bool readText(const std::string& text, bool& negative, int64_t& mantissa, int32_t& exponent) {
    size_t i = 0;
    negative = text[0] == '-';
    if (negative) ++i;
    mantissa = 0;
    exponent = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') return false;
        mantissa = mantissa * 10 + (text[i] - '0');
        if (afterPoint) --exponent;
    }
    if (i < text.size()) exponent += std::atoi(text.c_str() + i + 1);
    return true;
}

std::string thousandths(double x) {
    bool negative;
    int64_t mantissa;
    int32_t exponent;
    if (!readText(zel::core::formatNumber(x), negative, mantissa, exponent)) zel::fuzz::broken();
    int64_t units = mantissa;
    const int32_t shift = exponent + 3;
    if (shift >= 0) {
        for (int32_t k = 0; k < shift; ++k) units *= 10;
    } else if (shift < -18) {
        units = 0;
    } else {
        int64_t divisor = 1;
        for (int32_t k = 0; k < -shift; ++k) divisor *= 10;
        units = mantissa / divisor + ((mantissa % divisor) * 2 >= divisor ? 1 : 0);
    }
    std::string whole = std::to_string(units / 1000), frac = std::to_string(units % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    for (int k = 0; k < 2 && frac.back() == '0'; ++k) frac.pop_back();
    return (negative && units != 0 ? "-" : "") + whole + "." + frac;
}

bool wellFormed(const std::string& s) {
    size_t i = s[0] == '-' ? 1 : 0, point = s.find('.');
    if (point == std::string::npos || point == i || point + 1 == s.size() || s.size() - point - 1 > 3) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (k != point && (s[k] < '0' || s[k] > '9')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(double)) return 0;
    double x;
    std::memcpy(&x, data, sizeof x);
    if (!std::isfinite(x)) return 0;
    const std::string text = zel::nc::NcProgramCheck::formatNc(x);
    if (!wellFormed(text)) zel::fuzz::broken();
    if (std::fabs(x) < 1e15 && text != thousandths(x)) zel::fuzz::broken();
    return 0;
}
