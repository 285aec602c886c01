// The in-memory host's font colours and cell borders. A format set again on the same range
// replaces the earlier one, so that a sheet relabelled on every change keeps one entry per range.
#include "standin/standin.hpp"

#include <algorithm>

#include "standin/detail.hpp"

namespace zel::standin {

using host::CellRange;
using host::kOk;

namespace {
constexpr int32_t kLastBorderIndex = 12;  // xlInsideHorizontal; 5 to 12 are the host's indexes

bool sameRange(const CellRange& a, const CellRange& b) {
    return a.row1 == b.row1 && a.column1 == b.column1 && a.row2 == b.row2 && a.column2 == b.column2;
}
}  // namespace

int32_t Sheet::setFontColor(const CellRange& range, int32_t colour) noexcept {
    try {
        if (!detail::validRange(range)) return host::kErrApplication;
        std::erase_if(fontColours_, [&](const auto& f) { return sameRange(f.first, range); });
        fontColours_.emplace_back(range, colour);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::setBorderLineStyle(const CellRange& range, int32_t border, int32_t lineStyle) noexcept {
    try {
        if (!detail::validRange(range) || (border != host::kAllBorders && (border < 5 || border > kLastBorderIndex)))
            return host::kErrApplication;
        std::erase_if(borders_, [&](const BorderFormat& b) { return b.border == border && sameRange(b.range, range); });
        borders_.push_back(BorderFormat{range, border, lineStyle});
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

std::optional<int32_t> Sheet::fontColor(int64_t row, int64_t column) const {
    for (auto it = fontColours_.rbegin(); it != fontColours_.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

std::optional<int32_t> Sheet::borderLineStyle(int64_t row, int64_t column, int32_t border) const {
    for (auto it = borders_.rbegin(); it != borders_.rend(); ++it)
        if (it->border == border && detail::contains(it->range, row, column)) return it->lineStyle;
    return std::nullopt;
}

}  // namespace zel::standin
