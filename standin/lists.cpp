// The in-memory host's list objects: a table's data body, resizing and sorting.
#include "standin/limits.hpp"
#include "standin/lists.hpp"
#include "standin/sheet.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "standin/detail.hpp"

namespace zel::standin {

// ---- list objects of a sheet --------------------------------------------------------------------

host::IListObject* Sheet::listObject(std::string_view name) noexcept {
    // Looks the name up without regard to case and returns the first table that matches, or
    // nullptr when none does.
    for (auto& l : listObjects_)
        if (detail::sameNameIgnoringCase(l->name(), name)) return l.get();
    return nullptr;
}

host::IListObject* Sheet::listObjectByIndex(int32_t index) noexcept {
    // The index is 1-based: 0, a negative index or one past the count gives nullptr.
    if (index < 1 || index > static_cast<int32_t>(listObjects_.size())) return nullptr;
    return listObjects_[static_cast<size_t>(index - 1)].get();
}

ListObject& Sheet::addListObject(std::string name, const CellRange& range) {
    // An invalid range throws instead of adding the table. Each table sits behind its own
    // unique_ptr, so the returned reference outlives later additions to the vector.
    if (!validRange(range)) throw std::invalid_argument("bad list object range");
    listObjects_.push_back(std::make_unique<ListObject>(*this, std::move(name), range));
    return *listObjects_.back();
}

// ---- list objects ----------------------------------------------------------------------------------

ListObject::ListObject(Sheet& sheet, std::string name, const CellRange& range)
    : sheet_(sheet), name_(std::move(name)), range_(range) {}

int32_t ListObject::dataBodyRange(CellRange& out, bool& hasBody) const noexcept {
    // The range's first row is the header. With a one-row range, for example rows 5..5, hasBody is
    // false, yet out still names the row below (6..6).
    hasBody = range_.row2 > range_.row1;
    out = CellRange{range_.row1 + 1, range_.column1, std::max(range_.row1 + 1, range_.row2), range_.column2};
    // A header on the sheet's last row would put the body past the last row, so the body is
    // clamped to that last row.
    if (out.row1 > host::kMaxRows) out.row1 = out.row2 = host::kMaxRows;
    return kOk;
}

int32_t ListObject::resize(const CellRange& range) noexcept {
    // The header row must stay where it is. Moving the table from row 3 to row 4 answers
    // kErrApplication.
    if (!validRange(range) || range.row1 != range_.row1) return kErrApplication;
    range_ = range;
    return kOk;
}

namespace {
// Rank of a value's kind in an ascending sort: numbers, texts, logicals, errors.
int kindRank(const CellValue& v) {
    switch (v.kind) {
        case host::CellKind::Number: return 0;
        case host::CellKind::Text: return 1;
        case host::CellKind::Boolean: return 2;
        case host::CellKind::Error: return 3;
        case host::CellKind::Empty: return 4;
    }
    // Empty never reaches the comparison, because the sort puts blanks last before comparing.
    return 4;
}

// Texts compare without regard to the case of ASCII letters.
int compareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return x < y ? -1 : 1;
    }
    // A prefix sorts first: "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// <0, 0, >0 for two non-empty values in ascending order.
int compareValues(const CellValue& a, const CellValue& b) {
    const int ra = kindRank(a), rb = kindRank(b);
    // A descending sort negates this result, so it orders errors first among the kinds.
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (a.kind) {
        case host::CellKind::Number: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        case host::CellKind::Text: return compareText(a.text, b.text);
        case host::CellKind::Boolean: return a.boolean == b.boolean ? 0 : (a.boolean ? 1 : -1);
        default: return 0;
    }
}
}  // namespace

int32_t ListObject::sort(int64_t column, bool ascending) noexcept {
    try {
        // The key column is a sheet column number, and it must lie within the table's columns.
        if (column < range_.column1 || column > range_.column2) return kErrApplication;
        if (range_.row2 <= range_.row1) return kOk;
        const CellRange body{range_.row1 + 1, range_.column1, range_.row2, range_.column2};
        // Protection guards locked cells: a body of unlocked cells may be rearranged.
        if (sheet_.protected_ && !sheet_.writable(body)) return kErrApplication;
        // The body has one key per row, so its row count is held to the cell limit.
        const int64_t n = body.rows();
        if (n > kMaxCells) return detail::kErrOutOfMemory;

        std::vector<CellValue> keys(static_cast<size_t>(n));
        {
            std::vector<std::pair<int64_t, CellValue>> stored;
            sheet_.collectRows(column, body.row1, body.row2, stored);
            // The keys are indexed by offset from the body's first row. Rows with no stored cell
            // keep an empty key.
            for (auto& [row, value] : stored) keys[static_cast<size_t>(row - body.row1)] = std::move(value);
        }
        std::vector<int64_t> order(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
        // The stable sort keeps rows with equal keys in their old order.
        std::stable_sort(order.begin(), order.end(), [&](int64_t x, int64_t y) {
            const CellValue& a = keys[static_cast<size_t>(x)];
            const CellValue& b = keys[static_cast<size_t>(y)];
            // Blanks go last whether the sort is ascending or descending.
            if (a.isEmpty() || b.isEmpty()) return !a.isEmpty() && b.isEmpty();  // blanks last
            const int c = compareValues(a, b);
            return ascending ? c < 0 : c > 0;
        });
        std::vector<int64_t> newRowOf(static_cast<size_t>(n));
        // This maps each old offset to its new row. With order {2,0,1} and a first row of 10,
        // offset 2 goes to row 10, offset 0 to row 11 and offset 1 to row 12.
        for (int64_t k = 0; k < n; ++k) newRowOf[static_cast<size_t>(order[static_cast<size_t>(k)])] = body.row1 + k;

        // Each column is moved on its own, and only through its stored cells, so empty cells stay
        // empty.
        for (int64_t c = body.column1; c <= body.column2; ++c) {
            std::vector<std::pair<int64_t, CellValue>> moved;
            sheet_.collectRows(c, body.row1, body.row2, moved);
            if (moved.empty()) continue;
            for (auto& entry : moved) entry.first = newRowOf[static_cast<size_t>(entry.first - body.row1)];
            std::sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            // The whole body of the column is erased before the store, so no old value lingers at
            // a row that no moved cell fills.
            sheet_.eraseRows(c, body.row1, body.row2);
            for (auto& [row, value] : moved) sheet_.storeCell(row, c, value);
        }
        // One change covering the whole body is fired, and its result is what the sort answers.
        return sheet_.fireChange(body);
    } catch (const std::bad_alloc&) {
        // An allocation failure answers out of memory; any other exception answers an invalid
        // call.
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

}  // namespace zel::standin
