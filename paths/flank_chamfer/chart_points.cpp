/*
 * Builds chart point lists: ChartPoints takes x, y entries in order, skipped ones staying blank,
 * and list() returns them as a rows-by-two block. chartNumbers and chartValues turn a point table
 * between Variants and numbers, with Empty and the blank number standing for each other.
 */
#include "paths/flank_chamfer/chart_points.hpp"

#include <algorithm>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"

namespace zel::paths {

void ChartPoints::put(double x, double y) {
    if (k_ > lastEntry_) core::raise(core::kErrSubscript);
    const size_t k = static_cast<size_t>(k_);
    // Growing to k + 1 fills any entries passed over by skip() with the blank, so they read as
    // separators.
    xs_.resize(k + 1, kChartBlank);
    ys_.resize(k + 1, kChartBlank);
    xs_[k] = core::checked(x);
    ys_[k] = core::checked(y);
    ++k_;
}

core::Array2D<double> ChartPoints::list() const {
    // Drops the separator after the final figure: after put, put, skip, k_ is 3 and last is 1,
    // giving rows 1 and 2.
    const int64_t last = k_ - 2;
    if (last < 0 || last > lastEntry_) core::raise(core::kErrSubscript);
    // built in its transposed shape at once (no work array and transpose between)
    core::Array2D<double> out(1, static_cast<int32_t>(last + 1), 1, 2);
    const int64_t filled = std::min<int64_t>(last, static_cast<int64_t>(xs_.size()) - 1);
    for (int64_t c = 0; c <= filled; ++c) {
        out(c + 1, 1) = xs_[static_cast<size_t>(c)];
        out(c + 1, 2) = ys_[static_cast<size_t>(c)];
    }
    // Skipped entries at the end never grew the vectors, so they are written as blanks here.
    for (int64_t c = filled + 1; c <= last; ++c) out(c + 1, 1) = out(c + 1, 2) = kChartBlank;
    return out;
}

core::Array2D<double> chartNumbers(const core::VariantArray& points) {
    core::Array2D<double> out;
    if (!points.isAllocated()) return out;
    out.redim(points.lower1(), points.upper1(), points.lower2(), points.upper2());
    for (int64_t r = points.lower1(); r <= points.upper1(); ++r)
        for (int64_t c = points.lower2(); c <= points.upper2(); ++c)
            out(r, c) = points(r, c).isEmpty() ? kChartBlank : core::toDouble(points(r, c));
    return out;
}

core::VariantArray chartValues(const core::Array2D<double>& points) {
    core::VariantArray out;
    if (!points.isAllocated()) return out;
    out.redim(points.lower1(), points.upper1(), points.lower2(), points.upper2());
    for (int64_t r = points.lower1(); r <= points.upper1(); ++r)
        for (int64_t c = points.lower2(); c <= points.upper2(); ++c)
            if (!host::isEmptyCellNumber(points(r, c))) out(r, c) = points(r, c);
    return out;
}

}  // namespace zel::paths
