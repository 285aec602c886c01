// Conversion between the C value struct (ZelValue) and core::Variant.
#pragma once

#include "core/variant.hpp"
#include "zelcore/zelcore.h"

namespace zel::exports {

// Reads a caller's value (run-time error 13 for a malformed one).
core::Variant fromAbi(const ZelValue& v);
// Fills a result; texts and arrays are allocated here and freed by zel_ReleaseValue.
void toAbi(const core::Variant& v, ZelValue* out) noexcept;
void setError(ZelValue* out, int32_t code) noexcept;
void releaseAbi(ZelValue* v) noexcept;

}  // namespace zel::exports
