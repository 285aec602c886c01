// Formula entry of the radial-approach module DiaApp: the machining pattern.
#include "exports/entry.hpp"
#include "paths/flank_chamfer/machining_pattern.hpp"

ZEL_FORMULA(DiaApp, machiningPatternValue, "left, right, a, b") {
    const auto left = zel::layout::parseMachining(a.textView(0));
    const auto right = zel::layout::parseMachining(a.textView(1));
    const auto [leftValue, rightValue] = a.nums<2, 2>();  // a and b
    return zel::paths::DiaApp::machiningPatternValue(left, right, leftValue, rightValue);
}
