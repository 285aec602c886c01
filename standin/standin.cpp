// The in-memory host: application, workbook, sheets (sparse cells, protection, events, formats,
// selection) and list objects.
#include "standin/standin.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <stdexcept>

#include "zelcore/a1.hpp"

namespace zel::standin {

using host::CellRange;
using host::CellValue;
using host::kErrApplication;
using host::kErrInvalidCall;
using host::kOk;

// ---- shared helpers ----------------------------------------------------------------------------

namespace detail {

constexpr int32_t kErrOutOfMemory = 7;
constexpr int32_t kErrOutOfStack = 28;
constexpr int32_t kErrInvalidPropertyValue = 380;
constexpr int32_t kErrInvalidArrayIndex = 381;
constexpr int32_t kErrorNA = 2042;  // #N/A

// Depth of the event handlers running now (sheet changes and control changes nest together).
int32_t eventDepth = 0;
struct DepthGuard {
    DepthGuard() { ++eventDepth; }
    ~DepthGuard() { --eventDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

bool validRange(const CellRange& r) noexcept {
    return r.row1 >= 1 && r.row1 <= r.row2 && r.row2 <= host::kMaxRows && r.column1 >= 1 &&
           r.column1 <= r.column2 && r.column2 <= host::kMaxColumns;
}

bool validCell(int64_t row, int64_t column) noexcept {
    return row >= 1 && row <= host::kMaxRows && column >= 1 && column <= host::kMaxColumns;
}

bool contains(const CellRange& r, int64_t row, int64_t column) noexcept {
    return row >= r.row1 && row <= r.row2 && column >= r.column1 && column <= r.column2;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace detail

using detail::validCell;
using detail::validRange;

// ---- application ---------------------------------------------------------------------------------

host::ISheet* Application::activeSheet() noexcept { return active_; }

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

int32_t Sheet::fireChange(const CellRange& range) {
    if (!onChange || !workbook_.app().enableEvents()) return kOk;
    if (detail::eventDepth >= kMaxEventDepth) return detail::kErrOutOfStack;
    auto handler = onChange;  // the handler may replace itself while it runs
    detail::DepthGuard guard;
    try {
        handler(*this, range);
    } catch (...) {
        // A handler's failure belongs to the handler: the write itself has succeeded.
    }
    return kOk;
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

int32_t Sheet::setInteriorColor(const CellRange& range, int32_t colour) noexcept {
    try {
        if (!validRange(range)) return kErrApplication;
        colours_.emplace_back(range, colour);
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

std::optional<double> Sheet::columnWidth(int64_t column) const {
    auto it = columnWidths_.find(column);
    if (it == columnWidths_.end()) return std::nullopt;
    return it->second;
}

// ---- visibility and selection -------------------------------------------------------------------

int32_t Sheet::setVisible(int32_t visible) noexcept {
    const int32_t state = visible == 0 ? 0 : (visible == 2 ? 2 : -1);
    if (state == visible_) return kOk;
    if (state != -1) {
        // A workbook keeps at least one visible sheet.
        int32_t shown = 0;
        for (const auto& s : workbook_.sheets())
            if (s->visible_ == -1) ++shown;
        if (visible_ == -1 && shown <= 1) return kErrApplication;
    }
    visible_ = state;
    if (state != -1 && workbook_.app().activeSheet() == this) {
        // The host activates the next visible sheet (else the one before).
        const auto& sheets = workbook_.sheets();
        size_t me = 0;
        while (me < sheets.size() && sheets[me].get() != this) ++me;
        Sheet* next = nullptr;
        for (size_t i = me + 1; i < sheets.size() && !next; ++i)
            if (sheets[i]->visible_ == -1) next = sheets[i].get();
        for (size_t i = me; i-- > 0 && !next;)
            if (sheets[i]->visible_ == -1) next = sheets[i].get();
        workbook_.app().setActive(next);
    }
    return kOk;
}

int32_t Sheet::select() noexcept {
    if (visible_ != -1) return kErrApplication;
    workbook_.app().setActive(this);
    return kOk;
}

int32_t Sheet::selectRange(const CellRange& range) noexcept {
    if (workbook_.app().activeSheet() != this) return kErrApplication;
    if (!validRange(range)) return kErrApplication;
    selection_ = range;
    return kOk;
}

// ---- charts, controls and list objects of the sheet ---------------------------------------------

host::IChart* Sheet::chartByIndex(int32_t index) noexcept {
    if (index < 1 || index > static_cast<int32_t>(charts_.size())) return nullptr;
    return charts_[static_cast<size_t>(index - 1)].get();
}

host::IChart* Sheet::chartByName(std::string_view name) noexcept { return chartNamed(name); }

Chart* Sheet::chartNamed(std::string_view name) noexcept {
    for (auto& c : charts_)
        if (c->name() == name) return c.get();
    return nullptr;
}

host::IControl* Sheet::control(std::string_view name) noexcept {
    for (auto& c : controls_)
        if (detail::sameNameIgnoringCase(c->name(), name)) return c.get();
    return nullptr;
}

host::IListObject* Sheet::listObject(std::string_view name) noexcept {
    for (auto& l : listObjects_)
        if (detail::sameNameIgnoringCase(l->name(), name)) return l.get();
    return nullptr;
}

Chart& Sheet::addChart(std::string name, int32_t seriesCount) {
    charts_.push_back(std::make_unique<Chart>(std::move(name), seriesCount));
    return *charts_.back();
}

Control& Sheet::addControl(std::string name, std::string typeName) {
    controls_.push_back(std::make_unique<Control>(std::move(name), std::move(typeName)));
    Control& c = *controls_.back();
    c.sheet_ = this;
    return c;
}

void Sheet::deselectOtherOptions(const Control& chosen) {
    for (auto& c : controls_)
        if (c.get() != &chosen && c->type_ == "OptionButton") c->value_ = CellValue::ofBoolean(false);
}

ListObject& Sheet::addListObject(std::string name, const CellRange& range) {
    if (!validRange(range)) throw std::invalid_argument("bad list object range");
    listObjects_.push_back(std::make_unique<ListObject>(*this, std::move(name), range));
    return *listObjects_.back();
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

// ---- list objects ----------------------------------------------------------------------------------

ListObject::ListObject(Sheet& sheet, std::string name, const CellRange& range)
    : sheet_(sheet), name_(std::move(name)), range_(range) {}

int32_t ListObject::dataBodyRange(CellRange& out, bool& hasBody) const noexcept {
    hasBody = range_.row2 > range_.row1;
    out = CellRange{range_.row1 + 1, range_.column1, std::max(range_.row1 + 1, range_.row2), range_.column2};
    if (out.row1 > host::kMaxRows) out.row1 = out.row2 = host::kMaxRows;
    return kOk;
}

int32_t ListObject::resize(const CellRange& range) noexcept {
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
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// <0, 0, >0 for two non-empty values in ascending order.
int compareValues(const CellValue& a, const CellValue& b) {
    const int ra = kindRank(a), rb = kindRank(b);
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
        if (column < range_.column1 || column > range_.column2) return kErrApplication;
        if (range_.row2 <= range_.row1) return kOk;
        const CellRange body{range_.row1 + 1, range_.column1, range_.row2, range_.column2};
        if (sheet_.protected_ && (!sheet_.protectOptions_.allowSorting || !sheet_.writable(body))) return kErrApplication;
        const int64_t n = body.rows();
        if (n > kMaxCells) return detail::kErrOutOfMemory;

        std::vector<CellValue> keys(static_cast<size_t>(n));
        if (auto col = sheet_.cells_.find(column); col != sheet_.cells_.end())
            for (auto it = col->second.lower_bound(body.row1); it != col->second.end() && it->first <= body.row2; ++it)
                keys[static_cast<size_t>(it->first - body.row1)] = it->second;
        std::vector<int64_t> order(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&](int64_t x, int64_t y) {
            const CellValue& a = keys[static_cast<size_t>(x)];
            const CellValue& b = keys[static_cast<size_t>(y)];
            if (a.isEmpty() || b.isEmpty()) return !a.isEmpty() && b.isEmpty();  // blanks last
            const int c = compareValues(a, b);
            return ascending ? c < 0 : c > 0;
        });
        std::vector<int64_t> newRowOf(static_cast<size_t>(n));
        for (int64_t k = 0; k < n; ++k) newRowOf[static_cast<size_t>(order[static_cast<size_t>(k)])] = body.row1 + k;

        for (int64_t c = body.column1; c <= body.column2; ++c) {
            auto col = sheet_.cells_.find(c);
            if (col == sheet_.cells_.end()) continue;
            std::vector<std::pair<int64_t, CellValue>> moved;
            for (auto it = col->second.lower_bound(body.row1); it != col->second.end() && it->first <= body.row2; ++it)
                moved.emplace_back(newRowOf[static_cast<size_t>(it->first - body.row1)], it->second);
            sheet_.eraseRows(c, body.row1, body.row2);
            for (auto& [row, value] : moved) sheet_.storeCell(row, c, value);
        }
        return sheet_.fireChange(body);
    } catch (const std::bad_alloc&) {
        return detail::kErrOutOfMemory;
    } catch (...) {
        return kErrInvalidCall;
    }
}

// ---- charts ------------------------------------------------------------------------------------

namespace {
constexpr int32_t kMaxSeries = 255;
}

Chart::Chart(std::string name, int32_t seriesCount)
    : name_(std::move(name)), series_(static_cast<size_t>(std::clamp(seriesCount, 0, kMaxSeries))) {}

const Series* Chart::series(int32_t n) const noexcept {
    if (n < 1 || n > static_cast<int32_t>(series_.size())) return nullptr;
    return &series_[static_cast<size_t>(n - 1)];
}

namespace {
int32_t bind(SeriesBinding& binding, host::ISheet* source, const CellRange& range) {
    if (!source) return host::kErrObjectRequired;
    std::vector<CellValue> values;
    if (int32_t e = source->block(range, values); e != kOk) return e;
    binding.sheetCodeName = source->codeName();
    binding.range = range;
    binding.values = std::move(values);
    return kOk;
}
}  // namespace

int32_t Chart::setSeriesXValues(int32_t series, host::ISheet* source, const CellRange& range) noexcept {
    try {
        if (!this->series(series)) return kErrApplication;
        return bind(series_[static_cast<size_t>(series - 1)].xValues, source, range);
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Chart::setSeriesValues(int32_t series, host::ISheet* source, const CellRange& range) noexcept {
    try {
        if (!this->series(series)) return kErrApplication;
        return bind(series_[static_cast<size_t>(series - 1)].values, source, range);
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Chart::setSeriesFiltered(int32_t series, bool filtered) noexcept {
    if (!this->series(series)) return kErrApplication;
    series_[static_cast<size_t>(series - 1)].filtered = filtered;
    return kOk;
}

int32_t Chart::seriesFiltered(int32_t series, bool& filtered) const noexcept {
    const Series* s = this->series(series);
    if (!s) return kErrApplication;
    filtered = s->filtered;
    return kOk;
}

int32_t Chart::axisScale(int32_t axis, host::AxisScale& out) const noexcept {
    if (axis != 1 && axis != 2) return kErrApplication;
    out = axes_[axis - 1];
    return kOk;
}

namespace {
bool usableScale(int32_t axis, double value) { return (axis == 1 || axis == 2) && std::isfinite(value); }
}  // namespace

int32_t Chart::setAxisMinimum(int32_t axis, double value) noexcept {
    if (!usableScale(axis, value)) return kErrApplication;
    axes_[axis - 1].minimumScale = value;
    return kOk;
}

int32_t Chart::setAxisMaximum(int32_t axis, double value) noexcept {
    if (!usableScale(axis, value)) return kErrApplication;
    axes_[axis - 1].maximumScale = value;
    return kOk;
}

int32_t Chart::setAxisMajorUnit(int32_t axis, double value) noexcept {
    if (!usableScale(axis, value) || value <= 0.0) return kErrApplication;
    axes_[axis - 1].majorUnit = value;
    return kOk;
}

// ---- controls ----------------------------------------------------------------------------------

namespace {
constexpr int32_t kMaxListColumns = 10;

bool isToggle(const std::string& type) {
    return type == "CheckBox" || type == "OptionButton" || type == "ToggleButton";
}

bool truthy(const CellValue& v) {
    return (v.kind == host::CellKind::Boolean && v.boolean) || (v.kind == host::CellKind::Number && v.number != 0.0);
}

std::string textOf(const CellValue& v) {
    switch (v.kind) {
        case host::CellKind::Empty: return {};
        case host::CellKind::Text: return v.text;
        case host::CellKind::Boolean: return v.boolean ? "True" : "False";
        case host::CellKind::Error: return "Error " + std::to_string(v.error);
        case host::CellKind::Number: {
            // the 15-digit general form, with a point whatever the process locale
            char buf[40];
            auto res = std::to_chars(buf, buf + sizeof buf, v.number, std::chars_format::general, 15);
            return std::string(buf, res.ptr);
        }
    }
    return {};
}
}  // namespace

Control::Control(std::string name, std::string typeName) : name_(std::move(name)), type_(std::move(typeName)) {
    if (isToggle(type_)) value_ = CellValue::ofBoolean(false);
}

int32_t Control::changed() noexcept {
    if (!onChange) return kOk;
    if (detail::eventDepth >= kMaxEventDepth) return detail::kErrOutOfStack;
    try {
        auto handler = onChange;  // the handler may replace itself while it runs
        detail::DepthGuard guard;
        handler(*this);
    } catch (...) {
        // A handler's failure belongs to the handler.
    }
    return kOk;
}

void Control::click() { (void)changed(); }

void Control::updateListIndex() {
    listIndex_ = -1;
    if (list_.empty()) return;
    const std::string t = textOf(value_);
    for (size_t i = 0; i < list_.size(); ++i)
        if (!list_[i].empty() && list_[i][0] == t) {
            listIndex_ = static_cast<int32_t>(i);
            return;
        }
}

int32_t Control::value(CellValue& out) const noexcept {
    try {
        out = value_;
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setValue(const CellValue& value) noexcept {
    try {
        if (value == value_) return kOk;
        value_ = value;
        updateListIndex();
        if (type_ == "OptionButton" && truthy(value_) && sheet_) sheet_->deselectOtherOptions(*this);
        return changed();
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::text(std::string& out) const noexcept {
    try {
        out = textOf(value_);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setText(std::string_view text) noexcept {
    try {
        return setValue(CellValue::ofText(std::string(text)));
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::caption(std::string& out) const noexcept {
    try {
        out = caption_;
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setCaption(std::string_view caption) noexcept {
    try {
        caption_ = std::string(caption);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::visible(bool& out) const noexcept {
    out = visible_;
    return kOk;
}

int32_t Control::setVisible(bool visible) noexcept {
    visible_ = visible;
    return kOk;
}

int32_t Control::enabled(bool& out) const noexcept {
    out = enabled_;
    return kOk;
}

int32_t Control::setEnabled(bool enabled) noexcept {
    enabled_ = enabled;
    return kOk;
}

int32_t Control::backColor(int32_t& out) const noexcept {
    out = backColor_;
    return kOk;
}

int32_t Control::setBackColor(int32_t colour) noexcept {
    backColor_ = colour;
    return kOk;
}

int32_t Control::clearList() noexcept {
    list_.clear();
    listIndex_ = -1;
    return kOk;
}

int32_t Control::addItem(std::string_view item) noexcept {
    try {
        if (static_cast<int64_t>(list_.size()) >= kMaxCells) return detail::kErrOutOfMemory;
        list_.push_back({std::string(item)});
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::listCount(int32_t& out) const noexcept {
    out = static_cast<int32_t>(list_.size());
    return kOk;
}

int32_t Control::listItem(int32_t row, int32_t column, std::string& out) const noexcept {
    try {
        if (row < 0 || row >= static_cast<int32_t>(list_.size()) || column < 0 || column >= kMaxListColumns)
            return detail::kErrInvalidArrayIndex;
        const auto& items = list_[static_cast<size_t>(row)];
        out = static_cast<size_t>(column) < items.size() ? items[static_cast<size_t>(column)] : std::string();
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::setListItem(int32_t row, int32_t column, std::string_view item) noexcept {
    try {
        if (row < 0 || row >= static_cast<int32_t>(list_.size()) || column < 0 || column >= kMaxListColumns)
            return detail::kErrInvalidArrayIndex;
        auto& items = list_[static_cast<size_t>(row)];
        if (items.size() <= static_cast<size_t>(column)) items.resize(static_cast<size_t>(column) + 1);
        items[static_cast<size_t>(column)] = std::string(item);
        return kOk;
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

int32_t Control::listIndex(int32_t& out) const noexcept {
    out = listIndex_;
    return kOk;
}

int32_t Control::setListIndex(int32_t index) noexcept {
    try {
        if (index < -1 || index >= static_cast<int32_t>(list_.size())) return detail::kErrInvalidPropertyValue;
        CellValue v = index < 0 ? CellValue::ofText("") : CellValue::ofText(list_[static_cast<size_t>(index)].empty() ? std::string() : list_[static_cast<size_t>(index)][0]);
        listIndex_ = index;
        if (v == value_) return kOk;
        value_ = std::move(v);
        return changed();
    } catch (...) {
        return detail::kErrOutOfMemory;
    }
}

// ---- workbook ------------------------------------------------------------------------------------

Workbook::Workbook(std::string folder) : folder_(std::move(folder)) {}

host::ISheet* Workbook::sheetByIndex(int32_t index) noexcept {
    if (index < 1 || index > static_cast<int32_t>(sheets_.size())) return nullptr;
    return sheets_[static_cast<size_t>(index - 1)].get();
}

host::ISheet* Workbook::sheetByCodeName(std::string_view codeName) noexcept {
    for (auto& s : sheets_)
        if (s->codeName() == codeName) return s.get();
    return nullptr;
}

host::ISheet* Workbook::sheetByTabName(std::string_view tabName) noexcept {
    for (auto& s : sheets_)
        if (detail::sameNameIgnoringCase(s->tabName(), tabName)) return s.get();
    return nullptr;
}

Sheet& Workbook::addSheet(std::string codeName, std::string tabName) {
    if (codeName.empty() || tabName.empty()) throw std::invalid_argument("a sheet needs a code name and a tab name");
    if (sheetByCodeName(codeName)) throw std::invalid_argument("code name in use: " + codeName);
    if (sheetByTabName(tabName)) throw std::invalid_argument("tab name in use: " + tabName);
    sheets_.push_back(std::make_unique<Sheet>(*this, std::move(codeName), std::move(tabName)));
    if (!app_.activeSheet()) app_.setActive(sheets_.back().get());
    return *sheets_.back();
}

Sheet& Workbook::sheet(std::string_view codeName) {
    for (auto& s : sheets_)
        if (s->codeName() == codeName) return *s;
    throw std::out_of_range("no sheet with code name " + std::string(codeName));
}

}  // namespace zel::standin
