// The in-memory host's font colours and cell borders. A format set again over the same cells
// replaces the earlier ones it covers, so that a sheet relabelled on every change keeps one entry per range.
#include "standin/sheet.hpp"

#include <algorithm>

#include "standin/detail.hpp"

namespace zel::standin {

namespace {
constexpr int32_t kLastBorderIndex = 12;  // xlInsideHorizontal; 5 to 12 are the host's indexes

// Border records (line style, weight or colour index by border index): a record that a new one
// of the same border covers gives way to it.
template <class Records>
int32_t recordBorder(Records& records, const CellRange& range, int32_t border, int32_t value) noexcept {
    try {
        if (!detail::validRange(range) || (border != host::kAllBorders && (border < 5 || border > kLastBorderIndex)))
            return host::kErrApplication;
        std::erase_if(records, [&](const auto& b) { return b.border == border && detail::covers(range, b.range); });
        records.push_back({range, border, value});
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

template <class Records>
std::optional<int32_t> lookUpBorder(const Records& records, int64_t row, int64_t column, int32_t border) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->border == border && detail::contains(it->range, row, column)) return it->lineStyle;
    return std::nullopt;
}
}  // namespace

int32_t Sheet::setFontColor(const CellRange& range, int32_t colour) noexcept {
    try {
        if (!detail::validRange(range)) return host::kErrApplication;
        std::erase_if(fontColours_, [&](const auto& f) { return detail::covers(range, f.first); });
        fontColours_.emplace_back(range, colour);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::setBorderLineStyle(const CellRange& range, int32_t border, int32_t lineStyle) noexcept {
    return recordBorder(borders_, range, border, lineStyle);
}
int32_t Sheet::setBorderWeight(const CellRange& range, int32_t border, int32_t weight) noexcept {
    return recordBorder(borderWeights_, range, border, weight);
}
int32_t Sheet::setBorderColorIndex(const CellRange& range, int32_t border, int32_t colorIndex) noexcept {
    return recordBorder(borderColourIndexes_, range, border, colorIndex);
}

std::optional<int32_t> Sheet::fontColor(int64_t row, int64_t column) const {
    for (auto it = fontColours_.rbegin(); it != fontColours_.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

std::optional<int32_t> Sheet::borderLineStyle(int64_t row, int64_t column, int32_t border) const {
    return lookUpBorder(borders_, row, column, border);
}
std::optional<int32_t> Sheet::borderWeight(int64_t row, int64_t column, int32_t border) const {
    return lookUpBorder(borderWeights_, row, column, border);
}
std::optional<int32_t> Sheet::borderColorIndex(int64_t row, int64_t column, int32_t border) const {
    return lookUpBorder(borderColourIndexes_, row, column, border);
}

}  // namespace zel::standin
