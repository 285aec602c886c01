/*
 * Builds a columns() by rows() array numbered from 1 and copies each a(r, c) to (c, r), with both
 * indices moved by the source's lower bounds.
 */
#include "core/transpose.hpp"

namespace zel::core {

VariantArray transpose(const VariantArray& a) {
    if (!a.isAllocated()) raise(kErrTypeMismatch);
    VariantArray out(1, static_cast<int32_t>(a.columns()), 1, static_cast<int32_t>(a.rows()));
    for (int64_t r = a.lower1(); r <= a.upper1(); ++r)
        for (int64_t c = a.lower2(); c <= a.upper2(); ++c) out(c - a.lower2() + 1, r - a.lower1() + 1) = a(r, c);
    return out;
}

}  // namespace zel::core
