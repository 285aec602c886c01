// Helpers shared by the source files of DiaApp.
#pragma once

#include <memory>

#include "core/errors.hpp"

namespace zel::paths::DiaApp::detail {

// The object a module reference holds; an empty reference is run-time error 91.
template <class T>
T& need(const std::shared_ptr<T>& object) {
    if (!object) core::raise(core::kErrObjectNotSet);
    return *object;
}

}  // namespace zel::paths::DiaApp::detail
