/*
 * Decides = and <> between two variants: it rejects errors and arrays first, then handles Empty,
 * texts and number-like values in that order.
 */
#include "core/compare.hpp"

#include "core/convert.hpp"
#include "core/errors.hpp"

namespace zel::core {

namespace {

bool isNumberLike(const Variant& v) { return v.isNumeric() || v.type() == VarType::Boolean; }

void requireComparable(const Variant& v) {
    if (v.isError() || v.isArray()) raise(kErrTypeMismatch);
}

}  // namespace

bool valuesEqual(const Variant& a, const Variant& b) {
    requireComparable(a);
    requireComparable(b);
    if (a.isEmpty() && b.isEmpty()) return true;
    if (a.isEmpty()) return b.isString() ? b.asString().empty() : toDouble(b) == 0.0;
    if (b.isEmpty()) return a.isString() ? a.asString().empty() : toDouble(a) == 0.0;
    if (a.isString() && b.isString()) return a.asString() == b.asString();
    // Booleans count as numbers, so True equals -1; text is never converted, so "1" does not equal
    // 1.
    if (isNumberLike(a) && isNumberLike(b)) return toDouble(a) == toDouble(b);
    return false;  // a number and a text
}

}  // namespace zel::core
