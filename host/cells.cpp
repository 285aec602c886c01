// A sheet's cells, protection and formats, and the worksheet functions over them.
#include "host/workbook.hpp"

#include <utility>

#include "core/convert.hpp"
#include "core/runtime.hpp"
#include "host/detail.hpp"

namespace zel::wb {

using core::raise;
using detail::check;
using detail::reg;

// ---- cells, protection and formats -----------------------------------------------------------

std::string Sheet::codeName() const { return s_->codeName(); }
std::string Sheet::tabName() const { return s_->tabName(); }

// Reads one cell through the host, whose status goes through check. A text cell's string is moved
// straight into the Variant; every other kind of cell is converted by fromCell.
Variant Sheet::cell(int64_t row, int64_t column) const {
    host::CellValue c;
    check(s_->cell(row, column, c));
    return c.kind == host::CellKind::Text ? Variant(std::move(c.text)) : fromCell(c);
}

// Only the top-left cell of the parsed range is read. For example, "B2:D4" gives row1 = 2 and
// column1 = 2, so the result is cell(2, 2).
Variant Sheet::range(std::string_view a1) const {
    auto r = parseRange(a1);
    return cell(r.row1, r.column1);
}

double Sheet::number(std::string_view a1) const { return core::toDouble(range(a1)); }
double Sheet::number(int64_t row, int64_t column) const { return core::toDouble(cell(row, column)); }
std::string Sheet::text(std::string_view a1) const { return core::toText(range(a1)); }
std::string Sheet::text(int64_t row, int64_t column) const { return core::toText(cell(row, column)); }

VariantArray Sheet::values(std::string_view a1) const { return values(parseRange(a1)); }

namespace {
// The cells of a block read kept between reads of up to this many cells (the inputs, the tables
// of a step): a larger read takes a buffer of its own, so that none is held past it.
constexpr int64_t kKeptReadCells = 4096;
}  // namespace

// Reads a whole block in one host call. Reads of up to kKeptReadCells cells reuse this thread's
// kept buffer, while larger reads fill a local buffer that is freed on return. For example, a 64 ×
// 64 range (4096 cells) uses the kept buffer, but 4097 cells get their own.
VariantArray Sheet::values(const host::CellRange& range) const {
    static thread_local std::vector<host::CellValue> kept;
    std::vector<host::CellValue> own;
    std::vector<host::CellValue>& cells = range.rows() * range.columns() <= kKeptReadCells ? kept : own;
    check(s_->block(range, cells));
    // The host must return exactly rows × columns cells. Any other count raises an application
    // error rather than building an array of the wrong shape.
    if (static_cast<int64_t>(cells.size()) != range.rows() * range.columns()) raise(core::kErrApplication);
    // the elements row by row, as the host's cells stand, each made in its place
    std::vector<Variant> elements;
    elements.reserve(cells.size());
    // The loop takes each cell by non-const reference so that its text can be moved out of the
    // buffer instead of copied.
    for (host::CellValue& cell : cells) {
        switch (cell.kind) {
            case host::CellKind::Empty: elements.emplace_back(); break;
            case host::CellKind::Number: elements.emplace_back(cell.number); break;
            case host::CellKind::Text: elements.emplace_back(std::move(cell.text)); break;
            default: elements.push_back(fromCell(cell)); break;
        }
    }
    // The result is 1-based in both dimensions. A 3 × 2 range gives bounds (1..3, 1..2), with the
    // elements in the order the host returned them, row by row.
    return VariantArray(1, static_cast<int32_t>(range.rows()), 1, static_cast<int32_t>(range.columns()),
                        std::move(elements));
}

// Any Variant is converted by toCell and written as a 1 × 1 block to the single cell.
void Sheet::setCell(int64_t row, int64_t column, const Variant& v) {
    host::CellValue c = toCell(v);
    check(s_->write(host::CellRange{row, column, row, column}, &c, 1, 1));
}

// Unlike setTexts, an empty string is written here as a text value, not as an empty cell.
void Sheet::setText(int64_t row, int64_t column, std::string text) {
    const host::CellValue c = host::CellValue::ofText(std::move(text));
    check(s_->write(host::CellRange{row, column, row, column}, &c, 1, 1));
}

// Writes the texts down one column starting at row1; for example, 3 texts at row 5 fill rows 5 to
// 7. The strings are moved out, so the caller's vector is left holding moved-from strings. An
// empty vector writes nothing, and an empty string becomes an empty cell.
void Sheet::setTexts(int64_t row1, int64_t column, std::vector<std::string>& texts) {
    if (texts.empty()) return;
    // one cell value each, in a buffer kept between writes (the host has stored them when the
    // write returns)
    static thread_local std::vector<host::CellValue> cells;
    // The buffer is cleared first so that values from an earlier write never join this one.
    cells.clear();
    cells.reserve(texts.size());
    for (std::string& t : texts)
        cells.push_back(t.empty() ? host::CellValue::empty() : host::CellValue::ofText(std::move(t)));
    const auto rows = static_cast<int64_t>(cells.size());
    const host::CellRange range{row1, column, row1 + rows - 1, column};
    const int32_t status = s_->write(range, cells.data(), rows, 1);
    // The buffer is cleared before check, so it holds no values even when check raises on a
    // failing status.
    cells.clear();
    check(status);
}

void Sheet::setRange(std::string_view a1, const Variant& v) { setRange(parseRange(a1), v); }

namespace {
// The numbers of an array whose every element converts to a cell number as it stands (Integer,
// Long, Double, Date) or is Empty (kEmptyCellNumber), row by row into `out`; false when any
// element is something else.
bool numericElements(const VariantArray& a, std::vector<double>& out) {
    out.clear();
    out.reserve(a.raw().size());
    for (const Variant& x : a.raw()) {
        switch (x.type()) {
            case core::VarType::Double:
                // A Double equal to the empty-cell number is rejected. Inside a numeric block it
                // would read as a gap, so it goes through the mixed path instead.
                if (host::isEmptyCellNumber(x.asDouble())) return false;  // a number, not the gap
                out.push_back(x.asDouble());
                break;
            case core::VarType::Integer:
            case core::VarType::Long:
            case core::VarType::Date: out.push_back(core::toDouble(x)); break;
            case core::VarType::Empty: out.push_back(host::kEmptyCellNumber); break;
            // Any other type, such as text, sends the whole array to the mixed path.
            default: return false;
        }
    }
    return true;
}

// The scratch buffer of the numeric path of setRange, kept between writes.
std::vector<double>& numberScratch() {
    static thread_local std::vector<double> scratch;
    return scratch;
}
}  // namespace

// A scalar is converted once and handed to the host as a single 1 × 1 value for the whole range.
// An array goes to the overload that takes an array.
void Sheet::setRange(const host::CellRange& range, const Variant& v) {
    if (!v.isArray()) {
        host::CellValue c = toCell(v);
        check(s_->write(range, &c, 1, 1));
        return;
    }
    setRange(range, v.array());
}

void Sheet::setRange(const host::CellRange& range, const VariantArray& a) {
    // An array of numbers that fills the range exactly goes in as a numeric block.
    if (a.rows() == range.rows() && a.columns() == range.columns() && a.rows() > 0 && a.columns() > 0) {
        std::vector<double>& scratch = numberScratch();
        if (numericElements(a, scratch)) {
            // The row stride is the column count and the column stride is 1. In a 2 × 3 array,
            // element (r, c) therefore sits at r·3 + c in the raw row-major data.
            setNumbers(range, scratch.data(), a.columns(), 1);
            return;
        }
    }
    // Mixed values: one cell value each, in a buffer kept between writes (the host has stored
    // them before a change handler can write again).
    static thread_local std::vector<host::CellValue> cells;
    cells.clear();
    cells.reserve(static_cast<size_t>(a.rows() * a.columns()));
    for (const Variant& x : a.raw()) {
        // A Double becomes a number cell directly, without going through toCell. This covers the
        // Double that matches the empty-cell number and was rejected by numericElements.
        if (x.type() == core::VarType::Double)
            cells.push_back(host::CellValue::ofNumber(x.asDouble()));
        else
            cells.push_back(toCell(x));
    }
    // The array's own dimensions are passed with the range, even when they differ from the
    // range's.
    check(s_->write(range, cells.data(), a.rows(), a.columns()));
}

// An exact fit goes straight in as numbers. Otherwise the values are copied into a VariantArray
// with the same bounds, and the Variant path decides how to write them.
void Sheet::setRange(const host::CellRange& range, const core::Array2D<double>& values) {
    if (values.rows() == range.rows() && values.columns() == range.columns() && values.rows() > 0 &&
        values.columns() > 0) {
        setNumbers(range, values.raw().data(), values.columns(), 1);
        return;
    }
    VariantArray a;
    // An unallocated Array2D leaves the VariantArray unallocated too.
    if (values.isAllocated()) {
        a.redim(values.lower1(), values.upper1(), values.lower2(), values.upper2());
        for (int64_t r = values.lower1(); r <= values.upper1(); ++r)
            for (int64_t c = values.lower2(); c <= values.upper2(); ++c) a(r, c) = values(r, c);
    }
    setRange(range, Variant(std::move(a)));
}

void Sheet::setNumbers(const host::CellRange& range, const double* values, int64_t rowStride, int64_t columnStride) {
    check(s_->writeNumbers(range, values, rowStride, columnStride));
}

// With transposed set, a 2 × 3 array fills 3 sheet rows × 2 columns. The strides become 1 per
// sheet row and 3 per sheet column, so sheet cell (i, j) takes values(j, i), which sits at raw
// index j·3 + i.
void Sheet::setNumbers(int64_t row1, int64_t column1, const core::Array2D<double>& values, bool transposed) {
    // An empty array raises a subscript error before any range is built.
    if (values.rows() < 1 || values.columns() < 1) raise(core::kErrSubscript);
    const int64_t rows = transposed ? values.columns() : values.rows();
    const int64_t columns = transposed ? values.rows() : values.columns();
    const host::CellRange range = cellRange(row1, column1, row1 + rows - 1, column1 + columns - 1);
    if (transposed)
        setNumbers(range, values.raw().data(), 1, values.columns());
    else
        setNumbers(range, values.raw().data(), values.columns(), 1);
}

// Fills out row-major, resized to rows × columns. An empty range, or one larger than
// core::kMaxArrayElements, raises an application error before the host is called.
void Sheet::numbers(const host::CellRange& range, std::vector<double>& out) const {
    const int64_t n = range.rows() * range.columns();
    if (range.rows() < 1 || range.columns() < 1 || n > core::kMaxArrayElements) raise(core::kErrApplication);
    out.resize(static_cast<size_t>(n));
    check(s_->readNumbers(range, out.data(), range.columns(), 1));
}

void Sheet::clearContents(std::string_view a1) { clearContents(parseRange(a1)); }
void Sheet::clearContents(const host::CellRange& range) { check(s_->clearContents(range)); }

// The pending-stop check runs after the host call. A last filled row below 1 raises an application
// error, so the result is always 1 or more.
int64_t Sheet::lastRow(int64_t column) const {
    int64_t r = s_->lastFilledRow(column);
    core::checkPendingStop();
    if (r < 1) raise(core::kErrApplication);
    return r;
}

void Sheet::protect(const host::ProtectOptions& options) { check(s_->protect(options)); }
void Sheet::unprotect() { check(s_->unprotect()); }
bool Sheet::isProtected() const { return s_->isProtected(); }
void Sheet::setLocked(std::string_view a1, bool locked) { check(s_->setLocked(parseRange(a1), locked)); }
// Starts at true, which stays as the result if the host leaves the flag untouched.
bool Sheet::locked(int64_t row, int64_t column) const {
    bool l = true;
    check(s_->locked(row, column, l));
    return l;
}
void Sheet::merge(std::string_view a1) { check(s_->merge(parseRange(a1))); }
void Sheet::setHorizontalAlignment(std::string_view a1, int32_t alignment) {
    check(s_->setHorizontalAlignment(parseRange(a1), alignment));
}
void Sheet::addHyperlink(std::string_view anchorA1, std::string_view address, std::string_view textToDisplay) {
    check(s_->addHyperlink(parseRange(anchorA1), address, textToDisplay));
}
void Sheet::setInteriorColor(std::string_view a1, int32_t colour) {
    check(s_->setInteriorColor(parseRange(a1), colour));
}
void Sheet::setFontColor(std::string_view a1, int32_t colour) { check(s_->setFontColor(parseRange(a1), colour)); }
void Sheet::setBorderLineStyle(std::string_view a1, int32_t border, int32_t lineStyle) {
    check(s_->setBorderLineStyle(parseRange(a1), border, lineStyle));
}
void Sheet::setInteriorColor(const host::CellRange& range, int32_t colour) {
    check(s_->setInteriorColor(range, colour));
}
void Sheet::setFontColor(const host::CellRange& range, int32_t colour) { check(s_->setFontColor(range, colour)); }

// Any nonzero host value counts as visible. setVisible passes −1 for true and 0 for false.
bool Sheet::visible() const { return s_->visible() != 0; }
void Sheet::setVisible(bool visible) { check(s_->setVisible(visible ? -1 : 0)); }
void Sheet::select() { check(s_->select()); }
void Sheet::selectRange(std::string_view a1) { check(s_->selectRange(parseRange(a1))); }
// Row and column start at 1, which stays as the result if the host does not set them.
std::pair<int64_t, int64_t> Sheet::activeCell() const {
    int64_t row = 1, column = 1;
    check(s_->activeCell(row, column));
    return {row, column};
}
void Sheet::setTabName(std::string_view name) { check(s_->setTabName(name)); }

// ---- worksheet functions -------------------------------------------------------------------

double countA(const Sheet& sheet, std::string_view a1) {
    // Counts every element that is not Empty, so text, zero and error values all count.
    VariantArray v = sheet.values(a1);
    double n = 0;
    for (const auto& x : v.raw())
        if (!x.isEmpty()) n += 1;
    return n;
}

namespace {
// An error element raises an application error, and elements that are not numeric are skipped. For
// example, {3, "a", 7} gives 7 for the maximum and 3 for the minimum.
double extreme(const Sheet& sheet, std::string_view a1, bool wantMax) {
    VariantArray v = sheet.values(a1);
    bool any = false;
    double best = 0;
    for (const auto& x : v.raw()) {
        if (x.isError()) raise(core::kErrApplication);
        if (!x.isNumeric()) continue;
        double d = core::toDouble(x);
        // The first numeric value is always taken as the best so far, whatever its sign.
        if (!any || (wantMax ? d > best : d < best)) best = d;
        any = true;
    }
    // A range with no numeric element gives 0, the same as a range whose extreme is 0.
    return any ? best : 0.0;
}
}  // namespace

double maxOf(const Sheet& sheet, std::string_view a1) { return extreme(sheet, a1, true); }
double minOf(const Sheet& sheet, std::string_view a1) { return extreme(sheet, a1, false); }

}  // namespace zel::wb
