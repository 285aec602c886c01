// Helpers shared by the parts of the in-memory host (not part of its interface).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zelcore/host.hpp"

namespace zel::standin {

// The names every part of the in-memory host uses.
using host::CellRange;
using host::CellValue;
using host::kErrApplication;
using host::kErrInvalidCall;
using host::kOk;

namespace detail {

using host::CellRange;

constexpr int32_t kErrOutOfMemory = 7;
constexpr int32_t kErrOutOfStack = 28;
constexpr int32_t kErrInvalidPropertyValue = 380;
constexpr int32_t kErrInvalidArrayIndex = 381;
constexpr int32_t kErrorNA = 2042;  // #N/A

// Depth of the event handlers running now (sheet changes and control changes nest together).
inline int32_t eventDepth = 0;
struct DepthGuard {
    DepthGuard() { ++eventDepth; }
    ~DepthGuard() { --eventDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

inline bool validRange(const CellRange& r) noexcept {
    return r.row1 >= 1 && r.row1 <= r.row2 && r.row2 <= host::kMaxRows && r.column1 >= 1 && r.column1 <= r.column2 &&
           r.column2 <= host::kMaxColumns;
}

inline bool validCell(int64_t row, int64_t column) noexcept {
    return row >= 1 && row <= host::kMaxRows && column >= 1 && column <= host::kMaxColumns;
}

inline bool contains(const CellRange& r, int64_t row, int64_t column) noexcept {
    return row >= r.row1 && row <= r.row2 && column >= r.column1 && column <= r.column2;
}

// Whether every cell of inner lies in outer (a newer format record on outer hides inner's).
inline bool covers(const CellRange& outer, const CellRange& inner) noexcept {
    return inner.row1 >= outer.row1 && inner.row2 <= outer.row2 && inner.column1 >= outer.column1 &&
           inner.column2 <= outer.column2;
}

inline bool sameNameIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace detail

using detail::validCell;
using detail::validRange;

}  // namespace zel::standin
