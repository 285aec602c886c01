// The levers of a process: the cells that change what its path does wrong, each stated once with how
// it changes the path's inputs, the faults it mends and how its edge is searched, and the one walk
// that blames every lever whose search finds a value that holds (each named with what it found), or
// names the levers together. Generic in the process's
// fault and inputs: any process of this layer or above may state its own table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <cstdlib>
#include <vector>

#include "core/edge_search.hpp"

namespace zel::paths::levers {

// The raisings a raise-then-halve search tries (the step doubled each time) before it gives up.
inline constexpr int32_t kRaiseTries = 40;

// Halve: the value nearest `typed` that holds, between `held` (tried first: none where it does not
// hold) and the typed value.
template <class Holds>
std::optional<double> halve(double held, double typed, const Holds& holds) {
    if (!holds(held)) return std::nullopt;
    return core::lastHolding(held, typed, holds);
}

// Raise: from `from`, raised by `step`, 2·step, 4·step ... (kRaiseTries at most, no higher than
// `highest`), the first value at which `holds` holds; none where none does. `reached` is the last
// value tried (`highest` where the raisings reached it).
template <class Holds>
std::optional<double> raise(double from, double step, double highest, const Holds& holds, double* reached = nullptr) {
    double high = from;
    std::optional<double> found;
    for (int32_t i = 0; i < kRaiseTries && !found && high < highest; ++i) {
        high = std::min(high + step * std::ldexp(1.0, i), highest);
        if (holds(high)) found = high;
    }
    if (reached) *reached = high;
    return found;
}

// Raise then halve: the least value above `typed` (known to fail) from which `holds` holds, raised
// from it by `step`, 2·step, 4·step ... (raise, without a highest) to one that holds, then halved back
// towards it; none where no raising holds.
template <class Holds>
std::optional<double> raiseThenHalve(double typed, double step, const Holds& holds) {
    const std::optional<double> high = raise(typed, step, HUGE_VAL, holds);
    if (!high) return std::nullopt;
    return core::lastHolding(*high, typed, holds);
}

// One lever of a process whose path's inputs are `Inputs` and whose judgement finds a `Fault`: the
// faults it mends, how its cell changes the inputs, its search (what of the cell holds nearest the
// typed value, by the change: the value, or for a process that quotes them, the `Found` range of
// values; none where none does, or where the typed value is not the one to blame) and its refusal by
// the cell with what was found (which does not return).
template <class Fault, class Inputs, class Found = double>
struct Lever {
    using Change = std::function<void(Inputs&, double)>;
    std::function<bool(const Fault&)> mends;
    Change change;
    std::function<std::optional<Found>(const Fault&, const Change&)> search;
    std::function<void(const Fault&, const Found&)> refuse;
};

// Blame and refuse: every lever that mends `fault` searched, in the table's order: one whose search
// finds a value refuses by its cell with it; where several do, `either`(fault, what each found, in
// the table's order) names them as one refusal, each with what it found, so that whichever of them was
// typed is named; where none does, `together`(fault). None of them returns.
template <class Fault, class Inputs, class Found = double, class Together, class Either>
[[noreturn]] void blameAndRefuse(const Fault& fault,
                                 std::type_identity_t<std::span<const Lever<Fault, Inputs, Found>>> table,
                                 const Together& together, const Either& either) {
    const Lever<Fault, Inputs, Found>* first = nullptr;
    std::vector<Found> found;
    for (const Lever<Fault, Inputs, Found>& lever : table) {
        if (!lever.mends(fault)) continue;
        std::optional<Found> edge = lever.search(fault, lever.change);
        if (!edge) continue;
        if (found.empty()) first = &lever;
        found.push_back(std::move(*edge));
    }
    if (found.size() == 1) first->refuse(fault, found.front());
    if (!found.empty()) either(fault, static_cast<const std::vector<Found>&>(found));
    together(fault);
    std::abort();  // (neither returns)
}

}  // namespace zel::paths::levers
