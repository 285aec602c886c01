// A sheet's cells, protection and formats, and the worksheet functions over them.
#include "host/workbook.hpp"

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

Variant Sheet::cell(int64_t row, int64_t column) const {
    host::CellValue c;
    check(s_->cell(row, column, c));
    return fromCell(c);
}

Variant Sheet::range(std::string_view a1) const {
    auto r = parseRange(a1);
    return cell(r.row1, r.column1);
}

VariantArray Sheet::values(std::string_view a1) const { return values(parseRange(a1)); }

VariantArray Sheet::values(const host::CellRange& range) const {
    std::vector<host::CellValue> cells;
    check(s_->block(range, cells));
    if (static_cast<int64_t>(cells.size()) != range.rows() * range.columns()) raise(core::kErrApplication);
    VariantArray out(1, static_cast<int32_t>(range.rows()), 1, static_cast<int32_t>(range.columns()));
    size_t k = 0;
    for (int64_t r = 1; r <= range.rows(); ++r)
        for (int64_t c = 1; c <= range.columns(); ++c) out(r, c) = fromCell(cells[k++]);
    return out;
}

void Sheet::setCell(int64_t row, int64_t column, const Variant& v) {
    host::CellValue c = toCell(v);
    check(s_->write(host::CellRange{row, column, row, column}, &c, 1, 1));
}

void Sheet::setRange(std::string_view a1, const Variant& v) { setRange(parseRange(a1), v); }

void Sheet::setRange(const host::CellRange& range, const Variant& v) {
    if (!v.isArray()) {
        host::CellValue c = toCell(v);
        check(s_->write(range, &c, 1, 1));
        return;
    }
    const VariantArray& a = v.array();
    std::vector<host::CellValue> cells;
    cells.reserve(static_cast<size_t>(a.rows() * a.columns()));
    for (int64_t r = a.lower1(); r <= a.upper1(); ++r)
        for (int64_t c = a.lower2(); c <= a.upper2(); ++c) cells.push_back(toCell(a(r, c)));
    check(s_->write(range, cells.data(), a.rows(), a.columns()));
}

void Sheet::clearContents(std::string_view a1) { clearContents(parseRange(a1)); }
void Sheet::clearContents(const host::CellRange& range) { check(s_->clearContents(range)); }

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
void Sheet::setInteriorColor(std::string_view a1, int32_t colour) { check(s_->setInteriorColor(parseRange(a1), colour)); }
void Sheet::setInteriorColor(const host::CellRange& range, int32_t colour) { check(s_->setInteriorColor(range, colour)); }
void Sheet::setFontColor(const host::CellRange& range, int32_t colour) { check(s_->setFontColor(range, colour)); }

bool Sheet::visible() const { return s_->visible() != 0; }
void Sheet::setVisible(bool visible) { check(s_->setVisible(visible ? -1 : 0)); }
void Sheet::select() { check(s_->select()); }
void Sheet::selectRange(std::string_view a1) { check(s_->selectRange(parseRange(a1))); }
std::pair<int64_t, int64_t> Sheet::activeCell() const {
    int64_t row = 1, column = 1;
    check(s_->activeCell(row, column));
    return {row, column};
}
void Sheet::setTabName(std::string_view name) { check(s_->setTabName(name)); }

// ---- worksheet functions -------------------------------------------------------------------

double countA(const Sheet& sheet, std::string_view a1) {
    VariantArray v = sheet.values(a1);
    double n = 0;
    for (const auto& x : v.raw())
        if (!x.isEmpty()) n += 1;
    return n;
}

namespace {
double extreme(const Sheet& sheet, std::string_view a1, bool wantMax) {
    VariantArray v = sheet.values(a1);
    bool any = false;
    double best = 0;
    for (const auto& x : v.raw()) {
        if (x.isError()) raise(core::kErrApplication);
        if (!x.isNumeric()) continue;
        double d = core::toDouble(x);
        if (!any || (wantMax ? d > best : d < best)) best = d;
        any = true;
    }
    return any ? best : 0.0;
}
}  // namespace

double maxOf(const Sheet& sheet, std::string_view a1) { return extreme(sheet, a1, true); }
double minOf(const Sheet& sheet, std::string_view a1) { return extreme(sheet, a1, false); }

}  // namespace zel::wb
