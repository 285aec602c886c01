// Class objects handed to the host: opaque integer handles with shared ownership. A handle of
// the wrong class, an unknown or a released handle is run-time error 91, never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

#include "core/errors.hpp"

namespace zel::core {

int64_t addHandle(std::shared_ptr<void> object, std::type_index type);
std::shared_ptr<void> findHandle(int64_t handle, std::type_index type);  // nullptr when not found
void releaseHandle(int64_t handle) noexcept;
int64_t handleCount() noexcept;

template <class T>
int64_t newHandle(std::shared_ptr<T> object) {
    return addHandle(std::static_pointer_cast<void>(std::move(object)), std::type_index(typeid(T)));
}

template <class T>
std::shared_ptr<T> objectOf(int64_t handle) {
    auto p = findHandle(handle, std::type_index(typeid(T)));
    if (!p) raise(kErrObjectNotSet);
    return std::static_pointer_cast<T>(p);
}

}  // namespace zel::core
