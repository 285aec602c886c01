// The worksheet function Transpose on a variant array.
#pragma once

#include "core/variant.hpp"

namespace zel::core {

// Rows become columns; the result is numbered from 1 in both dimensions, Empty kept. An array
// without elements is run-time error 13.
VariantArray transpose(const VariantArray& a);

}  // namespace zel::core
