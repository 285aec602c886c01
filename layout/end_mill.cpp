#include "layout/end_mill.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace zel::layout {

EndMillCells readEndMill(const wb::InputReader& in, const EndMillRows& rows, int64_t column) {
    // read top down, so that the first cell refused is the first the user meets on the sheet
    std::array<std::pair<const wb::RowInput*, double*>, 8> cells{};
    EndMillCells out{};
    cells = {{{&rows.noseRadius, &out.noseRadius},
              {&rows.tipDiameter, &out.tipDiameter},
              {&rows.taperAngle, &out.taperAngle},
              {&rows.fluteLength, &out.fluteLength},
              {&rows.toolLength, &out.toolLength},
              {&rows.shoulderAngle, &out.shoulderAngle},
              {&rows.shankDiameter, &out.shankDiameter},
              {&rows.holderDiameter, &out.holderDiameter}}};
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first->row < b.first->row; });
    for (const auto& [input, value] : cells) *value = in.number(*input, column);
    return out;
}

}  // namespace zel::layout
