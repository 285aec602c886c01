#include "paths/flank_chamfer/machining_pattern.hpp"

namespace zel::paths::DiaApp {

double machiningPatternValue(std::string_view left, std::string_view right, double a, double b) {
    const bool leftOn = left == "あり", leftOff = left == "なし";
    const bool rightOn = right == "あり", rightOff = right == "なし";
    if (leftOn && rightOn) return b > a ? b : a;  // pattern P1: a when they are equal
    if (leftOn && rightOff) return a;              // P2
    if (leftOff && rightOn) return b;              // P3
    if (leftOff && rightOff) return 1.0;           // P4
    return 0.0;
}

}  // namespace zel::paths::DiaApp
