// Conversions and rounding of the host language.
//   Int(x)  = floor; Fix(x) = toward zero;
//   toInteger / toLong: nearest, halves to even, run-time error 6 outside the 16/32-bit range;
//   roundUp(x, digits): the worksheet's RoundUp, away from zero; roundDown toward zero;
//   roundHalfEven(x, digits): Round, halves to even.
// Variant conversions: Empty is 0 or ""; numeric text (C locale, blanks allowed) is a number;
// other text, errors and arrays are run-time error 13; a number becomes text with at most 15
// significant digits and no trailing zeros; a Boolean is "True"/"False" (as a number -1/0); a
// Date is its serial number, as text "2024/01/02 3:04:05" (the date alone at midnight, the time
// alone on day 0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/variant.hpp"

namespace zel::core {

double intFloor(double x);  // Int
double fix(double x);       // Fix
int16_t toInteger(double x);
int32_t toLong(double x);
double roundUp(double x, int32_t digits);
// The worksheet's RoundDown: toward zero, on the value as the worksheet shows it (15 significant
// digits), so that 0.3 * 3 (0.8999999999999999) rounds down to 0.9.
double roundDown(double x, int32_t digits);
// The host language's Round(x, digits): to the nearest, a half to the even neighbour, decided on
// the 15-significant-digit value of x * 10^digits.
double roundHalfEven(double x, int32_t digits);

// Number <-> text never depends on the process locale: every conversion here runs on
// std::to_chars / std::from_chars with a point as the decimal separator.

// A decimal number written as [sign] digits [. digits] [e|E [sign] digits], the whole text (no
// blanks): its double value; nullopt for another text. A value beyond the double range is
// run-time error 6; one below the smallest double is 0.
std::optional<double> decimalToDouble(std::string_view text);
// The 15-digit general form of the C library ("%.15g"): "0.1", "1e+15", "3.14159265358979".
std::string formatGeneral15(double x);

// Parses a whole text as a number: optional blanks, sign, digits, point, exponent. No hex,
// no "inf"/"nan".
std::optional<double> parseNumber(std::string_view text);
// Number as text: up to 15 significant digits, no trailing zeros, exponent form "1E+15",
// "1.5E-07" outside 1E-05 .. 1E+15.
std::string formatNumber(double x);

// Date serial numbers (days since 1899-12-30, the time of day as the fraction, rounded to the
// second) and their parts; a serial outside years 100 .. 9999 is run-time error 6.
struct DateParts {
    int32_t year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
double dateSerial(const DateParts& parts);
DateParts dateParts(double serial);
std::string formatDate(double serial);

double toDouble(const Variant& v);
std::string toText(const Variant& v);
int16_t toInteger(const Variant& v);
int32_t toLong(const Variant& v);
bool toBool(const Variant& v);

}  // namespace zel::core
