// The in-memory host's cell formats of the saved-job list: number formats, shrink to fit, row
// heights, borders and fill patterns, and the window's zoom to the selection.
#include <algorithm>
#include <new>

#include "standin/detail.hpp"
#include "standin/application.hpp"
#include "standin/limits.hpp"
#include "standin/sheet.hpp"

namespace zel::standin {

namespace {

// The largest row height the host takes (points).
constexpr double kMaxRowHeight = 409.0;

// Records a format on a range; older records that the range covers are dropped, so repeated
// formats of the same block do not pile up.
template <class T>
int32_t record(std::vector<std::pair<CellRange, T>>& records, const CellRange& range, T value) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        // Drops every older record whose range lies inside the new one, because the new one hides
        // it. Formatting A1:B2 and then A1:C3 keeps one record; formatting A1:C3 and then A1:B2
        // keeps both.
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const auto& r) { return detail::covers(range, r.first); }),
                      records.end());
        // The cap is checked after pruning, so a covering format can still be recorded when the
        // list is full.
        if (static_cast<int64_t>(records.size()) >= kMaxCells) return detail::kErrOutOfMemory;
        records.emplace_back(range, std::move(value));
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

// Scans newest first and returns the first record containing the cell; nullopt means the cell was
// never formatted.
template <class T>
std::optional<T> lookup(const std::vector<std::pair<CellRange, T>>& records, int64_t row, int64_t column) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

}  // namespace

int32_t Sheet::setNumberFormat(const CellRange& range, std::string_view format) noexcept {
    try {
        // Copying the string can throw before record's own try is reached.
        return record(numberFormats_, range, std::string(format));
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::setShrinkToFit(const CellRange& range, bool shrink) noexcept { return record(shrinks_, range, shrink); }

int32_t Sheet::setInteriorPattern(const CellRange& range, int32_t pattern) noexcept {
    return record(patterns_, range, pattern);
}

int32_t Sheet::setRowHeight(int64_t row1, int64_t row2, double height) noexcept {
    try {
        if (row1 < 1 || row2 < row1 || row2 > host::kMaxRows) return kErrApplication;
        // Written as a negation so a NaN height fails as well as an out-of-range one.
        if (!(height >= 0.0 && height <= kMaxRowHeight)) return kErrApplication;
        // Each row gets its own entry; row2 - row1 equal to kMaxCells would mean kMaxCells + 1
        // rows.
        if (row2 - row1 >= kMaxCells) return detail::kErrOutOfMemory;
        // If a throw stops this loop, the rows already written keep their new height.
        for (int64_t r = row1; r <= row2; ++r) rowHeights_[r] = height;
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

std::optional<std::string> Sheet::numberFormat(int64_t row, int64_t column) const {
    return lookup(numberFormats_, row, column);
}
std::optional<bool> Sheet::shrinkToFit(int64_t row, int64_t column) const { return lookup(shrinks_, row, column); }
std::optional<int32_t> Sheet::borderLineStyle(int64_t row, int64_t column) const {
    // The one-argument form reads the style recorded for all borders.
    return borderLineStyle(row, column, host::kAllBorders);
}
std::optional<int32_t> Sheet::interiorPattern(int64_t row, int64_t column) const {
    return lookup(patterns_, row, column);
}
std::optional<double> Sheet::rowHeight(int64_t row) const {
    auto it = rowHeights_.find(row);
    if (it == rowHeights_.end()) return std::nullopt;
    return it->second;
}

// ---- the window's zoom ---------------------------------------------------------------------------

int32_t Application::zoomToSelection() noexcept {
    try {
        // Without an active sheet there is nothing to zoom.
        if (!active_) return kErrApplication;
        const auto& selection = active_->selection();
        // With no selection the zoom falls back to the first cell; each call replaces the previous
        // zoom.
        zoom_ = Zoom{active_->codeName(), selection ? *selection : CellRange{1, 1, 1, 1}};
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

size_t Sheet::formatRecordCount() const noexcept {
    // Counts records in the range-keyed stores only; row heights are not counted.
    return merges_.size() + alignments_.size() + hyperlinks_.size() + colours_.size() + fontColours_.size() +
           borders_.size() + borderWeights_.size() + borderColourIndexes_.size() + numberFormats_.size() +
           shrinks_.size() + patterns_.size();
}

}  // namespace zel::standin
