// The break between two polylines of a numeric point array (one point per row): a row of this
// NaN. It is the number that leaves its cell empty when the array goes onto a sheet as one
// block (the host's empty-cell number; paths/flank_chamfer/chart_points.hpp checks that the two
// agree), so a point array is written as it is built. No computed point is a NaN (a non-finite
// result is a run-time error), so no point is taken for a break.
#pragma once

#include <bit>
#include <cstdint>

namespace zel::core {

inline constexpr uint64_t kPointBreakBits = 0x7FF8'0000'0E3B'7E11ULL;
inline constexpr double kPointBreak = std::bit_cast<double>(kPointBreakBits);
inline bool isPointBreak(double v) noexcept { return std::bit_cast<uint64_t>(v) == kPointBreakBits; }

}  // namespace zel::core
