// Small helpers of the formula and sheet modules: addresses built from row and column numbers, and
// the host language's 16-bit integer arithmetic (an overflow is run-time error 6).
#pragma once

#include <cstdint>
#include <string>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/host.hpp"

namespace zel::formulas {

inline std::string rangeA1(int64_t row1, int64_t column1, int64_t row2, int64_t column2) {
    return a1::format(wb::cellRange(row1, column1, row2, column2));
}
inline std::string cellA1(int64_t row, int64_t column) { return rangeA1(row, column, row, column); }

// 16-bit sums and differences.
inline int16_t add16(int32_t a, int32_t b) { return core::toInteger(static_cast<double>(a) + static_cast<double>(b)); }
inline int16_t sub16(int32_t a, int32_t b) { return core::toInteger(static_cast<double>(a) - static_cast<double>(b)); }
// 32-bit sums and differences.
inline int32_t add32(int64_t a, int64_t b) { return core::toLong(static_cast<double>(a + b)); }
inline int32_t sub32(int64_t a, int64_t b) { return core::toLong(static_cast<double>(a - b)); }

}  // namespace zel::formulas
