// The in-memory host's cells: sparse storage, writes and clears, protection and formats, and the
// user's and the tests' hands on a sheet.
#include "standin/standin.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <stdexcept>

#include "zelcore/a1.hpp"

#include "standin/detail.hpp"

namespace zel::standin {

using host::CellRange;
using host::CellValue;
using host::kErrApplication;
using host::kErrInvalidCall;
using host::kOk;
using detail::validCell;
using detail::validRange;

// ---- sheets ----------------------------------------------------------------------------------------

Sheet::Sheet(Workbook& workbook, std::string codeName, std::string tabName)
    : workbook_(workbook), codeName_(std::move(codeName)), tabName_(std::move(tabName)) {}

int32_t Sheet::cell(int64_t row, int64_t column, CellValue& out) const noexcept {
    try {
        if (!validCell(row, column)) return kErrApplication;
        out = CellValue{};
        auto col = cells_.find(column);
        if (col == cells_.end()) return kOk;
        auto it = col->second.find(row);
        if (it != col->second.end()) out = it->second;
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

int32_t Sheet::block(const CellRange& range, std::vector<CellValue>& out) const noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        const int64_t rows = range.rows(), columns = range.columns();
        if (rows * columns > kMaxCells) return detail::kErrOutOfMemory;
        out.assign(static_cast<size_t>(rows * columns), CellValue{});
        for (auto col = cells_.lower_bound(range.column1); col != cells_.end() && col->first <= range.column2; ++col) {
            const int64_t c = col->first - range.column1;
            for (auto it = col->second.lower_bound(range.row1); it != col->second.end() && it->first <= range.row2; ++it)
                out[static_cast<size_t>((it->first - range.row1) * columns + c)] = it->second;
        }
        return kOk;
    } catch (const std::bad_alloc&) {
        out.clear();
        return detail::kErrOutOfMemory;
    } catch (...) {
        out.clear();
        return kErrInvalidCall;
    }
}

void Sheet::storeCell(int64_t row, int64_t column, const CellValue& value) {
    if (value.isEmpty()) {
        eraseRows(column, row, row);
        return;
    }
    auto& col = cells_[column];
    auto [it, inserted] = col.insert_or_assign(row, value);
    (void)it;
    if (inserted) ++filled_;
}

void Sheet::eraseRows(int64_t column, int64_t row1, int64_t row2) {
    auto col = cells_.find(column);
    if (col == cells_.end()) return;
    auto first = col->second.lower_bound(row1);
    auto last = col->second.upper_bound(row2);
    filled_ -= static_cast<int64_t>(std::distance(first, last));
    col->second.erase(first, last);
    if (col->second.empty()) cells_.erase(col);
}

void Sheet::storeRows(int64_t column, int64_t row1, const CellValue* values, int64_t stride, int64_t count) {
    auto& col = cells_[column];
    auto hint = col.lower_bound(row1);
    for (int64_t i = 0; i < count; ++i) {
        const int64_t r = row1 + i;
        const CellValue& value = values[i * stride];
        const bool present = hint != col.end() && hint->first == r;
        if (value.isEmpty()) {
            if (present) {
                hint = col.erase(hint);
                --filled_;
            }
        } else if (present) {
            hint->second = value;
            ++hint;
        } else {
            col.emplace_hint(hint, r, value);
            ++filled_;
        }
    }
    if (col.empty()) cells_.erase(column);
}

void Sheet::fillRows(int64_t column, int64_t row1, int64_t row2, const CellValue& value) {
    if (value.isEmpty()) {
        eraseRows(column, row1, row2);
        return;
    }
    auto& col = cells_[column];
    auto hint = col.lower_bound(row1);
    for (int64_t r = row1; r <= row2; ++r) {
        if (hint != col.end() && hint->first == r) {
            hint->second = value;
            ++hint;
        } else {
            col.emplace_hint(hint, r, value);
            ++filled_;
        }
    }
}

int32_t Sheet::write(const CellRange& range, const CellValue* values, int64_t rows, int64_t columns) noexcept {
    try {
        if (!values || rows < 1 || columns < 1) return kErrInvalidCall;
        if (!validRange(range)) return kErrApplication;
        if (!writable(range)) return kErrApplication;
        const CellValue notAvailable = CellValue::ofError(detail::kErrorNA);
        const int64_t height = range.rows(), width = range.columns();
        const int64_t sourceRows = std::min(rows, height);
        // The source column that feeds target column j (-1: #N/A, the source has no such column).
        auto sourceColumn = [&](int64_t j) -> int64_t { return columns == 1 ? 0 : (j < columns ? j : -1); };

        // What the write would store at most; refused before anything is stored when it would
        // pass the sheet's capacity.
        int64_t toStore = 0;
        for (int64_t j = 0; j < width; ++j) {
            const int64_t sc = sourceColumn(j);
            if (sc < 0) {
                toStore += height;
            } else if (rows == 1) {
                if (!values[sc].isEmpty()) toStore += height;
            } else {
                for (int64_t i = 0; i < sourceRows; ++i)
                    if (!values[i * columns + sc].isEmpty()) ++toStore;
                toStore += height - sourceRows;
            }
            if (toStore > kMaxCells) return detail::kErrOutOfMemory;
        }
        if (filled_ + toStore > kMaxCells) return detail::kErrOutOfMemory;

        for (int64_t j = 0; j < width; ++j) {
            const int64_t column = range.column1 + j;
            const int64_t sc = sourceColumn(j);
            if (sc < 0) {
                fillRows(column, range.row1, range.row2, notAvailable);
            } else if (rows == 1) {
                fillRows(column, range.row1, range.row2, values[sc]);
            } else {
                storeRows(column, range.row1, values + sc, columns, sourceRows);
                if (sourceRows < height) fillRows(column, range.row1 + sourceRows, range.row2, notAvailable);
            }
        }
        return fireChange(range);
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

int32_t Sheet::clearContents(const CellRange& range) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        if (!writable(range)) return kErrApplication;
        auto col = cells_.lower_bound(range.column1);
        while (col != cells_.end() && col->first <= range.column2) {
            auto first = col->second.lower_bound(range.row1);
            auto last = col->second.upper_bound(range.row2);
            filled_ -= static_cast<int64_t>(std::distance(first, last));
            col->second.erase(first, last);
            col = col->second.empty() ? cells_.erase(col) : std::next(col);
        }
        return fireChange(range);
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

int64_t Sheet::lastFilledRow(int64_t column) const noexcept {
    if (column < 1 || column > host::kMaxColumns) return 0;
    auto col = cells_.find(column);
    if (col == cells_.end() || col->second.empty()) return 1;
    return col->second.rbegin()->first;
}

// ---- protection ----------------------------------------------------------------------------------

namespace {
// The Locked state of a row in a column's runs.
bool lockedAt(const std::map<int64_t, bool>& runs, int64_t row) {
    auto it = runs.upper_bound(row);
    if (it == runs.begin()) return true;
    return std::prev(it)->second;
}
}  // namespace

bool Sheet::writable(const CellRange& range) const {
    if (!protected_) return true;
    // A column without runs is locked throughout; otherwise the range's rows are unlocked when
    // the run at row1 is unlocked and no run starts inside (runs alternate, so a new run
    // would be a locked one).
    for (int64_t c = range.column1; c <= range.column2; ++c) {
        auto col = lockedOverrides_.find(c);
        if (col == lockedOverrides_.end()) return false;
        const auto& runs = col->second;
        if (lockedAt(runs, range.row1)) return false;
        auto next = runs.upper_bound(range.row1);
        if (next != runs.end() && next->first <= range.row2) return false;
    }
    return true;
}

int32_t Sheet::protect(const host::ProtectOptions& options) noexcept {
    protected_ = true;
    protectOptions_ = options;
    return kOk;
}

int32_t Sheet::unprotect() noexcept {
    protected_ = false;
    return kOk;
}

int32_t Sheet::setLocked(const CellRange& range, bool locked) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        for (int64_t c = range.column1; c <= range.column2; ++c) {
            auto& runs = lockedOverrides_[c];
            const bool hasAfter = range.row2 < host::kMaxRows;
            const bool after = hasAfter ? lockedAt(runs, range.row2 + 1) : true;
            runs.erase(runs.lower_bound(range.row1), runs.upper_bound(range.row2 + 1));
            const bool before = lockedAt(runs, range.row1 - 1);
            if (locked != before) runs[range.row1] = locked;
            if (hasAfter && after != locked) runs[range.row2 + 1] = after;
            if (runs.empty()) lockedOverrides_.erase(c);
        }
        return kOk;
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

int32_t Sheet::locked(int64_t row, int64_t column, bool& out) const noexcept {
    if (!validCell(row, column)) return kErrApplication;
    auto col = lockedOverrides_.find(column);
    out = col == lockedOverrides_.end() ? true : lockedAt(col->second, row);
    return kOk;
}

// ---- formats -------------------------------------------------------------------------------------

int32_t Sheet::merge(const CellRange& range) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        merges_.push_back(range);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::setHorizontalAlignment(const CellRange& range, int32_t alignment) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        alignments_.emplace_back(range, alignment);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::addHyperlink(const CellRange& anchor, std::string_view address, std::string_view textToDisplay) noexcept {
    try {
        if (!validRange(anchor)) return kErrApplication;
        hyperlinks_.push_back(Hyperlink{anchor, std::string(address), std::string(textToDisplay)});
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

namespace {
// A format painted over a range: the paints that the new range covers whole are dropped, so
// repainting the same cells keeps the list as long as it was.
void paint(std::vector<std::pair<CellRange, int32_t>>& paints, const CellRange& range, int32_t colour) {
    auto covered = [&range](const std::pair<CellRange, int32_t>& p) {
        return p.first.row1 >= range.row1 && p.first.row2 <= range.row2 && p.first.column1 >= range.column1 &&
               p.first.column2 <= range.column2;
    };
    paints.erase(std::remove_if(paints.begin(), paints.end(), covered), paints.end());
    paints.emplace_back(range, colour);
}
}  // namespace

int32_t Sheet::setInteriorColor(const CellRange& range, int32_t colour) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        paint(colours_, range, colour);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::setFontColor(const CellRange& range, int32_t colour) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        paint(fontColours_, range, colour);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Sheet::setColumnWidth(int64_t column, double width) noexcept {
    try {
        if (column < 1 || column > host::kMaxColumns) return kErrApplication;
        if (!(width >= 0.0 && width <= 255.0)) return kErrApplication;
        columnWidths_[column] = width;
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

std::optional<int32_t> Sheet::horizontalAlignment(int64_t row, int64_t column) const {
    for (auto it = alignments_.rbegin(); it != alignments_.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

std::optional<int32_t> Sheet::interiorColor(int64_t row, int64_t column) const {
    for (auto it = colours_.rbegin(); it != colours_.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

std::optional<int32_t> Sheet::fontColor(int64_t row, int64_t column) const {
    for (auto it = fontColours_.rbegin(); it != fontColours_.rend(); ++it)
        if (detail::contains(it->first, row, column)) return it->second;
    return std::nullopt;
}

std::optional<double> Sheet::columnWidth(int64_t column) const {
    auto it = columnWidths_.find(column);
    if (it == columnWidths_.end()) return std::nullopt;
    return it->second;
}

// ---- the user's and the tests' hands --------------------------------------------------------------

int32_t Sheet::type(std::string_view a1, const CellValue& value) noexcept {
    auto r = a1::parse(a1);
    if (!r) return kErrApplication;
    return write(CellRange{r->row1, r->column1, r->row1, r->column1}, &value, 1, 1);
}

CellValue Sheet::get(std::string_view a1) const {
    auto r = a1::parse(a1);
    CellValue out;
    if (!r || cell(r->row1, r->column1, out) != kOk) return CellValue{};
    return out;
}

void Sheet::put(std::string_view a1, const CellValue& value) {
    auto r = a1::parse(a1);
    if (!r) throw std::invalid_argument("bad address: " + std::string(a1));
    for (int64_t c = r->column1; c <= r->column2; ++c) fillRows(c, r->row1, r->row2, value);
}

int64_t Sheet::filledCellCount() const noexcept { return filled_; }

std::vector<std::pair<CellRange, CellValue>> Sheet::filledCells() const {
    std::vector<std::pair<CellRange, CellValue>> out;
    out.reserve(static_cast<size_t>(filled_));
    for (const auto& [column, rows] : cells_)
        for (const auto& [row, value] : rows) out.emplace_back(CellRange{row, column, row, column}, value);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.first.row1 != b.first.row1 ? a.first.row1 < b.first.row1 : a.first.column1 < b.first.column1;
    });
    return out;
}

}  // namespace zel::standin
