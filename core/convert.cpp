#include "core/convert.hpp"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <system_error>

namespace zel::core {

double intFloor(double x) { return std::floor(x); }
double fix(double x) { return std::trunc(x); }

namespace {
// Works from the floor, so halves do not depend on the rounding mode: 2.5 gives 2, 3.5 gives 4,
// and -2.5 (floor -3, which is odd) gives -2.
double nearestEven(double x) {
    // round half to even, independent of the current rounding mode
    double f = std::floor(x);
    double diff = x - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}
}  // namespace

int16_t toInteger(double x) {
    // NaN fails every comparison, so it is refused first. The range test runs on the rounded
    // value: 32767.4 gives 32767, but 32767.5 rounds to 32768 and raises error 6.
    if (std::isnan(x)) raise(kErrOverflow);
    double r = nearestEven(x);
    if (r < -32768.0 || r > 32767.0) raise(kErrOverflow);
    return static_cast<int16_t>(r);
}

int32_t toLong(double x) {
    if (std::isnan(x)) raise(kErrOverflow);
    double r = nearestEven(x);
    if (r < -2147483648.0 || r > 2147483647.0) raise(kErrOverflow);
    return static_cast<int32_t>(r);
}

double roundUp(double x, int32_t digits) {
    if (!std::isfinite(x)) raise(kErrInvalidCall);
    // Digits are clamped to -15..15, so the scale stays a finite power of ten.
    if (digits > 15) digits = 15;
    if (digits < -15) digits = -15;
    double scale = std::pow(10.0, digits);
    double y = x * scale;
    // work on the value as the worksheet shows it (15 significant digits), so that a product
    // such as 0.1 * 30 does not round up past 3
    y = *decimalToDouble(formatGeneral15(y));
    // Away from zero on both sides: roundUp(-2.31, 1) scales to -23.1 and gives -ceil(23.1) / 10 =
    // -2.4.
    double r = y >= 0 ? std::ceil(y) : -std::ceil(-y);
    return r / scale;
}

namespace {
// x * 10^digits as the worksheet shows it: 15 significant digits.
double scaledShown(double x, int32_t digits, double& scale) {
    if (!std::isfinite(x)) raise(kErrInvalidCall);
    if (digits > 15) digits = 15;
    if (digits < -15) digits = -15;
    scale = std::pow(10.0, digits);
    const double y = x * scale;
    // A product beyond the double range, e.g. 1e300 with 15 digits, is error 6.
    if (!std::isfinite(y)) raise(kErrOverflow);
    return *decimalToDouble(formatGeneral15(y));
}
}  // namespace

double roundDown(double x, int32_t digits) {
    double scale = 1.0;
    const double y = scaledShown(x, digits, scale);
    // Toward zero: roundDown(-1.27, 1) scales to -12.7 and gives -12 / 10 = -1.2.
    return std::trunc(y) / scale;
}

double roundHalfEven(double x, int32_t digits) {
    double scale = 1.0;
    const double y = scaledShown(x, digits, scale);
    const double down = std::floor(y);
    const double rest = y - down;
    double r = down;
    // A remainder of exactly 0.5 moves up only from an odd floor. 0.125 with 2 digits scales to
    // 12.5 and stays 12, giving 0.12; -2.5 with 0 digits has the odd floor -3 and gives -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) r = down + 1.0;
    return r / scale;
}

std::optional<double> decimalToDouble(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    bool negative = false;
    // The sign is removed here and applied at the end; a second sign after it is refused.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string_view body = text.substr(i);
    if (body.empty() || body[0] == '+' || body[0] == '-') return std::nullopt;
    // only digits, one point and a decimal exponent: no "inf", "nan" or hexadecimal forms
    {
        size_t j = 0, digits = 0;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9') {
            ++j;
            ++digits;
        }
        if (j < body.size() && body[j] == '.') {
            ++j;
            while (j < body.size() && body[j] >= '0' && body[j] <= '9') {
                ++j;
                ++digits;
            }
        }
        // At least one digit is needed on some side of the point, so "." and ".e5" are refused
        // while "5." and ".5" pass.
        if (digits == 0) return std::nullopt;
        if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
            ++j;
            if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
            size_t expDigits = 0;
            while (j < body.size() && body[j] >= '0' && body[j] <= '9') {
                ++j;
                ++expDigits;
            }
            if (expDigits == 0) return std::nullopt;
        }
        if (j != body.size()) return std::nullopt;
    }
    double v = 0.0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    // lead is set so that the value is 0.ddd × 10^(lead + written). "1e400" gives lead 1 and
    // written 400, a sum above zero, so it overflows. "0.001e-400" gives lead -2 and written -400,
    // so it underflows to a signed zero.
    if (res.ec == std::errc::result_out_of_range) {
        // beyond the double range one way or the other: tell overflow from underflow by the
        // decimal exponent of the first significant digit
        int64_t lead = 0;  // exponent of the first non-zero digit, before the written exponent
        bool seen = false, point = false;
        int64_t position = 0;  // digits before the point, counted once the first non-zero digit is seen
        size_t j = 0;
        for (; j < body.size() && body[j] != 'e' && body[j] != 'E'; ++j) {
            const char c = body[j];
            if (c == '.') {
                point = true;
                continue;
            }
            if (!seen && c == '0') {
                if (point) --position;
                continue;
            }
            if (!seen) {
                seen = true;
                lead = point ? position : 0;
            }
            if (!point) ++lead;
        }
        if (!seen) return negative ? -0.0 : 0.0;
        int64_t written = 0;
        if (j < body.size()) {
            ++j;
            bool expNegative = false;
            if (j < body.size() && (body[j] == '+' || body[j] == '-')) expNegative = body[j++] == '-';
            // The exponent is capped at 1e9 while it accumulates, so a very long exponent cannot
            // overflow int64.
            for (; j < body.size(); ++j) written = std::min<int64_t>(written * 10 + (body[j] - '0'), 1000000000LL);
            if (expNegative) written = -written;
        }
        if (lead + written > 0) raise(kErrOverflow);
        return negative ? -0.0 : 0.0;
    }
    if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return std::nullopt;
    if (!std::isfinite(v)) raise(kErrOverflow);
    return negative ? -v : v;
}

std::string formatGeneral15(double x) {
    char buf[64];
    // General form with precision 15 writes lowercase exponents such as "1e+15", which
    // decimalToDouble reads back.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

std::optional<double> parseNumber(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < n && text[j] >= '0' && text[j] <= '9') {
            ++j;
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
        i = j;
    }
    size_t end = i;
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only blanks and tabs may follow the number; any other trailing character refuses the whole
    // text.
    if (i != n) return std::nullopt;
    // The trimmed span, sign included, goes to decimalToDouble, which can still raise error 6 for
    // text such as "1e999".
    auto v = decimalToDouble(text.substr(start, end - start));
    if (!v) return std::nullopt;
    return *v;
}

std::string formatNumber(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    // Zero is answered first, so negative zero also gives "0".
    if (x == 0.0) return "0";
    char buf[64];
    // d.dddddddddddddde±XX: 15 significant digits
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    size_t ePos = s.find('e');
    std::string mant = s.substr(0, ePos);
    int exp = 0;
    {
        const char* p = s.data() + ePos + 1;
        if (*p == '+') ++p;
        std::from_chars(p, s.data() + s.size(), exp);
    }
    bool neg = mant[0] == '-';
    if (neg) mant.erase(0, 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // Exponent form from 1E+15 up and below 1E-05, with at least two exponent digits: 1.5e-7 gives
    // "1.5E-07".
    if (exp >= 15 || exp < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int e = exp < 0 ? -exp : exp;
        out += exp < 0 ? "E-" : "E+";
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (exp >= 0) {
        // 1234.5 has digits 12345 and exponent 3, so the point follows four digits; 1200 has
        // digits 12 and exponent 3, so two zeros are padded.
        if (static_cast<int>(digits.size()) <= exp + 1) {
            out = digits + std::string(exp + 1 - digits.size(), '0');
        } else {
            out = digits.substr(0, exp + 1) + "." + digits.substr(exp + 1);
        }
    } else {
        // 0.00012 has exponent -4, so three zeros follow "0." before 12.
        out = "0." + std::string(-exp - 1, '0') + digits;
    }
    return neg ? "-" + out : out;
}

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
void civilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
}
constexpr int64_t kSerialEpochDays = -25569;      // 1899-12-30 counted from 1970-01-01
constexpr double kMinDateSerial = -657434.0;      // 100-01-01
constexpr double kMaxDateSerial = 2958465.99999;  // 9999-12-31 23:59:59
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

double dateSerial(const DateParts& p) {
    // A part out of range is error 6; it is not normalised into a later date.
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31 || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59 || p.year < 100 || p.year > 9999)
        raise(kErrOverflow);
    int32_t y = 0, m = 0, d = 0;
    int64_t days = daysFromCivil(p.year, p.month, p.day);
    civilFromDays(days, y, m, d);
    // A day past the month's end converts to a day of the next month, so a 30th of February comes
    // back with a different day.
    if (d != p.day) raise(kErrOverflow);  // 2月30日 and the like
    double whole = static_cast<double>(days - kSerialEpochDays);
    // The time is a fraction of the day, so 6:00 is 0.25, and day -1 at 6:00 gives -1.25.
    double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / kSecondsPerDay;
    // Before day 0 the fraction counts away from zero, as the host's dates do.
    return whole < 0 ? whole - time : whole + time;
}

DateParts dateParts(double serial) {
    if (!(serial >= kMinDateSerial && serial <= kMaxDateSerial)) raise(kErrOverflow);
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    // Only the magnitude of the fraction is used, rounded to the nearest second, so -1.25 gives
    // day -1 at 6:00.
    int64_t seconds = static_cast<int64_t>(std::floor(frac * kSecondsPerDay + 0.5));
    int64_t days = static_cast<int64_t>(whole);
    // Rounding can reach a full day: 0.999999999 rounds to 86400 seconds, which moves one day away
    // from zero at 0:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    DateParts p;
    civilFromDays(days + kSerialEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int32_t>(seconds / 3600);
    p.minute = static_cast<int32_t>(seconds / 60 % 60);
    p.second = static_cast<int32_t>(seconds % 60);
    return p;
}

std::string formatDate(double serial) {
    DateParts p = dateParts(serial);
    char date[32];
    char time[32];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", p.year, p.month, p.day);
    std::snprintf(time, sizeof time, "%d:%02d:%02d", p.hour, p.minute, p.second);
    bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
    bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
    // Midnight is tested first, so serial 0 prints its date, not "0:00:00"; other times on day 0
    // print alone, e.g. 0.5 gives "12:00:00".
    if (midnight) return date;
    if (dayZero) return time;
    return std::string(date) + " " + time;
}

double toDouble(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty: return 0.0;
        case VarType::Integer: return v.asInteger();
        case VarType::Long: return v.asLong();
        case VarType::Double: return v.asDouble();
        case VarType::Boolean: return v.asBoolean() ? -1.0 : 0.0;
        case VarType::Date: return v.asDate();
        case VarType::String: {
            auto n = parseNumber(v.asString());
            // Non-numeric text is error 13; text beyond the double range raises error 6 from the
            // parser.
            if (!n) raise(kErrTypeMismatch);
            return *n;
        }
        default: raise(kErrTypeMismatch);
    }
}

std::string toText(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty: return std::string();
        case VarType::Integer: return std::to_string(v.asInteger());
        case VarType::Long: return std::to_string(v.asLong());
        case VarType::Double: return formatNumber(v.asDouble());
        case VarType::Boolean: return v.asBoolean() ? "True" : "False";
        case VarType::String: return v.asString();
        case VarType::Date: return formatDate(v.asDate());
        default: raise(kErrTypeMismatch);
    }
}

// The value is converted first and then rounded half to even, so the text "2.5" gives 2.
int16_t toInteger(const Variant& v) { return toInteger(toDouble(v)); }
int32_t toLong(const Variant& v) { return toLong(toDouble(v)); }

bool toBool(const Variant& v) {
    if (v.type() == VarType::Boolean) return v.asBoolean();
    // Only the exact spellings "True" and "False" count as words; other text must read as a
    // number, so "1" is true and "true" is error 13.
    if (v.isString()) {
        if (v.asString() == "True") return true;
        if (v.asString() == "False") return false;
    }
    return toDouble(v) != 0.0;
}

}  // namespace zel::core
