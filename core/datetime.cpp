/*
 * Turns the clock, numbers and date texts into the host language's date serials. now() takes the
 * installed hook's value or the local system time and passes it through dateParts and back through
 * dateSerial, which keeps only whole seconds. parseDateText reads a date with one repeated
 * separator and an optional time, or a time alone, and gives no value instead of raising.
 * toDateTime (CDate) uses it for texts.
 */
#include "core/datetime.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/convert.hpp"
#include "core/errors.hpp"

namespace zel::core {

namespace {

std::function<double()>& clockHook() {
    // A function-local static exists before any caller reaches it; it stays empty until setClock
    // fills it.
    static std::function<double()> hook;
    return hook;
}

double systemNow() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // tm holds whole seconds, so the fraction of the current second is dropped here.
    localtime_r(&t, &local);
    return dateSerial(
        DateParts{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads up to `maxDigits` digits at s[i]; false when there is none.
bool readNumber(std::string_view s, size_t& i, int32_t maxDigits, int32_t& out) {
    int32_t digits = 0;
    out = 0;
    // The digit limit splits a long run: "12345" read with four digits gives 1234 and leaves i on
    // "5".
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < maxDigits) {
        out = out * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0;
}

constexpr int32_t kMaxYearDigits = 4;
constexpr int32_t kMaxPartDigits = 2;

// "h:mm[:ss]" at s[i]; the whole rest of the text.
bool readTime(std::string_view s, size_t i, DateParts& p) {
    if (!readNumber(s, i, kMaxPartDigits, p.hour)) return false;
    if (i >= s.size() || s[i] != ':') return false;
    ++i;
    if (!readNumber(s, i, kMaxPartDigits, p.minute)) return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!readNumber(s, i, kMaxPartDigits, p.second)) return false;
    }
    // The time must end the text, so "13:45x" is refused.
    return i == s.size();
}

}  // namespace

double now() {
    double serial = clockHook() ? clockHook()() : systemNow();
    return dateSerial(dateParts(serial));
}

void setClock(std::function<double()> clock) { clockHook() = std::move(clock); }

std::optional<double> parseDateText(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    DateParts p;
    size_t i = 0;
    int32_t first = 0;
    if (!readNumber(s, i, kMaxYearDigits, first)) return std::nullopt;
    try {
        if (i < s.size() && s[i] == ':') {
            // A time alone, on day 0.
            if (!readTime(s, 0, p)) return std::nullopt;
            return dateSerial(p);
        }
        if (i >= s.size() || (s[i] != '/' && s[i] != '-')) return std::nullopt;
        const char separator = s[i++];
        p.year = first;
        if (!readNumber(s, i, kMaxPartDigits, p.month)) return std::nullopt;
        // The second separator must match the first, so "2024/05-01" is refused.
        if (i >= s.size() || s[i] != separator) return std::nullopt;
        ++i;
        if (!readNumber(s, i, kMaxPartDigits, p.day)) return std::nullopt;
        if (i < s.size()) {
            if (!isBlank(s[i])) return std::nullopt;
            while (i < s.size() && isBlank(s[i])) ++i;
            // Any run of blanks may come before the time: "2024/5/1  13:45" gives 2024/5/1 at
            // 13:45.
            if (!readTime(s, i, p)) return std::nullopt;
        }
        return dateSerial(p);
    } catch (const RuntimeError&) {
        return std::nullopt;  // no such day or time
    }
}

double toDateTime(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty: return 0.0;
        case VarType::Date: return v.asDate();
        case VarType::Integer:
        case VarType::Long:
        case VarType::Double:
        case VarType::Boolean: {
            double serial = toDouble(v);
            dateParts(serial);  // a serial outside the host's dates is error 6
            return serial;
        }
        case VarType::String: {
            auto serial = parseDateText(v.asString());
            if (!serial) raise(kErrTypeMismatch);
            return *serial;
        }
        // Any other type, such as an error value or an array, is a type mismatch.
        default: raise(kErrTypeMismatch);
    }
}

double dateOnly(double serial) {
    // Rebuilding from the parts with the time zeroed gives the serial of midnight on that day.
    DateParts p = dateParts(serial);
    return dateSerial(DateParts{p.year, p.month, p.day, 0, 0, 0});
}

}  // namespace zel::core
