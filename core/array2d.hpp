// Two-dimensional arrays with explicit bounds per dimension, as the workbook's code declares
// them (rows a To b, columns c To d). Every access is checked: outside the bounds is run-time
// error 9. Capacities of the workbook's fixed-size buffers are kept as checked caps and grown on
// demand with growRows, never preallocated in full.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/errors.hpp"

namespace zel::core {

// Largest element count one array may hold (a guard against absurd bounds from user input).
inline constexpr int64_t kMaxArrayElements = 64LL * 1024 * 1024;

// The element count of rows x columns, with the bounds' arithmetic in 64 bits: a negative extent
// is run-time error 9; an extent or a product above kMaxArrayElements is error 7. Each extent is
// checked before they are multiplied, so that the product cannot wrap.
inline int64_t checkedElementCount(int64_t rows, int64_t columns) {
    if (rows < 0 || columns < 0) raise(kErrSubscript);
    if (rows > kMaxArrayElements || columns > kMaxArrayElements) raise(kErrOutOfMemory);
    if (rows * columns > kMaxArrayElements) raise(kErrOutOfMemory);
    return rows * columns;
}

template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int32_t lower1, int32_t upper1, int32_t lower2, int32_t upper2) { redim(lower1, upper1, lower2, upper2); }
    // The bounds with their elements given row by row, taken as they are (no default element made
    // first); a count that does not fill the bounds is run-time error 9.
    Array2D(int32_t lower1, int32_t upper1, int32_t lower2, int32_t upper2, std::vector<T>&& elements) {
        const int64_t n = checkedElementCount(int64_t(upper1) - lower1 + 1, int64_t(upper2) - lower2 + 1);
        if (static_cast<int64_t>(elements.size()) != n) raise(kErrSubscript);
        data_ = std::move(elements);
        l1_ = lower1;
        u1_ = upper1;
        l2_ = lower2;
        u2_ = upper2;
    }

    // Fresh bounds; every element back to its default.
    void redim(int32_t lower1, int32_t upper1, int32_t lower2, int32_t upper2) {
        const int64_t n = checkedElementCount(int64_t(upper1) - lower1 + 1, int64_t(upper2) - lower2 + 1);
        data_.assign(static_cast<size_t>(n), T{});
        l1_ = lower1;
        u1_ = upper1;
        l2_ = lower2;
        u2_ = upper2;
    }

    // Keeps the elements and moves the upper row bound (ReDim Preserve of the row dimension).
    void growRows(int32_t newUpper1) {
        const int64_t n = checkedElementCount(int64_t(newUpper1) - l1_ + 1, columns());
        data_.resize(static_cast<size_t>(n));
        u1_ = newUpper1;
    }

    bool isAllocated() const noexcept { return u1_ >= l1_ && u2_ >= l2_; }
    int32_t lower1() const noexcept { return l1_; }
    int32_t upper1() const noexcept { return u1_; }
    int32_t lower2() const noexcept { return l2_; }
    int32_t upper2() const noexcept { return u2_; }
    int64_t rows() const noexcept { return int64_t(u1_) - l1_ + 1; }
    int64_t columns() const noexcept { return int64_t(u2_) - l2_ + 1; }
    bool contains(int64_t r, int64_t c) const noexcept { return r >= l1_ && r <= u1_ && c >= l2_ && c <= u2_; }

    T& operator()(int64_t r, int64_t c) {
        if (!contains(r, c)) raise(kErrSubscript);
        return data_[static_cast<size_t>((r - l1_) * columns() + (c - l2_))];
    }
    const T& operator()(int64_t r, int64_t c) const {
        if (!contains(r, c)) raise(kErrSubscript);
        return data_[static_cast<size_t>((r - l1_) * columns() + (c - l2_))];
    }

    const std::vector<T>& raw() const noexcept { return data_; }

    friend bool operator==(const Array2D& a, const Array2D& b) {
        return a.l1_ == b.l1_ && a.u1_ == b.u1_ && a.l2_ == b.l2_ && a.u2_ == b.u2_ && a.data_ == b.data_;
    }

private:
    int32_t l1_ = 0, u1_ = -1, l2_ = 0, u2_ = -1;
    std::vector<T> data_;
};

// A one-dimensional array with explicit bounds (a To b).
template <class T>
class Array1D {
public:
    Array1D() = default;
    Array1D(int32_t lower, int32_t upper) { redim(lower, upper); }
    void redim(int32_t lower, int32_t upper) {
        const int64_t n = checkedElementCount(int64_t(upper) - lower + 1, 1);
        data_.assign(static_cast<size_t>(n), T{});
        l_ = lower;
        u_ = upper;
    }
    void growTo(int32_t newUpper) {
        const int64_t n = checkedElementCount(int64_t(newUpper) - l_ + 1, 1);
        data_.resize(static_cast<size_t>(n));
        u_ = newUpper;
    }
    bool isAllocated() const noexcept { return u_ >= l_; }
    int32_t lower() const noexcept { return l_; }
    int32_t upper() const noexcept { return u_; }
    int64_t size() const noexcept { return int64_t(u_) - l_ + 1; }
    T& operator()(int64_t i) {
        if (i < l_ || i > u_) raise(kErrSubscript);
        return data_[static_cast<size_t>(i - l_)];
    }
    const T& operator()(int64_t i) const {
        if (i < l_ || i > u_) raise(kErrSubscript);
        return data_[static_cast<size_t>(i - l_)];
    }
    friend bool operator==(const Array1D&, const Array1D&) = default;

private:
    int32_t l_ = 0, u_ = -1;
    std::vector<T> data_;
};

}  // namespace zel::core
