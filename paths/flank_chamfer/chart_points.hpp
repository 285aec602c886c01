// The point lists that the pipelines draw on their charts, held as numbers so that each goes onto
// its plot sheet as one numeric block (wb::Sheet::setRange of an Array2D<double>): a blank
// separator between two figures is host::kEmptyCellNumber, whose cell stays empty.
#pragma once

#include <cstdint>
#include <vector>

#include "core/array2d.hpp"
#include "core/point_break.hpp"
#include "core/variant.hpp"
#include "zelcore/host.hpp"

namespace zel::paths {

// The mark of a blank separator in a point list: its cells stay empty on the sheet.
inline constexpr double kChartBlank = core::kPointBreak;
static_assert(core::kPointBreakBits == host::kEmptyCellBits, "a point break must leave its cell empty");

// A point list under construction: one point per entry k (x, y), an entry left untouched is a
// blank separator. Entries 0 To lastEntry, grown as the points come; a point beyond them is
// run-time error 9, and so is a non-finite coordinate (as any checked result).
class ChartPoints {
public:
    explicit ChartPoints(int64_t lastEntry) : lastEntry_(lastEntry) {}

    void put(double x, double y);
    void skip() { ++k_; }
    int64_t k() const { return k_; }

    // Entries 0 To k − 2 (the separator after the last figure dropped), transposed: rows 1 To
    // k − 1, columns 1 To 2. Fewer than two entries is run-time error 9.
    core::Array2D<double> list() const;

private:
    int64_t lastEntry_;
    int64_t k_ = 0;
    std::vector<double> xs_, ys_;
};

// A point table of Variants (numbers or Empty; bounds kept) as numbers, an Empty element a blank.
// An element that is no number is run-time error 13.
core::Array2D<double> chartNumbers(const core::VariantArray& points);
// The way back, for a caller that takes the list as values: a blank becomes Empty.
core::VariantArray chartValues(const core::Array2D<double>& points);

}  // namespace zel::paths
