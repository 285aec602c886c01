// The machining-pattern formula function of the radial-approach module (DiaApp).
#pragma once

#include <optional>
#include <string_view>

#include "layout/selectors.hpp"

namespace zel::paths::DiaApp {

// From the flank switches (left, right): both flanks machined the larger of a and b, the left
// only a, the right only b, neither 1; a switch that is neither "あり" nor "なし" gives 0.
double machiningPatternValue(std::optional<layout::Machining> left, std::optional<layout::Machining> right, double a,
                             double b);
// The same from the switches' texts "あり" / "なし".
double machiningPatternValue(std::string_view left, std::string_view right, double a, double b);

}  // namespace zel::paths::DiaApp
