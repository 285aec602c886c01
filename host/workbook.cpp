#include "host/workbook.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/convert.hpp"
#include "core/runtime.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/documents.hpp"
#include "zelcore/zelcore.h"

namespace zel::wb {

using core::raise;

namespace {

struct Registry {
    host::IWorkbook* workbook = nullptr;
    host::IWorkbook* documentWorkbook = nullptr;
    std::array<host::ISheet*, ZEL_DOC_COUNT + 1> sheets{};
    host::IFormFactory* forms = nullptr;
    host::IDebugOutput* debug = nullptr;
    host::IDialogs* dialogs = nullptr;
    host::IFolderChoice* folders = nullptr;
};
Registry reg;

// Every host call goes through here: an error number becomes a RuntimeError, and a stop left by
// a nested entry is raised again.
void check(int32_t status) {
    core::checkPendingStop();
    if (status != host::kOk) raise(status);
}

host::IApplication& app() {
    host::IWorkbook* wbk = reg.workbook;
    if (!wbk) raise(core::kErrObjectNotSet);
    host::IApplication* a = wbk->application();
    if (!a) raise(core::kErrObjectNotSet);
    return *a;
}

host::ISheet* need(host::ISheet* s) {
    if (!s) raise(core::kErrObjectNotSet);
    return s;
}

}  // namespace

// ---- registration --------------------------------------------------------------------------

void setWorkbook(host::IWorkbook* workbook) noexcept { reg.workbook = workbook; }

bool registerDocument(int32_t number, void* document) noexcept {
    if (number < 1 || number > ZEL_DOC_COUNT) return false;
    if (number == ZEL_DOC_ThisWorkbook)
        reg.documentWorkbook = static_cast<host::IWorkbook*>(document);
    else
        reg.sheets[number] = static_cast<host::ISheet*>(document);
    return true;
}

bool registerService(int32_t kind, void* service) noexcept {
    switch (kind) {
        case ZEL_SERVICE_FORM_FACTORY: reg.forms = static_cast<host::IFormFactory*>(service); return true;
        case ZEL_SERVICE_DEBUG_OUTPUT: reg.debug = static_cast<host::IDebugOutput*>(service); return true;
        case ZEL_SERVICE_DIALOGS: reg.dialogs = static_cast<host::IDialogs*>(service); return true;
        case ZEL_SERVICE_FOLDER_CHOICE: reg.folders = static_cast<host::IFolderChoice*>(service); return true;
        default: return false;
    }
}

host::IWorkbook* workbook() noexcept { return reg.workbook; }

std::string_view documentCodeName(int32_t number) noexcept {
    if (number < 1 || number > ZEL_DOC_COUNT) return {};
    return kDocumentCodeNames[number];
}

// ---- values --------------------------------------------------------------------------------

Variant fromCell(const host::CellValue& c) {
    switch (c.kind) {
        case host::CellKind::Empty: return Variant();
        case host::CellKind::Number: return Variant(c.number);
        case host::CellKind::Text: return Variant(c.text);
        case host::CellKind::Boolean: return Variant::boolean(c.boolean);
        case host::CellKind::Error: return Variant::error(c.error);
    }
    return Variant();
}

host::CellValue toCell(const Variant& v) {
    switch (v.type()) {
        case core::VarType::Empty: return host::CellValue::empty();
        case core::VarType::Integer:
        case core::VarType::Long:
        case core::VarType::Double:
        case core::VarType::Date: return host::CellValue::ofNumber(core::toDouble(v));
        case core::VarType::String: return host::CellValue::ofText(v.asString());
        case core::VarType::Boolean: return host::CellValue::ofBoolean(v.asBoolean());
        case core::VarType::Error: return host::CellValue::ofError(v.errorCode());
        case core::VarType::Array: raise(core::kErrTypeMismatch);
    }
    return host::CellValue::empty();
}

host::CellRange parseRange(std::string_view a1) {
    auto r = a1::parse(a1);
    if (!r) raise(core::kErrApplication);
    return *r;
}

host::CellRange cellRange(int64_t row1, int64_t column1, int64_t row2, int64_t column2) {
    auto inside = [](int64_t r, int64_t c) { return r >= 1 && r <= host::kMaxRows && c >= 1 && c <= host::kMaxColumns; };
    if (!inside(row1, column1) || !inside(row2, column2)) raise(core::kErrApplication);
    return host::CellRange{std::min(row1, row2), std::min(column1, column2), std::max(row1, row2),
                           std::max(column1, column2)};
}

// ---- charts --------------------------------------------------------------------------------

std::string Chart::name() const { return c_->name(); }
int32_t Chart::seriesCount() const { return c_->seriesCount(); }
void Chart::setSeriesXValues(int32_t series, const Sheet& source, std::string_view a1) {
    setSeriesXValues(series, source, parseRange(a1));
}
void Chart::setSeriesValues(int32_t series, const Sheet& source, std::string_view a1) {
    setSeriesValues(series, source, parseRange(a1));
}
void Chart::setSeriesXValues(int32_t series, const Sheet& source, const host::CellRange& range) {
    check(c_->setSeriesXValues(series, source.raw(), range));
}
void Chart::setSeriesValues(int32_t series, const Sheet& source, const host::CellRange& range) {
    check(c_->setSeriesValues(series, source.raw(), range));
}
void Chart::setSeriesFiltered(int32_t series, bool filtered) { check(c_->setSeriesFiltered(series, filtered)); }
bool Chart::seriesFiltered(int32_t series) const {
    bool f = false;
    check(c_->seriesFiltered(series, f));
    return f;
}
double Chart::minimumScale(int32_t axis) const {
    host::AxisScale s;
    check(c_->axisScale(axis, s));
    return s.minimumScale;
}
double Chart::maximumScale(int32_t axis) const {
    host::AxisScale s;
    check(c_->axisScale(axis, s));
    return s.maximumScale;
}
double Chart::majorUnit(int32_t axis) const {
    host::AxisScale s;
    check(c_->axisScale(axis, s));
    return s.majorUnit;
}
void Chart::setMinimumScale(int32_t axis, double v) { check(c_->setAxisMinimum(axis, v)); }
void Chart::setMaximumScale(int32_t axis, double v) { check(c_->setAxisMaximum(axis, v)); }
void Chart::setMajorUnit(int32_t axis, double v) { check(c_->setAxisMajorUnit(axis, v)); }

// ---- controls ------------------------------------------------------------------------------

std::string Control::name() const { return c_->name(); }
Variant Control::value() const {
    host::CellValue v;
    check(c_->value(v));
    return fromCell(v);
}
void Control::setValue(const Variant& v) { check(c_->setValue(toCell(v))); }
std::string Control::text() const {
    std::string t;
    check(c_->text(t));
    return t;
}
void Control::setText(std::string_view text) { check(c_->setText(text)); }
std::string Control::caption() const {
    std::string t;
    check(c_->caption(t));
    return t;
}
void Control::setCaption(std::string_view caption) { check(c_->setCaption(caption)); }
bool Control::visible() const {
    bool b = false;
    check(c_->visible(b));
    return b;
}
void Control::setVisible(bool visible) { check(c_->setVisible(visible)); }
bool Control::enabled() const {
    bool b = false;
    check(c_->enabled(b));
    return b;
}
void Control::setEnabled(bool enabled) { check(c_->setEnabled(enabled)); }
int32_t Control::backColor() const {
    int32_t c = 0;
    check(c_->backColor(c));
    return c;
}
void Control::setBackColor(int32_t colour) { check(c_->setBackColor(colour)); }

// ---- sheets --------------------------------------------------------------------------------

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

bool Sheet::visible() const { return s_->visible() != 0; }
void Sheet::setVisible(bool visible) { check(s_->setVisible(visible ? -1 : 0)); }
void Sheet::select() { check(s_->select()); }
void Sheet::selectRange(std::string_view a1) { check(s_->selectRange(parseRange(a1))); }

int32_t Sheet::chartCount() const { return s_->chartCount(); }
Chart Sheet::chart(std::string_view name) const {
    host::IChart* c = s_->chartByName(name);
    if (!c) raise(core::kErrSubscript);
    return Chart(c);
}
Chart Sheet::chart(int32_t index) const {
    host::IChart* c = s_->chartByIndex(index);
    if (!c) raise(core::kErrSubscript);
    return Chart(c);
}

Control Sheet::control(std::string_view name) const {
    host::IControl* c = s_->control(name);
    core::checkPendingStop();
    if (!c) raise(core::kErrSubscript);
    return Control(c);
}

Sheet sheet(std::string_view codeName) {
    for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n)
        if (kDocumentCodeNames[n] == codeName && reg.sheets[n]) return Sheet(reg.sheets[n]);
    if (!reg.workbook) raise(core::kErrObjectNotSet);
    host::ISheet* s = reg.workbook->sheetByCodeName(codeName);
    if (!s) raise(core::kErrSubscript);
    return Sheet(s);
}

Sheet sheetByTab(std::string_view tabName) {
    if (!reg.workbook) raise(core::kErrObjectNotSet);
    host::ISheet* s = reg.workbook->sheetByTabName(tabName);
    if (!s) raise(core::kErrSubscript);
    return Sheet(s);
}

Sheet activeSheet() { return Sheet(need(app().activeSheet())); }

// ---- application ---------------------------------------------------------------------------

bool screenUpdating() { return app().screenUpdating(); }
void setScreenUpdating(bool on) { app().setScreenUpdating(on); }
bool enableEvents() { return app().enableEvents(); }
void setEnableEvents(bool on) { app().setEnableEvents(on); }
std::string workbookFolder() {
    if (!reg.workbook) raise(core::kErrObjectNotSet);
    return reg.workbook->folder();
}

// ---- dialogs and output --------------------------------------------------------------------

int32_t msgBox(std::string_view prompt, int32_t buttons, std::string_view title) {
    if (!reg.dialogs) raise(core::kErrObjectRequired);
    int32_t answer = host::kAnswerOk;
    check(reg.dialogs->msgBox(prompt, buttons, title, answer));
    return answer;
}

std::string lines(std::initializer_list<std::string_view> parts) {
    std::string out;
    bool first = true;
    for (std::string_view p : parts) {
        if (!first) out += kCrLf;
        out += p;
        first = false;
    }
    return out;
}

host::IFolderChoice* folderChoiceService() noexcept { return reg.folders; }

void debugPrint(std::string_view line) {
    if (reg.debug) reg.debug->print(line);
}

// ---- worksheet functions -------------------------------------------------------------------

VariantArray transpose(const VariantArray& a) {
    if (!a.isAllocated()) raise(core::kErrTypeMismatch);
    VariantArray out(1, static_cast<int32_t>(a.columns()), 1, static_cast<int32_t>(a.rows()));
    for (int64_t r = a.lower1(); r <= a.upper1(); ++r)
        for (int64_t c = a.lower2(); c <= a.upper2(); ++c) out(c - a.lower2() + 1, r - a.lower1() + 1) = a(r, c);
    return out;
}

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
