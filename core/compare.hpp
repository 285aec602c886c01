// Comparison of two values as the host language compares cell values with = and <>:
//   - two numbers (Integer, Long, Double, Boolean as -1/0) compare as numbers;
//   - two texts compare byte for byte (binary comparison);
//   - Empty equals 0, the empty text and another Empty;
//   - a number never equals a text (the number sorts before it).
// An error value or an array in a comparison is run-time error 13.
#pragma once

#include "core/variant.hpp"

namespace zel::core {

bool valuesEqual(const Variant& a, const Variant& b);

}  // namespace zel::core
