// The edge of a condition along one number, where a refusal quotes the last value it takes.
#pragma once

#include <cmath>
#include <cstdint>

namespace zel::core {

// Halvings of an interval: far more than the 52 bits of a double's mantissa need, so that the
// search ends when no double lies between its ends, and bounded all the same.
inline constexpr int32_t kEdgeHalvings = 200;

// The last value at which `holds` holds, between `held` (where it holds) and `refused` (where it
// does not), either below the other: the interval halved until its ends are neighbouring doubles
// (or kEdgeHalvings). The value returned holds; the condition is taken to change once between the
// two ends. A midpoint that is no number (an end infinite) ends the search at `held`.
template <class Holds>
double lastHolding(double held, double refused, const Holds& holds) {
    for (int32_t k = 0; k < kEdgeHalvings; ++k) {
        const double mid = held + (refused - held) / 2.0;
        if (!(mid != held && mid != refused) || mid != mid) break;
        (holds(mid) ? held : refused) = mid;
    }
    return held;
}

// The same, halved only until its ends lie no more than `width` apart: for a condition dear to
// take, whose edge a refusal quotes to far fewer digits than a double holds.
template <class Holds>
double lastHolding(double held, double refused, const Holds& holds, double width) {
    for (int32_t k = 0; k < kEdgeHalvings && std::fabs(refused - held) > width; ++k) {
        const double mid = held + (refused - held) / 2.0;
        if (!(mid != held && mid != refused) || mid != mid) break;
        (holds(mid) ? held : refused) = mid;
    }
    return held;
}

// The same, halved only until every value between the two ends is shown as the end that holds
// (`shown`, non-decreasing or non-increasing along the number: a refusal's rounding of the edge to
// its shown digits): for a condition dear to take whose edge a refusal quotes as shown. The value
// returned is shown as lastHolding's would be (that one lies between the two ends where this one
// stops).
template <class Holds, class Shown>
double lastHoldingAsShown(double held, double refused, const Holds& holds, const Shown& shown) {
    for (int32_t k = 0; k < kEdgeHalvings; ++k) {
        if (shown(held) == shown(std::nextafter(refused, held))) break;
        const double mid = held + (refused - held) / 2.0;
        if (!(mid != held && mid != refused) || mid != mid) break;
        (holds(mid) ? held : refused) = mid;
    }
    return held;
}

}  // namespace zel::core
