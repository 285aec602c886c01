// What the parts of SemiTopCalc share inside the module.
#pragma once

#include <memory>

#include "core/array2d.hpp"
#include "core/errors.hpp"

namespace zel::paths::SemiTopCalc::detail {

// An object of the module state; run-time error 91 while it is not built.
template <class T>
T& need(const std::shared_ptr<T>& object) {
    if (!object) core::raise(core::kErrObjectNotSet);
    return *object;
}

// The upper row bound of a module array; run-time error 9 while it holds nothing.
template <class A>
int32_t upperRow(const A& array) {
    if (!array.isAllocated()) core::raise(core::kErrSubscript);
    return array.upper1();
}

}  // namespace zel::paths::SemiTopCalc::detail
