// The machining-pattern formula function of the radial-approach module (DiaApp).
#pragma once

#include <string_view>

namespace zel::paths::DiaApp {

// From the flank switches "あり" / "なし" (left, right): both flanks the larger of a and b, the
// left only a, the right only b, neither 1; any other pair 0.
double machiningPatternValue(std::string_view left, std::string_view right, double a, double b);

}  // namespace zel::paths::DiaApp
