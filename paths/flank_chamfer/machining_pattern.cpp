/*
 * Turns the two flank switches into the machining-pattern formula value; the text overload parses
 * both and defers to the typed one.
 */
#include "paths/flank_chamfer/machining_pattern.hpp"

namespace zel::paths::DiaApp {

using layout::Machining;

double machiningPatternValue(std::optional<Machining> left, std::optional<Machining> right, double a, double b) {
    // An optional compared with an enum value is false when empty, so an unparsed switch is
    // neither on nor off.
    const bool leftOn = left == Machining::On, leftOff = left == Machining::Off;
    const bool rightOn = right == Machining::On, rightOff = right == Machining::Off;
    if (leftOn && rightOn) return b > a ? b : a;  // pattern P1: a when they are equal
    if (leftOn && rightOff) return a;             // P2
    if (leftOff && rightOn) return b;             // P3
    if (leftOff && rightOff) return 1.0;          // P4
    return 0.0;
}

double machiningPatternValue(std::string_view left, std::string_view right, double a, double b) {
    return machiningPatternValue(layout::parseMachining(left), layout::parseMachining(right), a, b);
}

}  // namespace zel::paths::DiaApp
