// Checked arithmetic: where IEEE arithmetic gives inf or NaN the host language raises a run-time
// error (division by zero 11, invalid argument 5, overflow 6). Use these wherever a failure is
// possible; every iterative loop stays bounded and tests its values with isFinite.
#pragma once

#include <cmath>

#include "core/errors.hpp"

namespace zel::core {

// A computed value: NaN is error 5, an infinity error 6.
inline double checked(double x) {
    if (std::isnan(x)) raise(kErrInvalidCall);
    if (std::isinf(x)) raise(kErrOverflow);
    return x;
}
inline bool isFinite(double x) { return std::isfinite(x); }

inline double div(double a, double b) {
    if (b == 0.0) raise(kErrDivisionByZero);
    return checked(a / b);
}
// checkedSqrt, checkedSin ...: the library function, with its argument and its result checked
// (no other meaning: checkedSin(x) is sin x).
inline double checkedSqrt(double x) {
    if (!(x >= 0.0)) raise(kErrInvalidCall);
    return checked(std::sqrt(x));
}
inline double checkedAtan(double x) { return checked(std::atan(checked(x))); }
inline double checkedTan(double x) { return checked(std::tan(checked(x))); }
inline double checkedSin(double x) { return checked(std::sin(checked(x))); }
inline double checkedCos(double x) { return checked(std::cos(checked(x))); }
inline double checkedLog(double x) {
    if (!(x > 0.0)) raise(kErrInvalidCall);
    return checked(std::log(x));
}
// The power operator x ^ y.
inline double pw(double x, double y) {
    if (x == 0.0 && y < 0.0) raise(kErrDivisionByZero);
    return checked(std::pow(x, y));
}
inline double sq(double x) { return checked(x * x); }

}  // namespace zel::core
